#pragma once

#include <QList>

#include "app/core/domain/quote_item.h"

namespace dorvane::app {

// Turns line items into their totals with integer arithmetic only. Stateless;
// the quote and service-form editors call it whenever they show totals and
// again when they save.
class QuoteCalculator {
public:
    // Each line: gross = q(unitPriceMinor x quantityMilli, 1000); its discount
    // (a percentage clamped to 0..100 %, a fixed amount clamped to 0..gross);
    // line tax = q((gross - discount) x taxBasisPoints, 10000). Then net =
    // subtotal - discount; tax = q(tax sum x net, net), 0 for a zero net;
    // total = net + tax. q(x, d) is (x + trunc(d / 2)) / d truncated toward
    // zero. Products are exact; a result that does not fit in 64 bits fails
    // with ArgumentError rather than wrapping.
    static QuoteTotals calculate(const QList<QuoteItem>& items);
};

}  // namespace dorvane::app
