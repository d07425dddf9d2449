/*
 * Reads typed values out of a CBOR map and turns a mismatch into an exception that names the key,
 * the wanted kind and the kind found. A reader fetches its value through lookup, and those with a
 * fallback then ask isMissing before they check the type. Failures end in failKind or failName,
 * which throw, so the code after a failed check relies on them not returning. Nothing is cached or
 * shared, and the map is only read.
 */
#include "app/core/data/stored_value.h"

#include <QCborArray>

#include "app/core/errors/app_errors.h"
#include "platform/cloud/timestamp.h"

namespace dorvane::app::stored {

namespace {
// QCborMap::value gives an undefined value for an absent key and does not insert one, so absence
// reaches the callers as Undefined rather than as an error.
QCborValue lookup(const QCborMap& map, const char* key) {
    return map.value(QLatin1String(key));
}
}  // namespace

// Only Undefined (the key is absent) and Null count; a stored false, 0 or empty text is a real
// value and does not give way to a fallback.
bool isMissing(const QCborValue& value) {
    return value.isUndefined() || value.isNull();
}

QString kindName(const QCborValue& value) {
    // Asked before the switch, which knows only CBOR types and would name a timestamp after
    // whatever type carries it.
    if (cloud::Timestamp::fromCbor(value))
        return QStringLiteral("timestamp");
    switch (value.type()) {
        case QCborValue::Integer:
            return QStringLiteral("integer");
        case QCborValue::Double:
            return QStringLiteral("double");
        case QCborValue::String:
            return QStringLiteral("text");
        case QCborValue::ByteArray:
            return QStringLiteral("bytes");
        case QCborValue::Array:
            return QStringLiteral("list");
        case QCborValue::Map:
            return QStringLiteral("map");
        // CBOR has no single boolean type: true and false are types of their own, so both need a
        // case.
        case QCborValue::True:
        case QCborValue::False:
            return QStringLiteral("bool");
        case QCborValue::Null:
            return QStringLiteral("null");
        case QCborValue::Undefined:
            return QStringLiteral("nothing");
        case QCborValue::DateTime:
            return QStringLiteral("date");
        default:
            return QStringLiteral("another kind");
    }
}

void failKind(const char* key, const char* expected, const QCborValue& found) {
    // All three parts go into one arg call, so a percent sign inside a key is not taken for a
    // placeholder. Reading 1500.0 as an integer under "count" gives: Stored value "count" should
    // be an integer but is double.
    throw TypeError(QStringLiteral("Stored value \"%1\" should be %2 but is %3")
                        .arg(QLatin1String(key), QLatin1String(expected), kindName(found)));
}

void failName(const char* what, const QString& name) {
    throw ArgumentError(QStringLiteral("No %1 named \"%2\"").arg(QLatin1String(what), name));
}

QString text(const QCborMap& map, const char* key, const QString& fallback) {
    const QCborValue value = lookup(map, key);
    if (isMissing(value))
        return fallback;
    if (!value.isString())
        failKind(key, "text", value);
    return value.toString();
}

QString requiredText(const QCborMap& map, const char* key) {
    const QCborValue value = lookup(map, key);
    // No isMissing test is needed: undefined and null are not strings either, and the error then
    // says "nothing" or "null".
    if (!value.isString())
        failKind(key, "text", value);
    return value.toString();
}

qint64 integer(const QCborMap& map, const char* key, qint64 fallback) {
    const QCborValue value = lookup(map, key);
    if (isMissing(value))
        return fallback;
    // toInteger would convert a double and give 0 for a text, so without this check 2.7 would
    // silently read as 2.
    if (!value.isInteger())
        failKind(key, "an integer", value);
    return value.toInteger();
}

bool flag(const QCborMap& map, const char* key, bool fallback) {
    const QCborValue value = lookup(map, key);
    if (isMissing(value))
        return fallback;
    if (!value.isBool())
        failKind(key, "yes or no", value);
    return value.toBool();
}

QList<QCborMap> mapList(const QCborMap& map, const char* key) {
    const QCborValue value = lookup(map, key);
    if (isMissing(value))
        return {};
    if (!value.isArray())
        failKind(key, "a list", value);
    const QCborArray array = value.toArray();
    QList<QCborMap> maps;
    maps.reserve(array.size());
    for (const QCborValue& element : array) {
        // A null element fails too; null stands for an empty list only in place of the whole list.
        // The first bad element throws, so the caller gets the full list or none of it.
        if (!element.isMap())
            failKind(key, "a list of maps", element);
        const QCborMap elementMap = element.toMap();
        // Only the keys of the element itself are checked, not those of maps nested in it. An
        // empty map passes.
        for (auto it = elementMap.constBegin(); it != elementMap.constEnd(); ++it) {
            if (!it.key().isString())
                failKind(key, "a list of maps with text keys", it.key());
        }
        maps.append(elementMap);
    }
    return maps;
}

std::optional<QString> textIfPresent(const QCborMap& map, const char* key) {
    const QCborValue value = lookup(map, key);
    // The one reader here that meets a foreign kind without throwing. An empty stored text still
    // counts as present.
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

QDateTime requiredTimestamp(const QCborMap& map, const char* key) {
    const QCborValue value = lookup(map, key);
    const auto stamp = cloud::Timestamp::fromCbor(value);
    if (!stamp)
        failKind(key, "a timestamp", value);
    // Safe to dereference only because failKind throws. The instant stays the same; only its
    // expression changes to the local zone.
    return stamp->toDateTime().toLocalTime();
}

QCborValue timestamp(const QDateTime& dateTime) {
    return cloud::Timestamp::fromDateTime(dateTime).toCbor();
}

}  // namespace dorvane::app::stored
