#include "app/core/design_system/button_row.h"

#include <QHBoxLayout>
#include <QWidget>

namespace dorvane::app {

QWidget* makeButtonRow(const QList<QWidget*>& buttons, int spacing, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* button : buttons)
        layout->addWidget(button);
    // A fixed width is the row's size hint, which follows its buttons'; its
    // minimum is left unset, so that the hint decides.
    row->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return row;
}

}  // namespace dorvane::app
