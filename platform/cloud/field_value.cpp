/*
 * Builds and recognises write sentinels as tagged CBOR values, which lets them sit among ordinary
 * field values. The tag alone decides the kind, and the checks ignore the payload.
 */
#include "platform/cloud/field_value.h"

#include "engine/message_codec.h"

namespace dorvane::cloud::FieldValue {

namespace {
bool hasTag(const QCborValue& value, quint64 tag) {
    return value.isTag() && value.tag() == QCborTag(tag);
}
}  // namespace

QCborValue serverTimestamp() {
    return QCborValue(QCborTag(engine::tags::kServerTimestamp), QCborValue(nullptr));
}

// The payload keeps the argument's type, integer here and floating point in the other overload. A
// plain int is ambiguous between the two, so callers pass a qint64 or a double.
QCborValue increment(qint64 by) {
    return QCborValue(QCborTag(engine::tags::kIncrement), by);
}

QCborValue increment(double by) {
    return QCborValue(QCborTag(engine::tags::kIncrement), by);
}

QCborValue deleteField() {
    return QCborValue(QCborTag(engine::tags::kDeleteField), QCborValue(nullptr));
}

bool isServerTimestamp(const QCborValue& value) {
    return hasTag(value, engine::tags::kServerTimestamp);
}

bool isIncrement(const QCborValue& value) {
    return hasTag(value, engine::tags::kIncrement);
}

bool isDeleteField(const QCborValue& value) {
    return hasTag(value, engine::tags::kDeleteField);
}

}  // namespace dorvane::cloud::FieldValue
