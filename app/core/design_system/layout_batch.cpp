#include "app/core/design_system/layout_batch.h"

#include <QLayout>
#include <QWidget>

namespace dorvane::app {

LayoutBatch::LayoutBatch(QLayout* layout) : m_layout(layout), m_wasEnabled(layout->isEnabled()) {
    Q_ASSERT_X(layout->parentWidget() && layout->parentWidget()->layout() == layout, "LayoutBatch",
               "only a widget's top-level layout can be held");
    // A disabled layout does not lay itself out when asked to: the shows
    // in between only mark it as out of date.
    m_layout->setEnabled(false);
}

LayoutBatch::~LayoutBatch() {
    m_layout->setEnabled(m_wasEnabled);
    if (!m_wasEnabled)
        return;
    m_layout->invalidate();
    // Once, what showing one child does: the layouts from this one up are
    // laid out while their widgets are on screen (a hidden widget lays
    // itself out when it is shown).
    for (QWidget* widget = m_layout->parentWidget();
         widget && widget->isVisible() && widget->layout(); widget = widget->parentWidget()) {
        widget->layout()->activate();
        if (widget->isWindow())
            break;
    }
}

}  // namespace dorvane::app
