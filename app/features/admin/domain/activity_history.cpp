/*
 * Merges the stored platform events with events made up from the creation dates of organisations,
 * users, quotes and service forms, and turns single events into the text and colours of a table
 * row. buildActivityHistory collects, sorts and then cuts the list; the other functions take one
 * event or one status code and keep no state, so their order of calls is free. The two action
 * codes below link both halves: the builder stamps them on an event, and activityAmount later
 * recognises by them that the event carries a document total.
 */
#include "app/features/admin/domain/activity_history.h"

#include <algorithm>

#include "app/features/admin/domain/admin_formats.h"

namespace dorvane::app {

namespace {

// These codes must equal the entries in the action table of admin_records.cpp, or the rows lose
// their Turkish label and their icon.
const QString kQuoteCreated = QStringLiteral("quote_created");
const QString kServiceFormCreated = QStringLiteral("service_form_created");

// Serves quotes and service forms alike, since it reads just the fields both inherit from
// AdminRecordSummary.
template <typename Summary>
AdminAuditLog createdEvent(const Summary& record, const QString& action, const QString& note) {
    AdminAuditLog event;
    event.actorId = record.createdBy;
    event.organizationId = record.organizationId;
    event.action = action;
    event.status = record.status;
    // The document's total travels in the monthly price field; activityAmount reads it back from
    // there.
    event.monthlyPriceMinor = record.totalMinor;
    event.note = note;
    event.createdAt = record.createdAt;
    return event;
}

// Key 0 puts an undated event below everything dated after 1970, and so among the first to be cut.
qint64 sortKey(const AdminAuditLog& event) {
    return event.createdAt ? event.createdAt->toMSecsSinceEpoch() : 0;
}

}  // namespace

QList<AdminAuditLog> buildActivityHistory(const QList<AdminAuditLog>& stored,
                                          const QList<AdminOrganization>& organizations,
                                          const QList<AdminUserProfile>& users,
                                          const QList<AdminQuoteSummary>& quotes,
                                          const QList<AdminServiceFormSummary>& serviceForms) {
    // Stored events go in first, so at equal times the stable sort leaves them above the derived
    // ones.
    QList<AdminAuditLog> history = stored;
    history.reserve(stored.size() + organizations.size() + users.size() + quotes.size() +
                    serviceForms.size());
    for (const AdminOrganization& organization : organizations) {
        // A derived event needs a moment to stand at, so an undated organisation gives none;
        // stored events are kept even when undated.
        if (!organization.createdAt)
            continue;
        AdminAuditLog event;
        event.actorId = organization.ownerId;
        event.organizationId = organization.id;
        event.action = QStringLiteral("organization_created");
        event.status = QStringLiteral("active");
        event.note = organization.name + QStringLiteral(" firma hesabı oluşturuldu.");
        event.createdAt = organization.createdAt;
        history.append(event);
    }
    for (const AdminUserProfile& user : users) {
        if (!user.createdAt)
            continue;
        AdminAuditLog event;
        event.actorId = user.id;
        event.organizationId = user.activeOrganizationId;
        event.action = QStringLiteral("user_registered");
        // Whatever the account's real state: the console does not know it.
        event.status = QStringLiteral("verified");
        event.note = user.email.isEmpty() ? QStringLiteral("Yeni kullanıcı hesabı oluşturuldu.")
                                          : user.email + QStringLiteral(" hesabı oluşturuldu.");
        event.createdAt = user.createdAt;
        history.append(event);
    }
    for (const AdminQuoteSummary& quote : quotes) {
        if (quote.createdAt)
            history.append(createdEvent(quote, kQuoteCreated,
                                        QStringLiteral("Yeni teklif kaydı oluşturuldu.")));
    }
    // A form's date is its creation, or its service date without one.
    for (const AdminServiceFormSummary& form : serviceForms) {
        if (form.createdAt)
            history.append(createdEvent(form, kServiceFormCreated,
                                        QStringLiteral("Yeni servis formu oluşturuldu.")));
    }
    // Stable, so events of the same instant keep the order they were added
    // in and the table does not reshuffle them between snapshots.
    std::stable_sort(
        history.begin(), history.end(),
        [](const AdminAuditLog& a, const AdminAuditLog& b) { return sortKey(a) > sortKey(b); });
    // Cutting after the sort removes the oldest: of 300 events the last 50 go. Cut earlier, the
    // list would lose entries by their source instead of their age.
    if (history.size() > kActivityHistorySize)
        history.resize(kActivityHistorySize);
    return history;
}

StatusBadgeStyle statusBadgeStyle(const QString& status) {
    // QColor takes these numbers as opaque RGB and ignores the alpha byte, so six hex digits are
    // enough.
    const QColor green(0x15803D), greenBack(0xF0FDF4);
    const QColor cyan(0x0E7490), cyanBack(0xECFEFF);
    const QColor red(0xB42318), redBack(0xFEF3F2);
    const QColor grey(0x60756E), greyBack(0xEAF3EF);
    struct Known {
        const char* code;
        const char* label;
        QColor text, background;
    };
    const Known known[] = {
        {"active", "Aktif", green, greenBack},
        {"verified", "Doğrulandı", green, greenBack},
        {"completed", "Tamamlandı", green, greenBack},
        {"customerApproved", "Müşteri onayladı", green, greenBack},
        {"accepted", "Kabul edildi", green, greenBack},
        {"sent", "Gönderildi", cyan, cyanBack},
        {"viewed", "Görüntülendi", cyan, cyanBack},
        {"cancelled", "İptal", red, redBack},
        {"rejected", "Reddedildi", red, redBack},
        {"draft", "Taslak", grey, greyBack},
    };
    for (const Known& k : known) {
        // The codes are plain ASCII, so a Latin-1 comparison will do; the labels hold Turkish
        // letters and have to go through fromUtf8.
        if (status == QLatin1String(k.code))
            return {QString::fromUtf8(k.label), k.text, k.background};
    }
    return {status, grey, greyBack};
}

QString activityCompany(const AdminAuditLog& event,
                        const QHash<QString, AdminOrganization>& organizationsById) {
    // The id stands in just for an organisation missing from the table; one that is found with an
    // empty name shows as empty.
    const auto organization = organizationsById.constFind(event.organizationId);
    return organization == organizationsById.constEnd() ? event.organizationId : organization->name;
}

QString activityAmount(const AdminAuditLog& event) {
    // The action decides, not the amount: a quote of 0 shows as a zero amount, while another
    // action shows the dash whatever monthlyPriceMinor holds.
    if (event.action == kQuoteCreated || event.action == kServiceFormCreated)
        return formatAdminVolume(event.monthlyPriceMinor);
    return QStringLiteral("—");
}

QString activityActor(const AdminAuditLog& event,
                      const QHash<QString, AdminUserProfile>& usersById) {
    const auto user = usersById.constFind(event.actorId);
    // A loaded user with an empty display name gets the same system text as an unknown id.
    if (user != usersById.constEnd() && !user->displayName.isEmpty())
        return user->displayName;
    return QStringLiteral("Dorvane sistemi");
}

}  // namespace dorvane::app
