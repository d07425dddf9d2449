#pragma once

#include <QColor>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <optional>

#include "app/core/theme/theme_color.h"

class QPainter;

namespace dorvane::app {

// Icons of the design system, drawn from the icon font by their names
// ("add", "search", "cloud_off", ...).
class AppIcons {
public:
    static QPixmap pixmap(const QString& name, int size, const QColor& color,
                          qreal devicePixelRatio = 0);
    static QIcon icon(const QString& name, const QColor& color, int size = 24);
    // Draws the icon centred in `rect`.
    static void paint(QPainter& painter, const QString& name, const QRectF& rect, int size,
                      const QColor& color);
};

// A label showing one icon, in a colour of its own or the theme's role.
class AppIconLabel : public QLabel {
    Q_OBJECT
public:
    AppIconLabel(const QString& name, int size, QWidget* parent = nullptr);

    const QString& iconName() const { return m_name; }
    void setIconName(const QString& name);
    // A fixed colour; none follows the text colour of the palette.
    void setColor(const QColor& color);
    // A colour of the theme, read anew whenever the icon is painted.
    void setColor(const ThemeColor& color);
    // The colour it is painted in now; invalid when it follows the palette.
    QColor color() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
    int m_size;
    std::optional<ThemeColor> m_color;
};

}  // namespace dorvane::app
