#pragma once

#include <QScrollArea>

namespace dorvane::app {

// A scroll area that asks for its content's whole height, so that a dialog
// grows with its content (messages appearing under fields included) and
// scrolls only where the window is too short.
class FittingScrollArea : public QScrollArea {
    Q_OBJECT
public:
    // `fitWidth`: the width the content's height is asked for before the
    // area has one of its own (a dialog's fixed content width).
    explicit FittingScrollArea(QWidget* content, int fitWidth = 0, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_fitWidth;
};

}  // namespace dorvane::app
