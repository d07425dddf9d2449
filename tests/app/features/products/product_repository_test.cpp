/*
 * Saves products through the repository into a document store and checks the raw documents as well
 * as what reading them back gives. Entries go in through save, or are written straight to the
 * store to stand for another writer's. They come out through plain document reads or the live list
 * of watchAll.
 */
#include <gtest/gtest.h>

#include "app/features/products/data/product_repository.h"
#include "tests/support/document_store.h"

using namespace dorvane;
using namespace dorvane::app;

namespace {

using test::keysOf;

class ProductRepositoryTest : public ::testing::Test {
protected:
    test::DocumentStore store;
    // Must follow the store: members are initialised in the order they are declared, and this one
    // takes the store's database.
    ProductRepository repo{store.db()};

    static Product product(const QString& name, const QString& org = QStringLiteral("org1")) {
        return Product{"",    org,  name, QString::fromUtf8("Işık"), "Led", "adet", 12550,
                       "TRY", 2000, true};
    }
};

TEST_F(ProductRepositoryTest, SaveCreatesAndUpdatesWithSearchKeys) {
    // The empty id from product() makes save create a document, so the test has to find the new id
    // by listing the collection.
    test::await(repo.save(product(QString::fromUtf8("İnce Kablo")), "u1"));
    const auto all = test::await(store.privileged().db().collection("products").get());
    ASSERT_EQ(all.size(), 1);
    const cloud::DocumentSnapshot doc = all.docs().front();
    EXPECT_EQ(keysOf(doc.data()),
              (QStringList{"organizationId", "name", "nameSearch", "category", "categorySearch",
                           "description", "unit", "unitPriceMinor", "currency", "taxBasisPoints",
                           "active", "deletedAt", "updatedAt", "createdAt", "createdBy"}));
    // "İ" lower-cases to two code points, "i" and the combining dot U+0307, while the "I" of
    // "Işık" becomes a plain "i". A search text has to be lowered the same way to match these
    // keys.
    EXPECT_EQ(doc.data().value(QStringLiteral("nameSearch")).toString(),
              QString::fromUtf8("i\u0307nce kablo"));
    EXPECT_EQ(doc.data().value(QStringLiteral("categorySearch")).toString(),
              QString::fromUtf8("işık"));
    Product expected = product(QString::fromUtf8("İnce Kablo"));
    expected.id = doc.id();
    EXPECT_EQ(Product::fromMap(doc.id(), doc.data()), expected);

    Product inactive = expected;
    inactive.active = false;
    inactive.unitPriceMinor = 99;
    // With an id set, save updates that document. The creator and creation time must stay those of
    // the first save, though "u2" writes now.
    test::await(repo.save(inactive, "u2"));
    const cloud::DocumentSnapshot after = test::await(store.db().doc("products/" + doc.id()).get());
    EXPECT_EQ(Product::fromMap(doc.id(), after.data()), inactive);
    EXPECT_EQ(after.data().value(QStringLiteral("createdBy")), QCborValue("u1"));
    EXPECT_EQ(after.data().value(QStringLiteral("createdAt")),
              doc.data().value(QStringLiteral("createdAt")));
    EXPECT_EQ(store.count("products"), 1);
}

TEST_F(ProductRepositoryTest, WatchAllListsTheOrganisationsProductsByName) {
    for (const char* name : {"vida", "Boya", "ampul", "Kablo"})
        test::await(repo.save(product(name), "u1"));
    test::await(repo.save(product("Foreign", "org2"), "u1"));
    test::await(store.db()
                    .doc("products/stored")
                    .set(QCborMap{{"organizationId", "org1"},
                                  {"name", "Conta"},
                                  {"deletedAt", QCborValue(nullptr)}}));

    test::StreamRecorder<QList<Product>> recorder(repo.watchAll("org1"));
    const auto& first = recorder.next();
    ASSERT_TRUE(first.value) << first.error.toStdString();
    QStringList names;
    for (const Product& p : *first.value)
        names << p.name;
    // Names sort by character code, so capitals come before small letters and "ampul" follows
    // "Kablo". "Foreign" belongs to org2 and is left out.
    EXPECT_EQ(names, (QStringList{"Boya", "Conta", "Kablo", "ampul", "vida"}));
    // Stored by another writer without most keys: the reading defaults.
    const Product& conta = first.value->at(1);
    EXPECT_EQ(conta.category, "Genel");
    EXPECT_EQ(conta.unit, "unit");
    EXPECT_EQ(conta.currency, "USD");
    EXPECT_TRUE(conta.active);
}

}  // namespace
