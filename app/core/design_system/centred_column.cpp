/*
 * Puts a column of limited width, with its own vertical layout, into a horizontal layout that it
 * installs on the host, which must not have a layout yet.
 */
#include "app/core/design_system/centred_column.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace dorvane::app {

CentredColumn centredColumn(QWidget* host, int maxWidth, const QMargins& margins, int spacing) {
    auto* centring = new QHBoxLayout(host);
    centring->setContentsMargins(margins);
    auto* column = new QWidget(host);
    column->setMaximumWidth(maxWidth);
    centring->addStretch(1);
    // At 100 to 1 the column takes nearly all the width until its maximum; the two equal stretches
    // then share the rest.
    centring->addWidget(column, 100);
    centring->addStretch(1);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return {column, layout};
}

}  // namespace dorvane::app
