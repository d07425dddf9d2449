/*
 * Builds the console's records from the CBOR maps of stored documents, and gives events their
 * display names. Each fromMap reads texts and numbers through the stored helpers and dates through
 * dateOf, which yields no date where the value does not fit. Quotes and service forms share
 * AdminRecordSummary::read, so a field added there reaches both. Event labels and icons come from
 * one table, searched by knownAction.
 */
#include "app/features/admin/domain/admin_records.h"

#include "app/core/data/stored_value.h"
#include "platform/cloud/timestamp.h"

namespace dorvane::app {

namespace {

// A date only from a database timestamp; anything else stored there (text,
// a number, a server time not yet resolved) gives none.
std::optional<QDateTime> dateOf(const QCborMap& map, const char* key) {
    const auto stamp = cloud::Timestamp::fromCbor(map.value(QLatin1String(key)));
    if (!stamp)
        return std::nullopt;
    // Changes how the moment is expressed, not the moment itself, so sorting by milliseconds since
    // the epoch is unaffected.
    return stamp->toDateTime().toLocalTime();
}

}  // namespace

AdminOrganization AdminOrganization::fromMap(const QString& id, const QCborMap& map) {
    AdminOrganization o;
    o.id = id;
    // The member's own initial value is passed as the fallback, which keeps the default text in
    // one place, the struct; currency and status work the same way.
    o.name = stored::text(map, "name", o.name);
    o.ownerId = stored::text(map, "ownerId");
    o.contactName = stored::text(map, "contactName");
    o.phone = stored::text(map, "phone");
    o.address = stored::text(map, "address");
    o.countryCode = stored::text(map, "countryCode");
    o.currency = stored::text(map, "currency", o.currency);
    o.createdAt = dateOf(map, "createdAt");
    return o;
}

AdminUserProfile AdminUserProfile::fromMap(const QString& id, const QCborMap& map) {
    AdminUserProfile u;
    u.id = id;
    u.email = stored::text(map, "email");
    u.displayName = stored::text(map, "displayName");
    u.activeOrganizationId = stored::text(map, "activeOrganizationId");
    u.createdAt = dateOf(map, "createdAt");
    return u;
}

AdminRecordSummary AdminRecordSummary::read(const QString& id, const QCborMap& map) {
    AdminRecordSummary r;
    r.id = id;
    r.organizationId = stored::text(map, "organizationId");
    r.totalMinor = stored::integer(map, "totalMinor", 0);
    r.status = stored::text(map, "status", r.status);
    r.createdBy = stored::text(map, "createdBy");
    r.createdAt = dateOf(map, "createdAt");
    return r;
}

AdminQuoteSummary AdminQuoteSummary::fromMap(const QString& id, const QCborMap& map) {
    // Aggregate initialisation: the braces fill the base class, which is all this type holds.
    return {read(id, map)};
}

AdminServiceFormSummary AdminServiceFormSummary::fromMap(const QString& id, const QCborMap& map) {
    (void)stored::integer(map, "receivedAmountMinor", 0);
    AdminServiceFormSummary f{read(id, map)};
    // serviceDate is consulted just when createdAt gave no date. From here on it passes for the
    // creation date, so the activity history lists the form under it.
    if (!f.createdAt)
        f.createdAt = dateOf(map, "serviceDate");
    return f;
}

AdminAuditLog AdminAuditLog::fromMap(const QCborMap& map) {
    AdminAuditLog a;
    a.actorId = stored::text(map, "actorId");
    a.organizationId = stored::text(map, "organizationId");
    a.action = stored::text(map, "action");
    a.status = stored::text(map, "status");
    a.monthlyPriceMinor = stored::integer(map, "monthlyPriceMinor", 0);
    a.note = stored::text(map, "note");
    a.createdAt = dateOf(map, "createdAt");
    return a;
}

namespace {

struct KnownAction {
    const char* code;
    const char* label;
    const char* icon;
};

// The events the console writes into its history itself; any other code
// is shown as it is stored.
constexpr KnownAction kKnownActions[] = {
    {"organization_created", "Firma oluşturuldu", "domain_add"},
    {"user_registered", "Kullanıcı kaydoldu", "person_add"},
    {"quote_created", "Teklif oluşturuldu", "note_add"},
    {"service_form_created", "Servis formu oluşturuldu", "home_repair_service"},
};

// The pointer refers to the static table, so it stays valid for the whole run and is not to be
// freed. The comparison is case-sensitive: "Quote_created" gives nullptr.
const KnownAction* knownAction(const QString& code) {
    for (const KnownAction& known : kKnownActions) {
        if (code == QLatin1String(known.code))
            return &known;
    }
    return nullptr;
}

}  // namespace

QString AdminAuditLog::actionLabel() const {
    if (const KnownAction* known = knownAction(action))
        return QString::fromUtf8(known->label);
    // An unknown code still tells the reader something, but an empty one would leave the cell
    // blank, so it gets a general text.
    return action.isEmpty() ? QStringLiteral("Sistem işlemi") : action;
}

QString AdminAuditLog::actionIcon() const {
    if (const KnownAction* known = knownAction(action))
        return QString::fromLatin1(known->icon);
    return QStringLiteral("bolt");
}

PlatformAdminAccess PlatformAdminAccess::fromMap(const QCborMap& map) {
    PlatformAdminAccess access;
    // A missing flag reads as false and a missing role as empty, so an incomplete record fails
    // canOpenConsole.
    access.active = stored::flag(map, "active", false);
    access.role = stored::text(map, "role");
    access.displayName = stored::text(map, "displayName");
    return access;
}

}  // namespace dorvane::app
