#pragma once

#include <QCborValue>
#include <QString>

namespace dorvane::test {

// Deep equality that also tells integers from doubles and keeps map key
// order, at every level: what a stored document must give back.
bool sameCbor(const QCborValue& a, const QCborValue& b);

// A readable form for failure messages (diagnostic notation).
QString cborText(const QCborValue& value);

}  // namespace dorvane::test
