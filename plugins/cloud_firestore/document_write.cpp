#include "plugins/cloud_firestore/document_write.h"

#include <limits>

#include "engine/message_codec.h"
#include "plugins/cloud_firestore/firestore_error.h"

namespace dorvane::plugins::firestore {

namespace {

namespace tags = engine::tags;

bool hasTag(const QCborValue& value, quint64 tag) {
    return value.isTag() && value.tag() == QCborTag(tag);
}

bool isSentinel(const QCborValue& value) {
    return hasTag(value, tags::kServerTimestamp) || hasTag(value, tags::kIncrement) ||
           hasTag(value, tags::kDeleteField);
}

// Whether a sentinel is inside `value` (they may not be inside lists).
bool holdsSentinel(const QCborValue& value) {
    if (isSentinel(value))
        return true;
    if (!value.isMap())
        return false;
    const QCborMap map = value.toMap();
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (holdsSentinel(it.value()))
            return true;
    }
    return false;
}

QCborValue add(const QCborValue& base, const QCborValue& by) {
    if (base.isInteger() && by.isInteger()) {
        // Saturates rather than wrapping round to a number of the other sign.
        qint64 sum = 0;
        if (__builtin_add_overflow(base.toInteger(), by.toInteger(), &sum)) {
            return by.toInteger() > 0 ? std::numeric_limits<qint64>::max()
                                      : std::numeric_limits<qint64>::min();
        }
        return sum;
    }
    if ((base.isInteger() || base.isDouble()) && (by.isInteger() || by.isDouble())) {
        return base.toDouble() + by.toDouble();
    }
    return by;
}

// Puts `map` into `out` with its sentinels resolved: the server time to the
// commit's time, an increment added to what the same field of `base` (the map
// that was stored in its place, if any) held; a field marked for deletion is
// left out.
void resolveInto(FieldTree& out, const QCborMap& map, FieldTree* base, qint64 commitMicros) {
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const QString key = it.key().toString();
        const QCborValue value = it.value();
        if (hasTag(value, tags::kDeleteField))
            continue;
        if (hasTag(value, tags::kServerTimestamp)) {
            out.put(key, QCborValue(QCborTag(tags::kTimestamp), commitMicros));
        } else if (hasTag(value, tags::kIncrement)) {
            const QCborValue was = base ? base->valueAt({key}) : QCborValue();
            out.put(key, add(was, value.taggedValue()));
        } else if (value.isMap() && holdsSentinel(value)) {
            FieldTree inner;
            resolveInto(inner, value.toMap(), base ? base->mapAt({key}) : nullptr, commitMicros);
            out.put(key, std::move(inner));
        } else {
            out.put(key, value);
        }
    }
}

// Writes `value` at `path` of `document`, its sentinels resolved against what
// the document holds there.
void setResolved(FieldTree& document, const FieldPath& path, const QCborValue& value,
                 qint64 commitMicros) {
    if (hasTag(value, tags::kServerTimestamp)) {
        document.set(path, QCborValue(QCborTag(tags::kTimestamp), commitMicros));
    } else if (hasTag(value, tags::kIncrement)) {
        document.set(path, add(document.valueAt(path), value.taggedValue()));
    } else if (value.isMap() && holdsSentinel(value)) {
        FieldTree resolved;
        resolveInto(resolved, value.toMap(), document.mapAt(path), commitMicros);
        document.set(path, std::move(resolved));
    } else {
        document.set(path, value);
    }
}

// A merge names the fields it writes by the leaves of its data: a non-empty
// map is merged field by field into the map stored in its place; any other
// value, an empty map included, replaces what was there.
void mergeInto(FieldTree& document, FieldPath& path, const QCborMap& data, qint64 commitMicros) {
    for (auto it = data.constBegin(); it != data.constEnd(); ++it) {
        path.append(it.key().toString());
        const QCborValue value = it.value();
        if (hasTag(value, tags::kDeleteField)) {
            document.remove(path);
        } else if (value.isMap() && !value.toMap().isEmpty()) {
            mergeInto(document, path, value.toMap(), commitMicros);
        } else {
            setResolved(document, path, value, commitMicros);
        }
        path.removeLast();
    }
}

}  // namespace

void applyWrite(std::optional<FieldTree>& document, const Write& write, qint64 commitMicros) {
    switch (write.kind) {
        case Write::Kind::Delete:
            document.reset();
            return;
        case Write::Kind::Set:
            if (!write.merge) {
                // The document is replaced, so no field keeps a base to add to.
                FieldTree replaced;
                resolveInto(replaced, write.data, nullptr, commitMicros);
                document = std::move(replaced);
            } else {
                if (!document)
                    document.emplace();
                FieldPath path;
                mergeInto(*document, path, write.data, commitMicros);
            }
            return;
        case Write::Kind::Update:
            if (!document) {
                throw FirestoreError(
                    QStringLiteral("not-found"),
                    QStringLiteral("No document to update: %1").arg(write.path.full()));
            }
            for (const auto& [path, value] : write.fields) {
                if (hasTag(value, tags::kDeleteField)) {
                    document->remove(path);
                } else {
                    setResolved(*document, path, value, commitMicros);
                }
            }
            return;
    }
}

}  // namespace dorvane::plugins::firestore
