#pragma once

#include <QScrollArea>

namespace dorvane::app {

// A one-line row (chips, segments) that scrolls sideways when it is wider
// than its room, instead of squeezing what it holds: its strip keeps its
// natural width, and any wheel, an ordinary up-and-down one included, moves
// it sideways while there is something to move. Without a scroll bar unless
// one is asked for; a focused item is brought into view.
class SidewaysScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit SidewaysScrollArea(QWidget* parent = nullptr);

    // Holds `strip`, sized to its layout's size hint from now on (a new
    // label, another language), never less.
    void setStrip(QWidget* strip);

protected:
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace dorvane::app
