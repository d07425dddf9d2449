#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QTimeZone>

#include "app/features/admin/domain/admin_records.h"

namespace dorvane::app {

// The five lists of the console as loaded, one snapshot each.
struct AdminLists {
    QList<AdminOrganization> organizations;
    QList<AdminUserProfile> users;
    QList<AdminQuoteSummary> quotes;
    QList<AdminServiceFormSummary> serviceForms;
    QList<AdminAuditLog> auditLogs;
};

// Everything the console shows that is worked out from the lists, derived
// anew for every new snapshot and never stored. Amounts are in minor units.
// Sums saturate instead of wrapping, so a stored amount near the integer
// limit cannot turn a volume negative.
struct AdminFigures {
    QHash<QString, AdminUserProfile> usersById;
    QHash<QString, AdminOrganization> organizationsById;
    // Per organisation id; a document without an organisation counts under
    // the empty id.
    QHash<QString, int> quoteCounts;
    QHash<QString, qint64> quoteVolumes;
    QHash<QString, int> serviceFormCounts;
    QHash<QString, qint64> serviceFormVolumes;
    // Organisations created in the calendar month of `today`.
    int createdThisMonth = 0;
    qint64 quoteVolume = 0;        // over all loaded quotes
    qint64 serviceFormVolume = 0;  // over all loaded service forms
    // Quotes and service forms together.
    qint64 totalVolume = 0;

    // `today` and `zone`: the current local date and the zone whose
    // calendar decides which month an organisation was created in.
    static AdminFigures derive(const AdminLists& lists, const QDate& today, const QTimeZone& zone);

    // Absent ids count as 0.
    int quoteCount(const QString& organizationId) const;
    int serviceFormCount(const QString& organizationId) const;
    qint64 quoteVolumeOf(const QString& organizationId) const;
    qint64 serviceFormVolumeOf(const QString& organizationId) const;
};

// a + b, held at the integer limits.
qint64 saturatingAdd(qint64 a, qint64 b);

// The search text as the organisation filter compares it: trimmed and in
// lower case by the default Unicode rules (not the Turkish ones).
QString adminSearchQuery(const QString& text);

// The owner's e-mail: the address of the user named `ownerId`, when that
// user is loaded and has one; else empty.
QString ownerEmail(const AdminOrganization& organization,
                   const QHash<QString, AdminUserProfile>& usersById);

// Whether the organisation matches `query` (already made by
// adminSearchQuery): the empty query matches all; else its name, contact,
// phone, address or country code, or its owner's e-mail, contains it.
bool organizationMatches(const AdminOrganization& organization, const QString& query,
                         const QHash<QString, AdminUserProfile>& usersById);

// The organisations that match the search text, in their loaded order.
QList<AdminOrganization> filterOrganizations(const QList<AdminOrganization>& organizations,
                                             const QString& searchText,
                                             const QHash<QString, AdminUserProfile>& usersById);

// The circle's letter: the name's first character in Turkish upper case,
// "?" for an empty name.
QString organizationInitial(const QString& name);

// One place of the usage ranking.
struct OrganizationUsage {
    int position = 0;  // from 1
    AdminOrganization organization;
    int quoteCount = 0;
    int serviceFormCount = 0;
    qint64 volume = 0;  // quote volume plus service-form volume

    bool operator==(const OrganizationUsage&) const = default;
};

// The ten organisations with the most documents (quotes plus service
// forms), most first; equal counts keep their loaded order (newest first).
// The volume is shown but does not decide the order.
QList<OrganizationUsage> rankOrganizations(const QList<AdminOrganization>& organizations,
                                           const AdminFigures& figures);

inline constexpr int kRankingSize = 10;
// The overview's list of the newest organisations.
inline constexpr int kRecentOrganizations = 5;

}  // namespace dorvane::app
