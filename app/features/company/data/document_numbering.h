#pragma once

#include <qcorotask.h>
#include <QCborMap>
#include <QDateTime>
#include <QString>
#include <functional>

namespace dorvane::cloud {
class FirebaseFirestore;
}

namespace dorvane::app {

// The local date and time, asked at the moment a number is taken; tests put
// a fixed instant in its place.
using LocalClock = std::function<QDateTime()>;

// prefix-year-counter, the counter padded with zeros to at least five digits
// (QT-2025-00042, SRV-2026-123456).
QString documentNumber(const QString& prefix, int year, qint64 counter);

// Takes the next value of one of the organisation's counters in a
// transaction: reads organizations/{organizationId}, n = the counter (1 when
// absent or null), writes n + 1 and "updatedAt", and answers what `build`
// makes of the organisation's data, n and the local year when it ran. A
// missing organisation fails with NullValueError, a counter that is not an
// integer (or whatever `build` refuses) with TypeError; such failures end the
// transaction at once with nothing written. Collisions with other writers run
// the body again within the database's limits. A number once answered is
// never given back.
QCoro::Task<QString> allocateOrganizationNumber(
    const cloud::FirebaseFirestore& db, QString organizationId, const char* counterKey,
    std::function<QString(const QCborMap& organization, qint64 counter, int year)> build,
    LocalClock now);

}  // namespace dorvane::app
