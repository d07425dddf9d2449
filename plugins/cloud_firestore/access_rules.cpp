/*
 * Decides whether a caller may read, query or write documents, and throws "permission-denied" when
 * not. The check functions let a privileged identity through and leave the rest to the allows
 * functions, which choose a rule by collection and refuse what no rule names. Most rules rest on
 * two facts read from the database through m_read: an active membership in the document's
 * organisation, or an active operator record. Operators gain wider reading only; the write rules
 * never ask for them.
 */
#include "plugins/cloud_firestore/access_rules.h"

#include <QSet>

#include "plugins/cloud_firestore/field_tree.h"
#include "plugins/cloud_firestore/firestore_error.h"

namespace dorvane::plugins::firestore {

const char* const AccessRules::kDenied = "permission-denied";

namespace {

const QString kPlatformAdmins = QStringLiteral("platformAdmins");
const QString kAuditLogs = QStringLiteral("adminAuditLogs");
const QString kOrganizations = QStringLiteral("organizations");
const QString kMemberships = QStringLiteral("memberships");
const QString kUsers = QStringLiteral("users");
const QString kQuotes = QStringLiteral("quotes");
const QString kEvents = QStringLiteral("events");
const QString kOrganizationId = QStringLiteral("organizationId");

// The collections whose documents belong to the organisation they name.
bool isTenantCollection(const QString& collection) {
    static const QSet<QString> tenant{kQuotes, QStringLiteral("serviceForms"),
                                      QStringLiteral("customers"), QStringLiteral("products"),
                                      QStringLiteral("priceReminders")};
    return tenant.contains(collection);
}

// "quotes/{id}/events": an event collection of one quote.
bool isEventCollection(const QStringList& segments) {
    // "quotes/q1/events" splits into exactly three parts. Other nested collections fall through to
    // the single-segment test of the callers and are refused.
    return segments.size() == 3 && segments.at(0) == kQuotes && segments.at(2) == kEvents;
}

// A missing document gives an undefined value, which isText() and isMember() both reject, so
// callers need no test of their own.
QCborValue fieldOf(const std::optional<QCborMap>& document, const QString& key) {
    return document ? document->value(key) : QCborValue(QCborValue::Undefined);
}

QCborValue fieldOf(FieldTree* document, const QString& key) {
    return document ? document->valueAt(FieldPath{key}) : QCborValue(QCborValue::Undefined);
}

bool isText(const QCborValue& value, const QString& text) {
    // The type is tested first because toString() gives an empty string for anything else, and a
    // missing field would then equal an empty text.
    return value.isString() && value.toString() == text;
}

// The value a query's equality filter asks `field` to be; undefined when it
// has none.
QCborValue equalityOn(const QueryRequest& query, const QString& field) {
    // Only a filter on the top-level field counts, and the first one found decides.
    for (const auto& [path, value] : query.equals) {
        if (path.size() == 1 && path.first() == field)
            return value;
    }
    return QCborValue(QCborValue::Undefined);
}

}  // namespace

AccessRules::AccessRules(const Identity& identity, Reader read)
    : m_identity(identity), m_read(std::move(read)) {}

// `stored` is the document's CBOR, or empty when there is none. The refusal reads the same in both
// cases.
void AccessRules::checkGet(const DocumentPath& path, const std::optional<QByteArray>& stored) {
    if (!m_identity.privileged && !allowsGet(path, stored))
        throw FirestoreError(QString::fromLatin1(kDenied),
                             QStringLiteral("Missing or insufficient permissions."));
}

void AccessRules::checkQuery(const QueryRequest& query) {
    if (!m_identity.privileged && !allowsQuery(query))
        throw FirestoreError(QString::fromLatin1(kDenied),
                             QStringLiteral("Missing or insufficient permissions."));
}

void AccessRules::checkCommit(const std::vector<CommitDocument>& documents) {
    if (m_identity.privileged)
        return;
    // One refused document refuses the whole commit. Each is judged with the full list at hand,
    // since some rules depend on what else is written beside it.
    for (const CommitDocument& document : documents) {
        if (!allowsWrite(document, documents))
            throw FirestoreError(QString::fromLatin1(kDenied),
                                 QStringLiteral("Missing or insufficient permissions."));
    }
}

bool AccessRules::isOperator() {
    // Looked up once and remembered in m_operator, so a record changed later does not alter the
    // answer of this object. False is stored first and stands unless every test passes.
    if (!m_operator) {
        m_operator = false;
        // The verified address is part of the test: an operator record alone,
        // on an account anybody could have registered with the address, is not.
        if (signedIn() && m_identity.caller->emailVerified && !uid().isEmpty()) {
            const std::optional<QCborMap> record = m_read(DocumentPath{kPlatformAdmins, uid()});
            m_operator =
                record && record->value(QStringLiteral("active")).isTrue() &&
                isText(record->value(QStringLiteral("role")), QStringLiteral("super_admin"));
        }
    }
    return *m_operator;
}

bool AccessRules::isMember(const QCborValue& organizationId) {
    // Empty parts are refused before the lookup; otherwise an empty user id would ask for a record
    // such as "acme_". For organisation "acme" and user "u1" the record is "acme_u1", and it must
    // have the status "active".
    if (!signedIn() || uid().isEmpty() || !organizationId.isString() ||
        organizationId.toString().isEmpty()) {
        return false;
    }
    // Built as an id, never parsed from a path: an organisation id with a
    // slash in it names no membership at all.
    const std::optional<QCborMap> membership =
        m_read(DocumentPath{kMemberships, organizationId.toString() + QLatin1Char('_') + uid()});
    return membership &&
           isText(membership->value(QStringLiteral("status")), QStringLiteral("active"));
}

// Finds the organisation of the quote that an event collection belongs to: section 1 of
// "quotes/q1/events" is "q1". Pass the commit when judging a write, or null for reads.
QCborValue AccessRules::quoteOrganization(const QString& eventsCollection,
                                          const std::vector<CommitDocument>* commit) {
    const DocumentPath quote{kQuotes, eventsCollection.section(QLatin1Char('/'), 1, 1)};
    if (commit) {
        // The commit's own version of the quote comes before the stored one, so a quote and its
        // first events can be created together. For a quote being deleted, the organisation it had
        // before counts.
        for (const CommitDocument& document : *commit) {
            if (*document.path == quote) {
                return document.after ? fieldOf(document.after, kOrganizationId)
                                      : fieldOf(*document.before, kOrganizationId);
            }
        }
    }
    return fieldOf(m_read(quote), kOrganizationId);
}

bool AccessRules::allowsGet(const DocumentPath& path, const std::optional<QByteArray>& stored) {
    const QStringList segments = path.collection.split(QLatin1Char('/'));
    // Membership is asked first, so the operator record is read only when that fails.
    if (isEventCollection(segments))
        return isMember(quoteOrganization(path.collection, nullptr)) || isOperator();
    if (segments.size() != 1)
        return false;
    const QString& collection = path.collection;
    // Each caller sees at most the record under its own id, operators included.
    if (collection == kPlatformAdmins)
        return signedIn() && !uid().isEmpty() && path.id == uid();
    if (collection == kAuditLogs)
        return isOperator();
    if (collection == kOrganizations)
        return isMember(path.id) || isOperator();
    if (collection == kMemberships) {
        // A membership's id is its organisation and its user: the caller's
        // own may be read whether or not it exists. One that names the
        // caller as its user is its own too, as the list of its
        // memberships returns it.
        if (!signedIn() || uid().isEmpty())
            return false;
        if (path.id.endsWith(QLatin1Char('_') + uid()))
            return true;
        if (stored &&
            isText(QCborValue::fromCbor(*stored).toMap().value(QStringLiteral("userId")), uid())) {
            return true;
        }
        return isOperator();
    }
    if (collection == kUsers)
        return (signedIn() && path.id == uid()) || isOperator();
    if (isTenantCollection(collection)) {
        // A document that does not exist names no organisation, so only an operator gets past this
        // point for it.
        const QCborValue organization =
            stored ? QCborValue::fromCbor(*stored).toMap().value(kOrganizationId)
                   : QCborValue(QCborValue::Undefined);
        return isMember(organization) || isOperator();
    }
    return false;
}

// Judges the query by its filters, not by its results. A member of "acme" may list quotes only
// with an equality filter of organizationId on "acme"; without that filter the query is left to
// operators.
bool AccessRules::allowsQuery(const QueryRequest& query) {
    const QStringList segments = query.collection.split(QLatin1Char('/'));
    if (isEventCollection(segments))
        return isMember(quoteOrganization(query.collection, nullptr)) || isOperator();
    if (segments.size() != 1)
        return false;
    const QString& collection = query.collection;
    if (collection == kPlatformAdmins || collection == kAuditLogs || collection == kOrganizations ||
        collection == kUsers) {
        return isOperator();
    }
    if (collection == kMemberships) {
        return (signedIn() && isText(equalityOn(query, QStringLiteral("userId")), uid())) ||
               isOperator();
    }
    if (isTenantCollection(collection))
        return isMember(equalityOn(query, kOrganizationId)) || isOperator();
    return false;
}

// No `before` means a creation, no `after` a deletion, and both together an update; the rules
// below tell the cases apart by these two.
bool AccessRules::allowsWrite(const CommitDocument& document,
                              const std::vector<CommitDocument>& all) {
    if (!signedIn() || uid().isEmpty())
        return false;
    const DocumentPath& path = *document.path;
    const std::optional<QCborMap>& before = *document.before;
    FieldTree* after = document.after;
    const QStringList segments = path.collection.split(QLatin1Char('/'));
    if (isEventCollection(segments)) {
        // A written event must name the same organisation as its quote; a deletion has no new
        // content and needs only the membership.
        const QCborValue organization = quoteOrganization(path.collection, &all);
        return isMember(organization) &&
               (!after || fieldOf(after, kOrganizationId) == organization);
    }
    if (segments.size() != 1)
        return false;
    const QString& collection = path.collection;
    if (collection == kOrganizations) {
        // A new organisation can have no members yet, so its creator is accepted by naming itself
        // as owner. Later updates need an active membership.
        if (!before && after)
            return isText(fieldOf(after, QStringLiteral("ownerId")), uid());
        if (before && after)
            return isMember(path.id);
        return false;  // organisations are never deleted
    }
    if (collection == kMemberships) {
        // Memberships can only be created here, neither changed nor deleted.
        if (before || !after)
            return false;
        const QCborValue organization = fieldOf(after, kOrganizationId);
        // The id has to match the fields: user "u1" founding "acme" may write only "acme_u1", with
        // its own userId and the role "owner".
        if (!organization.isString() || organization.toString().isEmpty() ||
            path.id != organization.toString() + QLatin1Char('_') + uid() ||
            !isText(fieldOf(after, QStringLiteral("userId")), uid()) ||
            !isText(fieldOf(after, QStringLiteral("role")), QStringLiteral("owner"))) {
            return false;
        }
        // Only beside the creation of the organisation the caller owns.
        const DocumentPath owned{kOrganizations, organization.toString()};
        // The organisation must be created in this same commit with the caller as owner. One that
        // already exists has a `before`, so nobody can make themselves its owner this way.
        for (const CommitDocument& other : all) {
            if (*other.path == owned)
                return !*other.before && other.after &&
                       isText(fieldOf(other.after, QStringLiteral("ownerId")), uid());
        }
        return false;
    }
    if (collection == kUsers)
        return path.id == uid();
    if (isTenantCollection(collection)) {
        // Both sides are checked: moving a quote from "acme" to "beta" takes membership in both.
        // Deleting a document that does not exist has neither side and is refused.
        return (before || after) && (!before || isMember(fieldOf(before, kOrganizationId))) &&
               (!after || isMember(fieldOf(after, kOrganizationId)));
    }
    return false;
}

}  // namespace dorvane::plugins::firestore
