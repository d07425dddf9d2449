#pragma once

#include <qcorotask.h>
#include <QCborMap>
#include <QString>
#include <optional>

#include "app/core/domain/organization.h"
#include "app/core/domain/registration_profile.h"
#include "platform/async/stream.h"

namespace dorvane::cloud {
class FirebaseFirestore;
}

namespace dorvane::app {

// Finds a user's active organisation, creates an organisation with its
// owner's membership, and writes the account profile and the organisation's
// settings (`organizations`, `memberships`, `users`).
class OrganizationRepository {
public:
    struct NewOrganization {
        QString address;
        QString contactName;
        QString countryCode;
        QString currency;
        QString email;
        QString name;  // the organisation's
        QString phone;
        QString userId;
    };

    struct CompanyProfile {
        QString address;
        QString contactName;
        QString name;  // the organisation's
        QString orgId;
        QString phone;
        QString userId;
    };

    struct RegistrationDetails {
        QString address;
        QString companyName;
        QString displayName;
        QString email;
        QString phone;
        QString userId;
    };

    explicit OrganizationRepository(const cloud::FirebaseFirestore& db);

    // The user's active organisation, live: the user document's
    // "activeOrganizationId", then the membership "{orgId}_{userId}" while its
    // "status" is "active", then the organisation document. Each step that
    // finds nothing yields no organisation and waits for the next snapshot of
    // its own document. Once a level below is followed the level above is no
    // longer watched (the organisation document is then followed alone), so
    // a change of the active organisation or of the membership needs a new
    // subscription. Errors of the three documents, and documents that cannot
    // be read, arrive as stream errors.
    platform::Stream<std::optional<Organization>> watchForUser(QString userId) const;

    // The user document's profile read once; an empty display name or e-mail
    // is replaced by the trimmed fallback.
    QCoro::Task<RegistrationProfile> registrationProfile(QString userId,
                                                         QString fallbackDisplayName,
                                                         QString fallbackEmail) const;

    // Sign-up's profile on users/{userId}, merged ("pending_verification").
    QCoro::Task<void> saveRegistrationProfile(RegistrationDetails details) const;

    // Creates the organisation, the owner's membership and the user's link to
    // it in one batch and answers the new id. A user whose active
    // organisation id names an organisation that exists, with the user's
    // membership active, gets that id back and nothing is written; a stale
    // id is replaced by the new organisation's.
    QCoro::Task<QString> create(NewOrganization organization) const;

    // The company's name, contact, phone and address on the organisation and
    // the user document, in one batch.
    QCoro::Task<void> updateCompanyProfile(CompanyProfile profile) const;

    // Writes the given keys (and "updatedAt") to an existing organisation.
    QCoro::Task<void> updateOrganization(QString orgId, QCborMap changes) const;

private:
    const cloud::FirebaseFirestore* m_db;
};

}  // namespace dorvane::app
