#pragma once

#include <QByteArray>
#include <QCborMap>
#include <QCborValue>
#include <QHash>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "plugins/cloud_firestore/firestore_request.h"

class QCborStreamWriter;

namespace dorvane::plugins::firestore {

// A document's fields while the writes of a commit change them. QCborMap
// finds a key by walking its entries, so building or changing a map of n
// fields through it takes n² steps (a 100,000-field document: tens of
// seconds). Here every map a write reaches keeps a hash of its keys, and the
// maps no write reaches stay as they were read. Keys keep their order: a
// changed field stays where it was, a new one goes last.
class FieldTree {
public:
    FieldTree();
    // The fields as read; a map is looked into only when a write reaches it.
    explicit FieldTree(QCborMap fields);
    FieldTree(FieldTree&&) noexcept;
    FieldTree& operator=(FieldTree&&) noexcept;
    ~FieldTree();

    // Adds a field at the end, or gives the field of that name a new value
    // in its place.
    void put(const QString& key, QCborValue value);
    void put(const QString& key, FieldTree value);

    // The value at `path`; undefined when absent.
    QCborValue valueAt(const FieldPath& path);
    // The map at `path`, or null when there is none.
    FieldTree* mapAt(const FieldPath& path);
    // Sets the value at `path`, making the maps on the way (a field on the way
    // that is not a map becomes one).
    void set(const FieldPath& path, QCborValue value);
    void set(const FieldPath& path, FieldTree value);
    // Removes the field at `path`, if it is there.
    void remove(const FieldPath& path);

    QByteArray toCbor() const;
    QCborMap toMap() const;

private:
    struct Entry;

    void expand();
    Entry* find(const QString& key);
    // The map of the field `key`, made (or replacing a value that is not a
    // map) when `make` is set; null otherwise when there is none.
    FieldTree* child(const QString& key, bool make);
    // The map that holds the last segment of `path`.
    FieldTree* parentOf(const FieldPath& path, bool make);
    Entry& slot(const QString& key);
    void write(QCborStreamWriter& writer) const;

    std::optional<QCborMap> m_source;  // as read, until a write reaches into it
    std::vector<Entry> m_entries;      // with the removed ones, skipped when written
    QHash<QString, size_t> m_index;    // key -> entry, for the fields present
};

}  // namespace dorvane::plugins::firestore
