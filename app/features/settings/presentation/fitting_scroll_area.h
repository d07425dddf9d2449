#pragma once

#include <QScrollArea>

namespace dorvane::app {

// A scroll area that asks for its content's whole height, so that a dialog
// grows with its content and scrolls only where the window is too short.
class FittingScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit FittingScrollArea(QWidget* content, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

}  // namespace dorvane::app
