/*
 * Reads and writes the three linked documents behind a user's workplace: the user names an active
 * organisation, a membership keyed by both ids says whether that counts, and the organisation
 * holds the settings. watchForUser follows this chain live, while create walks it once and writes
 * all three documents when it leads nowhere. Both accept a membership only while its status is
 * "active", so a change to that rule has to be made in both. The remaining methods read or merge
 * the profile fields, some of which are kept on the user and the organisation alike.
 */
#include "app/core/data/organization_repository.h"

#include "app/core/data/stored_value.h"
#include "platform/firestore/firestore.h"

namespace dorvane::app {

namespace {

using cloud::FieldValue::serverTimestamp;
using OptionalOrganization = std::optional<Organization>;

const QString kOrganizations = QStringLiteral("organizations");
const QString kMemberships = QStringLiteral("memberships");
const QString kUsers = QStringLiteral("users");

// The user's active organisation id when it is text that is not blank.
std::optional<QString> activeOrganizationId(const cloud::DocumentSnapshot& user) {
    const auto id = stored::textIfPresent(user.data(), "activeOrganizationId");
    if (!id || id->trimmed().isEmpty())
        return std::nullopt;
    // Blankness is judged on a trimmed copy, but the id is answered as stored, because it is used
    // unchanged as a document key.
    return id;
}

// Whether the user's membership of the organisation is active and the
// organisation exists. The membership is read first: only a member may read
// the organisation. A refusal of either read means the user cannot work in
// it; any other failure (no connection) reaches the caller.
QCoro::Task<bool> isUsableOrganization(const cloud::FirebaseFirestore& db, QString orgId,
                                       QString userId) {
    try {
        const cloud::DocumentSnapshot membership =
            co_await db.collection(kMemberships).doc(orgId + QLatin1Char('_') + userId).get();
        // A membership without a "status" gives an undefined value here, which differs from
        // "active" and so counts as not usable.
        if (!membership.exists() || membership.data().value(QStringLiteral("status")) !=
                                        QCborValue(QStringLiteral("active"))) {
            co_return false;
        }
        const cloud::DocumentSnapshot org = co_await db.collection(kOrganizations).doc(orgId).get();
        co_return org.exists();
    } catch (const cloud::CloudException& e) {
        if (e.code() == QLatin1String("permission-denied") ||
            e.code() == QLatin1String("not-found")) {
            co_return false;
        }
        throw;
    }
}

QString normalizedEmail(const QString& email) {
    return email.trimmed().toLower();
}

}  // namespace

// Keeps the address of the database, not a copy: the database must outlive the repository and the
// streams it hands out.
OrganizationRepository::OrganizationRepository(const cloud::FirebaseFirestore& db) : m_db(&db) {}

platform::Stream<OptionalOrganization> OrganizationRepository::watchForUser(QString userId) const {
    // The callbacks capture this pointer instead of `this`, so a stream can go on after the
    // repository object is gone.
    const cloud::FirebaseFirestore* db = m_db;
    // Each level follows the stream of the level below to its end before it
    // takes its own next snapshot; document streams do not end, so the chain
    // settles on the deepest document it reached.
    return db->collection(kUsers).doc(userId).snapshots().asyncExpand(
        [db,
         userId](const cloud::DocumentSnapshot& user) -> platform::Stream<OptionalOrganization> {
            const QCborValue active = user.data().value(QStringLiteral("activeOrganizationId"));
            // A value of the wrong kind is reported rather than read as "no organisation";
            // toString below would turn a number into empty text and hide it.
            if (!stored::isMissing(active) && !active.isString()) {
                stored::failKind("activeOrganizationId", "text", active);
            }
            const QString orgId = active.toString();
            if (orgId.trimmed().isEmpty())
                return platform::Stream<OptionalOrganization>::value(std::nullopt);

            const QString membershipId = orgId + QLatin1Char('_') + userId;
            return db->collection(kMemberships)
                .doc(membershipId)
                .snapshots()
                .asyncExpand([db, orgId](const cloud::DocumentSnapshot& membership)
                                 -> platform::Stream<OptionalOrganization> {
                    // While the status is, say, "invited", each membership snapshot yields no
                    // organisation. The snapshot that brings "active" moves the stream on to the
                    // organisation document.
                    if (!membership.exists() || membership.data().value(QStringLiteral("status")) !=
                                                    QCborValue(QStringLiteral("active"))) {
                        return platform::Stream<OptionalOrganization>::value(std::nullopt);
                    }
                    return db->collection(kOrganizations)
                        .doc(orgId)
                        .snapshots()
                        .map([](const cloud::DocumentSnapshot& organization)
                                 -> OptionalOrganization {
                            // A deleted organisation yields no organisation without ending the
                            // stream; if the document comes back, the next snapshot brings it
                            // again.
                            if (!organization.exists())
                                return std::nullopt;
                            return Organization::fromMap(organization.id(), organization.data());
                        });
                });
        });
}

QCoro::Task<RegistrationProfile> OrganizationRepository::registrationProfile(
    QString userId, QString fallbackDisplayName, QString fallbackEmail) const {
    const cloud::DocumentSnapshot user = co_await m_db->collection(kUsers).doc(userId).get();
    // A user without a document is passed on as no map at all, and the fallbacks below then fill
    // whichever of the two fields came out empty.
    RegistrationProfile profile = RegistrationProfile::fromMap(
        user.exists() ? std::optional<QCborMap>(user.data()) : std::nullopt);
    if (profile.displayName.isEmpty())
        profile.displayName = fallbackDisplayName.trimmed();
    if (profile.email.isEmpty())
        profile.email = fallbackEmail.trimmed();
    co_return profile;
}

QCoro::Task<void> OrganizationRepository::saveRegistrationProfile(
    RegistrationDetails details) const {
    // The merge leaves keys not listed here, such as "activeOrganizationId", as they are. create
    // later writes "active" over this account status.
    const QCborMap user{
        {QStringLiteral("email"), normalizedEmail(details.email)},
        {QStringLiteral("displayName"), details.displayName.trimmed()},
        {QStringLiteral("companyName"), details.companyName.trimmed()},
        {QStringLiteral("phone"), details.phone.trimmed()},
        {QStringLiteral("address"), details.address.trimmed()},
        {QStringLiteral("countryCode"), QStringLiteral("TR")},
        {QStringLiteral("currency"), QStringLiteral("TRY")},
        {QStringLiteral("accountStatus"), QStringLiteral("pending_verification")},
        {QStringLiteral("createdAt"), serverTimestamp()},
        {QStringLiteral("updatedAt"), serverTimestamp()},
    };
    co_await m_db->collection(kUsers)
        .doc(details.userId)
        .set(user, cloud::SetOptions{.merge = true});
}

QCoro::Task<QString> OrganizationRepository::create(NewOrganization organization) const {
    const cloud::FirebaseFirestore* db = m_db;
    const cloud::DocumentReference userRef = db->collection(kUsers).doc(organization.userId);
    const cloud::DocumentSnapshot user = co_await userRef.get();
    // One organisation per account: a second call (a retried sign-up, the
    // company setup after registration) answers the existing one. Only an
    // organisation that the user can work in counts: answering a stale id
    // (a membership no longer active, an organisation gone) would leave the
    // user without an organisation, back on the company setup, for ever.
    if (const auto existing = activeOrganizationId(user)) {
        if (co_await isUsableOrganization(*db, *existing, organization.userId))
            co_return *existing;
    }

    // Reserves an id without writing anything; the membership's key and the user's link both need
    // it before the batch is sent.
    const cloud::DocumentReference orgRef = db->collection(kOrganizations).doc();
    const QString orgId = orgRef.id();
    // The reference stays valid across the co_await below, since the parameter it points into
    // lives in the coroutine's frame.
    const QString& userId = organization.userId;
    // The address is trimmed here; name, contact and phone are stored as passed in. A basis point
    // is a hundredth of a percent, so 2000 stands for 20 percent. Both number counters start at 1.
    const QCborMap orgDocument{
        {QStringLiteral("name"), organization.name},
        {QStringLiteral("ownerId"), userId},
        {QStringLiteral("contactName"), organization.contactName},
        {QStringLiteral("phone"), organization.phone},
        {QStringLiteral("address"), organization.address.trimmed()},
        {QStringLiteral("countryCode"), organization.countryCode},
        {QStringLiteral("currency"), organization.currency},
        {QStringLiteral("quotePrefix"), QStringLiteral("QT")},
        {QStringLiteral("defaultValidityDays"), 14},
        {QStringLiteral("defaultTaxBasisPoints"), 2000},
        {QStringLiteral("defaultNotes"), QString()},
        {QStringLiteral("defaultPaymentTerms"), QString()},
        {QStringLiteral("pdfTemplate"), QStringLiteral("signature")},
        {QStringLiteral("logoUrl"), QString()},
        {QStringLiteral("signatureUrl"), QString()},
        {QStringLiteral("emailNotifications"), true},
        {QStringLiteral("reminderNotifications"), true},
        {QStringLiteral("nextQuoteNumber"), 1},
        {QStringLiteral("nextServiceFormNumber"), 1},
        {QStringLiteral("createdAt"), serverTimestamp()},
        {QStringLiteral("updatedAt"), serverTimestamp()},
        {QStringLiteral("createdBy"), userId},
    };
    // The status has to be "active" from the start: with another value watchForUser would yield no
    // organisation, and the next create would make another one.
    const QCborMap membership{
        {QStringLiteral("organizationId"), orgId},
        {QStringLiteral("userId"), userId},
        {QStringLiteral("role"), QStringLiteral("owner")},
        {QStringLiteral("status"), QStringLiteral("active")},
        {QStringLiteral("createdAt"), serverTimestamp()},
        {QStringLiteral("updatedAt"), serverTimestamp()},
        {QStringLiteral("createdBy"), userId},
    };
    // Points the user at the new organisation, replacing a stale id if there was one. The address
    // is left out, so one saved at registration stays.
    const QCborMap userLink{
        {QStringLiteral("activeOrganizationId"), orgId},
        {QStringLiteral("email"), normalizedEmail(organization.email)},
        {QStringLiteral("displayName"), organization.contactName},
        {QStringLiteral("companyName"), organization.name},
        {QStringLiteral("phone"), organization.phone},
        {QStringLiteral("countryCode"), organization.countryCode},
        {QStringLiteral("currency"), organization.currency},
        {QStringLiteral("accountStatus"), QStringLiteral("active")},
        {QStringLiteral("updatedAt"), serverTimestamp()},
    };
    // A batch is applied whole or not at all. Separate writes could stop halfway and leave an
    // organisation without its owner's membership, or a user linked to nothing.
    cloud::WriteBatch batch = db->batch();
    batch.set(orgRef, orgDocument);
    batch.set(db->collection(kMemberships).doc(orgId + QLatin1Char('_') + userId), membership);
    // The user document may already hold other keys, hence the merge; the other two documents are
    // new and are set whole.
    batch.set(userRef, userLink, cloud::SetOptions{.merge = true});
    co_await batch.commit();
    co_return orgId;
}

QCoro::Task<void> OrganizationRepository::updateCompanyProfile(CompanyProfile profile) const {
    const QString address = profile.address.trimmed();
    const QString contactName = profile.contactName.trimmed();
    const QString name = profile.name.trimmed();
    const QString phone = profile.phone.trimmed();
    cloud::WriteBatch batch = m_db->batch();
    // An update needs an existing document. If the organisation is missing, the whole batch fails
    // and the user document stays unchanged too.
    batch.update(m_db->collection(kOrganizations).doc(profile.orgId),
                 QCborMap{{QStringLiteral("name"), name},
                          {QStringLiteral("contactName"), contactName},
                          {QStringLiteral("phone"), phone},
                          {QStringLiteral("address"), address},
                          {QStringLiteral("updatedAt"), serverTimestamp()}});
    // The same values go under other keys here: name becomes "companyName" and contactName becomes
    // "displayName". The address is written to the organisation alone. Unlike the update above,
    // this merged set creates the user document if there is none.
    batch.set(m_db->collection(kUsers).doc(profile.userId),
              QCborMap{{QStringLiteral("companyName"), name},
                       {QStringLiteral("displayName"), contactName},
                       {QStringLiteral("phone"), phone},
                       {QStringLiteral("updatedAt"), serverTimestamp()}},
              cloud::SetOptions{.merge = true});
    co_await batch.commit();
}

QCoro::Task<void> OrganizationRepository::updateOrganization(QString orgId,
                                                             QCborMap changes) const {
    // Replaces an "updatedAt" given by the caller, so the stored time is the server's. Empty
    // changes still write this one key.
    changes.insert(QStringLiteral("updatedAt"), serverTimestamp());
    co_await m_db->collection(kOrganizations).doc(orgId).update(changes);
}

}  // namespace dorvane::app
