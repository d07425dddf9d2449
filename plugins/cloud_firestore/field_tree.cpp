/*
 * Edits a CBOR map without rebuilding it for each change. A tree starts as the map it was read
 * from; the first lookup or put expands it into a vector of entries and a hash from key to
 * position, and nested maps become trees only along the paths walked. Reads through valueAt and
 * mapAt expand too, so they are not const. Output copies an unexpanded source as it is and walks
 * the entries otherwise.
 */
#include "plugins/cloud_firestore/field_tree.h"

#include <QCborStreamWriter>

namespace dorvane::plugins::firestore {

// Holds either a plain value or a tree, never both. A removed entry stays in the vector, so the
// positions kept in m_index remain right for the others.
struct FieldTree::Entry {
    QString key;
    QCborValue value;                 // when there is no tree
    std::unique_ptr<FieldTree> tree;  // a map a write reached into
    bool removed = false;
};

// These are defined here because moving or destroying m_entries needs the complete Entry type.
FieldTree::FieldTree() = default;
FieldTree::FieldTree(QCborMap fields) : m_source(std::move(fields)) {}
FieldTree::FieldTree(FieldTree&&) noexcept = default;
FieldTree& FieldTree::operator=(FieldTree&&) noexcept = default;
FieldTree::~FieldTree() = default;

void FieldTree::expand() {
    if (!m_source)
        return;
    // The source must be emptied before the loop: put() comes back to expand() through slot() and
    // find(), and has to return at once there.
    const QCborMap source = std::move(*m_source);
    m_source.reset();
    m_entries.reserve(size_t(source.size()));
    m_index.reserve(source.size());
    // A repeated key keeps its first place and its last value, as
    // QCborMap::insert would leave it.
    for (auto it = source.constBegin(); it != source.constEnd(); ++it)
        put(it.key().toString(), it.value());
}

FieldTree::Entry* FieldTree::find(const QString& key) {
    expand();
    const auto it = m_index.constFind(key);
    // The pointer is good only until the next slot() call, which may grow the vector.
    return it == m_index.constEnd() ? nullptr : &m_entries[*it];
}

FieldTree::Entry& FieldTree::slot(const QString& key) {
    if (Entry* entry = find(key))
        return *entry;
    m_index.insert(key, m_entries.size());
    m_entries.push_back(Entry{key, {}, nullptr, false});
    return m_entries.back();
}

void FieldTree::put(const QString& key, QCborValue value) {
    Entry& entry = slot(key);
    entry.tree.reset();
    entry.value = std::move(value);
}

void FieldTree::put(const QString& key, FieldTree value) {
    Entry& entry = slot(key);
    entry.value = QCborValue();
    entry.tree = std::make_unique<FieldTree>(std::move(value));
}

FieldTree* FieldTree::child(const QString& key, bool make) {
    Entry* entry = find(key);
    if (!entry) {
        if (!make)
            return nullptr;
        entry = &slot(key);
    }
    // A map still held as a plain value turns into a tree here, even when the caller only reads.
    if (!entry->tree) {
        if (entry->value.isMap()) {
            entry->tree = std::make_unique<FieldTree>(entry->value.toMap());
        } else if (make) {
            entry->tree = std::make_unique<FieldTree>();
        } else {
            return nullptr;
        }
        entry->value = QCborValue();
    }
    return entry->tree.get();
}

FieldTree* FieldTree::parentOf(const FieldPath& path, bool make) {
    FieldTree* tree = this;
    // Stops one segment short: "a.b.c" walks a and b, and a single segment stays at this tree.
    for (qsizetype i = 0; tree && i + 1 < path.size(); ++i)
        tree = tree->child(path.at(i), make);
    return tree;
}

QCborValue FieldTree::valueAt(const FieldPath& path) {
    FieldTree* parent = parentOf(path, false);
    Entry* entry = parent ? parent->find(path.last()) : nullptr;
    if (!entry)
        return QCborValue(QCborValue::Undefined);
    return entry->tree ? QCborValue(entry->tree->toMap()) : entry->value;
}

FieldTree* FieldTree::mapAt(const FieldPath& path) {
    FieldTree* parent = parentOf(path, false);
    return parent ? parent->child(path.last(), false) : nullptr;
}

void FieldTree::set(const FieldPath& path, QCborValue value) {
    parentOf(path, true)->put(path.last(), std::move(value));
}

void FieldTree::set(const FieldPath& path, FieldTree value) {
    parentOf(path, true)->put(path.last(), std::move(value));
}

void FieldTree::remove(const FieldPath& path) {
    FieldTree* parent = parentOf(path, false);
    if (!parent)
        return;
    parent->expand();
    const auto it = parent->m_index.constFind(path.last());
    if (it == parent->m_index.constEnd())
        return;
    // Only the hash forgets the key, so putting it again later appends a new entry at the end.
    Entry& entry = parent->m_entries[*it];
    entry.removed = true;
    entry.tree.reset();
    entry.value = QCborValue();
    parent->m_index.erase(it);
}

void FieldTree::write(QCborStreamWriter& writer) const {
    if (m_source) {
        QCborValue(*m_source).toCbor(writer);
        return;
    }
    // The length is declared up front, so it must count just the entries the loop does not skip.
    writer.startMap(quint64(m_index.size()));
    for (const Entry& entry : m_entries) {
        if (entry.removed)
            continue;
        writer.append(entry.key);
        if (entry.tree) {
            entry.tree->write(writer);
        } else {
            entry.value.toCbor(writer);
        }
    }
    writer.endMap();
}

QByteArray FieldTree::toCbor() const {
    QByteArray bytes;
    QCborStreamWriter writer(&bytes);
    write(writer);
    return bytes;
}

QCborMap FieldTree::toMap() const {
    if (m_source)
        return *m_source;
    return QCborValue::fromCbor(toCbor()).toMap();
}

}  // namespace dorvane::plugins::firestore
