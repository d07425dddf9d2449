#pragma once

#include <QList>
#include <QString>
#include <QTimeZone>
#include <functional>

#include "app/features/admin/domain/admin_figures.h"
#include "app/features/admin/presentation/console_table.h"

class QLineEdit;

namespace dorvane::app {

// Every loaded organisation that matches the search, as a table of its
// contact details, its document counts, its quote volume and its
// registration date. The search field stays while the rows change, so
// typing is never interrupted by a new snapshot.
class OrganizationTableCard : public ConsoleTableCard {
    Q_OBJECT
public:
    // `onSearchChanged` is called with the field's text on every change.
    explicit OrganizationTableCard(std::function<void(const QString&)> onSearchChanged,
                                   QWidget* parent = nullptr);

    void setOrganizations(const QList<AdminOrganization>& organizations,
                          const AdminFigures& figures, const QTimeZone& zone);

    QLineEdit* searchField() const { return m_search; }

private:
    QLineEdit* m_search;
};

}  // namespace dorvane::app
