/*
 * Gives access to a document that has been read: its id and reference come from its path, and
 * single fields are looked up in the decoded map without a further request.
 */
#include "platform/firestore/snapshots.h"

#include "platform/firestore/document_reference.h"
#include "platform/firestore/firestore_protocol.h"

namespace dorvane::cloud {

DocumentSnapshot::DocumentSnapshot(const FirebaseFirestore* db, QString path, bool exists,
                                   QCborMap data)
    : m_db(db), m_path(std::move(path)), m_exists(exists), m_data(std::move(data)) {}

QString DocumentSnapshot::id() const {
    return protocol::lastSegment(m_path);
}

DocumentReference DocumentSnapshot::reference() const {
    return DocumentReference(m_db, m_path);
}

// Descends one map per dot-separated segment; a missing key or a non-map on the way gives
// undefined.
QCborValue DocumentSnapshot::get(const QString& fieldPath) const {
    QCborValue current(m_data);
    for (const QString& segment : fieldPath.split(QLatin1Char('.'))) {
        if (!current.isMap())
            return QCborValue(QCborValue::Undefined);
        current = current.toMap().value(segment);
    }
    return current;
}

}  // namespace dorvane::cloud
