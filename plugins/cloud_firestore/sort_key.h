#pragma once

#include <QByteArray>
#include <QCborValue>

namespace dorvane::plugins::firestore {

// Byte strings that compare (memcmp) the way the database orders values:
//   null < booleans < numbers < timestamps < strings < bytes < lists < maps,
// numbers by value whether integer or double (NaN first; 1 and 1.0 are
// equal), strings by their UTF-8 bytes, lists element by element, maps by
// their sorted keys and then values. Equal values give equal keys, so a key
// also serves equality filters. Every key is prefix-free, so keys can be
// concatenated and still compare field by field, and inverting one (every
// byte complemented) reverses its order for descending sorts.
QByteArray sortKey(const QCborValue& value);
void appendSortKey(QByteArray& out, const QCborValue& value);
void appendInvertedSortKey(QByteArray& out, const QCborValue& value);

}  // namespace dorvane::plugins::firestore
