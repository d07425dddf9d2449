/*
 * Turns the CBOR arguments of a request into plain structs, throwing at the first thing that is
 * wrong. parseCommit and parseQuery are built from the smaller parsers for paths and field paths,
 * and each value in a write or filter goes through checkValue, which is told where the value
 * stands so it can judge the sentinels. No state is shared between calls. Since QCborValue
 * conversions yield an empty result for the wrong type, the type checks have to stand beside them,
 * or bad input would pass as empty.
 */
#include "plugins/cloud_firestore/firestore_request.h"

#include <QCborArray>
#include <QLocale>
#include <QSet>
#include <algorithm>

#include "engine/message_codec.h"
#include "plugins/cloud_firestore/firestore_error.h"
#include "plugins/cloud_firestore/sort_key.h"

namespace dorvane::plugins::firestore {

namespace {

namespace tags = engine::tags;

// Maps and lists nested deeper than this are refused, as the cloud database
// does; it also keeps the recursive walks over values shallow.
constexpr int kMaxDepth = 20;

// The longest document id the cloud database accepts, in UTF-8 bytes.
constexpr qsizetype kMaxDocumentIdBytes = 1500;

// Where a value appears decides which write sentinels it may hold.
enum class Use { Filter, Set, Merge, Update };

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Being noreturn, it lets callers carry on after a failed check without an else or a return.
[[noreturn]] void refuse(const QString& message) {
    throw FirestoreError::invalidArgument(message);
}

QStringList splitPath(const QCborValue& value, const char* what) {
    if (!value.isString())
        refuse(QStringLiteral("The %1 path must be text.").arg(QLatin1String(what)));
    // Splitting an empty text gives one empty segment, so an empty path is refused by the loop
    // below.
    const QString path = value.toString();
    const QStringList segments = path.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const QString& segment = segments.at(i);
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String("..")) {
            refuse(QStringLiteral("Invalid %1 path %2: a segment is empty, \".\" or \"..\".")
                       .arg(QLatin1String(what), quoted(path)));
        }
        // Every second segment names a document. (A UTF-16 unit takes at
        // most three bytes in UTF-8, so short ids need no encoding.)
        if (i % 2 == 0 || segment.size() * 3 <= kMaxDocumentIdBytes)
            continue;
        // Only ids over 500 units get here, as 501 * 3 is 1503. An id of 501 ASCII letters takes
        // 501 bytes and still passes.
        const qsizetype bytes = segment.toUtf8().size();
        if (bytes > kMaxDocumentIdBytes) {
            refuse(QStringLiteral("A document id may be at most %1 bytes long; one in the %2 "
                                  "path is %3 bytes long.")
                       .arg(QLocale(QLocale::English).toString(kMaxDocumentIdBytes),
                            QLatin1String(what), QLocale(QLocale::English).toString(bytes)));
        }
    }
    return segments;
}

// Walks a value recursively. `depth` is the level this value stands at, and `field` is its dotted
// name for the messages; list elements keep the name of their list.
void checkValue(const QCborValue& value, Use use, int depth, bool inArray, const QString& field) {
    if (depth > kMaxDepth) {
        refuse(QStringLiteral("The value of %1 is nested more than %2 levels deep.")
                   .arg(quoted(field))
                   .arg(kMaxDepth));
    }
    switch (value.type()) {
        case QCborValue::Null:
        case QCborValue::False:
        case QCborValue::True:
        case QCborValue::Integer:
        case QCborValue::Double:
        case QCborValue::String:
        case QCborValue::ByteArray:
            return;
        case QCborValue::Array:
            for (const QCborValue& element : value.toArray()) {
                checkValue(element, use, depth + 1, true, field);
            }
            return;
        case QCborValue::Map: {
            const QCborMap map = value.toMap();
            for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
                if (!it.key().isString())
                    refuse(QStringLiteral("Field names must be text (in %1).").arg(quoted(field)));
                // `inArray` is handed on unchanged, so a sentinel in a map inside a list is
                // refused as well, as in [{"n": increment}].
                checkValue(it.value(), use, depth + 1, inArray,
                           field + QLatin1Char('.') + it.key().toString());
            }
            return;
        }
        case QCborValue::Tag:
            break;
        // Undefined lands here, and so do Qt's extended types such as DateTime, which report a
        // type of their own instead of Tag.
        default:
            refuse(QStringLiteral("Unsupported value in %1.").arg(quoted(field)));
    }

    // Only tagged values reach this point. A timestamp is plain data, allowed in filters and
    // lists, so it returns before the sentinel rules.
    const quint64 tag = quint64(value.tag());
    const QCborValue inner = value.taggedValue();
    if (tag == tags::kTimestamp) {
        if (!inner.isInteger())
            refuse(QStringLiteral("Malformed timestamp in %1.").arg(quoted(field)));
        return;
    }
    const bool sentinel =
        tag == tags::kServerTimestamp || tag == tags::kIncrement || tag == tags::kDeleteField;
    if (!sentinel)
        refuse(QStringLiteral("Unknown value tag %1 in %2.").arg(tag).arg(quoted(field)));
    if (use == Use::Filter)
        refuse(
            QStringLiteral("A query filter cannot hold a write sentinel (%1).").arg(quoted(field)));
    if (inArray)
        refuse(QStringLiteral("A write sentinel cannot appear inside a list (%1).")
                   .arg(quoted(field)));
    if (tag == tags::kIncrement && !inner.isInteger() && !inner.isDouble()) {
        refuse(QStringLiteral("increment() needs a number (%1).").arg(quoted(field)));
    }
    // A plain set replaces the whole document, so there is no older field for the sentinel to
    // delete.
    if (tag == tags::kDeleteField && use != Use::Merge && use != Use::Update) {
        refuse(QStringLiteral(
                   "deleteField() can only be used with update() and set() with merge (%1).")
                   .arg(quoted(field)));
    }
}

