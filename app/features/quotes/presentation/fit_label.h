#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>

#include "app/core/design_system/app_text.h"

namespace dorvane::app {

// One line of plain text in a style of the type scale that is drawn
// smaller, never cut, when its width does not hold it (amounts).
class FitLabel : public QWidget {
    Q_OBJECT
public:
    FitLabel(const QString& text, TextRole role, int weight = -1,
             Qt::Alignment alignment = Qt::AlignLeft, QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    // A fixed colour; by default the theme's ink.
    void setColor(const QColor& color);
    // The share of its natural size the text is drawn at now (1 when it fits).
    double scale() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont naturalFont() const;

    QString m_text;
    TextRole m_role;
    int m_weight;
    Qt::Alignment m_alignment;
    std::optional<QColor> m_color;
};

}  // namespace dorvane::app
