#pragma once

#include <QByteArray>
#include <QString>

namespace dorvane::platform::pdf {

// Sets one entry of a finished PDF's document information dictionary (such
// as "Author", which Qt's writer has no setter for) by appending an
// incremental update: the file's existing bytes stay as they are, and a
// revised information object, a cross-reference section and a trailer that
// points back to the previous one follow them. Readers take the newest
// revision. Throws std::runtime_error when the file's trailer cannot be read.
QByteArray setPdfInfoEntry(const QByteArray& pdf, const QByteArray& key, const QString& value);

}  // namespace dorvane::platform::pdf