// One update may not name a field twice, nor a field and a field inside it.
// Every dotted name goes into a hash first; then each name's leading paths
// ("a" and "a.b" of "a.b.c") are looked up in it: linear in the number of
// segments, where checking every pair took n² steps for a wide update.
void refuseOverlaps(const QStringList& names) {
    QSet<QString> seen;
    seen.reserve(names.size());
    for (const QString& name : names) {
        if (seen.contains(name))
            refuse(QStringLiteral("Field path %1 appears twice in one update.").arg(quoted(name)));
        seen.insert(name);
    }
    // A second pass is needed because the outer name may come after the inner one, as in "a.b"
    // followed by "a".
    for (const QString& name : names) {
        // Cutting only at dots means "a" does not clash with "ab.c", and a name is never compared
        // with itself.
        for (qsizetype dot = name.indexOf(QLatin1Char('.')); dot != -1;
             dot = name.indexOf(QLatin1Char('.'), dot + 1)) {
            const QString outer = name.left(dot);
            if (seen.contains(outer)) {
                refuse(QStringLiteral("Field paths %1 and %2 of one update overlap.")
                           .arg(quoted(outer), quoted(name)));
            }
        }
    }
}

Write parseWrite(const QCborValue& value) {
    if (!value.isMap())
        refuse(QStringLiteral("Each write must be a map."));
    const QCborMap map = value.toMap();
    const QString op = map.value(QStringLiteral("op")).toString();
    Write write;
    // Parsed before the operation is looked at, so a delete has its path checked too and the
    // messages below can name the document.
    write.path = parseDocumentPath(map.value(QStringLiteral("path")));
    const QCborValue data = map.value(QStringLiteral("data"));
    // Returns ahead of the data check, since a delete needs no data.
    if (op == QLatin1String("delete")) {
        write.kind = Write::Kind::Delete;
        return write;
    }
    if (!data.isMap())
        refuse(QStringLiteral("The data of a write to %1 must be a map.")
                   .arg(quoted(write.path.full())));
    if (op == QLatin1String("set")) {
        write.kind = Write::Kind::Set;
        const QCborValue merge = map.value(QStringLiteral("merge"));
        if (!merge.isUndefined() && !merge.isBool())
            refuse(QStringLiteral("\"merge\" must be true or false."));
        // An absent flag is undefined, which passes the check above and gives false here.
        write.merge = merge.toBool(false);
        write.data = data.toMap();
        for (auto it = write.data.constBegin(); it != write.data.constEnd(); ++it) {
            if (!it.key().isString())
                refuse(QStringLiteral("Field names must be text."));
            // A field's own value stands at level 1. With the limit at 20, a value at level 20
            // passes and one at level 21 is refused.
            checkValue(it.value(), write.merge ? Use::Merge : Use::Set, 1, false,
                       it.key().toString());
        }
        return write;
    }
    if (op == QLatin1String("update")) {
        write.kind = Write::Kind::Update;
        const QCborMap fields = data.toMap();
        write.fields.reserve(size_t(fields.size()));
        QStringList names;
        names.reserve(fields.size());
        for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
            FieldPath path = parseFieldPath(it.key());
            names.append(it.key().toString());
            // The check starts at the length of the path: the value of "a.b.c" will stand at level
            // 3, just as if a set had nested it there. It has to run before the path is moved away
            // below.
            checkValue(it.value(), Use::Update, path.size(), false, names.last());
            write.fields.emplace_back(std::move(path), it.value());
        }
        // Runs over the names as given, once all of them have proved to be valid field paths.
        refuseOverlaps(names);
        return write;
    }
    refuse(QStringLiteral("Unknown write operation %1.").arg(quoted(op)));
}

}  // namespace

