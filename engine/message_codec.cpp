/*
 * Turns CBOR values into message bytes and back, and accepts a message only when one well-formed
 * item fills it completely.
 */
#include "engine/message_codec.h"

#include <QCborStreamReader>

namespace dorvane::engine {

QByteArray MessageCodec::encode(const QCborValue& value) {
    return value.toCbor();
}

std::optional<QCborValue> MessageCodec::decode(const QByteArray& bytes, QString* error) {
    auto fail = [&](const QString& why) -> std::optional<QCborValue> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (bytes.isEmpty())
        return fail(QStringLiteral("empty message"));
    QCborStreamReader reader(bytes);
    QCborValue value = QCborValue::fromCbor(reader);
    if (reader.lastError() != QCborError::NoError) {
        return fail(reader.lastError().toString());
    }
    // The reader stops after the first item. For the bytes 01 02 it stands at offset 1 of 2, so
    // the message is refused.
    if (reader.currentOffset() != bytes.size()) {
        return fail(QStringLiteral("trailing bytes after the message"));
    }
    return value;
}

}  // namespace dorvane::engine
