#pragma once

#include <QCborMap>
#include <QString>

namespace dorvane::app {

// The user's company (a document of `organizations`): its profile and the
// defaults of new quotes and forms. The numbering counters are not part of
// the record; only the numbering transactions read them. A record made
// without values holds the same defaults as one read from an empty map.
struct Organization {
    QString id;
    QString name;
    QString ownerId;
    QString currency = QStringLiteral("USD");  // of new quotes and forms
    // Two letters, as stored (any case, maybe with blanks).
    QString countryCode = QStringLiteral("US");
    QString contactName;
    QString phone;
    QString address;
    QString quotePrefix = QStringLiteral("DNV");  // first part of quote numbers
    qint64 defaultValidityDays = 14;
    qint64 defaultTaxBasisPoints = 2000;
    QString defaultNotes;
    QString defaultPaymentTerms;
    QString pdfTemplate = QStringLiteral("signature");  // id of the quote PDF design
    QString logoUrl;  // download address or inline data address; empty for none
    QString signatureUrl;
    bool emailNotifications = true;
    bool reminderNotifications = true;

    // Reads a stored organisation. Absent or null values read as their
    // defaults: texts empty, currency "USD", country "US", prefix "DNV",
    // 14 days, 2000 basis points, template "signature", both flags on. These
    // differ on purpose from what creation writes ("QT", the caller's
    // currency and country). A value of the wrong kind fails with TypeError.
    static Organization fromMap(const QString& id, const QCborMap& map);

    bool operator==(const Organization&) const = default;
};

}  // namespace dorvane::app
