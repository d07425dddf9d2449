#pragma once

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QRectF>
#include <QString>
#include <QWidget>

namespace dorvane::app {

// The dashboard's fixed colours, the same in both themes.
namespace dashboard_colors {
inline const QColor brandStart{0x06, 0x4E, 0x3B};
inline const QColor brandEnd{0x0F, 0x9F, 0x75};
inline const QColor accepted{0x15, 0x80, 0x3D};
inline const QColor pending{0xB5, 0x47, 0x08};
inline const QColor pendingBadge{0xFF, 0xFA, 0xEB};
inline const QColor rate{0x0E, 0x74, 0x90};
inline const QColor serviceForm{0x0F, 0x76, 0x6E};
}  // namespace dashboard_colors

// The brand gradient, from the top left to the bottom right of `rect`.
QLinearGradient brandGradient(const QRectF& rect);

// The height `widget` takes at `width`: its height for that width when it
// has one, else its preferred height.
int heightAt(const QWidget* widget, int width);

// Fills the widget with a rounded box on the brand gradient.
void paintBrandBox(QWidget* widget, qreal radius);

// One line of text that is made smaller, never larger, until it fits its
// width. Used for amounts that must stay on one line.
class ScaledLine : public QWidget {
    Q_OBJECT
public:
    ScaledLine(const QFont& font, const QColor& color, QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    // An invalid colour follows the palette's text colour.
    void setColor(const QColor& color);
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; }
    // The pixel size the text is drawn at now.
    qreal shownPixelSize() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont m_font;
    QColor m_color;
    QString m_text;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// Roboto at a pixel size and weight.
QFont dashboardFont(double pixelSize, int weight);

}  // namespace dorvane::app
