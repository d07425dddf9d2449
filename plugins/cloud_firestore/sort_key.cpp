/*
 * Turns a CBOR value into bytes whose plain byte order is the database's value order. A leading
 * type byte separates the types, and the payload after it is built so that a larger value gives
 * larger bytes. Lists and maps call appendSortKey again for their elements, and the inverted form
 * is made by complementing a finished key in place. The functions only append to the caller's
 * buffer, which is how several fields become one key. These keys are stored in index rows, so
 * changing a type byte or an encoding makes existing rows disagree with new queries.
 */
#include "plugins/cloud_firestore/sort_key.h"

#include <QCborArray>
#include <QCborMap>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "engine/message_codec.h"

namespace dorvane::plugins::firestore {

namespace {

// Type bytes, spaced in the database's order of types.
enum : char {
    kEnd = 0x00,  // ends a list or map; below every type byte
    kEntry = 0x01,
    kNull = 0x05,
    kFalse = 0x10,
    kTrue = 0x11,
    // NaN, the infinities and zero are complete in this one byte; only the negative and positive
    // kinds carry an exponent and mantissa.
    kNaN = 0x20,
    kNegativeInfinity = 0x21,
    kNegative = 0x22,
    kZero = 0x23,
    kPositive = 0x24,
    kPositiveInfinity = 0x25,
    kTimestamp = 0x30,
    kString = 0x40,
    kBytes = 0x50,
    kList = 0x60,
    kMap = 0x70,
    kOther = 0x7f,  // never stored: the request checks refuse other values
};

// A binary exponent bias that keeps every double's and int64's exponent positive.
constexpr int kExponentBias = 1100;

void appendBigEndian16(QByteArray& out, quint16 v) {
    char b[2];
    qToBigEndian(v, b);
    out.append(b, 2);
}

void appendBigEndian64(QByteArray& out, quint64 v) {
    char b[8];
    qToBigEndian(v, b);
    out.append(b, 8);
}

// A non-zero finite number as mantissa * 2^(exponent - 63), the mantissa's top
// bit set. Integers and doubles share this form exactly (a 64-bit mantissa
// holds every int64 and every double), so they compare by value.
void appendNumber(QByteArray& out, bool negative, int exponent, quint64 mantissa) {
    // The exponent goes before the mantissa because it decides first. For negatives both are
    // complemented, as a larger magnitude must sort lower: -1 has exponent bytes 0xFBB3 and -2 has
    // 0xFBB2.
    quint16 e = quint16(exponent + kExponentBias);
    if (negative) {
        out.append(kNegative);
        appendBigEndian16(out, quint16(~e));
        appendBigEndian64(out, ~mantissa);
    } else {
        out.append(kPositive);
        appendBigEndian16(out, e);
        appendBigEndian64(out, mantissa);
    }
}

void appendInteger(QByteArray& out, qint64 v) {
    if (v == 0) {
        out.append(kZero);
        return;
    }
    const bool negative = v < 0;
    // Adding 1 before negating keeps the smallest int64 from overflowing: -2^63 becomes 2^63 - 1,
    // and the final + 1 is done unsigned.
    const quint64 magnitude = negative ? quint64(-(v + 1)) + 1 : quint64(v);
    // The position of the highest set bit: 3 gives top 1 and mantissa 3 << 62, the same pair
    // appendDouble makes for 3.0.
    const int top = 63 - std::countl_zero(magnitude);
    appendNumber(out, negative, top, magnitude << (63 - top));
}

void appendDouble(QByteArray& out, double v) {
    if (std::isnan(v)) {
        out.append(kNaN);
    } else if (std::isinf(v)) {
        out.append(v < 0 ? kNegativeInfinity : kPositiveInfinity);
    } else if (v == 0) {
        out.append(kZero);  // -0.0 == 0.0
    } else {
        int exponent = 0;
        const double fraction = std::frexp(std::fabs(v), &exponent);  // [0.5, 1)
        // The scaled fraction lies in [2^63, 2^64), so it fits with its top bit set. For 1.0,
        // frexp gives 0.5 and exponent 1, hence mantissa 2^63 and exponent 0 after the
        // subtraction, just as for integer 1.
        const quint64 mantissa = quint64(std::ldexp(fraction, 64));
        appendNumber(out, v < 0, exponent - 1, mantissa);
    }
}

// Bytes with every 0x00 escaped as 0x00 0xFF, ended by 0x00 0x01: order and
// prefix-freedom both survive.
void appendEscaped(QByteArray& out, const QByteArray& bytes) {
    // "a" becomes 61 00 01 and "a" followed by a zero byte becomes 61 00 FF 00 01, so the shorter
    // one sorts first.
    for (char c : bytes) {
        out.append(c);
        if (c == 0)
            out.append(char(0xff));
    }
    out.append(char(0x00));
    out.append(char(0x01));
}

}  // namespace

void appendSortKey(QByteArray& out, const QCborValue& value) {
    switch (value.type()) {
        case QCborValue::Null:
            out.append(kNull);
            return;
        case QCborValue::False:
            out.append(kFalse);
            return;
        case QCborValue::True:
            out.append(kTrue);
            return;
        case QCborValue::Integer:
            appendInteger(out, value.toInteger());
            return;
        case QCborValue::Double:
            appendDouble(out, value.toDouble());
            return;
        case QCborValue::String:
            out.append(kString);
            appendEscaped(out, value.toString().toUtf8());
            return;
        case QCborValue::ByteArray:
            out.append(kBytes);
            appendEscaped(out, value.toByteArray());
            return;
        case QCborValue::Array:
            out.append(kList);
            for (const QCborValue& element : value.toArray())
                appendSortKey(out, element);
            // The end byte is lower than the type byte of a further element, so [1] sorts before
            // [1, 2].
            out.append(kEnd);
            return;
        case QCborValue::Map: {
            const QCborMap map = value.toMap();
            std::vector<std::pair<QByteArray, QCborValue>> entries;
            entries.reserve(map.size());
            for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
                entries.emplace_back(it.key().toString().toUtf8(), it.value());
            }
            // Sorting by UTF-8 key makes two maps with the same entries give the same bytes,
            // whatever order they were stored in.
            std::sort(entries.begin(), entries.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
            out.append(kMap);
            for (const auto& [key, element] : entries) {
                // Marks that another entry follows; being above kEnd, it puts a map before one
                // that has the same entries and more.
                out.append(kEntry);
                appendEscaped(out, key);
                appendSortKey(out, element);
            }
            out.append(kEnd);
            return;
        }
        case QCborValue::Tag:
            if (value.tag() == QCborTag(engine::tags::kTimestamp) &&
                value.taggedValue().isInteger()) {
                out.append(kTimestamp);
                // Flipping the sign bit makes signed order match unsigned byte order: -1 becomes
                // 0x7FFF... and 0 becomes 0x8000...
                appendBigEndian64(out,
                                  quint64(value.taggedValue().toInteger()) ^ (quint64(1) << 63));
                return;
            }
            break;
        default:
            break;
    }
    out.append(kOther);
}

QByteArray sortKey(const QCborValue& value) {
    QByteArray key;
    appendSortKey(key, value);
    return key;
}

void appendInvertedSortKey(QByteArray& out, const QCborValue& value) {
    // Only the bytes added here are complemented; earlier fields in the same buffer keep their own
    // direction.
    const qsizetype start = out.size();
    appendSortKey(out, value);
    for (qsizetype i = start; i < out.size(); ++i)
        out[i] = char(~out[i]);
}

}  // namespace dorvane::plugins::firestore
