/*
 * Converts instants between QDateTime's milliseconds, the held microseconds and the tagged integer
 * used on channels; only the QDateTime side drops digits below a millisecond.
 */
#include "platform/cloud/timestamp.h"

#include "engine/message_codec.h"

namespace dorvane::cloud {

Timestamp Timestamp::now() {
    return fromDateTime(QDateTime::currentDateTimeUtc());
}

Timestamp Timestamp::fromDateTime(const QDateTime& dateTime) {
    return Timestamp(dateTime.toMSecsSinceEpoch() * 1000);
}

std::optional<Timestamp> Timestamp::fromCbor(const QCborValue& value) {
    if (!value.isTag() || value.tag() != QCborTag(engine::tags::kTimestamp))
        return std::nullopt;
    const QCborValue inner = value.taggedValue();
    // The right tag around anything but an integer also counts as no timestamp.
    if (!inner.isInteger())
        return std::nullopt;
    return Timestamp(inner.toInteger());
}

QCborValue Timestamp::toCbor() const {
    return QCborValue(QCborTag(engine::tags::kTimestamp), m_micros);
}

// For example, -1500 microseconds gives (1500 + 999) / 1000 = 2, so -2 ms, where plain division
// would give -1.
QDateTime Timestamp::toDateTime() const {
    // Floor division, so instants before 1970 keep their millisecond.
    const qint64 ms = m_micros >= 0 ? m_micros / 1000 : -((-m_micros + 999) / 1000);
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

}  // namespace dorvane::cloud
