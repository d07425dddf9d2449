/*
 * Computes a quote's totals from its lines in integers. Each line is rounded on its own, then the
 * rounded amounts are added up in 128 bits and narrowed at the end, so an overflow throws and does
 * not wrap.
 */
#include "app/features/quotes/domain/quote_calculator.h"

#include <algorithm>
#include <limits>

#include "app/core/errors/app_errors.h"

namespace dorvane::app {

namespace {

// Products of two 64-bit values fit in 128 bits, so nothing below wraps.
using Wide = __int128;

qint64 narrow(Wide value, const char* what) {
    if (value > std::numeric_limits<qint64>::max() || value < std::numeric_limits<qint64>::min()) {
        throw ArgumentError(QStringLiteral("Quote %1 is too large").arg(QLatin1String(what)));
    }
    return static_cast<qint64>(value);
}

// The halving quotient: (x + trunc(d / 2)) / d, truncated toward zero (C++
// division truncates, as the rule wants).
Wide halving(Wide x, Wide d) {
    // For positive values this rounds halves up: with d = 1000, 1499 gives 1 and 1500 gives 2.
    return (x + d / 2) / d;
}

}  // namespace

QuoteTotals QuoteCalculator::calculate(const QList<QuoteItem>& items) {
    Wide subtotal = 0;
    Wide discountTotal = 0;
    Wide taxSum = 0;
    for (const QuoteItem& item : items) {
        // Example: price 1999 and quantity 1500 give 2998500, so gross is 2999. A rate of 1000
        // takes off 300, and tax at 2000 on the remaining 2699 is 540.
        const qint64 gross =
            narrow(halving(Wide(item.unitPriceMinor) * item.quantityMilli, 1000), "line amount");
        qint64 discount = 0;
        switch (item.discountType) {
            case DiscountType::none:
                break;
            case DiscountType::percentage: {
                const qint64 rate = std::clamp<qint64>(item.discountValue, 0, 10000);
                discount = narrow(halving(Wide(gross) * rate, 10000), "discount");
                break;
            }
            case DiscountType::fixed: {
                qint64 value = item.discountValue < 0 ? 0 : item.discountValue;
                if (value > gross)
                    value = gross;
                discount = value;
                break;
            }
        }
        const qint64 lineTax =
            narrow(halving((Wide(gross) - discount) * item.taxBasisPoints, 10000), "line tax");
        subtotal += gross;
        discountTotal += discount;
        taxSum += lineTax;
    }
    QuoteTotals totals;
    totals.subtotalMinor = narrow(subtotal, "subtotal");
    totals.discountMinor = narrow(discountTotal, "discount");
    const qint64 net = narrow(subtotal - discountTotal, "net amount");
    // A zero net, as for an empty list, would divide by zero. The tax sum is narrowed first so
    // that the product stays within 128 bits; 540 with net 2699 gives 540.
    const qint64 tax =
        net == 0 ? 0 : narrow(halving(Wide(narrow(taxSum, "tax")) * net, net), "tax");
    totals.taxMinor = tax;
    totals.totalMinor = narrow(Wide(net) + tax, "total");
    return totals;
}

}  // namespace dorvane::app
