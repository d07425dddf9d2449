#pragma once

#include <QCborMap>
#include <QDateTime>
#include <QString>
#include <optional>

namespace dorvane::app {

// The console's read-only records, read across all organisations. Texts
// are never null: absent or null reads as the field's default; a value of
// another kind fails with TypeError, and so does a non-integer amount
// (1500.0 is not an integer). Dates are taken only from database
// timestamps; any other stored value gives no date, never an error.

struct AdminOrganization {
    QString id;
    QString name = QStringLiteral("İsimsiz firma");
    QString ownerId;
    QString contactName;
    QString phone;
    QString address;
    QString countryCode;
    QString currency = QStringLiteral("TRY");
    std::optional<QDateTime> createdAt;

    static AdminOrganization fromMap(const QString& id, const QCborMap& map);
    bool operator==(const AdminOrganization&) const = default;
};

// A document of `users`; its id is the sign-in user id.
struct AdminUserProfile {
    QString id;
    QString email;
    QString displayName;
    QString activeOrganizationId;
    std::optional<QDateTime> createdAt;

    static AdminUserProfile fromMap(const QString& id, const QCborMap& map);
    bool operator==(const AdminUserProfile&) const = default;
};

// What the console keeps of a quote or a service form.
struct AdminRecordSummary {
    QString id;
    QString organizationId;
    qint64 totalMinor = 0;
    QString status = QStringLiteral("draft");
    QString createdBy;
    std::optional<QDateTime> createdAt;

    bool operator==(const AdminRecordSummary&) const = default;

protected:
    static AdminRecordSummary read(const QString& id, const QCborMap& map);
};

struct AdminQuoteSummary : AdminRecordSummary {
    static AdminQuoteSummary fromMap(const QString& id, const QCborMap& map);
    bool operator==(const AdminQuoteSummary&) const = default;
};

// Without a creation date it takes the service date.
struct AdminServiceFormSummary : AdminRecordSummary {
    // The received amount is not kept, but it must be an integer when
    // present: a form that stores it otherwise is not read.
    static AdminServiceFormSummary fromMap(const QString& id, const QCborMap& map);
    bool operator==(const AdminServiceFormSummary&) const = default;
};

// One stored platform event; it keeps no id.
struct AdminAuditLog {
    QString actorId;
    QString organizationId;
    QString action;  // an event code in lower snake case
    QString status;
    qint64 monthlyPriceMinor = 0;
    QString note;
    std::optional<QDateTime> createdAt;

    // The event as the activity history names it (Turkish), and the name
    // of its icon in the icon font.
    QString actionLabel() const;
    QString actionIcon() const;

    static AdminAuditLog fromMap(const QCborMap& map);
    bool operator==(const AdminAuditLog&) const = default;
};

// An operator's access record (a document of `platformAdmins` keyed by the
// operator's user id). Signing in grants nothing by itself.
struct PlatformAdminAccess {
    bool active = false;
    QString role;
    QString displayName;  // the operator's name shown in the console

    // The whole access test of the console: active, and the role exactly
    // "super_admin".
    bool canOpenConsole() const { return active && role == QLatin1String("super_admin"); }

    static PlatformAdminAccess fromMap(const QCborMap& map);
    bool operator==(const PlatformAdminAccess&) const = default;
};

}  // namespace dorvane::app
