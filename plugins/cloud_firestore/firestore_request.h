#pragma once

// The requests of the document database channel, parsed and checked before any
// store work: a request that passes here names valid paths and holds only
// values the store can keep. Anything else is refused with "invalid-argument"
// and never reaches the store.

#include <QByteArray>
#include <QCborMap>
#include <QCborValue>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace dorvane::plugins::firestore {

// The database every request names; the embedded store keeps only this one.
inline constexpr const char* kDefaultDatabase = "(default)";

// A document's address: the path of its collection ("quotes",
// "quotes/q1/events") and its id.
struct DocumentPath {
    QString collection;
    QString id;

    QString full() const { return collection + QLatin1Char('/') + id; }
    bool operator==(const DocumentPath&) const = default;
};

// A dotted field path ("totals.taxMinor") split into its segments.
using FieldPath = QStringList;

struct Write {
    enum class Kind { Set, Update, Delete };
    Kind kind = Kind::Set;
    DocumentPath path;
    bool merge = false;  // Set only: merge into the stored fields, nested maps field by field
    QCborMap data;       // Set: the fields
    std::vector<std::pair<FieldPath, QCborValue>> fields;  // Update: path -> value
};

// A document a transaction read, at the version it saw (0: it did not exist).
struct ReadCheck {
    DocumentPath path;
    qint64 version = 0;
};

struct CommitRequest {
    std::vector<Write> writes;
    std::vector<ReadCheck> reads;
    qint64 transaction = 0;  // the transaction whose commit this is; 0: none
};

struct QueryRequest {
    QString collection;
    // Equality filters, sorted by field and without repeats.
    std::vector<std::pair<FieldPath, QCborValue>> equals;
    std::vector<std::pair<FieldPath, bool>> orders;  // field, descending
    qint64 limit = -1;                               // -1: no limit
    // Two filters on one field with different values: nothing can match.
    bool contradictory = false;

    // The shape of the query (its fields and orders, not its values): queries
    // of one shape share one index.
    QByteArray shape() const;
};

// Parsers of the channel's arguments. Each throws FirestoreError
// ("invalid-argument", or "not-found" for an unknown database) on bad input.
void checkDatabase(const QCborMap& arguments);
DocumentPath parseDocumentPath(const QCborValue& value);
QString parseCollectionPath(const QCborValue& value);
FieldPath parseFieldPath(const QCborValue& value);
QueryRequest parseQuery(const QCborValue& value);
CommitRequest parseCommit(const QCborMap& arguments);
// The transaction a request belongs to ("transaction": a positive integer);
// 0 when it names none.
qint64 parseTransactionId(const QCborMap& arguments);

// Every document path a commit touches or checks, for the test hook.
QStringList commitPaths(const CommitRequest& request);

// The value at `path` inside `map`; undefined when absent.
QCborValue valueAt(const QCborMap& map, const FieldPath& path);

}  // namespace dorvane::plugins::firestore
