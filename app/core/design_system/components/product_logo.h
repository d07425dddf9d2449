#pragma once

#include <QWidget>

namespace dorvane::app {

// The product's mark as the sign-in screens and the console show it: a
// green rounded square with a white "D", as the program's icon.
class ProductLogo : public QWidget {
    Q_OBJECT
public:
    explicit ProductLogo(int size = 48, int radius = 12, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_radius;
};

}  // namespace dorvane::app
