#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCborValue>
#include <optional>

namespace dorvane::platform::http {

// JSON text to and from QCborValue. Unlike QJsonDocument this keeps what the
// web service's readers rely on: a number written without fraction or exponent
// that fits in 64 bits is an integer ("1"), any other number is a real ("1.0",
// "1e2"), and object keys keep the order in which they were written.

// Reads one JSON value (RFC 8259, UTF-8, surrounding white space allowed).
// Answers nothing for text that is not valid JSON, invalid UTF-8 or nested
// deeper than a reply of ours ever is. A repeated key keeps its first place
// and takes its last value; an unpaired surrogate escape in a key reads as
// U+FFFD. Time grows with the length of the text, not with the square of an
// object's keys.
std::optional<QCborValue> parseJson(QByteArrayView text);

// Writes a value compactly. Maps need text keys; only null, booleans,
// integers, finite reals, text, lists and maps can be written; anything else
// raises std::invalid_argument.
QByteArray writeJson(const QCborValue& value);

}  // namespace dorvane::platform::http
