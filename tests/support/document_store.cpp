/*
 * Sets up a signed-in client of the document store beside a privileged handle that seeds and
 * inspects the same data. Sign-in and sign-out are waited for, so the account is settled when a
 * call returns. Memberships are written through the privileged handle for whichever account is
 * signed in at that moment.
 */
#include "tests/support/document_store.h"

#include "tests/support/test_accounts.h"

namespace dorvane::test {

DocumentStore::DocumentStore() : DocumentStore(Member{}) {}

// Both clients take the engine's messenger, so the engine is made first and, as the members are
// destroyed in reverse order, goes after them. Sign-in must precede the joins, because join()
// reads the current user's uid.
DocumentStore::DocumentStore(const Member& member)
    : m_engine(std::make_unique<TestEngine>()),
      m_auth(std::make_unique<cloud::FirebaseAuth>(m_engine->messenger())),
      m_db(std::make_unique<cloud::FirebaseFirestore>(m_engine->messenger())),
      m_privileged(std::make_unique<PrivilegedStore>()) {
    await(m_auth->initialize());
    test::signInAs(*m_auth, member.uid);
    for (const QString& organization : member.organizations)
        join(organization);
}

void DocumentStore::put(const QString& documentPath, const QCborMap& data) {
    m_privileged->put(documentPath, data);
}

void DocumentStore::merge(const QString& documentPath, const QCborMap& data) {
    m_privileged->merge(documentPath, data);
}

QCborMap DocumentStore::read(const QString& documentPath) {
    return m_privileged->read(documentPath);
}

bool DocumentStore::exists(const QString& documentPath) {
    return m_privileged->exists(documentPath);
}

int DocumentStore::count(const QString& collectionPath) {
    return m_privileged->count(collectionPath);
}

// Needs a signed-in account: it dereferences the current user without a check.
void DocumentStore::join(const QString& organizationId) {
    m_privileged->setMembership(organizationId, m_auth->currentUser()->uid);
}

void DocumentStore::signInAs(const QString& uid, bool verified) {
    test::signInAs(*m_auth, uid, verified);
}

void DocumentStore::signOut() {
    await(m_auth->signOut());
}

// Uses the messenger of its own engine, not the fixture's, so the two clients share no channel.
DocumentStore::Client::Client()
    : m_db(std::make_unique<cloud::FirebaseFirestore>(m_engine.messenger())) {}

std::unique_ptr<DocumentStore::Client> DocumentStore::openClient() const {
    return std::make_unique<Client>();
}

QStringList keysOf(const QCborMap& map) {
    QStringList keys;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        keys << it.key().toString();
    return keys;
}

// The error must hold an exception, as rethrowing a null pointer is undefined. PlatformException
// is caught first to keep its code, giving text such as "unavailable: message".
QString errorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const platform::PlatformException& e) {
        return e.code() + QStringLiteral(": ") + e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("(unknown error)");
    }
}

}  // namespace dorvane::test
