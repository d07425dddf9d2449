#pragma once

// Quotes on the calendar of two zones: Istanbul keeps UTC+3 all year,
// Berlin moves its clocks (on 30 March and 26 October 2025).

#include <QDateTime>
#include <QTimeZone>

#include "app/core/domain/quote.h"
#include "app/features/quotes/data/quote_repository.h"

namespace dorvane::test {

// The most quotes the dashboard's list holds.
inline constexpr int kListLimit = app::QuoteRepository::kRecentLimit;

inline const QTimeZone kIstanbul(QByteArrayLiteral("Europe/Istanbul"));
inline const QTimeZone kBerlin(QByteArrayLiteral("Europe/Berlin"));

inline QDateTime at(const QTimeZone& zone, int year, int month, int day, int hour = 12,
                    int minute = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute), zone);
}

inline app::Quote quote(const QString& id, const QDateTime& issued, qint64 totalMinor,
                        app::QuoteStatus status = app::QuoteStatus::draft,
                        const QString& currency = QStringLiteral("TRY"),
                        QDateTime validUntil = QDateTime()) {
    app::Quote q;
    q.id = id;
    q.number = QStringLiteral("QT-2025-") + id;
    q.customerName = QStringLiteral("Müşteri ") + id;
    q.title = QStringLiteral("İş ") + id;
    q.currency = currency;
    q.issueDate = issued;
    q.validUntil = validUntil.isValid() ? validUntil : issued.addDays(60);
    q.totals.totalMinor = totalMinor;
    q.totals.subtotalMinor = totalMinor;
    q.status = status;
    return q;
}

}  // namespace dorvane::test
