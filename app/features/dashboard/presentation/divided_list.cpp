/*
 * Keeps a column of rows with thin lines between them. The layout holds rows and dividers mixed,
 * while m_rows holds the rows alone for the typed lookup.
 */
#include "app/features/dashboard/presentation/divided_list.h"

#include <QPainter>
#include <QVBoxLayout>

#include "app/core/theme/app_theme.h"

namespace dorvane::app {

DividedList::DividedList(QWidget* parent) : QWidget(parent), m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

void DividedList::setRows(const QList<QWidget*>& rows) {
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // deleteLater() runs only once control returns to the event loop, so hiding keeps an
            // old row from showing over the new ones. Pass fresh widgets: a row from the previous
            // call is already due for deletion.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    m_rows = rows;
    for (int i = 0; i < rows.size(); ++i) {
        if (i > 0)
            m_layout->addWidget(new DashboardDivider(this));
        rows[i]->setParent(this);
        m_layout->addWidget(rows[i]);
        rows[i]->show();
    }
}

int DividedList::dividerCount() const {
    int count = 0;
    // Counted from the layout, so old dividers awaiting deletion are left out.
    for (int i = 0; i < m_layout->count(); ++i) {
        if (qobject_cast<DashboardDivider*>(m_layout->itemAt(i)->widget()))
            ++count;
    }
    return count;
}

DashboardDivider::DashboardDivider(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dashboard-divider"));
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DashboardDivider::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), AppTheme::current().palette.divider);
}

}  // namespace dorvane::app
