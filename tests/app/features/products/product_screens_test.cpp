/*
 * Drives the product screens inside the running app with simulated clicks and typing, then checks
 * both what is shown and what was stored. Entries are seeded through the repository, which works
 * before the window is started; the list is then opened, and from it the dialog or an entry's
 * page. Stored changes reach the list through a live listener, so the tests wait for rows and
 * texts to appear instead of reading them at once. The helpers that look at the list or its chips
 * need openList to have run.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "app/app.h"
#include "app/core/design_system/breakpoint_row_layout.h"
#include "app/core/design_system/components/app_badge.h"
#include "app/core/design_system/components/app_button.h"
#include "app/core/design_system/components/app_empty_state.h"
#include "app/core/design_system/components/app_form_field.h"
#include "app/core/design_system/components/app_form_section.h"
#include "app/core/design_system/components/app_info_tile.h"
#include "app/core/design_system/components/app_record_row.h"
#include "app/core/design_system/components/app_search_bar.h"
#include "app/core/design_system/elided_label.h"
#include "app/core/design_system/fit_label.h"
#include "app/core/design_system/list_screen_frame.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/money/money.h"
#include "app/core/services/preferences_controller.h"
#include "app/features/products/application/products_providers.h"
#include "app/features/products/data/product_repository.h"
#include "app/features/products/presentation/category_chip_row.h"
#include "app/features/products/presentation/product_detail_screen.h"
#include "app/features/products/presentation/product_dialog.h"
#include "app/features/products/presentation/products_screen.h"
#include "platform/firestore/firestore.h"
#include "tests/support/app_world.h"
#include "tests/support/firestore_faults.h"
#include "tests/support/narrow_layout_check.h"
#include "tests/support/record_screens.h"

using namespace dorvane;
using namespace dorvane::app;

namespace {

// The catalogue section of the app over the real store, for a signed-in,
// verified member of "Acar Tesisat" (TRY).
class ProductScreensTest
    : public test::RecordScreensTest<ProductsScreen, ProductDialog, ProductDetailScreen> {
protected:
    // These are all plain strings told apart only by position, so two swapped names would still
    // compile.
    ProductScreensTest()
        : RecordScreensTest({QStringLiteral("ProductsScreen"), QStringLiteral("product-row"),
                             QStringLiteral("products-section"), QStringLiteral("products-empty"),
                             QStringLiteral("product-dialog"),
                             QStringLiteral("ProductDetailScreen")}) {}

    // The language is set to English after the start because most tests compare labels with
    // English texts. The window size counts for the tests that measure layout.
    ProductsScreen* openList(QSize size = QSize(1280, 720)) {
        world.start(QStringLiteral("/products"), {}, size);
        world.setLanguage(QStringLiteral("en"));
        return list();
    }

    // Writes an entry without going through the screens. The default price is 100.00 and the
    // default rate 20 %. An empty id creates a document, but the product returned still has that
    // empty id; a test that wants to update the entry later must take the id from
    // storedProducts().
    Product store(const QString& name, const QString& category, const QString& description = {},
                  qint64 price = 10000, qint64 tax = 2000,
                  const QString& currency = QStringLiteral("TRY"), bool active = true,
                  const QString& id = {}) {
        Product p{id,          world.organizationId(),
                  name,        category,
                  description, "adet",
                  price,       currency,
                  tax,         active};
        test::await(ProductRepository(world.db()).save(p, world.uid()));
        return p;
    }
    // The stored entries by name, with their ids.
    QList<Product> storedProducts() {
        QList<Product> products;
        // A member may list only its own organisation's.
        const auto snapshot =
            test::await(world.db()
                            .collection(QStringLiteral("products"))
                            .where(QStringLiteral("organizationId"), world.organizationId())
                            .get());
        for (const auto& doc : snapshot.docs())
            products.append(Product::fromMap(doc.id(), doc.data()));
        // Sorted here because the query asks for no order. Tests rely on it when they take first()
        // or last(): "Web tasarım" comes after "Montaj", for instance.
        std::sort(products.begin(), products.end(),
                  [](const Product& a, const Product& b) { return a.name < b.name; });
        return products;
    }

    // The chips shown: their labels, the selected one marked with "*".
    QStringList chips() {
        QStringList shown;
        CategoryChipRow* row = list()->chips();
        // A hidden row counts as no chips, so an empty result covers both a missing row and one
        // that is not shown.
        if (!row || !row->isVisible())
            return shown;
        for (QPushButton* chip : row->chips())
            shown << chip->text() + (chip->isChecked() ? QStringLiteral("*") : QString());
        return shown;
    }
    // The label is compared with the button's own text, in which "&" is doubled. If no chip
    // matches, nothing is clicked and nothing fails here; it shows only in the checks that follow.
    void tapChip(const QString& label) {
        for (QPushButton* chip : list()->chips()->chips()) {
            if (chip->text() == label)
                QTest::mouseClick(chip, Qt::LeftButton);
        }
    }
    // Gives an empty text while the tile is not visible, so it can be polled before the page has
    // opened.
    QString tileValue(const QString& name) {
        auto* tile = world.visible<AppInfoTile>(name);
        return tile ? tile->value() : QString();
    }
};

}  // namespace

// --- The dialog ---

TEST_F(ProductScreensTest, DialogOpensWithTheEntrysTextsOrTheDefaultRate) {
    ASSERT_NE(openList(), nullptr);
    // Set before the dialog opens, since its tax field is filled on opening: 1850 becomes "18.50".
    test::await(world.container().notifier(preferencesProvider).setDefaultTaxBasisPoints(1850));
    QTest::mouseClick(list()->frame()->addButton(), Qt::LeftButton);
    ProductDialog* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("dialog-title"))->text(), "Add product/service");
    EXPECT_EQ(d->input(), (ProductFormInput{"", "Genel", "", "adet", "", "18.50"}));
    // Focus arrives through the event loop, so it is waited for and not read straight after
    // opening.
    EXPECT_TRUE(test::waitUntil([&] { return field(d, "product-name")->editor()->hasFocus(); }));
    QTest::keyClick(d, Qt::Key_Escape);
    ASSERT_TRUE(closed(d));

    store("Web tasarım", "Hizmet", "Kurumsal site", 1234, 2000);
    ASSERT_NE(openDetail(QString::fromUtf8("Web tasarım")), nullptr);
    QTest::mouseClick(world.waitFor<QToolButton>(QStringLiteral("product-edit")), Qt::LeftButton);
    d = dialog();
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("dialog-title"))->text(),
              "Edit product/service");
    // The default of 18.5 % set above must not reach a stored entry: the form shows the entry's
    // own 2000 as "20.0".
    EXPECT_EQ(d->input(), (ProductFormInput{QString::fromUtf8("Web tasarım"), "Hizmet",
                                            "Kurumsal site", "adet", "12.34", "20.0"}));
    QTest::keyClick(d, Qt::Key_Escape);

    // Preferences that cannot be read give the rate of 20 %.
    QWidget outside;
    outside.resize(800, 600);
    outside.show();
    QPointer<ProductDialog> alone = ProductDialog::show(&outside, std::nullopt);
    EXPECT_EQ(alone->input().tax, "20");
    alone->close();
}

TEST_F(ProductScreensTest, DialogRefusesMissingFieldsAndSavesTheEntry) {
    ASSERT_NE(openList(), nullptr);
    QTest::mouseClick(list()->frame()->addButton(), Qt::LeftButton);
    ProductDialog* d = dialog();
    // Each required field gets a text that fails for its own reason: blanks, a single blank,
    // nothing at all, and a price that has content but cannot be read.
    type(d, "product-name", "   ");
    type(d, "product-category", " ");
    type(d, "product-unit", "");
    type(d, "product-price", "1.000,50");
    // Nothing is checked while typing.
    EXPECT_EQ(field(d, "product-price")->error(), QString());
    pressSave(d);
    // The unreadable price gets the same message as the empty fields; there is no separate text
    // for a bad number.
    for (const char* key : {"product-name", "product-category", "product-unit", "product-price"})
        EXPECT_EQ(field(d, key)->error(), "This field is required") << key;
    EXPECT_EQ(field(d, "product-description")->error(), QString());
    // A refused form must stop before the write, not only mark its fields.
    EXPECT_TRUE(storedProducts().isEmpty());

    // The same dialog goes on with corrected values. The blanks typed around them are to be gone
    // when stored, "1,5" is 150 in minor units and "18,5" is 1850 basis points.
    type(d, "product-name", "  Boya ");
    type(d, "product-category", " Malzeme ");
    type(d, "product-description", " Su bazlı \n");
    type(d, "product-unit", " litre ");
    type(d, "product-price", " 1,5 ");
    type(d, "product-tax", "18,5");
    pressSave(d);
    ASSERT_TRUE(closed(d));
    ASSERT_TRUE(rowsAre({"Boya"}));
    const QList<Product> saved = storedProducts();
    ASSERT_EQ(saved.size(), 1);
    // The id is chosen while saving, so it is copied from the result into the expected value; this
    // comparison checks all the other fields.
    EXPECT_EQ(saved.first(),
              (Product{saved.first().id, world.organizationId(), "Boya", "Malzeme",
                       QString::fromUtf8("Su bazlı"), "litre", 150, "TRY", 1850, true}));
    // The search key and the creator are read from the raw document, as Product does not carry
    // them.
    const QCborMap document =
        test::await(world.db().doc("products/" + saved.first().id).get()).data();
    EXPECT_EQ(document.value(QStringLiteral("categorySearch")), QCborValue("malzeme"));
    EXPECT_EQ(document.value(QStringLiteral("createdBy")), QCborValue(world.uid()));
}

TEST_F(ProductScreensTest, SavingAnEntryTakesTheOrganisationsCurrencyAndMakesItActive) {
    // Stored elsewhere in euros and inactive.
    const QString id = QStringLiteral("euro-entry");
    store("Montaj", "Hizmet", QString(), 25000, 1000, "EUR", false, id);
    ASSERT_NE(openList(), nullptr);
    // An inactive entry is listed and looks like any other.
    ASSERT_TRUE(rowsAre({"Montaj"}));
    ASSERT_NE(openDetail("Montaj"), nullptr);
    QTest::mouseClick(world.waitFor<QToolButton>(QStringLiteral("product-edit")), Qt::LeftButton);
    ProductDialog* d = dialog();
    // The form shows the amount without its currency: 25000 is "250.00", whether euros or lira.
    EXPECT_EQ(d->input().price, "250.00");
    pressSave(d);
    ASSERT_TRUE(closed(d));
    // The amount is not converted. The number 25000 stays and only the currency changes, so 250.00
    // EUR becomes 250.00 TRY when the form is saved, even with no field touched.
    EXPECT_EQ(storedProducts(),
              (QList<Product>{Product{id, world.organizationId(), "Montaj", "Hizmet", "", "adet",
                                      25000, "TRY", 1000, true}}));
}

TEST_F(ProductScreensTest, AFailedSaveShowsTheGenericMessageAndKeepsTheDialog) {
    ASSERT_NE(openList(), nullptr);
    QTest::mouseClick(list()->frame()->addButton(), Qt::LeftButton);
    ProductDialog* d = dialog();
    type(d, "product-name", "Boya");
    type(d, "product-price", "12");
    auto* messenger = SnackBarMessenger::of(&world.app());
    // A failed write, then rates too large to store or to read as a finite
    // number: none writes.
    test::injectFirestoreFault(world.signIn().engine().messenger(),
                               {.operation = "commit", .path = "products", .code = "unavailable"});
    // The injected failure is spent on the first round, as the save after the loop goes through
    // without its being removed. The other two rounds fail before any write, when the rate is
    // read: 1e17 % exceeds what basis points can hold, and 1e400 exceeds a double.
    for (const char* tax : {"20", "1e17", "1e400"}) {
        type(d, "product-tax", tax);
        pressSave(d);
        // The failure is reported asynchronously, so the message is waited for. The state of the
        // dialog is checked only after that, when the save has ended.
        ASSERT_TRUE(test::waitUntil([&] { return messenger->current() != nullptr; })) << tax;
        EXPECT_EQ(messenger->current()->message(), "Something went wrong. Please try again.");
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(d->isSaving());
        EXPECT_TRUE(d->saveButton()->isEnabled());
        EXPECT_EQ(d->input().name, "Boya");
        EXPECT_EQ(d->input().tax, tax);
        // Without this the next round's wait would be met at once by the message of the round
        // before.
        messenger->clear();
    }
    EXPECT_TRUE(storedProducts().isEmpty());
    // After three failures the same dialog can still save once the rate is readable. Exactly one
    // entry is stored, so no failed attempt left anything behind.
    type(d, "product-tax", "20");
    pressSave(d);
    ASSERT_TRUE(closed(d));
    EXPECT_EQ(storedProducts().size(), 1);
}

TEST_F(ProductScreensTest, UnitPriceAndTaxShareARowFrom560OfWidth) {
    ASSERT_NE(openList(), nullptr);
    QTest::mouseClick(list()->frame()->addButton(), Qt::LeftButton);
    ProductDialog* d = dialog();
    QWidget* row = d->findChild<QWidget*>(QStringLiteral("product-pricing-row"));
    // The cast is unchecked and holds only while the pricing row uses this layout; changing the
    // row's layout means changing this line too.
    auto* layout = static_cast<BreakpointRowLayout*>(row->layout());
    world.narrowWindow();
    // It is the row itself that is brought to 560, not the window, because the breakpoint is
    // measured on the row's own width.
    ASSERT_TRUE(world.fitWidth(row, 560));
    EXPECT_TRUE(layout->isSideBySide());
    QWidget* unit = field(d, "product-unit");
    QWidget* price = field(d, "product-price");
    QWidget* tax = field(d, "product-tax");
    EXPECT_EQ(unit->y(), tax->y());
    // Two gaps of 12 leave 536 for three equal fields, and the integer division gives 178.
    EXPECT_EQ(unit->width(), (560 - 24) / 3);
    // QRect::right() is the last pixel inside the field, one less than its edge, hence the extra
    // 1: what remains is the gap itself.
    EXPECT_EQ(price->x() - unit->geometry().right() - 1, 12);
    // One pixel below the breakpoint the fields stack, in the order unit, price, tax.
    ASSERT_TRUE(world.fitWidth(row, 559));
    EXPECT_FALSE(layout->isSideBySide());
    EXPECT_GT(tax->y(), price->y());
    EXPECT_GT(price->y(), unit->y());
    // At this width the panel follows the window and leaves 24 pixels free in total, instead of
    // keeping a fixed width.
    EXPECT_EQ(d->panel()->width(), world.app().width() - 24);
}

// --- The list ---

TEST_F(ProductScreensTest, ListFiltersByCategoryAndSearch) {
    const Product boya = store("Boya", "Malzeme", "Su bazlı iç cephe", 12050);
    store("Montaj", QString::fromUtf8("işçilik"), "Saatlik");
    store(QString::fromUtf8("Fırça"), "Malzeme");
    store("Nakliye", "Genel");
    ASSERT_NE(openList(), nullptr);
    // Rows are expected by name, not in the order they were stored.
    const QStringList all{"Boya", QString::fromUtf8("Fırça"), "Montaj", "Nakliye"};
    ASSERT_TRUE(rowsAre(all));
    // "All categories" leads and is selected at first. The others follow by their lower case,
    // which puts "işçilik" between "Genel" and "Malzeme".
    EXPECT_EQ(chips(),
              (QStringList{"All categories*", "Genel", QString::fromUtf8("işçilik"), "Malzeme"}));
    EXPECT_EQ(sectionSubtitle(), "4 Products");
    // The row: its category, its description and unit, its price.
    AppRecordRow* first = rows().first();
    EXPECT_EQ(first->content().badge, "Malzeme");
    EXPECT_EQ(first->content().subtitle, QString::fromUtf8("Su bazlı iç cephe • adet"));
    // 12050 is 120.50 lira. The expected text comes from the same Money formatting, so this checks
    // which amount and currency are shown, not how they are written.
    EXPECT_EQ(first->content().trailing, (Money{12050, "TRY"}.format("en")));

    tapChip("Malzeme");
    EXPECT_TRUE(rowsAre({"Boya", QString::fromUtf8("Fırça")}));
    EXPECT_EQ(chips(),
              (QStringList{"All categories", "Genel", QString::fromUtf8("işçilik"), "Malzeme*"}));
    // The subtitle counts the rows left after filtering, not the whole catalogue.
    EXPECT_EQ(sectionSubtitle(), "2 Products");
    // Tapping the selected chip keeps it.
    tapChip("Malzeme");
    EXPECT_EQ(chips().last(), "Malzeme*");

    // Nothing matches within the category: the search hint, no chips.
    search("montaj");
    // "Montaj" exists but belongs to "işçilik", so the category and the search together leave
    // nothing.
    EXPECT_TRUE(
        test::waitUntil([&] { return emptyTitle() == "Search product, service or description"; }));
    EXPECT_TRUE(chips().isEmpty());
    // Cleared, the chips come back with the category still picked.
    QTest::mouseClick(list()->frame()->searchBar()->clearButton(), Qt::LeftButton);
    EXPECT_TRUE(rowsAre({"Boya", QString::fromUtf8("Fırça")}));
    EXPECT_EQ(chips().last(), "Malzeme*");

    // Back to all categories first; with "Malzeme" still picked, the search for "işçilik" below
    // would find nothing.
    tapChip("All categories");
    // Inside the description and the category too; blanks match everyone.
    search("CEPHE");
    EXPECT_TRUE(rowsAre({"Boya"}));
    search(QString::fromUtf8("işçilik"));
    EXPECT_TRUE(rowsAre({"Montaj"}));
    search("   ");
    EXPECT_TRUE(rowsAre(all));
    Q_UNUSED(boya);
}

TEST_F(ProductScreensTest, APickedCategoryComesBackWithItsEntries) {
    // The returned copy has no id. It is filled in below from the stored list, where "Montaj"
    // sorts last, so that the second save changes this entry and does not add another.
    Product only = store("Montaj", QString::fromUtf8("işçilik"));
    store("Boya", "Malzeme");
    ASSERT_NE(openList(), nullptr);
    ASSERT_TRUE(rowsAre({"Boya", "Montaj"}));
    tapChip(QString::fromUtf8("işçilik"));
    ASSERT_TRUE(rowsAre({"Montaj"}));

    // Its last entry moves to another category: everything, "all" picked.
    only.id = storedProducts().last().id;
    only.category = QStringLiteral("Malzeme");
    // Saved through the repository and not the dialog, so the open list can learn of it only from
    // its listener.
    test::await(ProductRepository(world.db()).save(only, world.uid()));
    EXPECT_TRUE(rowsAre({"Boya", "Montaj"}));
    EXPECT_EQ(chips(), (QStringList{"All categories*", "Malzeme"}));
    // The screen keeps the picked category apart from the one in effect. This is what lets the
    // choice return later, although the "all" chip is shown as selected now.
    EXPECT_EQ(list()->selectedCategory(), QString::fromUtf8("işçilik"));

    // An entry of that category again: the old choice applies again.
    store("Kurulum", QString::fromUtf8("işçilik"));
    // No chip is tapped here: the new entry alone brings the filter back, and "Boya" and "Montaj"
    // drop out.
    EXPECT_TRUE(rowsAre({"Kurulum"}));
    EXPECT_EQ(chips(), (QStringList{"All categories", QString::fromUtf8("işçilik*"), "Malzeme"}));
}

TEST_F(ProductScreensTest, AnAmpersandInACategoryIsShownAsItIs) {
    store("Boya", "Boya & Badana");
    ASSERT_NE(openList(), nullptr);
    ASSERT_TRUE(rowsAre({"Boya"}));
    // Doubled for the button, so that it shows one "&" and makes no shortcut.
    EXPECT_EQ(chips(), (QStringList{"All categories*", "Boya && Badana"}));
    QPushButton* chip = list()->chips()->chips().last();
    // In a QPushButton a single "&" marks the next character as a shortcut, and "&&" stands for
    // the character itself.
    EXPECT_TRUE(chip->shortcut().isEmpty());
    QTest::mouseClick(chip, Qt::LeftButton);
    // The choice must hold the category as stored, not the doubled label. Categories are compared
    // exactly, so "Boya && Badana" would match no entry.
    EXPECT_EQ(list()->selectedCategory(), QStringLiteral("Boya & Badana"));
    EXPECT_TRUE(rowsAre({"Boya"}));
}

TEST_F(ProductScreensTest, EmptyCatalogueOffersTheDialog) {
    ASSERT_NE(openList(), nullptr);
    // The empty state has to wait for the first answer of the store, as until then the list cannot
    // know that it has no entries.
    ASSERT_TRUE(test::waitUntil([&] { return emptyTitle() == "No products or services yet"; }));
    EXPECT_TRUE(chips().isEmpty());
    auto* empty = world.visible<AppEmptyState>(QStringLiteral("products-empty"));
    EXPECT_EQ(empty->findChild<QLabel*>(QStringLiteral("empty-message"))->text(),
              "Build your catalogue to add quote lines in one tap.");
    QTest::mouseClick(empty->button(), Qt::LeftButton);
    ProductDialog* d = dialog();
    ASSERT_NE(d, nullptr);
    // Name and price are enough: the category "Genel" and the unit "adet" are filled in when the
    // dialog opens, as the chip at the end confirms.
    type(d, "product-name", "Boya");
    type(d, "product-price", "10");
    pressSave(d);
    EXPECT_TRUE(rowsAre({"Boya"}));
    EXPECT_EQ(chips(), (QStringList{"All categories*", "Genel"}));
}

TEST_F(ProductScreensTest, AFailedListOffersRetry) {
    // Only listening fails. The entry below is saved by another operation and goes through. The
    // failure is set before the list opens so that it meets the list's first attempt.
    test::injectFirestoreFault(world.signIn().engine().messenger(),
                               {.operation = "listen", .path = "products", .code = "unavailable"});
    store("Boya", "Malzeme");
    ASSERT_NE(openList(), nullptr);
    auto* failed = world.waitFor<AppEmptyState>(QStringLiteral("products-error"));
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->button()->label(), "Retry");
    // The failure was spent on the first attempt, so listening again succeeds and brings the entry
    // stored before.
    QTest::mouseClick(failed->button(), Qt::LeftButton);
    EXPECT_TRUE(rowsAre({"Boya"}));
}

// --- The entry's page ---

TEST_F(ProductScreensTest, PageShowsTheEntryAsOpened) {
    // 1250050 is 12,500.50 lira, an amount with both a thousands group and decimals.
    store("Web tasarım", "Hizmet", "Kurumsal site, beş sayfa", 1250050, 1850);
    store("Montaj", "Hizmet", QString(), 5000, 0);
    ASSERT_NE(openList(), nullptr);
    ProductDetailScreen* page = openDetail(QString::fromUtf8("Web tasarım"));
    ASSERT_NE(page, nullptr);
    const QString price = Money{1250050, "TRY"}.format("en");
    // The percent sign stands in front even in English. Once this tile has its text the page is
    // up, so the other parts are read without waiting.
    ASSERT_TRUE(test::waitUntil([&] { return tileValue("product-tax-tile") == "%18.5"; }));
    EXPECT_EQ(tileValue("product-price-tile"), price);
    EXPECT_EQ(world.visible<FitLabel>(QStringLiteral("product-price"))->text(), price);
    EXPECT_EQ(world.visible<AppBadge>(QStringLiteral("product-unit"))->label(), "adet");
    EXPECT_EQ(world.visible<AppBadge>(QStringLiteral("product-category"))->label(), "Hizmet");
    EXPECT_EQ(world.visible<QLabel>(QStringLiteral("product-description"))->text(),
              QString::fromUtf8("Kurumsal site, beş sayfa"));
    EXPECT_EQ(world.visible<QLabel>(QStringLiteral("app-bar-title"))->text(), "Products");

    // An edit from the page closes the dialog; the page keeps what it showed.
    QTest::mouseClick(world.waitFor<QToolButton>(QStringLiteral("product-edit")), Qt::LeftButton);
    ProductDialog* d = dialog();
    type(d, "product-price", "99");
    pressSave(d);
    ASSERT_TRUE(closed(d));
    // The page works from the entry it was opened with and does not follow the store, so the old
    // price stays although 9900 is already stored.
    EXPECT_EQ(tileValue("product-price-tile"), price);
    EXPECT_EQ(storedProducts().last().unitPriceMinor, 9900);
    // The list behind it shows the new price.
    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("app-bar-back")),
                      Qt::LeftButton);
    // The list may be without rows for a moment while coming back, and last() needs at least one,
    // so the emptiness check has to come first.
    EXPECT_TRUE(test::waitUntil([&] {
        return !rows().isEmpty() &&
               rows().last()->content().trailing == Money{9900, "TRY"}.format("en");
    }));

    // Without a description there is no description block.
    ASSERT_NE(openDetail("Montaj"), nullptr);
    // Waiting for the zero rate also makes sure that this is the second entry's page and not the
    // first one's, which showed "%18.5".
    ASSERT_TRUE(test::waitUntil([&] { return tileValue("product-tax-tile") == "%0.0"; }));
    EXPECT_EQ(world.visible(QStringLiteral("product-description-card")), nullptr);
    EXPECT_EQ(world.visible(QStringLiteral("product-description-header")), nullptr);
}

// In a window as narrow as a phone's, an entry whose name is a single long
// word and whose price is a large sum still fits: the price shows whole on
// one line, and no card reaches past the window's edge.
TEST_F(ProductScreensTest, ANarrowWindowKeepsALargePriceAndALongNameInsideThePage) {
    // A single word without blanks offers no place to break a line, and so does the category
    // below. They test the width harder than a long sentence would.
    const QString name = QStringLiteral("Brennwertkesselwartungsvertrag");
    store(name, QStringLiteral("Wartungsdienstleistungen"),
          QStringLiteral("Jahreswartung, Datenblatt: https://example.com/datenblaetter/"
                         "brennwertkessel/wartungsvertrag-2025.pdf"),
          1234567890000, 2000);
    ASSERT_NE(openList(), nullptr);
    ASSERT_NE(openDetail(name), nullptr);
    // The language changes while the page is open, so the labels and the price are rewritten in
    // place. Each language is then measured at both widths.
    for (const char* language : {"tr", "de"}) {
        world.setLanguage(QString::fromLatin1(language));
        const QString price =
            Money{1234567890000, "TRY"}.format(world.app().appLocale().bcp47Name());
        for (const int width : {440, 400}) {
            SCOPED_TRACE(std::string(language) + " " + std::to_string(width));
            world.narrowWindow(width);
            // The order counts: first the price must have its text in the new language, then the
            // layout must settle, and only then is anything measured. Earlier, the check could
            // judge the sizes of the text before.
            ASSERT_TRUE(test::waitUntil([&] { return tileValue("product-price-tile") == price; }));
            test::settleLayout(&world.app());
            auto* page = world.visible<QScrollArea>(QStringLiteral("detail-scroll"));
            ASSERT_NE(page, nullptr);
            // Names what does not fit on the page, so an empty list is the pass and a failure
            // prints the items.
            const QStringList cut = test::cutOnPage(page);
            EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("\n")).toStdString();
            auto* shown = world.visible<FitLabel>(QStringLiteral("product-price"));
            ASSERT_NE(shown, nullptr);
            // The whole text is compared, so a price shortened to fit would fail as well.
            EXPECT_EQ(shown->text(), price);
            world.screenshot(QStringLiteral("product-detail-narrow-%1-%2")
                                 .arg(QString::fromLatin1(language))
                                 .arg(width));
        }
    }
}

// --- End to end, and the pictures ---

TEST_F(ProductScreensTest, AddEditAndFindInTheListTheQuoteEditorPicksFrom) {
    ASSERT_NE(openList(), nullptr);
    QTest::mouseClick(list()->frame()->addButton(), Qt::LeftButton);
    ProductDialog* d = dialog();
    type(d, "product-name", "Boya");
    type(d, "product-category", "Malzeme");
    // "120,50" is stored as 12050. The form shows it again with a point, and that text has to be
    // read back to the same number when the edit is saved.
    type(d, "product-price", "120,50");
    pressSave(d);
    ASSERT_TRUE(rowsAre({"Boya"}));
    ASSERT_NE(openDetail("Boya"), nullptr);
    QTest::mouseClick(world.waitFor<QToolButton>(QStringLiteral("product-edit")), Qt::LeftButton);
    d = dialog();
    // type replaces what the field holds, so the stored name is this text alone. The untouched
    // price is checked at the end.
    type(d, "product-name", "Boya (iç cephe)");
    pressSave(d);
    ASSERT_TRUE(closed(d));
    // The live list that the quote editor's product picker reads.
    EXPECT_TRUE(test::waitUntil([&] {
        // The value is null until the list has loaded, so that is tested before its size. A size
        // of one shows that the edit changed the entry and did not add a second.
        const auto products = world.container().read(productsProvider).valueOrNull();
        return products && products->size() == 1 &&
               products->first().name == QString::fromUtf8("Boya (iç cephe)") &&
               products->first().unitPriceMinor == 12050 && products->first().active;
    }));
}

TEST_F(ProductScreensTest, Screenshots) {
    store("Web tasarım hizmeti", "Hizmet", "Kurumsal site, beş sayfa ve iletişim formu", 1250050,
          2000);
    store("Boya", "Malzeme", "Su bazlı iç cephe boyası, 15 litrelik kova", 89900, 2000);
    store("Montaj", QString::fromUtf8("İşçilik"), "Saatlik", 75000, 1850);
    store("Nakliye", "Genel", QString(), 150000, 2000);
    ASSERT_NE(openList(), nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return rows().size() == 4; }));
    const QStringList languages{"tr", "en", "de"};
    world.screenshots(QStringLiteral("products-list"), {}, languages);

    world.screenshots(
        QStringLiteral("product-dialog-add"),
        [&] {
            // This step can run with the dialog of the round before still open. It closes that one
            // first, so that each picture shows a newly opened form.
            if (auto* open = world.visible<ProductDialog>(QStringLiteral("product-dialog"))) {
                QTest::keyClick(open, Qt::Key_Escape);
                ASSERT_TRUE(closed(open));
            }
            QTest::mouseClick(list()->frame()->addButton(), Qt::LeftButton);
            ProductDialog* d = dialog();
            // An unreadable price and the missing name make the save fail, which keeps the dialog
            // open with its error texts for the picture.
            type(d, "product-price", "1.000,50");
            pressSave(d);
        },
        languages);
    // The last round leaves its dialog open, and it must be gone before a row of the list behind
    // it is opened.
    QTest::keyClick(dialog(), Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([&] { return !world.visible(QStringLiteral("product-dialog")); }));

    world.setLanguage("tr");
    ASSERT_NE(openDetail(QString::fromUtf8("Web tasarım hizmeti")), nullptr);
    world.screenshots(QStringLiteral("product-detail"), {}, languages);
    world.setLanguage("tr");
    QTest::mouseClick(world.waitFor<QToolButton>(QStringLiteral("product-edit")), Qt::LeftButton);
    ASSERT_NE(dialog(), nullptr);
    world.screenshots(QStringLiteral("product-dialog-edit"));
    QTest::keyClick(dialog(), Qt::Key_Escape);

    world.narrowWindow(600);
    QTest::mouseClick(world.waitFor<QToolButton>(QStringLiteral("app-bar-back")), Qt::LeftButton);
    // The page must have gone before a chip is tapped, since the chips belong to the list behind
    // it.
    ASSERT_TRUE(
        test::waitUntil([&] { return !world.visible(QStringLiteral("ProductDetailScreen")); }));
    tapChip("Malzeme");
    world.screenshots(QStringLiteral("products-list-narrow"));
    // The chips keep their width; the row scrolls instead.
    for (QPushButton* chip : list()->chips()->chips())
        EXPECT_EQ(chip->width(), chip->sizeHint().width()) << chip->text().toStdString();
}

TEST_F(ProductScreensTest, DialogIsAsTallAsItsFormUpTo92PercentOfTheWindow) {
    // Tall enough that the limit plays no part: 92 % of 1500 is 1380, well above what the form
    // needs.
    ASSERT_NE(openList(QSize(1280, 1500)), nullptr);
    QTest::mouseClick(list()->frame()->addButton(), Qt::LeftButton);
    ProductDialog* d = dialog();
    // Lets pending layout work finish, so that the heights below are final.
    QCoreApplication::processEvents();
    // Room enough: the whole form shows, each field at its own height.
    EXPECT_FALSE(d->formArea()->verticalScrollBar()->isVisible());
    for (AppFormField* f : d->findChildren<AppFormField*>())
        EXPECT_EQ(f->height(), f->sizeHint().height()) << f->objectName().toStdString();
    // Well below the limit, so the height comes from the form and not from the window.
    EXPECT_LT(d->panel()->height(), 1000);

    // A low window (as low as the shell lets it be): 92 % of it, and the
    // form scrolls.
    world.app().resize(1280, 600);
    // The first condition makes sure the smaller size has reached the dialog; its bound is 700
    // because the shell may not shrink to 600. The product is cut to whole pixels, as the panel's
    // own height is: 600 would give 552.
    EXPECT_TRUE(test::waitUntil([&] {
        return d->height() < 700 && d->panel()->height() == static_cast<int>(d->height() * 0.92);
    })) << d->panel()->height()
        << " of " << d->height();
    EXPECT_TRUE(test::waitUntil([&] { return d->formArea()->verticalScrollBar()->isVisible(); }))
        << d->formArea()->viewport()->height() << " for "
        << d->formArea()->widget()->heightForWidth(d->formArea()->viewport()->width());
    // The lower window changes the height only; the width stays.
    EXPECT_EQ(d->panel()->width(), 680);
}

TEST_F(ProductScreensTest, ASaveStillRunningWhenTheDialogClosesEndsQuietly) {
    ASSERT_NE(openList(), nullptr);
    QTest::mouseClick(list()->frame()->addButton(), Qt::LeftButton);
    // Guarded because the dialog is closed while its save still runs: if it is deleted, this
    // pointer becomes null and does not dangle.
    QPointer<ProductDialog> d = dialog();
    type(d, "product-name", "Boya");
    type(d, "product-price", "12");
    // Holds the write back for 300 ms, long enough to close the dialog in between. No error code
    // is given, so the write itself succeeds.
    test::injectFirestoreFault(
        world.signIn().engine().messenger(),
        {.operation = "commit", .path = "products", .delay = std::chrono::milliseconds(300)});
    pressSave(d);
    // Confirms that the save has begun and not ended; otherwise the close below would test
    // nothing.
    ASSERT_TRUE(d->isSaving());
    // A point in the corner lies on the dialog but outside its panel. Clicking there closes it,
    // even during a save.
    QTest::mouseClick(d, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    ASSERT_TRUE(closed(d));
    // The write completes; nothing is shown for it.
    EXPECT_TRUE(rowsAre({"Boya"}));
    // Checked after the row has appeared, when the write is known to be done. Before that, a
    // missing message would prove nothing.
    EXPECT_EQ(SnackBarMessenger::of(&world.app())->current(), nullptr);
}
