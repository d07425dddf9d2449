#pragma once

#include <QColor>
#include <QIcon>
#include <QWidget>

namespace dorvane::app {

// The product's mark as the sign-in screens show it: a green rounded square
// with a white "D", as the program's icon.
class ProductLogo : public QWidget {
    Q_OBJECT
public:
    explicit ProductLogo(int size = 48, int radius = 12, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_radius;
};

// The marks of the two sign-in providers' buttons: a bold letter G, and an
// apple.
QIcon googleMarkIcon(const QColor& color, int size = 18);
QIcon appleMarkIcon(const QColor& color, int size = 18);

}  // namespace dorvane::app
