#pragma once

#include <QColor>
#include <QImage>
#include <QMargins>
#include <QWidget>
#include <functional>
#include <optional>

class QPainter;

namespace dorvane::app {

// A surface with a thin border and rounded corners around one child; in the
// light theme a soft shadow beneath it. With a tap action it reacts to the
// pointer and the keyboard and runs the action.
class AppCard : public QWidget {
    Q_OBJECT
public:
    explicit AppCard(QWidget* child = nullptr, QMargins spacing = QMargins(16, 16, 16, 16),
                     std::function<void()> onTap = {}, std::optional<QColor> color = std::nullopt,
                     QWidget* parent = nullptr);

    QWidget* child() const { return m_child; }
    void setChild(QWidget* child);
    void setOnTap(std::function<void()> onTap);
    bool isTappable() const { return static_cast<bool>(m_onTap); }
    // The fill: the given colour or the theme's card colour.
    QColor fillColor() const;
    void setColor(std::optional<QColor> color);
    // Only the light theme casts a shadow.
    bool hasShadow() const;

    static constexpr int kRadius = 16;
    // How far the shadow reaches beyond the card.
    static constexpr int kShadowExtent = 24;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void attachShadow();
    void refreshShadowArea(const QRect& geometry);

    QWidget* m_child = nullptr;
    std::function<void()> m_onTap;
    std::optional<QColor> m_color;
    bool m_hovered = false;
    bool m_pressed = false;
};

// The shadow of a card of `size` as one image, the shadow's reach around it
// (4 lower than the card).
QImage cardShadowImage(const QSize& size);
// Draws the shadow of a card at `card` (its geometry): the same pixels as
// cardShadowImage, without blurring an image the size of a long card.
void drawCardShadow(QPainter& painter, const QRect& card);

}  // namespace dorvane::app
