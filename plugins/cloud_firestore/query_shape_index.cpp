/*
 * Keeps index rows in the store for the combinations of collection, equality fields and orders
 * that have been queried. A lookup goes to the in-memory maps, then to the reloaded query_shapes
 * table, and failing both the shape is created and filled in one write transaction. The maps
 * mirror that table as of the counter value in m_version, so a commit has to call refresh before
 * it asks shapesOf which indexes to update. Filling and later upkeep both go through
 * indexDocument, which takes its keys from Shape::entry.
 */
#include "plugins/cloud_firestore/query_shape_index.h"

#include <sqlite3.h>
#include <QCborArray>
#include <QCborValue>

#include "plugins/cloud_firestore/sort_key.h"
#include "plugins/cloud_firestore/sqlite_statement.h"

namespace dorvane::plugins::firestore {

namespace {

FieldPath splitField(const QString& dotted) {
    return dotted.split(QLatin1Char('.'));
}

// Hex text holds no NUL, so the last NUL always divides the two parts and different pairs cannot
// share a key.
QString shapeKey(const QString& collection, const QByteArray& shape) {
    return collection + QChar(0) + QString::fromLatin1(shape.toHex());
}

qint64 shapesCounter(StatementCache& statements) {
    StatementRun row = statements.use("SELECT value FROM meta WHERE key = 'shapes'");
    return row.next() ? row.integer(0) : 0;
}

}  // namespace

std::optional<std::pair<QByteArray, QByteArray>> QueryShapeIndex::Shape::entry(
    const QCborMap& data) const {
    // Keys are joined in the shape's field order, so a query has to join its equality values in
    // that same order to find the row.
    QByteArray eq;
    for (const FieldPath& field : equals) {
        const QCborValue value = valueAt(data, field);
        // Undefined means the field is absent; a stored null is a value like others and gets a
        // key.
        if (value.isUndefined())
            return std::nullopt;
        appendSortKey(eq, value);
    }
    QByteArray ord;
    for (const auto& [field, descending] : orders) {
        const QCborValue value = valueAt(data, field);
        if (value.isUndefined())
            return std::nullopt;
        if (descending) {
            appendInvertedSortKey(ord, value);
        } else {
            appendSortKey(ord, value);
        }
    }
    return std::make_pair(eq, ord);
}

void QueryShapeIndex::refresh() {
    const qint64 version = shapesCounter(m_statements);
    // m_version starts at -1, which a counter rising from 0 does not reach, so the first call
    // loads the table.
    if (version == m_version)
        return;
    m_byCollection.clear();
    m_ids.clear();
    StatementRun rows = m_statements.use("SELECT id, collection, shape FROM query_shapes");
    while (rows.next()) {
        auto shape = std::make_shared<Shape>();
        shape->id = rows.integer(0);
        const QString collection = rows.text(1);
        const QByteArray bytes = rows.blob(2);
        // The blob is a CBOR array of two lists: [["a.b"], [["c", true]]] gives one equality
        // field, a then b, and one descending order on c.
        const QCborArray parts = QCborValue::fromCbor(bytes).toArray();
        for (const QCborValue& field : parts.at(0).toArray())
            shape->equals.push_back(splitField(field.toString()));
        for (const QCborValue& order : parts.at(1).toArray()) {
            const QCborArray pair = order.toArray();
            shape->orders.emplace_back(splitField(pair.at(0).toString()), pair.at(1).toBool());
        }
        m_byCollection[collection].push_back(shape);
        m_ids.insert(shapeKey(collection, bytes), shape->id);
    }
    m_version = version;
}

qint64 QueryShapeIndex::shapeFor(const QueryRequest& queryRequest) {
    const QByteArray shapeBytes = queryRequest.shape();
    const QString key = shapeKey(queryRequest.collection, shapeBytes);
    if (auto it = m_ids.constFind(key); it != m_ids.constEnd())
        return *it;
    refresh();  // another process may have made it
    if (auto it = m_ids.constFind(key); it != m_ids.constEnd())
        return *it;

    // First query of this shape on this store: make its index from the
    // collection once; commits keep it from now on.
    WriteTransaction transaction(m_statements.db());
    // Looked up again under the write lock, since another connection may have added the shape just
    // before it was taken, and a second insert would break UNIQUE (collection, shape).
    refresh();
    if (auto it = m_ids.constFind(key); it != m_ids.constEnd())
        return *it;
    {
        StatementRun insert =
            m_statements.use("INSERT INTO query_shapes (collection, shape) VALUES (?1, ?2)");
        insert.bind(1, queryRequest.collection).bind(2, shapeBytes).run();
    }
    Shape shape;
    shape.id = sqlite3_last_insert_rowid(m_statements.db());
    for (const auto& [field, value] : queryRequest.equals)
        shape.equals.push_back(field);
    shape.orders = queryRequest.orders;
    {
        StatementRun rows =
            m_statements.use("SELECT rid, id, data FROM documents WHERE collection = ?1");
        rows.bind(1, queryRequest.collection);
        // The lock is held from this scan to the commit, so no other connection can write a
        // document that the new index would miss.
        while (rows.next()) {
            indexDocument(shape, rows.integer(0), rows.text(1),
                          QCborValue::fromCbor(rows.blob(2)).toMap(), true);
        }
    }
    // Raised in the same transaction as the rows, so other connections see the new shape and its
    // filled index together.
    m_statements.use("UPDATE meta SET value = value + 1 WHERE key = 'shapes'").run();
    transaction.commit();
    m_version = -1;  // reload with the new shape on next use
    refresh();
    return shape.id;
}

void QueryShapeIndex::indexDocument(const Shape& shape, qint64 rid, const QString& id,
                                    const QCborMap& data, bool add) {
    // For a removal, `data` must be the content the row was made from: the keys are computed again
    // from it, and other content would leave the old row behind.
    const auto entry = shape.entry(data);
    if (!entry)
        return;
    if (add) {
        StatementRun insert = m_statements.use(
            "INSERT INTO query_index (shape, eq, ord, id, doc) VALUES (?1, ?2, ?3, ?4, ?5)");
        insert.bind(1, shape.id)
            .bind(2, entry->first)
            .bind(3, entry->second)
            .bind(4, id)
            .bind(5, rid)
            .run();
    } else {
        StatementRun remove = m_statements.use(
            "DELETE FROM query_index WHERE shape = ?1 AND eq = ?2 AND ord = ?3 AND id = ?4");
        remove.bind(1, shape.id).bind(2, entry->first).bind(3, entry->second).bind(4, id).run();
    }
}

}  // namespace dorvane::plugins::firestore
