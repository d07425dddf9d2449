/*
 * Checks the product rules on plain values, with no store or window: the texts a form opens with,
 * which inputs it accepts, the product built from them, and how a catalogue is split into
 * categories, searched and described. Amounts are whole numbers throughout: a price counts
 * hundredths of the currency, and a tax rate counts basis points, 100 to one percent, so 18.5 % is
 * 1850. Several tests run a table of cases through one call.
 */
#include <gtest/gtest.h>

#include "app/core/domain/organization.h"
#include "app/core/errors/app_errors.h"
#include "app/features/products/domain/product_catalogue.h"
#include "app/features/products/domain/product_form.h"

using namespace dorvane::app;

namespace {

// The id repeats the name. The organisation, price and rate stay at the defaults of Product, so a
// test that depends on them sets them itself.
Product product(const QString& name, const QString& category, const QString& description = {},
                const QString& unit = QStringLiteral("adet")) {
    Product p;
    p.id = name;
    p.name = name;
    p.category = category;
    p.description = description;
    p.unit = unit;
    return p;
}

// Passes validation as it stands, so a case that changes one field shows the effect of that field
// alone.
ProductFormInput validInput() {
    return {QStringLiteral("Boya"),  QStringLiteral("Malzeme"), QString(),
            QStringLiteral("litre"), QStringLiteral("12.50"),   QStringLiteral("20")};
}

}  // namespace

TEST(ProductFormTest, OpensWithTheEntrysTextsOrTheDefaults) {
    Product stored = product(QString::fromUtf8("Web tasarım"), QString::fromUtf8("Hizmet"),
                             QStringLiteral("Kurumsal site"), QStringLiteral("saat"));
    struct Case {
        qint64 price;
        qint64 tax;
        const char* priceText;
        const char* taxText;
    };
    // A price has two decimals at all times, and the sign stands before the whole amount: -505
    // gives "-5.05". A stored rate has at least one decimal and a second only if needed: 2000
    // gives "20.0", 713 gives "7.13".
    const Case cases[] = {
        {1234, 2000, "12.34", "20.0"},
        {500, 1850, "5.00", "18.5"},
        {0, 0, "0.00", "0.0"},
        {-505, 713, "-5.05", "7.13"},
    };
    for (const Case& c : cases) {
        stored.unitPriceMinor = c.price;
        stored.taxBasisPoints = c.tax;
        // The 1850 is the default for new entries. A stored entry ignores it, as its own rate is
        // expected back.
        const ProductFormInput input = ProductFormInput::of(stored, 1850);
        EXPECT_EQ(input,
                  (ProductFormInput{QString::fromUtf8("Web tasarım"), QString::fromUtf8("Hizmet"),
                                    "Kurumsal site", "saat", c.priceText, c.taxText}));
    }
    // A new entry: the category "Genel", the unit "adet" and the default
    // rate, whole or with two decimals.
    EXPECT_EQ(ProductFormInput::of(std::nullopt, 1850),
              (ProductFormInput{"", "Genel", "", "adet", "", "18.50"}));
    // The same 2000 reads "20.0" for a stored entry and "20" here. The two texts are formed by
    // different rules, so a change to one must leave the other alone.
    EXPECT_EQ(ProductFormInput::of(std::nullopt, 2000).tax, "20");
    EXPECT_EQ(ProductFormInput::of(std::nullopt, 825).tax, "8.25");
    EXPECT_EQ(ProductFormInput::of(std::nullopt, 0).tax, "0");
}

