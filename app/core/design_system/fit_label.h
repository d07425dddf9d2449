#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <optional>

#include "app/core/design_system/app_text.h"

namespace dorvane::app {

// One line of plain text that is drawn smaller, never larger and never cut,
// when its width does not hold it (amounts that must stay on one line).
class FitLabel : public QWidget {
    Q_OBJECT
public:
    // In a style of the type scale, taken from the theme of the moment; in
    // the theme's ink unless given a colour.
    FitLabel(const QString& text, TextRole role, int weight = -1,
             Qt::Alignment alignment = Qt::AlignLeft, QWidget* parent = nullptr);
    // In a fixed font, taking the width offered; an invalid colour follows
    // the palette's text colour.
    FitLabel(const QFont& font, const QColor& color, QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    // An invalid colour stands for the default one (the theme's ink, or the
    // palette's text colour for a fixed font).
    void setColor(const QColor& color);
    // The share of its natural size the text is drawn at now (1 when it fits).
    double scale() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont naturalFont() const;
    QColor penColor() const;

    QString m_text;
    TextRole m_role = TextRole::bodyMedium;
    int m_weight = -1;
    // Set for a fixed font; the role's style otherwise.
    std::optional<QFont> m_font;
    Qt::Alignment m_alignment;
    std::optional<QColor> m_color;
};

}  // namespace dorvane::app
