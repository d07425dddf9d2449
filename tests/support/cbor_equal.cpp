/*
 * Compares CBOR values by recursion through arrays, maps and tags until plain values are left, and
 * renders a value as text.
 */
#include "tests/support/cbor_equal.h"

#include <QCborArray>
#include <QCborMap>
#include <cstring>

namespace dorvane::test {

bool sameCbor(const QCborValue& a, const QCborValue& b) {
    // Types are compared first: the integer 1 and the double 1.0 already part here.
    if (a.type() != b.type())
        return false;
    if (a.isArray()) {
        const QCborArray x = a.toArray(), y = b.toArray();
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i) {
            if (!sameCbor(x.at(i), y.at(i)))
                return false;
        }
        return true;
    }
    if (a.isMap()) {
        const QCborMap x = a.toMap(), y = b.toMap();
        if (x.size() != y.size())
            return false;
        // Both maps are walked in step, so {1: 2, 3: 4} and {3: 4, 1: 2} differ; the equal sizes
        // checked above keep j within its map.
        for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j) {
            if (!sameCbor(i.key(), j.key()) || !sameCbor(i.value(), j.value()))
                return false;
        }
        return true;
    }
    if (a.isTag())
        return a.tag() == b.tag() && sameCbor(a.taggedValue(), b.taggedValue());
    if (a.isDouble()) {
        // Bit for bit, so -0.0 and NaN compare as stored.
        const double x = a.toDouble(), y = b.toDouble();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    return a == b;
}

QString cborText(const QCborValue& value) {
    return value.toDiagnosticNotation(QCborValue::Compact);
}

}  // namespace dorvane::test
