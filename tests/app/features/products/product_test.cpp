/*
 * Covers how a product is built from its stored CBOR map, in three groups: a complete map, a map
 * with gaps, and values of the wrong kind. Gaps are forgiven and filled with defaults, while a
 * present value of another kind throws a TypeError instead of being converted.
 */
#include <gtest/gtest.h>

#include "app/core/errors/app_errors.h"
#include "app/features/products/domain/product.h"

using namespace dorvane::app;

namespace {

TEST(ProductFromMapTest, ReadsEveryStoredField) {
    // The stored category has blanks around it and is expected back trimmed as "Servis"; prices
    // are in minor units, so 150000 is 1500.00.
    const Product product = Product::fromMap("p1", QCborMap{{"organizationId", "o"},
                                                            {"name", "Kombi bakımı"},
                                                            {"category", " Servis "},
                                                            {"description", "Yıllık"},
                                                            {"unit", "adet"},
                                                            {"unitPriceMinor", 150000},
                                                            {"currency", "TRY"},
                                                            {"taxBasisPoints", 2000},
                                                            {"active", false}});
    EXPECT_EQ(product, (Product{"p1", "o", QString::fromUtf8("Kombi bakımı"), "Servis",
                                QString::fromUtf8("Yıllık"), "adet", 150000, "TRY", 2000, false}));
}

TEST(ProductFromMapTest, AbsentValuesReadAsDefaults) {
    // The first map lacks the keys, the second holds nulls and a blank category; both must give
    // the same defaults.
    for (const QCborMap& map :
         {QCborMap{{"name", "A"}}, QCborMap{{"name", "A"},
                                            {"category", "  "},
                                            {"unit", QCborValue(nullptr)},
                                            {"currency", QCborValue(nullptr)},
                                            {"active", QCborValue(nullptr)}}}) {
        const Product product = Product::fromMap("p", map);
        EXPECT_EQ(product.category, "Genel");
        EXPECT_EQ(product.unit, "unit");
        EXPECT_EQ(product.currency, "USD");
        EXPECT_EQ(product.unitPriceMinor, 0);
        EXPECT_EQ(product.taxBasisPoints, 0);
        EXPECT_TRUE(product.active);
    }
}

TEST(ProductFromMapTest, ValuesOfTheWrongKindFail) {
    // Nothing is coerced: 2000.0 fails although it is a whole number, and 1 is not accepted as
    // true.
    const std::pair<const char*, QCborValue> cases[] = {
        {"name", 1},
        {"category", false},
        {"unitPriceMinor", 1.5},
        {"unitPriceMinor", "100"},
        {"taxBasisPoints", 2000.0},
        {"active", "true"},
        {"active", 1},
    };
    for (const auto& [key, value] : cases) {
        EXPECT_THROW(Product::fromMap("p", QCborMap{{QLatin1String(key), value}}), TypeError)
            << key;
    }
}

}  // namespace
