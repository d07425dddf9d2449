/*
 * Turns one snapshot of the loaded lists into id tables, totals per organisation and a usage
 * ranking, and searches the organisations. AdminFigures::derive comes first: rankOrganizations
 * reads its counts and volumes through the accessors, and the search and ownerEmail take a user
 * table of the kind it builds. The inputs are never changed, so a new snapshot means deriving
 * again. Money is added through saturatingAdd throughout.
 */
#include "app/features/admin/domain/admin_figures.h"

#include <QLocale>
#include <algorithm>
#include <limits>

#include "app/core/localization/reader_case.h"

namespace dorvane::app {

// A sum can overflow only when both numbers have the same sign, so the sign of b tells which limit
// was crossed: max + 1 gives max, min + (-1) gives min. The builtin reports the overflow without
// the undefined behaviour of a plain signed addition.
qint64 saturatingAdd(qint64 a, qint64 b) {
    qint64 sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

namespace {

// One pass fills the count and volume per organisation and the grand total; it adds to what the
// arguments already hold, so they must start empty or at zero.
template <typename Summary>
void addUp(const QList<Summary>& records, QHash<QString, int>& counts,
           QHash<QString, qint64>& volumes, qint64& total) {
    for (const Summary& record : records) {
        counts[record.organizationId] += 1;
        // operator[] inserts a 0 for an id seen for the first time. The reference must not be kept
        // across another insertion into volumes, which may move the entries.
        qint64& volume = volumes[record.organizationId];
        volume = saturatingAdd(volume, record.totalMinor);
        total = saturatingAdd(total, record.totalMinor);
    }
}

}  // namespace

AdminFigures AdminFigures::derive(const AdminLists& lists, const QDate& today,
                                  const QTimeZone& zone) {
    AdminFigures f;
    // insert replaces an existing entry, so of two users with the same id the later one in the
    // list wins.
    for (const AdminUserProfile& user : lists.users)
        f.usersById.insert(user.id, user);
    for (const AdminOrganization& organization : lists.organizations) {
        f.organizationsById.insert(organization.id, organization);
        if (!organization.createdAt)
            continue;
        // The instant is moved into the zone before its date is taken: 31 March 22:30 UTC is
        // already 1 April at UTC+3 and counts for April.
        const QDate created = organization.createdAt->toTimeZone(zone).date();
        // The year is compared too, or an organisation from March of last year would count in this
        // March.
        if (created.year() == today.year() && created.month() == today.month())
            ++f.createdThisMonth;
    }
    addUp(lists.quotes, f.quoteCounts, f.quoteVolumes, f.quoteVolume);
    addUp(lists.serviceForms, f.serviceFormCounts, f.serviceFormVolumes, f.serviceFormVolume);
    f.totalVolume = saturatingAdd(f.quoteVolume, f.serviceFormVolume);
    return f;
}

int AdminFigures::quoteCount(const QString& organizationId) const {
    return quoteCounts.value(organizationId, 0);
}

int AdminFigures::serviceFormCount(const QString& organizationId) const {
    return serviceFormCounts.value(organizationId, 0);
}

qint64 AdminFigures::quoteVolumeOf(const QString& organizationId) const {
    return quoteVolumes.value(organizationId, 0);
}

qint64 AdminFigures::serviceFormVolumeOf(const QString& organizationId) const {
    return serviceFormVolumes.value(organizationId, 0);
}

QString adminSearchQuery(const QString& text) {
    return text.trimmed().toLower();
}

QString ownerEmail(const AdminOrganization& organization,
                   const QHash<QString, AdminUserProfile>& usersById) {
    const auto owner = usersById.constFind(organization.ownerId);
    return owner == usersById.constEnd() ? QString() : owner->email;
}

bool organizationMatches(const AdminOrganization& organization, const QString& query,
                         const QHash<QString, AdminUserProfile>& usersById) {
    if (query.isEmpty())
        return true;
    for (const QString* field : {&organization.name, &organization.contactName, &organization.phone,
                                 &organization.address, &organization.countryCode}) {
        // Both sides are lowered by the same toLower, since a capital left in the field would
        // never match the query. Each field is tested alone, so a query cannot match across two of
        // them.
        if (field->toLower().contains(query))
            return true;
    }
    const auto owner = usersById.constFind(organization.ownerId);
    return owner != usersById.constEnd() && owner->email.toLower().contains(query);
}

QList<AdminOrganization> filterOrganizations(const QList<AdminOrganization>& organizations,
                                             const QString& searchText,
                                             const QHash<QString, AdminUserProfile>& usersById) {
    // Prepared once for the whole list instead of once per organisation.
    const QString query = adminSearchQuery(searchText);
    QList<AdminOrganization> matching;
    for (const AdminOrganization& organization : organizations) {
        if (organizationMatches(organization, query, usersById))
            matching.append(organization);
    }
    return matching;
}

QString organizationInitial(const QString& name) {
    if (name.isEmpty())
        return QStringLiteral("?");
    // The console speaks Turkish whatever the language: "istanbul" gives İ.
    return readerInitial(name, QLocale(QLocale::Turkish, QLocale::Turkey));
}

QList<OrganizationUsage> rankOrganizations(const QList<AdminOrganization>& organizations,
                                           const AdminFigures& figures) {
    QList<OrganizationUsage> ranked;
    ranked.reserve(organizations.size());
    for (const AdminOrganization& organization : organizations) {
        OrganizationUsage usage;
        usage.organization = organization;
        usage.quoteCount = figures.quoteCount(organization.id);
        usage.serviceFormCount = figures.serviceFormCount(organization.id);
        usage.volume = saturatingAdd(figures.quoteVolumeOf(organization.id),
                                     figures.serviceFormVolumeOf(organization.id));
        ranked.append(usage);
    }
    // Widened to 64 bits before the addition, so two large int counts cannot overflow.
    auto documents = [](const OrganizationUsage& u) {
        return static_cast<qint64>(u.quoteCount) + u.serviceFormCount;
    };
    std::stable_sort(ranked.begin(), ranked.end(),
                     [&](const OrganizationUsage& a, const OrganizationUsage& b) {
                         return documents(a) > documents(b);
                     });
    if (ranked.size() > kRankingSize)
        ranked.resize(kRankingSize);
    // Numbered after the sort and the cut, so positions run from 1 without gaps. Ties do not share
    // a place: document counts of 7, 7 and 3 get 1, 2 and 3.
    for (int i = 0; i < ranked.size(); ++i)
        ranked[i].position = i + 1;
    return ranked;
}

}  // namespace dorvane::app
