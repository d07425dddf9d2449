#pragma once

#include <QCborMap>
#include <QCborValue>
#include <QList>
#include <QString>

namespace dorvane::cloud {

class DocumentReference;
class FirebaseFirestore;

// One document as read: its path, whether it exists, and its fields.
class DocumentSnapshot {
public:
    DocumentSnapshot() = default;
    DocumentSnapshot(const FirebaseFirestore* db, QString path, bool exists, QCborMap data);

    QString id() const;
    const QString& path() const { return m_path; }
    DocumentReference reference() const;
    bool exists() const { return m_exists; }
    // The fields; empty when the document does not exist.
    const QCborMap& data() const { return m_data; }
    // A field by dotted path ("a.b"); undefined when absent.
    QCborValue get(const QString& fieldPath) const;

private:
    const FirebaseFirestore* m_db = nullptr;
    QString m_path;
    bool m_exists = false;
    QCborMap m_data;
};

// The documents of a query's result.
class QuerySnapshot {
public:
    QuerySnapshot() = default;
    explicit QuerySnapshot(QList<DocumentSnapshot> docs) : m_docs(std::move(docs)) {}

    // In query order, each with its id.
    const QList<DocumentSnapshot>& docs() const { return m_docs; }
    qsizetype size() const { return m_docs.size(); }
    bool empty() const { return m_docs.isEmpty(); }

private:
    QList<DocumentSnapshot> m_docs;
};

}  // namespace dorvane::cloud
