#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>

namespace dorvane::app {

// An icon centred in a rounded square filled with a light tint of the
// icon's own colour. The colour is the theme's primary, read when painted so
// that a change of theme shows at once, unless one is given.
class TintedIconBox : public QWidget {
    Q_OBJECT
public:
    struct Look {
        int side;
        int radius;
        int iconSize;
        // The opacity of the colour in the square's fill.
        double tint = 0.10;
        std::optional<QColor> color = std::nullopt;
        // A fill that stands in for the tint.
        std::optional<QColor> background = std::nullopt;
    };

    TintedIconBox(const QString& icon, const Look& look, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    Look m_look;
};

}  // namespace dorvane::app
