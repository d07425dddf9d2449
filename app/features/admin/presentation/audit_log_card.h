#pragma once

#include <QHash>
#include <QList>
#include <QTimeZone>

#include "app/features/admin/domain/admin_records.h"
#include "app/features/admin/presentation/console_table.h"

namespace dorvane::app {

// The platform's activity history as one table: when, which company, what
// happened, the amount, its status as a coloured badge, and who did it with
// the event's note.
class AuditLogCard : public ConsoleTableCard {
    Q_OBJECT
public:
    explicit AuditLogCard(QWidget* parent = nullptr);

    void setHistory(const QList<AdminAuditLog>& history,
                    const QHash<QString, AdminOrganization>& organizationsById,
                    const QHash<QString, AdminUserProfile>& usersById, const QTimeZone& zone);
};

}  // namespace dorvane::app
