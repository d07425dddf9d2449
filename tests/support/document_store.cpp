#include "tests/support/document_store.h"

namespace dorvane::test {

DocumentStore::DocumentStore()
    : m_engine(std::make_unique<TestEngine>()),
      m_db(std::make_unique<cloud::FirebaseFirestore>(m_engine->messenger())) {}

void DocumentStore::put(const QString& documentPath, const QCborMap& data) {
    await(m_db->doc(documentPath).set(data));
}

void DocumentStore::merge(const QString& documentPath, const QCborMap& data) {
    await(m_db->doc(documentPath).set(data, cloud::SetOptions{.merge = true}));
}

QCborMap DocumentStore::read(const QString& documentPath) {
    return await(m_db->doc(documentPath).get()).data();
}

bool DocumentStore::exists(const QString& documentPath) {
    return await(m_db->doc(documentPath).get()).exists();
}

int DocumentStore::count(const QString& collectionPath) {
    return int(await(m_db->collection(collectionPath).get()).size());
}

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