// Filters on b and a, ordered by c descending, give [["a","b"],[["c",true]]]. parseQuery has
// sorted the filters, so the order the caller listed them in makes no difference; the orders keep
// theirs, because it decides the result.
QByteArray QueryRequest::shape() const {
    QCborArray eq;
    for (const auto& [field, value] : equals)
        eq.append(field.join(QLatin1Char('.')));
    QCborArray ord;
    for (const auto& [field, descending] : orders)
        ord.append(QCborArray{field.join(QLatin1Char('.')), descending});
    return QCborArray{eq, ord}.toCborValue().toCbor();
}

void checkDatabase(const QCborMap& arguments) {
    const QCborValue database = arguments.value(QStringLiteral("database"));
    // A request that names no database is taken to mean the default one.
    if (database.isUndefined())
        return;
    if (!database.isString())
        refuse(QStringLiteral("The database id must be text."));
    if (database.toString() != QLatin1String(kDefaultDatabase)) {
        throw FirestoreError(
            QStringLiteral("not-found"),
            QStringLiteral("The database %1 does not exist.").arg(quoted(database.toString())));
    }
}

DocumentPath parseDocumentPath(const QCborValue& value) {
    QStringList segments = splitPath(value, "document");
    // Collections and ids alternate, so a document path has an even count. "quotes/q1/events/e7"
    // gives the id "e7" and the collection "quotes/q1/events".
    if (segments.size() % 2 != 0) {
        refuse(QStringLiteral("%1 is not a document path: it needs an even number of segments.")
                   .arg(quoted(value.toString())));
    }
    DocumentPath path;
    // The id must be taken off first, so that the join below leaves it out of the collection.
    path.id = segments.takeLast();
    path.collection = segments.join(QLatin1Char('/'));
    return path;
}

QString parseCollectionPath(const QCborValue& value) {
    const QStringList segments = splitPath(value, "collection");
    if (segments.size() % 2 != 1) {
        refuse(QStringLiteral("%1 is not a collection path: it needs an odd number of segments.")
                   .arg(quoted(value.toString())));
    }
    return value.toString();
}

FieldPath parseFieldPath(const QCborValue& value) {
    if (!value.isString())
        refuse(QStringLiteral("A field path must be text."));
    // An empty text splits into one empty segment, so it is refused like "a..b". A path returned
    // from here therefore has at least one segment, which FieldTree relies on when it takes the
    // last one.
    const FieldPath path = value.toString().split(QLatin1Char('.'));
    for (const QString& segment : path) {
        if (segment.isEmpty())
            refuse(QStringLiteral("Invalid field path %1.").arg(quoted(value.toString())));
    }
    return path;
}

