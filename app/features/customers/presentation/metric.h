#pragma once

#include <QString>

#include "app/core/design_system/components/app_card.h"

namespace dorvane::app {

// One figure of a customer's page: its icon in a small tinted square, the
// value large with tabular digits (scaled down as a whole to fit the tile's
// width on one line) and its label below.
class Metric : public AppCard {
    Q_OBJECT
public:
    Metric(const QString& label, const QString& value, const QString& icon,
           QWidget* parent = nullptr);

    const QString& label() const { return m_label; }
    const QString& value() const { return m_value; }

private:
    QString m_label;
    QString m_value;
};

// One line of text drawn in `font`, scaled down as a whole when the width
// is too small for it, never up.
class FittedText : public QWidget {
    Q_OBJECT
public:
    FittedText(const QString& text, const QFont& font, QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    // The scale it is drawn at for the current width (1 when it fits).
    double scale() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QFont m_font;
};

}  // namespace dorvane::app
