#pragma once

#include <QByteArray>
#include <QCborValue>
#include <QString>
#include <optional>

#include "engine/engine_export.h"

namespace dorvane::engine {

// Every message on a channel is one CBOR item. CBOR keeps 64-bit integers and
// doubles apart (1500.0 stays a double), carries bytes, nested lists and maps,
// and lets the document database's timestamp and sentinels travel as tagged
// values that no other meaning can collide with.
namespace tags {
// Instant in microseconds since the Unix epoch, UTC (an integer).
inline constexpr quint64 kTimestamp = 0x44520001;
// Write sentinels of the document database, resolved when a write commits.
inline constexpr quint64 kServerTimestamp = 0x44520002;  // value: null
inline constexpr quint64 kIncrement = 0x44520003;        // value: integer or double
inline constexpr quint64 kDeleteField = 0x44520004;      // value: null
}  // namespace tags

class DORVANE_ENGINE_EXPORT MessageCodec {
public:
    static QByteArray encode(const QCborValue& value);
    // Decodes one whole CBOR item; empty, truncated or trailing input is
    // refused with a reason.
    static std::optional<QCborValue> decode(const QByteArray& bytes, QString* error = nullptr);
};

}  // namespace dorvane::engine