QueryRequest parseQuery(const QCborValue& value) {
    if (!value.isMap())
        refuse(QStringLiteral("The query must be a map."));
    const QCborMap map = value.toMap();
    QueryRequest queryRequest;
    queryRequest.collection = parseCollectionPath(map.value(QStringLiteral("path")));

    const QCborValue filters = map.value(QStringLiteral("filters"));
    if (!filters.isUndefined() && !filters.isArray())
        refuse(QStringLiteral("The query's filters must be a list."));
    // Each filter is kept with its dotted name, which serves as the sort key below.
    std::vector<std::pair<QString, std::pair<FieldPath, QCborValue>>> keyed;
    for (const QCborValue& filter : filters.toArray()) {
        const QCborArray pair = filter.toArray();
        // toArray() gives an empty list for anything that is not a list, so reading the size is
        // harmless even then.
        if (!filter.isArray() || pair.size() != 2)
            refuse(QStringLiteral("A filter must be [field, value]."));
        FieldPath field = parseFieldPath(pair.at(0));
        checkValue(pair.at(1), Use::Filter, 1, false, pair.at(0).toString());
        keyed.push_back({pair.at(0).toString(), {std::move(field), pair.at(1)}});
    }
    // Brings filters on one field next to each other, which the loop below needs to find repeats
    // by looking at the last one kept. Being stable, it keeps the first of them that the caller
    // gave.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [name, filter] : keyed) {
        if (!queryRequest.equals.empty() && queryRequest.equals.back().first == filter.first) {
            // Compares by sort key, so values with the same key count as one filter. Checking
            // against the kept one is enough even for three or more: if any differs from it,
            // nothing can equal them all.
            if (sortKey(queryRequest.equals.back().second) != sortKey(filter.second))
                queryRequest.contradictory = true;
            continue;
        }
        queryRequest.equals.push_back(filter);
    }

    const QCborValue orders = map.value(QStringLiteral("orders"));
    if (!orders.isUndefined() && !orders.isArray())
        refuse(QStringLiteral("The query's orders must be a list."));
    for (const QCborValue& order : orders.toArray()) {
        const QCborArray pair = order.toArray();
        if (!order.isArray() || pair.size() != 2 || !pair.at(1).isBool()) {
            refuse(QStringLiteral("An order must be [field, descending]."));
        }
        // Appended in the order given, since the first order ranks above the later ones.
        queryRequest.orders.emplace_back(parseFieldPath(pair.at(0)), pair.at(1).toBool());
    }

    const QCborValue limit = map.value(QStringLiteral("limit"));
    // Null counts as no limit, like an absent one, and leaves the default of -1. Zero is refused.
    if (!limit.isUndefined() && !limit.isNull()) {
        if (!limit.isInteger() || limit.toInteger() <= 0)
            refuse(QStringLiteral("A query limit must be a positive integer."));
        queryRequest.limit = limit.toInteger();
    }
    return queryRequest;
}

CommitRequest parseCommit(const QCborMap& arguments) {
    const QCborValue writes = arguments.value(QStringLiteral("writes"));
    if (!writes.isArray())
        refuse(QStringLiteral("A commit needs a list of writes."));
    CommitRequest request;
    // The writes keep the order they came in, and one bad write fails the whole commit.
    for (const QCborValue& write : writes.toArray())
        request.writes.push_back(parseWrite(write));

    // Reads may be left out: toArray() then gives an empty list and the loop does nothing.
    const QCborValue reads = arguments.value(QStringLiteral("reads"));
    if (!reads.isUndefined() && !reads.isArray())
        refuse(QStringLiteral("A commit's reads must be a list."));
    for (const QCborValue& read : reads.toArray()) {
        const QCborArray pair = read.toArray();
        // Zero must pass here, as it stands for a document that did not exist when it was read.
        if (!read.isArray() || pair.size() != 2 || !pair.at(1).isInteger() ||
            pair.at(1).toInteger() < 0) {
            refuse(QStringLiteral("A read must be [path, version]."));
        }
        request.reads.push_back({parseDocumentPath(pair.at(0)), pair.at(1).toInteger()});
    }
    request.transaction = parseTransactionId(arguments);
    return request;
}

qint64 parseTransactionId(const QCborMap& arguments) {
    const QCborValue id = arguments.value(QStringLiteral("transaction"));
    if (id.isUndefined())
        return 0;
    // Zero is refused when sent, because 0 is what this returns for a request without a
    // transaction.
    if (!id.isInteger() || id.toInteger() <= 0)
        refuse(QStringLiteral("A transaction id must be a positive integer."));
    return id.toInteger();
}

// Writes come first, then reads; a document that is both read and written appears twice.
QStringList commitPaths(const CommitRequest& request) {
    QStringList paths;
    for (const Write& write : request.writes)
        paths.append(write.path.full());
    for (const ReadCheck& read : request.reads)
        paths.append(read.path.full());
    return paths;
}

// An empty path gives back the whole map. When a segment is missing, value() yields undefined,
// which is not a map, so the next round ends the walk; a scalar on the way ends it likewise. For
// {"a": 1}, the path "a.b" is undefined.
QCborValue valueAt(const QCborMap& map, const FieldPath& path) {
    QCborValue current(map);
    for (const QString& segment : path) {
        if (!current.isMap())
            return QCborValue(QCborValue::Undefined);
        current = current.toMap().value(segment);
    }
    return current;
}

}  // namespace dorvane::plugins::firestore
