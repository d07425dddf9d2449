#pragma once

#include <QCborValue>

namespace dorvane::cloud::FieldValue {

// Write sentinels, resolved by the database when the write commits.
QCborValue serverTimestamp();     // the commit's time, one value per commit
QCborValue increment(qint64 by);  // adds to a number; a missing or non-number field becomes `by`
QCborValue increment(double by);
QCborValue deleteField();  // removes the field (merge sets and updates)

bool isServerTimestamp(const QCborValue& value);
bool isIncrement(const QCborValue& value);
bool isDeleteField(const QCborValue& value);

}  // namespace dorvane::cloud::FieldValue
