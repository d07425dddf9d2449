#pragma once

// The document store's access rules: who may read and write which documents.
// They run on the store's thread, beside the data they judge, for every get,
// query, snapshot and commit; anything they do not allow is refused with
// "permission-denied". The caller is the account the host's sign-in plugin
// has signed in, never anything a request says about itself.
//
//   platformAdmins/{id}   get: the caller's own (id == uid); list: operators;
//                         no client writes
//   adminAuditLogs        operators read; no client writes
//   organizations/{id}    read: its active members and operators; a list only
//                         for operators; create: any signed-in caller naming
//                         itself ownerId; update: active members; no delete
//   memberships/{id}      read: the caller's own ({org}_{uid}, or one naming
//                         it as userId), a list filtered on userId == uid,
//                         operators; create: only the
//                         caller's own owner membership, in the commit that
//                         creates the organisation it owns; nothing else
//   users/{uid}           read: own, operators; write: own
//   quotes, serviceForms, customers, products, priceReminders
//                         read and write: active members of the document's
//                         organizationId (stored, and written); a list only
//                         filtered on organizationId == an organisation of the
//                         caller's; operators read them all
//   quotes/{id}/events    as the quote: members of its organisation, and an
//                         event carries its quote's organizationId
//   anything else         refused
//
// An operator is a caller with a verified address whose platformAdmins/{uid}
// has `active` true and `role` exactly "super_admin"; an active member of X is
// a caller whose memberships/{X}_{uid} has `status` "active".

#include <QByteArray>
#include <QCborMap>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "plugins/cloud_firestore/firestore_request.h"
#include "plugins/cloud_session/cloud_session.h"

namespace dorvane::plugins::firestore {

class FieldTree;

// Who a request is judged as.
struct Identity {
    // The privileged store handle, for operator and audit records and test
    // fixtures: the rules do not apply. No channel of the app is one.
    bool privileged = false;
    CloudSession::Caller caller;  // none: signed out

    static Identity privilegedHandle() { return Identity{true, std::nullopt}; }
};

// One document of a commit: as stored before it and as it will be after it
// (null: it does not exist afterwards).
struct CommitDocument {
    const DocumentPath* path = nullptr;
    const std::optional<QCborMap>* before = nullptr;
    FieldTree* after = nullptr;
};

class AccessRules {
public:
    // Reads a stored document for the rules (a membership, an operator
    // record, a quote); none when it does not exist.
    using Reader = std::function<std::optional<QCborMap>(const DocumentPath&)>;

    AccessRules(const Identity& identity, Reader read);

    // Each throws FirestoreError "permission-denied" when the rules refuse.
    // A read of one document; `stored` is its encoding, none when missing
    // (decoded only when a rule looks into it).
    void checkGet(const DocumentPath& path, const std::optional<QByteArray>& stored);
    // A query: allowed only when every document it can return is.
    void checkQuery(const QueryRequest& query);
    // The writes of one commit, judged together.
    void checkCommit(const std::vector<CommitDocument>& documents);

    // Whether the caller is an active member of the organisation.
    bool isMember(const QCborValue& organizationId);

    static const char* const kDenied;

private:
    bool signedIn() const { return m_identity.caller.has_value(); }
    const QString& uid() const { return m_identity.caller->uid; }
    bool isOperator();
    bool allowsGet(const DocumentPath& path, const std::optional<QByteArray>& stored);
    bool allowsQuery(const QueryRequest& query);
    bool allowsWrite(const CommitDocument& document, const std::vector<CommitDocument>& all);
    // The organisation of a quote's event collection ("quotes/{id}/events"):
    // its quote's organizationId, as stored or as the commit leaves it.
    QCborValue quoteOrganization(const QString& eventsCollection,
                                 const std::vector<CommitDocument>* commit);

    Identity m_identity;
    Reader m_read;
    std::optional<bool> m_operator;  // asked once per request
};

}  // namespace dorvane::plugins::firestore
