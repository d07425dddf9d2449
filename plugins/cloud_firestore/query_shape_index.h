#pragma once

#include <QByteArray>
#include <QCborMap>
#include <QHash>
#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "plugins/cloud_firestore/firestore_request.h"

namespace dorvane::plugins::firestore {

class StatementCache;

// The indexes made per query shape. The first query of a shape (its
// collection, equality fields and orders, not its values) creates an index of
// that shape, filled once from the collection; from then on every commit
// keeps the index of each shape of the collection it writes. An index row
// holds the sort keys of the document's equality values and of its order
// values (see sort_key.h) and its id, so a query reads exactly its result
// rows, in order, and stops at its limit. Shapes made by another connection
// are noticed through a counter in the file.
class QueryShapeIndex {
public:
    struct Shape {
        qint64 id = 0;
        std::vector<FieldPath> equals;
        std::vector<std::pair<FieldPath, bool>> orders;

        // The document's index row of this shape: its equality key and order
        // key, or nothing when it lacks a field of the shape (such a document
        // matches no equality filter and is left out of orderings).
        std::optional<std::pair<QByteArray, QByteArray>> entry(const QCborMap& data) const;
    };

    explicit QueryShapeIndex(StatementCache& statements) : m_statements(statements) {}

    // Reloads the shapes when another connection added one.
    void refresh();
    // The id of the query's shape, made (and filled) on its first use.
    qint64 shapeFor(const QueryRequest& queryRequest);
    // The shapes of a collection, as of the last refresh.
    std::vector<std::shared_ptr<Shape>> shapesOf(const QString& collection) const {
        return m_byCollection.value(collection);
    }
    // Adds or removes the document's row in the index of `shape`.
    void indexDocument(const Shape& shape, qint64 rid, const QString& id, const QCborMap& data,
                       bool add);

private:
    StatementCache& m_statements;
    qint64 m_version = -1;
    QHash<QString, std::vector<std::shared_ptr<Shape>>> m_byCollection;
    QHash<QString, qint64> m_ids;  // collection + '\0' + shape -> id
};

}  // namespace dorvane::plugins::firestore
