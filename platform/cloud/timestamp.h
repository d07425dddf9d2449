#pragma once

#include <QCborValue>
#include <QDateTime>
#include <compare>
#include <optional>

namespace dorvane::cloud {

// An instant as the document database stores it: microseconds since the Unix
// epoch, UTC. Travels over channels as a tagged integer (engine/message_codec.h).
class Timestamp {
public:
    constexpr Timestamp() = default;
    constexpr explicit Timestamp(qint64 microsecondsSinceEpoch)
        : m_micros(microsecondsSinceEpoch) {}

    static Timestamp now();
    static Timestamp fromDateTime(const QDateTime& dateTime);
    // The timestamp in a channel value, or nothing when it is not one.
    static std::optional<Timestamp> fromCbor(const QCborValue& value);

    QCborValue toCbor() const;
    QDateTime toDateTime() const;  // UTC
    constexpr qint64 microsecondsSinceEpoch() const { return m_micros; }

    constexpr auto operator<=>(const Timestamp&) const = default;

private:
    qint64 m_micros = 0;
};

}  // namespace dorvane::cloud
