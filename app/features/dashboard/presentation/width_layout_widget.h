#pragma once

#include <QWidget>

namespace dorvane::app {

// A part of the dashboard that places its children itself by the width it
// has. One routine both measures (apply false) and places (apply true), so
// that the height it asks for is the height it fills.
class WidthLayoutWidget : public QWidget {
    Q_OBJECT
public:
    explicit WidthLayoutWidget(QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(width, false); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(0, 0); }

protected:
    // The height at `width`; with `apply` the children are placed too.
    virtual int arrange(int width, bool apply) const = 0;
    void relayout() { arrange(width(), true); }

    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
};

}  // namespace dorvane::app
