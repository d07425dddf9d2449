#pragma once

#include <QCborMap>
#include <QString>
#include <array>

namespace dorvane::app {

// The kind of a line's discount; stored by name.
enum class DiscountType { none, percentage, fixed };
inline constexpr std::array<const char*, 3> kDiscountTypeNames = {"none", "percentage", "fixed"};

QString discountTypeName(DiscountType type);

// One line of a quote or a service form. Amounts in minor units, the
// quantity in thousandths (1000 = one), rates in basis points (2000 = 20 %).
struct QuoteItem {
    QString id;  // the line's own id, kept on every edit
    QString name;
    QString description;
    qint64 quantityMilli = 0;
    QString unit;
    qint64 unitPriceMinor = 0;
    DiscountType discountType = DiscountType::none;
    qint64 discountValue = 0;  // basis points (percentage) or minor units (fixed)
    qint64 taxBasisPoints = 0;

    // A fresh id for a new line (a version-4 UUID).
    static QString newId();

    // Reads a stored quote line: "id", "name" and "unit" must be text and
    // "quantityMilli" and "unitPriceMinor" integers; the rest default to no
    // description, no discount and 0 % tax. Fails with TypeError or
    // ArgumentError (an unknown discount name).
    static QuoteItem fromMap(const QCborMap& map);

    bool operator==(const QuoteItem&) const = default;
};

// The four totals of a quote or service form, in minor units.
struct QuoteTotals {
    qint64 subtotalMinor = 0;  // sum of the lines' gross amounts
    qint64 discountMinor = 0;  // sum of the lines' discounts
    qint64 taxMinor = 0;
    qint64 totalMinor = 0;  // subtotal - discount + tax

    bool operator==(const QuoteTotals&) const = default;
};

}  // namespace dorvane::app
