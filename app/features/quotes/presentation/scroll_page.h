#pragma once

#include <QWidget>

namespace dorvane::app {

// The page of a scroll area that scrolls vertically only: as wide as the
// viewport and as tall as its content needs at that width. (Left to the
// scroll area, a page whose height depends on its width came out as wide as
// the area with its scroll bar, and the bar covered the cards' right edge.)
class ScrollPage : public QWidget {
    Q_OBJECT
public:
    explicit ScrollPage(QWidget* parent = nullptr);
    bool hasHeightForWidth() const override { return false; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void fitHeight();
};

}  // namespace dorvane::app
