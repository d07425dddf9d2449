#pragma once

class QLayout;

namespace dorvane::app {

// Holds a layout from laying itself out while many of its widgets are
// added, shown, moved or removed, and lays it out once when it ends.
//
// A child shown inside a visible widget has the layouts above it laid out
// at once, so a list of a few hundred rows shown one by one was laid out a
// few hundred times over, each pass measuring every row: seconds to a
// minute. Hiding the container instead would take the keyboard focus from
// the rows that stay.
//
// Only a widget's own (top-level) layout can be held: a layout checks
// whether it is enabled only there, and one nested inside another is laid
// out with its parent whatever its own flag says.
class LayoutBatch {
public:
    explicit LayoutBatch(QLayout* layout);
    ~LayoutBatch();

    LayoutBatch(const LayoutBatch&) = delete;
    LayoutBatch& operator=(const LayoutBatch&) = delete;

private:
    QLayout* m_layout;
    bool m_wasEnabled;
};

}  // namespace dorvane::app
