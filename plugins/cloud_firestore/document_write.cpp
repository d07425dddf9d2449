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

// The value to store for `value`, whose field held `base` before the write.
QCborValue resolve(const QCborValue& value, const QCborValue& base, qint64 commitMicros) {
    if (hasTag(value, tags::kServerTimestamp))
        return QCborValue(QCborTag(tags::kTimestamp), commitMicros);
    if (hasTag(value, tags::kIncrement))
        return add(base, value.taggedValue());
    if (!value.isMap())
        return value;
    const QCborMap map = value.toMap();
    const QCborMap baseMap = base.isMap() ? base.toMap() : QCborMap();
    QCborMap out;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (hasTag(it.value(), tags::kDeleteField))
            continue;
        out.insert(it.key(), resolve(it.value(), baseMap.value(it.key()), commitMicros));
    }
    return out;
}

void setAt(QCborMap& map, const FieldPath& path, qsizetype index, const QCborValue& value) {
    const QString& key = path.at(index);
    if (index + 1 == path.size()) {
        map.insert(key, value);
        return;
    }
    const QCborValue existing = map.value(key);
    // A field that is not a map is replaced by one, as the path asks.
    QCborMap child = existing.isMap() ? existing.toMap() : QCborMap();
    setAt(child, path, index + 1, value);
    map.insert(key, child);
}

void removeAt(QCborMap& map, const FieldPath& path, qsizetype index) {
    const QString& key = path.at(index);
    if (index + 1 == path.size()) {
        map.remove(key);
        return;
    }
    const QCborValue existing = map.value(key);
    if (!existing.isMap())
        return;
    QCborMap child = existing.toMap();
    removeAt(child, path, index + 1);
    map.insert(key, child);
}

}  // namespace

std::optional<QCborMap> applyWrite(const std::optional<QCborMap>& current, const Write& write,
                                   qint64 commitMicros) {
    switch (write.kind) {
        case Write::Kind::Delete:
            return std::nullopt;
        case Write::Kind::Set:
            if (!write.merge) {
                // The document is replaced, so no field keeps a base to add to.
                return resolve(QCborValue(write.data), QCborValue(), commitMicros).toMap();
            } else {
                QCborMap result = current.value_or(QCborMap());
                for (auto it = write.data.constBegin(); it != write.data.constEnd(); ++it) {
                    if (hasTag(it.value(), tags::kDeleteField)) {
                        result.remove(it.key());
                    } else {
                        result.insert(it.key(),
                                      resolve(it.value(), result.value(it.key()), commitMicros));
                    }
                }
                return result;
            }
        case Write::Kind::Update: {
            if (!current) {
                throw FirestoreError(
                    QStringLiteral("not-found"),
                    QStringLiteral("No document to update: %1").arg(write.path.full()));
            }
            QCborMap result = *current;
            for (const auto& [path, value] : write.fields) {
                if (hasTag(value, tags::kDeleteField)) {
                    removeAt(result, path, 0);
                } else {
                    setAt(result, path, 0, resolve(value, valueAt(result, path), commitMicros));
                }
            }
            return result;
        }
    }
    return std::nullopt;
}

}  // namespace dorvane::plugins::firestore
