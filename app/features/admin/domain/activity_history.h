#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

#include "app/features/admin/domain/admin_records.h"

namespace dorvane::app {

// The console's activity history: the stored platform events together with
// an event for every dated creation of an organisation, user, quote and
// service form, newest first (an event without a date counts as the start
// of 1970), at most kActivityHistorySize. A creation that also has a stored
// event is listed twice: the two are not matched.
QList<AdminAuditLog> buildActivityHistory(const QList<AdminAuditLog>& stored,
                                          const QList<AdminOrganization>& organizations,
                                          const QList<AdminUserProfile>& users,
                                          const QList<AdminQuoteSummary>& quotes,
                                          const QList<AdminServiceFormSummary>& serviceForms);

inline constexpr int kActivityHistorySize = 250;

// How a status code is shown: its Turkish label and its colours.
struct StatusBadgeStyle {
    QString label;
    QColor text;
    QColor background;

    bool operator==(const StatusBadgeStyle&) const = default;
};

// Known codes by exact, case-sensitive comparison; any other code shows as
// itself in grey.
StatusBadgeStyle statusBadgeStyle(const QString& status);

// What one row of the history shows: the company's name (or the raw id
// when the organisation is not loaded), the amount ("—" for events that
// carry none), and the actor's name ("Dorvane sistemi" when unknown).
QString activityCompany(const AdminAuditLog& event,
                        const QHash<QString, AdminOrganization>& organizationsById);
QString activityAmount(const AdminAuditLog& event);
QString activityActor(const AdminAuditLog& event,
                      const QHash<QString, AdminUserProfile>& usersById);

}  // namespace dorvane::app