TEST(ProductFormTest, RequiresNameCategoryUnitAndAReadablePrice) {
    struct Case {
        ProductFormInput input;
        ProductFormErrors errors;
    };
    // Each call starts from a fresh valid input, so no case carries over a change from the one
    // before.
    auto with = [](auto change) {
        ProductFormInput input = validInput();
        change(input);
        return input;
    };
    // The four flags stand for name, category, unit and price, in that order. Text of blanks alone
    // counts as missing. A comma may serve as the decimal sign, so " 1,5 " is read, but "1.000,50"
    // with both signs is refused. A negative price is accepted.
    const Case cases[] = {
        {validInput(), {}},
        {with([](auto& i) { i.name = "  "; }), {true, false, false, false}},
        {with([](auto& i) { i.category = " \t"; }), {false, true, false, false}},
        {with([](auto& i) { i.unit = ""; }), {false, false, true, false}},
        {with([](auto& i) { i.price = ""; }), {false, false, false, true}},
        {with([](auto& i) { i.price = "1.000,50"; }), {false, false, false, true}},
        {with([](auto& i) { i.price = "12 TL"; }), {false, false, false, true}},
        {with([](auto& i) { i.price = " 1,5 "; }), {}},
        {with([](auto& i) { i.price = "-5"; }), {}},
        // The rate is never refused, the description never required.
        {with([](auto& i) { i.tax = "abc"; }), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(validateProductForm(c.input), c.errors)
            << c.input.name.toStdString() << "|" << c.input.category.toStdString() << "|"
            << c.input.unit.toStdString() << "|" << c.input.price.toStdString();
    }
}

TEST(ProductFormTest, ReadsTheTypedRateInBasisPoints) {
    // Text that is no number gives 0 instead of an error, a percent sign included. Halves round
    // away from zero: "7.125" is 712.5 basis points and gives 713, "-7.125" gives -713, and
    // "0,005" is 0.5 and gives 1. Rates above 100 % pass, as "150" shows.
    const std::pair<const char*, qint64> cases[] = {
        {"", 0},        {"   ", 0},       {"abc", 0},     {"18%", 0},
        {"18,5", 1850}, {" 18.5 ", 1850}, {"7.125", 713}, {"-7.125", -713},
        {"150", 15000}, {"0,005", 1},     {"1e2", 10000},
    };
    for (const auto& [text, basisPoints] : cases)
        EXPECT_EQ(readProductTaxBasisPoints(QString::fromUtf8(text)), basisPoints) << text;
    // Beyond what the stored units hold exactly: refused, not saved as another number.
    EXPECT_THROW(readProductTaxBasisPoints(QStringLiteral("1e17")), ArgumentError);
    // So is a number beyond what a double holds, not taken for unreadable text.
    for (const char* text : {"1e400", "-1e400", "1E999", " 1,5e400 "})
        EXPECT_THROW(readProductTaxBasisPoints(QString::fromLatin1(text)), ArgumentError) << text;
    // One too small to tell from zero is zero.
    EXPECT_EQ(readProductTaxBasisPoints(QStringLiteral("1e-400")), 0);
}

TEST(ProductFormTest, BuildsTheActiveEntryInTheOrganisationsCurrency) {
    Organization org;
    org.id = QStringLiteral("org-1");
    org.currency = QStringLiteral("TRY");
    const ProductFormInput input{"  Boya ", " Malzeme ", " Su bazlı \n",
                                 " litre ", " 1,5 ",     " 18,5 "};
    // Each text loses the blanks and line breaks around it before use: " 1,5 " becomes 150 and "
    // 18,5 " becomes 1850. The currency has no field in the input and comes from the organisation.
    const Product built = buildProduct(input, QStringLiteral("p-1"), org);
    Product expected{"p-1",   "org-1", "Boya", "Malzeme", QString::fromUtf8("Su bazlı"),
                     "litre", 150,     "TRY",  1850,      true};
    EXPECT_EQ(built, expected);
    // An empty id is passed on as it is, which is what makes the repository's save create a new
    // document.
    EXPECT_EQ(buildProduct(input, QString(), org).id, QString());
    ProductFormInput empty = input;
    empty.tax = QString();
    EXPECT_EQ(buildProduct(empty, QString(), org).taxBasisPoints, 0);
}

TEST(ProductCatalogueTest, CategoriesAreTrimmedDistinctAndSortedByTheirLowerCase) {
    // Six entries give four categories: " Malzeme " falls together with "Malzeme" once trimmed,
    // and the blank one is dropped.
    const QList<Product> entries{
        product("a", "Malzeme"), product("b", QString::fromUtf8("işçilik")),
        product("c", "Genel"),   product("d", " Malzeme "),
        product("e", "   "),     product("f", "genel"),
    };
    const QStringList categories = productCategories(entries);
    ASSERT_EQ(categories.size(), 4);
    // "Genel" and "genel" differ only in case: both stay, in either order.
    EXPECT_EQ(QStringList({categories[0].toLower(), categories[1].toLower()}),
              (QStringList{"genel", "genel"}));
    EXPECT_EQ(categories.mid(2), (QStringList{QString::fromUtf8("işçilik"), "Malzeme"}));
    // Plain character order would put the capital "M" before the small "i". Comparing lower case
    // puts "işçilik" between the two capitalised names.
    EXPECT_EQ(
        productCategories({product("a", "Malzeme"), product("b", QString::fromUtf8("işçilik")),
                           product("c", "Genel")}),
        (QStringList{"Genel", QString::fromUtf8("işçilik"), "Malzeme"}));
}

TEST(ProductCatalogueTest, FiltersByTheEffectiveCategoryAndTheSearch) {
    // The order matters: matches are expected in the order of this list, so "Fırça" stays after
    // "Montaj" and nothing is sorted again.
    const QList<Product> entries{
        product("Boya", "Malzeme", "Su bazlı iç cephe"),
        product("Montaj", QString::fromUtf8("İşçilik"), "Saatlik"),
        product("Fırça", "Malzeme", QString(), QString()),
    };
    auto names = [](const CatalogueView& view) {
        QStringList list;
        for (const Product& p : view.matches)
            list << p.name;
        return list;
    };
    // The effective category is the one that really filters. It is empty both when nothing is
    // picked and when the picked one has no entry.
    struct Case {
        std::optional<QString> selected;
        const char* typed;
        std::optional<QString> effective;
        QStringList matches;
    };
    const Case cases[] = {
        {std::nullopt, "", std::nullopt, {"Boya", "Montaj", QString::fromUtf8("Fırça")}},
        {std::nullopt, "   ", std::nullopt, {"Boya", "Montaj", QString::fromUtf8("Fırça")}},
        {QStringLiteral("Malzeme"),
         "",
         QStringLiteral("Malzeme"),
         {"Boya", QString::fromUtf8("Fırça")}},
        // Found inside the description and the category, not only the name.
        {std::nullopt, "CEPHE", std::nullopt, {"Boya"}},
        {std::nullopt, "saatlik", std::nullopt, {"Montaj"}},
        {std::nullopt, "malzeme", std::nullopt, {"Boya", QString::fromUtf8("Fırça")}},
        {QStringLiteral("Malzeme"), "montaj", QStringLiteral("Malzeme"), {}},
        // A category no entry has any more applies nothing, but is kept.
        {QStringLiteral("Elektrik"),
         "",
         std::nullopt,
         {"Boya", "Montaj", QString::fromUtf8("Fırça")}},
        // Exact category only: the lower-case form is another category.
        {QStringLiteral("malzeme"),
         "",
         std::nullopt,
         {"Boya", "Montaj", QString::fromUtf8("Fırça")}},
    };
    for (const Case& c : cases) {
        // Category and search must both hold: "montaj" within "Malzeme" finds nothing, though
        // "Montaj" is in the list.
        const CatalogueView view =
            catalogueView(entries, c.selected, productSearchQuery(QString::fromUtf8(c.typed)));
        EXPECT_EQ(view.effectiveCategory, c.effective) << c.typed;
        EXPECT_EQ(names(view), c.matches)
            << c.selected.value_or("-").toStdString() << " / " << c.typed;
    }
}

// The bullet stands only between two parts that have text, so one empty part leaves no stray
// separator and two give an empty line.
TEST(ProductCatalogueTest, RowSubtitleJoinsDescriptionAndUnit) {
    EXPECT_EQ(productRowSubtitle(product("a", "x", "Kurumsal site", "saat")),
              QString::fromUtf8("Kurumsal site • saat"));
    EXPECT_EQ(productRowSubtitle(product("a", "x", "", "saat")), "saat");
    EXPECT_EQ(productRowSubtitle(product("a", "x", "Kurumsal", "")), "Kurumsal");
    EXPECT_EQ(productRowSubtitle(product("a", "x", "", "")), "");
}
