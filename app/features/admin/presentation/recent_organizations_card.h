#pragma once

#include <QHash>
#include <QList>
#include <functional>

#include "app/features/admin/domain/admin_records.h"
#include "app/features/admin/presentation/console_cards.h"

class QPushButton;

namespace dorvane::app {

// The newest organisations at a glance: each with its letter, its name and
// its owner's e-mail (or its contact), and a button to the whole table.
class RecentOrganizationsCard : public PanelCard {
    Q_OBJECT
public:
    RecentOrganizationsCard(std::function<void()> onViewAll, QWidget* parent = nullptr);

    // At most five are given; none shows that there is none yet.
    void setOrganizations(const QList<AdminOrganization>& organizations,
                          const QHash<QString, AdminUserProfile>& usersById);
    // Each row's name and second line, joined by a line break.
    QStringList rows() const;
    QPushButton* viewAllButton() const { return m_viewAll; }

private:
    QWidget* m_list;
    QVBoxLayout* m_rows;
    QPushButton* m_viewAll;
    QStringList m_shown;
};

}  // namespace dorvane::app
