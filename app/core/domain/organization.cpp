/*
 * Builds an Organization from its stored map, key by key, with a fallback for each value that has
 * a default other than empty text.
 */
#include "app/core/domain/organization.h"

#include "app/core/data/stored_value.h"

namespace dorvane::app {

Organization Organization::fromMap(const QString& id, const QCborMap& map) {
    Organization org;
    org.id = id;
    org.name = stored::text(map, "name");
    org.ownerId = stored::text(map, "ownerId");
    // The assignment overwrites the member's initialiser, so the fallback is written out again;
    // here and below, change both together.
    org.currency = stored::text(map, "currency", QStringLiteral("USD"));
    org.countryCode = stored::text(map, "countryCode", QStringLiteral("US"));
    org.contactName = stored::text(map, "contactName");
    org.phone = stored::text(map, "phone");
    org.address = stored::text(map, "address");
    org.quotePrefix = stored::text(map, "quotePrefix", QStringLiteral("DNV"));
    org.defaultValidityDays = stored::integer(map, "defaultValidityDays", 14);
    org.defaultTaxBasisPoints = stored::integer(map, "defaultTaxBasisPoints", 2000);
    org.defaultNotes = stored::text(map, "defaultNotes");
    org.defaultPaymentTerms = stored::text(map, "defaultPaymentTerms");
    org.pdfTemplate = stored::text(map, "pdfTemplate", QStringLiteral("signature"));
    org.logoUrl = stored::text(map, "logoUrl");
    org.signatureUrl = stored::text(map, "signatureUrl");
    // An absent flag reads as on, so notifications stop only where false was stored.
    org.emailNotifications = stored::flag(map, "emailNotifications", true);
    org.reminderNotifications = stored::flag(map, "reminderNotifications", true);
    return org;
}

}  // namespace dorvane::app
