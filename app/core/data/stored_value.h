#pragma once

#include <QCborMap>
#include <QCborValue>
#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
#include <cstddef>
#include <optional>

namespace dorvane::app::stored {

// Readers of one key of a stored document map. Absent and null both count as
// "not there" and give the fallback; a present value of another kind fails
// with TypeError, because a record must never quietly show something that is
// not what was stored. Integers and doubles are different kinds: 1500.0 is not
// an integer field.

bool isMissing(const QCborValue& value);

QString text(const QCborMap& map, const char* key, const QString& fallback = {});
qint64 integer(const QCborMap& map, const char* key, qint64 fallback);
bool flag(const QCborMap& map, const char* key, bool fallback);

// Text that must be there: absent, null or another kind fails with TypeError.
QString requiredText(const QCborMap& map, const char* key);

// A list of maps with text keys; absent or null is an empty list. Anything
// else, or an element that is not such a map, fails with TypeError.
QList<QCborMap> mapList(const QCborMap& map, const char* key);

// Text when the key holds text; nothing when it is absent, null or of another
// kind (for keys whose readers tolerate foreign values).
std::optional<QString> textIfPresent(const QCborMap& map, const char* key);

// A required timestamp as a local date and time; absent, null or another kind
// fails with TypeError.
QDateTime requiredTimestamp(const QCborMap& map, const char* key);

// The stored form of an instant: a database timestamp.
QCborValue timestamp(const QDateTime& dateTime);

// The name of a value's kind for error texts ("integer", "double", "text", ...).
QString kindName(const QCborValue& value);

[[noreturn]] void failKind(const char* key, const char* expected, const QCborValue& found);
[[noreturn]] void failName(const char* what, const QString& name);

// Enumerations are stored by their names. `names` lists them in the
// enumeration's order.
template <typename E, std::size_t N>
QString enumName(const std::array<const char*, N>& names, E value) {
    return QString::fromLatin1(names[static_cast<std::size_t>(value)]);
}

template <typename E, std::size_t N>
std::optional<E> enumFromName(const std::array<const char*, N>& names, const QString& name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (name == QLatin1String(names[i]))
            return static_cast<E>(i);
    }
    return std::nullopt;
}

// Absent or null: the fallback; text that names no value: ArgumentError;
// another kind: TypeError.
template <typename E, std::size_t N>
E enumValue(const QCborMap& map, const char* key, const std::array<const char*, N>& names,
            E fallback, const char* what) {
    const QCborValue value = map.value(QLatin1String(key));
    if (isMissing(value))
        return fallback;
    if (!value.isString())
        failKind(key, "text", value);
    const QString name = value.toString();
    if (auto found = enumFromName<E>(names, name))
        return *found;
    failName(what, name);
}

}  // namespace dorvane::app::stored
