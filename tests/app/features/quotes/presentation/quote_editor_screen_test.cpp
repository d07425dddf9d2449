/*
 * Drives the quote editor through its widgets as a user would, then checks what the screen shows
 * against what reached the store, the analytics log and the PDF viewer. A typical test seeds
 * customers, products or organisation settings, starts the app, waits for the live lists, opens
 * the editor, fills it in, saves, and reads back the quote the editor closed with and the
 * documents it left. Lists are awaited before a picker opens, because a picker works on the list
 * it is given. Optional flows such as the voice sheet are linked in before the editor opens.
 * Amounts are in minor units, quantities in thousandths and tax rates in basis points, so 2,5 is
 * 2500 and 20 % is 2000.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/app.h"
#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_overlay.h"
#include "app/core/design_system/components/app_button.h"
#include "app/core/design_system/components/app_card.h"
#include "app/core/design_system/components/app_search_bar.h"
#include "app/core/design_system/components/app_section_header.h"
#include "app/core/design_system/elided_label.h"
#include "app/core/design_system/fit_label.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/money/money.h"
#include "app/core/services/clock.h"
#include "app/core/services/providers.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/color_scheme.h"
#include "app/core/theme/theme_mode.h"
#include "app/features/company/data/company_asset_repository.h"
#include "app/features/customers/data/customer_repository.h"
#include "app/features/quotes/application/quotes_providers.h"
#include "app/features/quotes/data/quote_repository.h"
#include "app/features/quotes/domain/quote_calculator.h"
#include "app/features/quotes/domain/quote_editor_state.h"
#include "app/features/quotes/presentation/customer_picker_sheet.h"
#include "app/features/quotes/presentation/editor_field.h"
#include "app/features/quotes/presentation/item_dialogs.h"
#include "app/features/quotes/presentation/product_picker_sheet.h"
#include "app/features/quotes/presentation/quote_editor_components.h"
#include "app/features/quotes/presentation/quote_editor_screen.h"
#include "platform/cloud/timestamp.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"
#include "platform/state/provider_container.h"
#include "platform/state/provider_scope.h"
#include "tests/app/features/quotes/presentation/quote_editor_world.h"
#include "tests/support/narrow_layout_check.h"
#include "tests/support/pdf_read_back.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using namespace dorvane::app;

namespace {

// Quote numbers carry the year of the machine's date, not that of the test clock `now`, which the
// date tests place on June 2, 2025. The expected year therefore has to be computed here and cannot
// be written as a literal.
const QString kYear = QString::number(QDate::currentDate().year());

// Adds user-level steps and readers to the shared quote editor world. The steps are void because
// gtest's ASSERT macros need that, and a failed ASSERT ends only the step, not the test that
// called it. The first reported failure is then the one to look at, since later lines run on
// whatever state was left.
class QuoteEditorTest : public test::QuoteEditorWorld {
protected:
    // Null until open() or a test assigns it, so helpers that dereference it must run after that.
    // Tests that open several editors get it reassigned by each open(); a pointer from before a
    // close must not be used again.
    QuoteEditorScreen* screen = nullptr;

    // Without a quote the editor starts a new one and fills in the organisation's defaults; with a
    // quote it edits that one. The argument is moved on, so a caller's own copy stays available
    // for later comparison.
    void open(std::optional<Quote> quote = std::nullopt) {
        screen = openEditor(std::move(quote));
        ASSERT_NE(screen, nullptr);
    }

    // Looks a widget up by object name through the inherited find(). Any widget type will do for
    // clicking, hence the QWidget default; tests name the type only when they need its own
    // methods.
    template <typename T = QWidget>
    T* in(const QString& name) const {
        return find<T>(name);
    }

    QLineEdit* line(const QString& name) const { return in<QLineEdit>(name); }

    // Opens the picker, taps the card whose accessible name equals the given name, and requires
    // that the tap also closed the sheet. Names must be unique in a test: with two equal ones the
    // last card found wins.
    void pickCustomer(const QString& name) {
        click(screen->customerSelector());
        AppOverlay* sheet = waitForOverlay(QStringLiteral("customer-picker-overlay"));
        ASSERT_NE(sheet, nullptr);
        AppCard* card = nullptr;
        for (AppCard* c : sheet->findChildren<AppCard*>(QStringLiteral("customer-picker-card"))) {
            if (c->accessibleName() == name)
                card = c;
        }
        ASSERT_NE(card, nullptr) << name.toStdString();
        click(card);
        ASSERT_TRUE(noOverlay());
    }

    // Takes the numbers as text, so each call also goes through the dialog's own parsing,
    // including a decimal comma such as "19,99". The unit is left at the dialog's default. Refused
    // input keeps the dialog open, which then fails the last check here instead of showing up
    // later as a missing line.
    void addCustomLine(const QString& name, const QString& quantity, const QString& price,
                       const QString& tax) {
        click(in(QStringLiteral("quote-add-line")));
        ASSERT_NE(waitForOverlay(QStringLiteral("line-source-sheet-overlay")), nullptr);
        click(in(QStringLiteral("line-source-custom")));
        ASSERT_NE(waitForOverlay(QStringLiteral("custom-item-overlay")), nullptr);
        typeInto(line(QStringLiteral("custom-item-name")), name);
        typeInto(line(QStringLiteral("custom-item-quantity")), quantity);
        typeInto(line(QStringLiteral("custom-item-price")), price);
        typeInto(line(QStringLiteral("custom-item-tax")), tax);
        click(in(QStringLiteral("custom-item-add")));
        ASSERT_TRUE(noOverlay());
    }

    // Goes through the same source sheet as a custom line but ends in the product picker. The
    // product must already be in the live list when the picker opens, so tests wait for the lists
    // first.
    void addCatalogueLine(const QString& productName) {
        click(in(QStringLiteral("quote-add-line")));
        ASSERT_NE(waitForOverlay(QStringLiteral("line-source-sheet-overlay")), nullptr);
        click(in(QStringLiteral("line-source-catalogue")));
        AppOverlay* sheet = waitForOverlay(QStringLiteral("product-picker-overlay"));
        ASSERT_NE(sheet, nullptr);
        AppCard* card = nullptr;
        for (AppCard* c : sheet->findChildren<AppCard*>(QStringLiteral("product-picker-card"))) {
            if (c->accessibleName() == productName)
                card = c;
        }
        ASSERT_NE(card, nullptr) << productName.toStdString();
        click(card);
        ASSERT_TRUE(noOverlay());
    }

    // Returns the list by value and reads the state afresh on each call, so a list kept from
    // before an edit still holds the old lines and can be compared with the new ones.
    QList<QuoteItem> items() const { return screen->state()->items; }

    // Collects the names of all lit chips, not just the first one found. An equality check against
    // a one-element list therefore also proves that no second chip is lit, and an empty list
    // proves that none is.
    QStringList selectedChips(const QList<ChoiceChip*>& chips) const {
        QStringList selected;
        for (ChoiceChip* chip : chips) {
            if (chip->isSelected())
                selected << chip->objectName();
        }
        return selected;
    }

    // Ask again after each change to the lines: indexes follow the shown order, so after a
    // deletion or a move the same index gives another tile.
    QList<QuoteItemTile*> tiles() const { return screen->itemList()->tiles(); }

    QList<bool> litCircles() const {
        QList<bool> lit;
        for (int i = 0; i < screen->progress()->steps(); ++i)
            lit << screen->progress()->isLit(i);
        return lit;
    }

    // An absent counter, or one that is not an integer, reads as 1, the number the next quote
    // would get. Saving one new quote moves it to 2, so tests use 1 for "no number taken" and 2
    // for "exactly one taken".
    qint64 storedCounter() {
        return organizationDocument().value(QStringLiteral("nextQuoteNumber")).toInteger(1);
    }
};

// --- Save ------------------------------------------------------------------

TEST_F(QuoteEditorTest, SavesADraftWithTheOrganisationsNextNumberAndClosesWithIt) {
    // The defaults are stored before the app starts, so the new quote picks them up as it opens.
    // The checks right after open() then see them in the fields: 2000 basis points appear as "20".
    updateOrganization({{QStringLiteral("defaultNotes"), QStringLiteral("KDV dahildir.")},
                        {QStringLiteral("defaultPaymentTerms"), QStringLiteral("Peşin")},
                        {QStringLiteral("defaultTaxBasisPoints"), 2000}});
    addCustomer(QStringLiteral("Acar Yapı"), QStringLiteral("Mert Acar"));
    startApp();
    waitForLists(1, 0);
    open();
    EXPECT_EQ(screen->notesField()->text(), QStringLiteral("KDV dahildir."));
    EXPECT_EQ(screen->paymentTermsField()->text(), QStringLiteral("Peşin"));
    EXPECT_EQ(screen->taxField()->text(), QStringLiteral("20"));
    // Reported once the first frame is drawn: no quote yet.
    ASSERT_TRUE(
        test::waitUntil([&] { return !analytics->named("first_quote_started").isEmpty(); }));
    EXPECT_EQ(std::get<qint64>(analytics->named("first_quote_started")[0].parameters->value(
                  QStringLiteral("is_first"))),
              1);

    pickCustomer(QStringLiteral("Acar Yapı"));
    EXPECT_EQ(screen->customerSelector()->titleText(), QStringLiteral("Acar Yapı"));
    EXPECT_EQ(screen->customerSelector()->subtitleText(), QStringLiteral("Mert Acar"));
    // The spaces around the title are deliberate: the stored title is expected without them.
    typeInto(line(QStringLiteral("quote-title-field")), QStringLiteral("  Banyo tadilatı "));
    addCustomLine(QStringLiteral("Boya"), QStringLiteral("2,5"), QStringLiteral("19,99"),
                  QStringLiteral("20"));
    const QString shownTotal = screen->bottomTotal();
    // The bottom bar must show the same figure that is stored later. It is read before saving, as
    // the editor closes on success.
    EXPECT_EQ(shownTotal, Money(5998, QStringLiteral("TRY")).format(QStringLiteral("tr")));

    click(screen->appBarSaveButton());
    // Yields the quote the editor handed back on closing. An empty result means that it closed
    // without one or did not close, so this has to be checked before the store is read.
    const std::optional<Quote> saved = closedWith();
    ASSERT_TRUE(saved.has_value());

    const QList<Quote> stored = storedQuotes();
    ASSERT_EQ(stored.size(), 1);
    const Quote& quote = stored.first();
    EXPECT_EQ(saved->id, quote.id);
    EXPECT_EQ(quote.number, QStringLiteral("QT-%1-00001").arg(kYear));
    EXPECT_EQ(quote.status, QuoteStatus::draft);
    EXPECT_EQ(quote.currency, QStringLiteral("TRY"));
    EXPECT_EQ(quote.title, QStringLiteral("Banyo tadilatı"));
    EXPECT_EQ(quote.customerName, QStringLiteral("Acar Yapı"));
    // The totals are checked twice: against the calculator, so stored totals and stored lines
    // agree, and against literal numbers, so a mistake in the calculator itself cannot pass
    // unnoticed.
    EXPECT_EQ(quote.totals, QuoteCalculator::calculate(quote.items));
    // In order subtotal, discount, tax and total. 2500 thousandths times 1999 is 4997.5, rounded
    // up to 4998. 20 % of that is 999.6, rounded to 1000, and the two add up to 5998.
    EXPECT_EQ(quote.totals, (QuoteTotals{4998, 0, 1000, 5998}));
    EXPECT_EQ(quote.notes, QStringLiteral("KDV dahildir."));
    EXPECT_EQ(quote.issueDate, now);
    // The default validity is 14 days, June 2 to June 16, and it runs to the last millisecond of
    // that day in the clock's time zone. It is not the issue time plus 14 times 24 hours.
    EXPECT_EQ(quote.validUntil,
              QDateTime(QDate(2025, 6, 16), QTime(23, 59, 59, 999), now.timeZone()));
    const QCborMap map = storedQuoteMap(quote.id);
    // A first save writes revision 1 and exactly one event beside the quote. Later tests build on
    // this: each further save from the editor raises the revision by one.
    EXPECT_EQ(map.value(QStringLiteral("revision")).toInteger(), 1);
    EXPECT_EQ(map.value(QStringLiteral("createdBy")).toString(), uid);
    const QList<QCborMap> events = storedEvents(quote.id);
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].value(QStringLiteral("action")).toString(),
              QStringLiteral("quote_created"));
    EXPECT_EQ(storedCounter(), 2);
    const auto created = analytics->named(QStringLiteral("quote_created"));
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(std::get<qint64>(created[0].parameters->value(QStringLiteral("is_first"))), 1);
}

TEST_F(QuoteEditorTest, NothingIsWrittenWithoutLinesOrWithARateOf150InAnyLanguage) {
    addCustomer(QStringLiteral("Acar Yapı"));
    // Each round starts and stops its own app on the same store. The customer is added once, and
    // the counter must still read 1 after the second round, so a write in either language would
    // show.
    for (const QString& language : {QStringLiteral("tr"), QStringLiteral("en")}) {
        startApp(language);
        waitForLists(1, 0);
        open();
        // Missing customer and title: their messages, nothing else.
        click(screen->appBarSaveButton());
        const QString required = language == QLatin1String("tr")
                                     ? QStringLiteral("Bu alan zorunludur")
                                     : QStringLiteral("This field is required");
        EXPECT_EQ(screen->customerError()->text(), required);
        EXPECT_EQ(screen->titleField()->errorText(), required);
        EXPECT_TRUE(screen->taxField()->errorText().isEmpty());

        // A title and a customer but no lines: nothing visible happens.
        pickCustomer(QStringLiteral("Acar Yapı"));
        typeInto(line(QStringLiteral("quote-title-field")), QStringLiteral("Boya"));
        click(screen->appBarSaveButton());
        click(screen->pdfButton());
        // There is no event to wait for when nothing should happen. The pause gives a save that
        // wrongly started time to reach the store or close the editor before the checks below.
        QTest::qWait(50);
        EXPECT_FALSE(editorClosed());
        EXPECT_FALSE(screen->state()->saving);
        EXPECT_TRUE(snackBarText().isEmpty());
        EXPECT_TRUE(screen->customerError()->isHidden());

        // Typed key by key, every readable text on the way is the rate; 150
        // itself is kept as typed but is not the editor's rate.
        addCustomLine(QStringLiteral("Boya"), QStringLiteral("1"), QStringLiteral("10"),
                      QStringLiteral("20"));
        // The trace is "1" giving 100, "15" giving 1500, and "150" being out of range, so 1500
        // stays. No chip stands for 15 %, which is why none is lit.
        typeInto(line(QStringLiteral("quote-tax-field")), QStringLiteral("150"));
        EXPECT_EQ(screen->state()->taxRateBasisPoints, 1500);  // from "15"
        EXPECT_TRUE(selectedChips(screen->taxChips()).isEmpty());
        // Pasted at once, 150 leaves the rate as it was.
        click(in(QStringLiteral("tax-20")));
        // Selecting all and inserting replaces the text in one change, so the field has no
        // readable value in between. With key-by-key typing the rate would end at 1500 here as
        // well, and the case would prove nothing new.
        line(QStringLiteral("quote-tax-field"))->selectAll();
        line(QStringLiteral("quote-tax-field"))->insert(QStringLiteral("150"));
        EXPECT_EQ(screen->state()->taxRateBasisPoints, 2000);
        // The chips follow the rate in the state and not the text in the field: the field reads
        // 150 while the 20 % chip stays lit.
        EXPECT_EQ(selectedChips(screen->taxChips()), QStringList{QStringLiteral("tax-20")});
        click(screen->appBarSaveButton());
        // This message is the same Turkish sentence in both rounds, unlike the required-field
        // message above, which follows the app's language.
        EXPECT_EQ(screen->taxField()->errorText(),
                  QStringLiteral("0 ile 100 arasında bir oran girin."));
        QTest::qWait(50);
        EXPECT_FALSE(editorClosed());
        EXPECT_TRUE(storedQuotes().isEmpty());
        // The counter matters as much as the empty quote list. Validation has to finish before a
        // number is allocated, or each refused save would leave a gap in the numbering.
        EXPECT_EQ(storedCounter(), 1);
        screenshot(QStringLiteral("validation-light-") + language);
        // Ends this round's app so that the next startApp() begins with no editor, overlay or
        // typed text left over.
        world->stop();
    }
}

// Builds the quote through the repository as if it had been made and sent earlier, then edits only
// its title in the UI. Whatever the edit must leave alone is given a value that differs from what
// a new quote would get: another issue date, another currency, another tax rate and the status
// sent.
TEST_F(QuoteEditorTest, AnEditedQuoteKeepsItsNumberDateCurrencyAndStatusAndShowsItsOwnCurrency) {
    const Customer customer = addCustomer(QStringLiteral("Acar Yapı"));
    QuoteRepository repository(*db);
    Quote quote;
    quote.organizationId = organizationId;
    // Taking the number through the repository moves the counter to 2. The same value at the end
    // of the test proves that the edit took no number of its own.
    quote.number = test::await(repository.allocateNumber(organizationId));
    quote.customerId = customer.id;
    quote.customerName = customer.name;
    quote.title = QStringLiteral("Boya");
    quote.currency = QStringLiteral("TRY");
    quote.issueDate = QDateTime(QDate(2025, 5, 20), QTime(9, 0), now.timeZone());
    quote.validUntil = QDateTime(QDate(2025, 7, 1), QTime(23, 59, 59, 999), now.timeZone());
    quote.items = {QuoteItem{QuoteItem::newId(), QStringLiteral("Boya"), QString(), 2000,
                             QStringLiteral("kg"), 99990, DiscountType::percentage, 1250, 800}};
    quote.totals = QuoteCalculator::calculate(quote.items);
    quote.id = test::await(repository.create(quote, uid));
    test::await(repository.updateStatus(quote, QuoteStatus::sent, uid));
    // The store already holds the new status. The local copy is set to match because it is what
    // the editor is opened with, and its status would otherwise still be draft.
    quote.status = QuoteStatus::sent;
    // The organisation has moved to euros since.
    updateOrganization({{QStringLiteral("currency"), QStringLiteral("EUR")}});

    startApp(QStringLiteral("en"));
    waitForLists(1, 0);
    open(quote);
    EXPECT_EQ(find<ElidedLabel>(QStringLiteral("quote-editor-title"))->fullText(),
              QStringLiteral("Edit · ") + quote.number);
    EXPECT_EQ(screen->appBarSaveButton()->text(), QStringLiteral("Save"));
    // The rate field starts from the quote's line at 800 basis points, not from the default of 20
    // that an editor without lines shows.
    EXPECT_EQ(screen->taxField()->text(), QStringLiteral("8"));
    // Amounts in the quote's own currency.
    EXPECT_TRUE(screen->bottomTotal().contains(QStringLiteral("₺")))
        << screen->bottomTotal().toStdString();
    EXPECT_EQ(screen->bottomTotal(),
              Money(quote.totals.totalMinor, QStringLiteral("TRY")).format(QStringLiteral("en")));
    EXPECT_TRUE(tiles()[0]->amountText().contains(QStringLiteral("₺")));

    // The edit dialog: its texts, the quote's currency after the price, and
    // the discount kept on save.
    click(tiles()[0]->editButton());
    ASSERT_NE(waitForOverlay(QStringLiteral("item-edit-overlay")), nullptr);
    // The dialog turns stored integers into text, 2000 thousandths into "2.0" and 99990 minor
    // units into "999.90". It has to read the same integers back, or merely opening and saving it
    // would change the quote.
    EXPECT_EQ(line(QStringLiteral("quote-item-edit-quantity"))->text(), QStringLiteral("2.0"));
    EXPECT_EQ(line(QStringLiteral("quote-item-edit-price"))->text(), QStringLiteral("999.90"));
    EXPECT_EQ(in<QLabel>(QStringLiteral("quote-item-edit-price-suffix"))->text(),
              QStringLiteral("TRY"));
    EXPECT_EQ(line(QStringLiteral("quote-item-edit-tax"))->text(), QStringLiteral("8"));
    screenshot(QStringLiteral("edit-dialog-light-en"));
    click(in(QStringLiteral("quote-item-edit-save")));
    ASSERT_TRUE(noOverlay());
    // The comparison covers the whole line, including the 1250 percentage discount and the id. The
    // dialog has no field for the discount, so it must carry it over from the line it was opened
    // on.
    EXPECT_EQ(items(), quote.items);  // saved unchanged: the same values

    typeInto(line(QStringLiteral("quote-title-field")), QStringLiteral("Boya ve badana"));
    click(screen->appBarSaveButton());
    const std::optional<Quote> saved = closedWith();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->id, quote.id);

    const QList<Quote> stored = storedQuotes();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].number, quote.number);
    EXPECT_EQ(stored[0].issueDate, quote.issueDate);
    EXPECT_EQ(stored[0].currency, QStringLiteral("TRY"));
    EXPECT_EQ(stored[0].status, QuoteStatus::sent);
    EXPECT_EQ(stored[0].title, QStringLiteral("Boya ve badana"));
    EXPECT_EQ(stored[0].items, quote.items);
    // Creating gave revision 1 and this edit gives 2. The change to sent in between adds an event
    // but does not count as a revision.
    EXPECT_EQ(storedQuoteMap(quote.id).value(QStringLiteral("revision")).toInteger(), 2);
    QStringList actions;
    for (const QCborMap& event : storedEvents(quote.id))
        actions << event.value(QStringLiteral("action")).toString();
    // Sorted so that the comparison depends on which events exist and not on the order in which
    // they are read back.
    actions.sort();
    EXPECT_EQ(actions, (QStringList{QStringLiteral("quote_created"), QStringLiteral("quote_sent"),
                                    QStringLiteral("quote_updated")}));
    // Both analytics events belong to new quotes, so neither opening nor saving an existing one
    // may report them. The quote created directly in the repository reports none either.
    EXPECT_TRUE(analytics->named(QStringLiteral("quote_created")).isEmpty());
    EXPECT_TRUE(analytics->named(QStringLiteral("first_quote_started")).isEmpty());
    EXPECT_EQ(storedCounter(), 2);
}

// The quote is stored before its PDF is handed over, so a failed hand-off leaves a stored quote
// behind an editor that is still open. The editor has to remember that quote, or the second
// attempt would create another one under another number.
TEST_F(QuoteEditorTest, ARetryAfterAFailedPdfHandOffUpdatesTheOneQuoteAndHandsTheSamePdfOver) {
    test::FakePdfViewer viewer(false);  // nothing on this desktop opens PDFs
    addCustomer(QStringLiteral("Acar Yapı"));
    startApp();
    waitForLists(1, 0);
    open();
    pickCustomer(QStringLiteral("Acar Yapı"));
    typeInto(line(QStringLiteral("quote-title-field")), QStringLiteral("Boya"));
    addCustomLine(QStringLiteral("Boya"), QStringLiteral("3"), QStringLiteral("100"),
                  QStringLiteral("20"));

    click(screen->pdfButton());
    // The editor stays open after this failure, so its closing cannot be waited for. The saving
    // flag dropping is the sign that the attempt has ended, and the message and the store are read
    // only after that.
    ASSERT_TRUE(test::waitUntil([&] { return !screen->state()->saving; }));
    EXPECT_EQ(snackBarText(), QStringLiteral("PDF oluşturulamadı. Lütfen tekrar deneyin."));
    EXPECT_TRUE(SnackBarMessenger::of(app())->current()->isTimed());
    EXPECT_FALSE(editorClosed());
    ASSERT_EQ(storedQuotes().size(), 1);
    // Kept so that the second attempt can be shown to end on this very document and not on a new
    // one with equal content.
    const QString id = storedQuotes()[0].id;

    // From here on a viewer accepts PDFs, so the same button on the same editor now succeeds.
    viewer.install();
    click(screen->pdfButton());
    const std::optional<Quote> saved = closedWith();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->id, id);
    const QList<Quote> stored = storedQuotes();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].number, QStringLiteral("QT-%1-00001").arg(kYear));
    // Still 2 after two attempts: only the first took a number. Likewise there is one created
    // event in the log, while revision 2 shows that the retry was written as an update.
    EXPECT_EQ(storedCounter(), 2);
    EXPECT_EQ(analytics->named(QStringLiteral("quote_created")).size(), 1);
    EXPECT_EQ(storedQuoteMap(id).value(QStringLiteral("revision")).toInteger(), 2);

    const QList<QByteArray> pdfs = viewer.openedPdfs();
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_TRUE(viewer.openedPaths()[0].endsWith(stored[0].number + QStringLiteral(".pdf")));
    const test::PdfReadBack pdf(pdfs[0]);
    ASSERT_TRUE(pdf.isValid());
    const QString text = pdf.allText();
    EXPECT_TRUE(text.contains(stored[0].number));
    // Three at 100.00 make 300.00, 20 % tax adds 60.00, and the total is 360.00 or 36000 minor
    // units. The text is searched for the formatted amount, so the PDF must use the same Turkish
    // format as the screen.
    EXPECT_TRUE(text.contains(Money(36000, QStringLiteral("TRY")).format(QStringLiteral("tr"))))
        << text.toStdString();
}

// Makes the store refuse the number and checks that the user loses nothing: the editor stays open
// with its title and line, the message is in the app's language, and no half-made quote is stored.
TEST_F(QuoteEditorTest, AFailedSaveShowsTheGenericMessageAndKeepsEverything) {
    addCustomer(QStringLiteral("Acar Yapı"));
    startApp(QStringLiteral("de"));
    waitForLists(1, 0);
    open();
    pickCustomer(QStringLiteral("Acar Yapı"));
    typeInto(line(QStringLiteral("quote-title-field")), QStringLiteral("Boya"));
    addCustomLine(QStringLiteral("Boya"), QStringLiteral("1"), QStringLiteral("10"),
                  QStringLiteral("20"));
    // A counter another writer broke: no number can be taken.
    updateOrganization({{QStringLiteral("nextQuoteNumber"), QStringLiteral("not a number")}});
    click(screen->appBarSaveButton());
    // As with any save that leaves the editor open, the end of the attempt is read from the saving
    // flag.
    ASSERT_TRUE(test::waitUntil([&] { return !screen->state()->saving; }));
    EXPECT_EQ(snackBarText(),
              QStringLiteral("Ein Fehler ist aufgetreten. Bitte erneut versuchen."));
    EXPECT_FALSE(editorClosed());
    EXPECT_EQ(items().size(), 1);
    EXPECT_EQ(screen->titleField()->text(), QStringLiteral("Boya"));
    EXPECT_TRUE(storedQuotes().isEmpty());
}

// Holds the editor in the middle of a save and looks at it there. Line changes are allowed in that
// state, a second save is not.
TEST_F(QuoteEditorTest, ASecondSaveCannotStartWhileOneRunsAndTheButtonsShowIt) {
    test::FakePdfViewer viewer;
    addCustomer(QStringLiteral("Acar Yapı"));
    startApp();
    waitForLists(1, 0);
    // A voice flow that does nothing is enough here: the test only looks at whether the button is
    // enabled before and during the save, and does not press it.
    links.openVoiceQuote = [](QuoteEditorScreen*, QList<Customer>, QList<Product>,
                              QString) -> QCoro::Task<void> { co_return; };
    open();
    pickCustomer(QStringLiteral("Acar Yapı"));
    typeInto(line(QStringLiteral("quote-title-field")), QStringLiteral("Boya"));
    addCustomLine(QStringLiteral("Boya"), QStringLiteral("1"), QStringLiteral("10"),
                  QStringLiteral("20"));
    EXPECT_TRUE(screen->voiceButton()->isEnabled());

    click(screen->pdfButton());
    // The save waits on the store for its number now. A line added meanwhile
    // is saved with the quote, which is built once the number came.
    ASSERT_TRUE(screen->state()->saving);
    // The line goes straight into the state, as the dialogs would take several steps. The state
    // alone does not redraw the screen, so refresh() follows, and that also makes the buttons show
    // the running save.
    screen->state()->appendItem(QuoteItem{QuoteItem::newId(), QStringLiteral("Fırça"), QString(),
                                          1000, QStringLiteral("adet"), 500, DiscountType::none, 0,
                                          2000});
    screen->refresh();
    EXPECT_FALSE(screen->appBarSaveButton()->isEnabled());
    EXPECT_TRUE(screen->pdfButton()->isLoading());
    EXPECT_FALSE(screen->pdfButton()->isEnabled());
    EXPECT_FALSE(screen->voiceButton()->isEnabled());
    // The rest stays usable; a save asked for meanwhile returns at once.
    EXPECT_TRUE(screen->titleField()->editor()->isEnabled());
    // Awaiting it proves that the call finishes on its own. Had it started a save, there would be
    // a second quote or a counter above 2 below.
    test::await(screen->save(false));
    screenshot(QStringLiteral("saving-light-tr"));

    ASSERT_TRUE(closedWith().has_value());
    ASSERT_EQ(storedQuotes().size(), 1);
    // Two lines, though only one existed when the button was pressed. A quote assembled before the
    // number came would have stored one.
    EXPECT_EQ(storedQuotes()[0].items.size(), 2);
    EXPECT_EQ(storedCounter(), 2);
    // The PDF asked for by the first press is still opened, once. The refused save(false) neither
    // cancels that request nor adds another.
    EXPECT_EQ(viewer.openedPaths().size(), 1);
}

// --- Customers ---------------------------------------------------------------

TEST_F(QuoteEditorTest, ACustomerMadeThroughThePickerAfterAHundredOthersIsTheOneStored) {
    // Zero-padded names, A000 to A099, keep their order as text. "Zeytin Ltd" sorts after all of
    // them and so falls outside the first hundred that the live list holds.
    for (int i = 0; i < 100; ++i)
        addCustomer(QStringLiteral("A%1 Ltd").arg(i, 3, 10, QLatin1Char('0')));
    int dialogs = 0;
    QString createdId;
    // The lambda must stay stored while its coroutine is suspended: captures live in the closure
    // and not in the coroutine's own frame, and `createdId` is written after the co_await. The
    // counter and the id are locals of the test, which read them after the dialog has finished.
    links.createCustomer = [this, &dialogs,
                            &createdId](QWidget* context) -> QCoro::Task<std::optional<Customer>> {
        // The dialog is opened on the picker sheet and not on the editor, so cancelling it leads
        // back to the picker.
        EXPECT_NE(qobject_cast<CustomerPickerSheet*>(context), nullptr);
        // The first dialog is closed without saving; the second saves.
        if (++dialogs == 1)
            co_return std::nullopt;
        Customer customer;
        customer.organizationId = organizationId;
        customer.name = QStringLiteral("Zeytin Ltd");
        customer.contactName = QStringLiteral("Zeynep Er");
        // Saved under this organisation and its new id copied into the customer, since the picker
        // passes on the returned customer and the quote will refer to that id.
        customer.id = co_await CustomerRepository(*db).save(customer, uid);
        createdId = customer.id;
        co_return customer;
    };
    startApp();
    waitForLists(100, 0);
    open();
    click(screen->customerSelector());
    AppOverlay* sheet = waitForOverlay(QStringLiteral("customer-picker-overlay"));
    ASSERT_NE(sheet, nullptr);
    auto* picker = sheet->findChild<CustomerPickerSheet*>();
    EXPECT_EQ(picker->countText(), QStringLiteral("100 Müşteriler"));
    click(picker->addButton());
    // Waits for the picker to be done as well as for the dialog to have run. A second press while
    // it is still creating would test something else.
    ASSERT_TRUE(test::waitUntil([&] { return dialogs == 1 && !picker->isCreating(); }));
    EXPECT_EQ(AppOverlay::topmost(), sheet);  // closed without saving: the picker stays
    click(picker->addButton());
    ASSERT_TRUE(noOverlay());
    EXPECT_EQ(dialogs, 2);
    // The live list holds the first 100 by name; the new one is not among
    // them and is still the chosen customer.
    test::QuoteEditorWorld::waitForLists(100, 0);
    EXPECT_EQ(screen->customerSelector()->titleText(), QStringLiteral("Zeytin Ltd"));
    EXPECT_TRUE(screen->customerError()->isHidden());

    typeInto(line(QStringLiteral("quote-title-field")), QStringLiteral("Bahçe"));
    addCustomLine(QStringLiteral("Çim"), QStringLiteral("10"), QStringLiteral("5"),
                  QStringLiteral("20"));
    click(screen->appBarSaveButton());
    ASSERT_TRUE(closedWith().has_value());
    const QList<Quote> stored = storedQuotes();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].customerName, QStringLiteral("Zeytin Ltd"));
    EXPECT_EQ(stored[0].customerId, createdId);
    // An id of 20 characters is one generated by the store. It also rules out that the comparison
    // above passed on two empty ids.
    EXPECT_EQ(createdId.size(), 20);
}

// Uses the route instead of openEditor(), so the customer dialog is the one the app links in and
// no test lambda is involved.
TEST_F(QuoteEditorTest, TheRoutesEditorAddsACustomerThroughTheCustomerDialog) {
    // The editor opened by its route reaches the customers' own dialog.
    startApp();
    waitForLists(0, 0);
    world->go(QStringLiteral("/quotes/new"));
    ASSERT_TRUE(test::waitUntil([&] { return editor() != nullptr; }));
    // The route, not open(), made this editor, so the field is set by hand for the steps below
    // that use it.
    screen = editor();
    click(screen->customerSelector());
    AppOverlay* sheet = waitForOverlay(QStringLiteral("customer-picker-overlay"));
    ASSERT_NE(sheet, nullptr);
    auto* picker = sheet->findChild<CustomerPickerSheet*>();
    ASSERT_NE(picker->addButton(), nullptr);
    click(picker->addButton());
    AppOverlay* dialog = waitForOverlay(QStringLiteral("customer-dialog"));
    ASSERT_NE(dialog, nullptr);
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("customer-name"));
    ASSERT_NE(name, nullptr);
    typeInto(name, QStringLiteral("Deniz Yapı"));
    click(dialog->findChild<QPushButton*>(QStringLiteral("dialog-save")));
    ASSERT_TRUE(noOverlay());
    EXPECT_EQ(screen->customerSelector()->titleText(), QStringLiteral("Deniz Yapı"));
    waitForLists(1, 0);
    // Asks the store directly and not the live list, so the check holds for what was written and
    // not just for what the app shows.
    const auto customers = test::await(db->collection(QStringLiteral("customers"))
                                           .where(QStringLiteral("organizationId"), organizationId)
                                           .get());
    ASSERT_EQ(customers.docs().size(), 1);
    EXPECT_EQ(customers.docs().front().data().value(QStringLiteral("name")).toString(),
              QStringLiteral("Deniz Yapı"));
}

// A title and a button share one row at the top of the sheet. When the row is too short the title
// is the one to be shortened, in each of the three languages, whose texts differ in length.
TEST_F(QuoteEditorTest, InANarrowWindowThePickersTitleGivesWayToItsWholeAddButton) {
    startApp();
    waitForLists(0, 0);
    // The shell serves windows this narrow.
    app()->resize(440, 860);
    world->go(QStringLiteral("/quotes/new"));
    ASSERT_TRUE(test::waitUntil([&] { return editor() != nullptr; }));
    struct Case {
        const char* language;
        const char* title;
        const char* add;
    };
    const Case cases[] = {{"tr", "Müşteri seçin", "Müşteri ekle"},
                          {"en", "Select customer", "Add customer"},
                          {"de", "Kunde auswählen", "Kunde hinzufügen"}};
    for (const Case& c : cases) {
        // The editor is fetched again through editor() after the switch, since a pointer from
        // before it need not be the editor now shown.
        world->setLanguage(QString::fromLatin1(c.language));
        ASSERT_TRUE(test::waitUntil([&] { return editor() != nullptr; }));
        click(editor()->customerSelector());
        AppOverlay* sheet = waitForOverlay(QStringLiteral("customer-picker-overlay"));
        ASSERT_NE(sheet, nullptr) << c.language;
        auto* picker = sheet->findChild<CustomerPickerSheet*>();
        // Lets pending layout work run first; the geometry read below would otherwise be that of a
        // sheet not yet laid out.
        QCoreApplication::processEvents();
        QPushButton* add = picker->addButton();
        ASSERT_NE(add, nullptr);
        // Read as UTF-8 because the expected texts hold letters beyond ASCII. The language codes
        // are plain ASCII, so Latin-1 does for them.
        EXPECT_EQ(add->text(), QString::fromUtf8(c.add));
        EXPECT_EQ(test::cutButtons(sheet), QStringList()) << c.language;
        // Inside the sheet, beside a title that may be cut but is the whole
        // text underneath.
        EXPECT_TRUE(picker->rect().contains(QRect(add->mapTo(picker, QPoint(0, 0)), add->size())))
            << c.language;
        auto* title = picker->findChild<ElidedLabel*>(QStringLiteral("customer-picker-title"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->fullText(), QString::fromUtf8(c.title));
        // geometry() is relative to a widget's parent, so these two rectangles can be compared
        // only while the title and the button's wrapper sit in the same parent. Changing the
        // header's nesting means mapping both to the sheet first.
        EXPECT_LT(title->geometry().right(), add->parentWidget()->geometry().left());
        screenshot(QStringLiteral("customer-picker-narrow-light-") + c.language);
        sheet->dismiss();
        ASSERT_TRUE(noOverlay());
    }
}

// Two changes from elsewhere arrive while the sheet is open. The editor behind it must follow
// them, while the sheet must be neither rebuilt nor refilled under the user's hand.
TEST_F(QuoteEditorTest, ASnapshotWhileThePickerIsOpenKeepsThePickerAndTheChoice) {
    const Customer acar = addCustomer(QStringLiteral("Acar Yapı"), QStringLiteral("Mert"));
    startApp();
    waitForLists(1, 0);
    open();
    pickCustomer(QStringLiteral("Acar Yapı"));
    click(screen->customerSelector());
    AppOverlay* sheet = waitForOverlay(QStringLiteral("customer-picker-overlay"));
    ASSERT_NE(sheet, nullptr);
    // A QPointer turns null when its object is destroyed, which is how a sheet that was closed and
    // rebuilt would be noticed below. A plain pointer would still look valid.
    QPointer<CustomerPickerSheet> picker = sheet->findChild<CustomerPickerSheet*>();
    // Another device adds a customer and renames the chosen one meanwhile.
    addCustomer(QStringLiteral("Bora Ltd"));
    // A copy keeps the id, so saving it renames the stored customer and does not add a third one.
    Customer renamed = acar;
    renamed.name = QStringLiteral("Acar Yapı A.Ş.");
    test::await(CustomerRepository(*db).save(renamed, uid));
    waitForLists(2, 0);
    // The count of two is reached by the added customer alone and says nothing about the rename,
    // so the new title needs a wait of its own.
    ASSERT_TRUE(test::waitUntil([&] {
        return screen->customerSelector()->titleText() == QStringLiteral("Acar Yapı A.Ş.");
    }));
    // The sheet that was open is the same one, with the list it was given.
    ASSERT_FALSE(picker.isNull());
    EXPECT_EQ(AppOverlay::topmost(), sheet);
    // The live list holds two by now; the open sheet still shows the one it was given.
    EXPECT_EQ(picker->shownCustomers().size(), 1);
    EXPECT_EQ(screen->state()->selectedCustomerId, acar.id);
    sheet->dismiss();
    ASSERT_TRUE(noOverlay());
    EXPECT_EQ(screen->state()->selectedCustomerId, acar.id);
    EXPECT_EQ(screen->customerSelector()->subtitleText(), QStringLiteral("Mert"));
}

TEST_F(QuoteEditorTest, PickersSearchByLowerCasedTextAndCountEveryCustomer) {
    addCustomer(QStringLiteral("Acar Yapı"), QStringLiteral("Mert"),
                QStringLiteral("mert@acar.com"));
    addCustomer(QStringLiteral("Deniz Otel"), QString(), QStringLiteral("info@denizotel.com.tr"),
                QStringLiteral("0212 555 10 10"));
    addProduct(QStringLiteral("boya işçiliği"), 45000, 0);
    addProduct(QStringLiteral("Kablo"), 1250, 800);
    startApp(QStringLiteral("en"));
    waitForLists(2, 2);
    open();
    click(screen->customerSelector());
    AppOverlay* sheet = waitForOverlay(QStringLiteral("customer-picker-overlay"));
    auto* picker = sheet->findChild<CustomerPickerSheet*>();
    // Without the customer dialog linked in, no new customer is offered.
    EXPECT_EQ(picker->addButton(), nullptr);
    typeText(picker->searchBar()->field(), QStringLiteral("DENIZOTEL.COM"));
    ASSERT_EQ(picker->shownCustomers().size(), 1);
    EXPECT_EQ(picker->shownCustomers()[0].name, QStringLiteral("Deniz Otel"));
    // The count is of all customers and ignores the search: it stays at 2 with one card shown.
    EXPECT_EQ(picker->countText(), QStringLiteral("2 Customers"));
    screenshot(QStringLiteral("customer-picker-light-en"));
    typeText(picker->searchBar()->field(), QStringLiteral("nobody"));
    EXPECT_TRUE(picker->shownCustomers().isEmpty());
    EXPECT_TRUE(in(QStringLiteral("customer-picker-empty")) != nullptr);
    sheet->dismiss();
    ASSERT_TRUE(noOverlay());
    // Searching and then dismissing must leave no choice behind. The product picker is held to the
    // same rule at the end, with no line added.
    EXPECT_FALSE(screen->state()->selectedCustomerId.has_value());

    click(in(QStringLiteral("quote-add-line")));
    ASSERT_NE(waitForOverlay(QStringLiteral("line-source-sheet-overlay")), nullptr);
    click(in(QStringLiteral("line-source-catalogue")));
    AppOverlay* products = waitForOverlay(QStringLiteral("product-picker-overlay"));
    ASSERT_NE(products, nullptr);
    auto* productPicker = products->findChild<ProductPickerSheet*>();
    EXPECT_TRUE(productPicker->searchField()->hasFocus());
    typeText(productPicker->searchField(), QStringLiteral("BOYA"));
    ASSERT_EQ(productPicker->shownProducts().size(), 1);
    EXPECT_EQ(productPicker->shownProducts()[0].name, QStringLiteral("boya işçiliği"));
    typeText(productPicker->searchField(), QStringLiteral("xyz"));
    EXPECT_TRUE(productPicker->shownProducts().isEmpty());
    EXPECT_EQ(in<QLabel>(QStringLiteral("product-picker-empty"))->text(),
              QStringLiteral("No products or services yet"));
    products->dismiss();
    ASSERT_TRUE(noOverlay());
    EXPECT_TRUE(items().isEmpty());
}

// --- Lines, rates and validity -------------------------------------------------

TEST_F(QuoteEditorTest, StepsRatesAndTotalsFollowTheLines) {
    addProduct(QStringLiteral("Montaj"), 45000, 0, QStringLiteral("Saatlik işçilik"),
               QStringLiteral("saat"));
    addProduct(QStringLiteral("Kablo"), 1250, 800);
    startApp();
    waitForLists(0, 2);
    open();
    // One entry for each step of the progress row. Only the first is lit at the start, and the
    // first line lights the second and third together.
    EXPECT_EQ(litCircles(), (QList<bool>{true, false, false, false, false}));
    EXPECT_TRUE(screen->emptyItemsBox()->isVisible());
    EXPECT_EQ(selectedChips(screen->taxChips()), QStringList{QStringLiteral("tax-20")});

    addCatalogueLine(QStringLiteral("Montaj"));
    EXPECT_EQ(litCircles(), (QList<bool>{true, true, true, false, false}));
    EXPECT_FALSE(screen->emptyItemsBox()->isVisible());
    ASSERT_EQ(items().size(), 1);
    EXPECT_EQ(items()[0].taxBasisPoints, 2000);  // a product at 0 % takes the editor's
    EXPECT_EQ(items()[0].description, QStringLiteral("Saatlik işçilik"));
    // The unit price is shown without tax, and the percent sign stands before the number.
    EXPECT_EQ(tiles()[0]->detailText(), QStringLiteral("1 saat × ") +
                                            Money(45000, "TRY").format("tr") +
                                            QStringLiteral(" • Vergi %20"));
    addCatalogueLine(QStringLiteral("Kablo"));
    // Kablo keeps its own 8 %. Only a product with a rate of 0 takes over the editor's.
    EXPECT_EQ(items()[1].taxBasisPoints, 800);

    // Typed rates are the editor's only; "apply to all" gives them to the lines.
    typeInto(line(QStringLiteral("quote-tax-field")), QStringLiteral("18"));
    EXPECT_TRUE(selectedChips(screen->taxChips()).isEmpty());
    EXPECT_EQ(items()[0].taxBasisPoints, 2000);
    EXPECT_EQ(items()[1].taxBasisPoints, 800);
    click(in(QStringLiteral("quote-tax-apply-all")));
    EXPECT_EQ(items()[0].taxBasisPoints, 1800);
    EXPECT_EQ(items()[1].taxBasisPoints, 1800);
    // A chip differs from typing: it sets the editor's rate and gives it to all lines in one
    // press, so no apply button is needed.
    click(in(QStringLiteral("tax-20")));
    EXPECT_EQ(items()[0].taxBasisPoints, 2000);
    EXPECT_EQ(items()[1].taxBasisPoints, 2000);
    EXPECT_EQ(screen->taxField()->text(), QStringLiteral("20"));
    EXPECT_EQ(selectedChips(screen->taxChips()), QStringList{QStringLiteral("tax-20")});

    // With both lines at 20 %, 45000 plus 1250 gives a subtotal of 46250, the tax is 9250 and the
    // total 55500. The summary rows are indexed as 0 subtotal, 1 discount, 2 tax and 3 total.
    const QuoteTotals totals = QuoteCalculator::calculate(items());
    EXPECT_EQ(screen->summaryValue(0), Money(totals.subtotalMinor, "TRY").format("tr"));
    EXPECT_EQ(screen->summaryValue(2), Money(totals.taxMinor, "TRY").format("tr"));
    EXPECT_EQ(screen->summaryValue(3), Money(totals.totalMinor, "TRY").format("tr"));
    EXPECT_EQ(screen->bottomTotal(), screen->summaryValue(3));

    // Deleting lines at once, without asking; the last one brings back the
    // empty box and circle 1.
    click(tiles()[0]->deleteButton());
    ASSERT_EQ(items().size(), 1);
    // Index 0 is Kablo now, recognised by its price. Deleting the wrong one of the two would leave
    // 45000 here.
    EXPECT_EQ(items()[0].unitPriceMinor, 1250);
    click(tiles()[0]->deleteButton());
    EXPECT_TRUE(items().isEmpty());
    EXPECT_TRUE(screen->emptyItemsBox()->isVisible());
    EXPECT_EQ(litCircles(), (QList<bool>{true, false, false, false, false}));

    // Lines whose amounts do not fit the stored units show no totals
    // instead of taking the screen down.
    screen->state()->appendItem(QuoteItem{QuoteItem::newId(), QStringLiteral("Çok"), QString(),
                                          9007199254740992, QStringLiteral("adet"),
                                          9007199254740992, DiscountType::none, 0, 0});
    screen->refresh();
    EXPECT_EQ(screen->bottomTotal(), QStringLiteral("—"));
    EXPECT_EQ(tiles()[0]->amountText(), QStringLiteral("—"));
}

// Feeds both dialogs text at the edge of what a number may be. Refused values keep the dialog open
// with a message on the field; accepted ones are traced down to the stored integers.
TEST_F(QuoteEditorTest, CustomItemAndEditDialogsReadTheirNumbersStrictly) {
    startApp(QStringLiteral("en"));
    open();
    click(in(QStringLiteral("quote-add-line")));
    ASSERT_NE(waitForOverlay(QStringLiteral("line-source-sheet-overlay")), nullptr);
    click(in(QStringLiteral("line-source-custom")));
    AppOverlay* dialog = waitForOverlay(QStringLiteral("custom-item-overlay"));
    ASSERT_NE(dialog, nullptr);
    auto* custom = dialog->findChild<CustomItemDialog*>();
    EXPECT_TRUE(custom->nameField()->editor()->hasFocus());
    EXPECT_EQ(custom->quantityField()->text(), QStringLiteral("1"));
    EXPECT_EQ(custom->unitField()->text(), QStringLiteral("piece"));
    EXPECT_EQ(custom->taxField()->text(), QStringLiteral("20"));

    const QString required = QStringLiteral("This field is required");
    struct Refusal {
        const char* quantity;
        const char* price;
        bool quantityRefused;
        bool priceRefused;
    };
    // The rows cover zero, negative numbers, a number far too large, infinity, not-a-number, and a
    // text with both a comma and a point. The flags are kept apart per field because zero is
    // refused as a quantity and accepted as a price.
    const Refusal refusals[] = {
        {"0", "0", true, false},  // a price of 0 is fine
        {"-2", "-1", true, true},
        {"1e300", "inf", true, true},
        {"1,234.5", "nan", true, true},
    };
    typeInto(line(QStringLiteral("custom-item-name")), QStringLiteral("Kapı"));
    for (const Refusal& r : refusals) {
        // Both fields are retyped in each round, so the price accepted in the first row does not
        // hide an error expected in the next, and no message is left over from a row before.
        typeInto(line(QStringLiteral("custom-item-quantity")), QString::fromLatin1(r.quantity));
        typeInto(line(QStringLiteral("custom-item-price")), QString::fromLatin1(r.price));
        click(custom->addButton());
        EXPECT_EQ(AppOverlay::topmost(), dialog) << r.quantity;
        EXPECT_EQ(custom->quantityField()->errorText(), r.quantityRefused ? required : QString())
            << r.quantity;
        EXPECT_EQ(custom->priceField()->errorText(), r.priceRefused ? required : QString())
            << r.price;
    }
    screenshot(QStringLiteral("custom-item-errors-light-en"));
    // Spaces alone count as an empty unit, and 101 is the first whole rate beyond the limit.
    // Quantity and price are still unreadable from the last row, so one press has to report
    // several fields at once.
    typeInto(line(QStringLiteral("custom-item-unit")), QStringLiteral("  "));
    typeInto(line(QStringLiteral("custom-item-tax")), QStringLiteral("101"));
    click(custom->addButton());
    EXPECT_EQ(custom->unitField()->errorText(), required);
    EXPECT_EQ(custom->taxField()->errorText(),
              QStringLiteral("0 ile 100 arasında bir oran girin."));

    // The accepted round: "0,5" becomes 500 thousandths, "12,50" becomes 1250, "8" becomes 800,
    // and the unit loses its spaces. The name typed before the refusals is still there and is not
    // typed again.
    typeInto(line(QStringLiteral("custom-item-quantity")), QStringLiteral("0,5"));
    typeInto(line(QStringLiteral("custom-item-unit")), QStringLiteral(" m2 "));
    typeInto(line(QStringLiteral("custom-item-price")), QStringLiteral("12,50"));
    typeInto(line(QStringLiteral("custom-item-tax")), QStringLiteral("8"));
    click(custom->addButton());
    ASSERT_TRUE(noOverlay());
    ASSERT_EQ(items().size(), 1);
    const QuoteItem added = items()[0];
    EXPECT_EQ(added.name, QStringLiteral("Kapı"));
    EXPECT_EQ(added.unit, QStringLiteral("m2"));
    EXPECT_EQ(added.quantityMilli, 500);
    EXPECT_EQ(added.unitPriceMinor, 1250);
    EXPECT_EQ(added.taxBasisPoints, 800);
    EXPECT_EQ(added.discountType, DiscountType::none);
    EXPECT_EQ(added.discountValue, 0);
    // The tile shows the quantity with two decimals, 0.50, while the edit dialog opened next
    // offers it as 0.5.
    EXPECT_EQ(tiles()[0]->detailText(), QStringLiteral("0.50 m2 × ") +
                                            Money(1250, "TRY").format("en") +
                                            QStringLiteral(" • Tax %8"));

    // The edit dialog changes quantity, price and rate only.
    click(tiles()[0]->editButton());
    dialog = waitForOverlay(QStringLiteral("item-edit-overlay"));
    ASSERT_NE(dialog, nullptr);
    auto* edit = dialog->findChild<ItemEditDialog*>();
    EXPECT_EQ(edit->quantityField()->text(), QStringLiteral("0.5"));
    EXPECT_EQ(edit->priceField()->text(), QStringLiteral("12.50"));
    // The values are rounded when stored. 0.0004 is 0.4 thousandths and ends as 0. 1.005 times 100
    // is slightly under 100.5 in binary floating point and ends as 100, not 101. "18,5" gives
    // 1850.
    typeInto(line(QStringLiteral("quote-item-edit-quantity")), QStringLiteral("0.0004"));
    typeInto(line(QStringLiteral("quote-item-edit-price")), QStringLiteral("1.005"));
    typeInto(line(QStringLiteral("quote-item-edit-tax")), QStringLiteral("18,5"));
    click(edit->saveButton());
    ASSERT_TRUE(noOverlay());
    // The same id shows that the line was changed in place and not removed and added again.
    EXPECT_EQ(items()[0].id, added.id);
    EXPECT_EQ(items()[0].name, QStringLiteral("Kapı"));
    EXPECT_EQ(items()[0].quantityMilli, 0);
    EXPECT_EQ(items()[0].unitPriceMinor, 100);
    EXPECT_EQ(items()[0].taxBasisPoints, 1850);
}

// All dates here count from June 2, 2025. 30 days lead to July 2 and 14 days to June 16, and the
// picker allows tomorrow through 3650 days ahead.
TEST_F(QuoteEditorTest, ValidityChipsAndTheCustomDatePickerKeepToTheirLimits) {
    updateOrganization({{QStringLiteral("defaultValidityDays"), 30}});
    startApp(QStringLiteral("en"));
    open();
    EXPECT_EQ(selectedChips(screen->validityChips()), QStringList{QStringLiteral("validity-30")});
    EXPECT_EQ(screen->state()->validUntil.date(), QDate(2025, 7, 2));
    EXPECT_EQ(screen->validitySummary()->text(), QStringLiteral("Valid until Wed, Jul 2"));
    click(in(QStringLiteral("validity-14")));
    EXPECT_EQ(selectedChips(screen->validityChips()), QStringList{QStringLiteral("validity-14")});
    // Still 14 later the same day.
    now = now.addSecs(12 * 3600);
    screen->refresh();
    EXPECT_EQ(selectedChips(screen->validityChips()), QStringList{QStringLiteral("validity-14")});
    now = now.addSecs(-12 * 3600);

    click(in(QStringLiteral("validity-custom-date")));
    AppOverlay* dialog = waitForOverlay(QStringLiteral("date-picker"));
    ASSERT_NE(dialog, nullptr);
    auto* calendar = dialog->findChild<QCalendarWidget*>();
    EXPECT_EQ(calendar->minimumDate(), QDate(2025, 6, 3));
    EXPECT_EQ(calendar->maximumDate(), QDate(2025, 6, 2).addDays(3650));
    EXPECT_EQ(calendar->selectedDate(), QDate(2025, 6, 16));
    screenshot(QStringLiteral("date-picker-light-en"));
    // June 22 is 20 days ahead, and no chip stands for that, so none may be lit. The chosen day
    // runs to its last millisecond, just like one set by a chip.
    calendar->setSelectedDate(QDate(2025, 6, 22));
    click(in(QStringLiteral("date-picker-confirm")));
    ASSERT_TRUE(noOverlay());
    EXPECT_EQ(screen->state()->validUntil,
              QDateTime(QDate(2025, 6, 22), QTime(23, 59, 59, 999), now.timeZone()));
    EXPECT_TRUE(selectedChips(screen->validityChips()).isEmpty());
    EXPECT_EQ(screen->validitySummary()->text(), QStringLiteral("Valid until Sun, Jun 22"));

    // A dismissed picker changes nothing.
    click(in(QStringLiteral("validity-custom-date")));
    dialog = waitForOverlay(QStringLiteral("date-picker"));
    dialog->dismiss();
    ASSERT_TRUE(noOverlay());
    EXPECT_EQ(screen->state()->validUntil.date(), QDate(2025, 6, 22));
}

// An old quote meets today's limits. Its customer has left the live list and its validity lies in
// the past, and the editor still has to open without altering either by itself.
TEST_F(QuoteEditorTest, APassedValidityShowsNoChipAndThePickerOpensOnTomorrow) {
    addCustomer(QStringLiteral("Acar Yapı"));
    // Not stored, only handed to the editor. It has neither a title nor lines, so pressing save
    // below cannot write it.
    Quote quote;
    quote.id = QStringLiteral("old");
    quote.organizationId = organizationId;
    quote.number = QStringLiteral("QT-2025-00009");
    quote.customerId = QStringLiteral("no-longer-listed");
    quote.customerName = QStringLiteral("Eski Müşteri");
    quote.issueDate = now.addDays(-40);
    // Issue and expiry lie 30 days apart, yet the 30-day chip must stay unlit: chips count from
    // today, and seen from today this date is 10 days ago.
    quote.validUntil = now.addDays(-10);
    startApp(QStringLiteral("tr"));
    waitForLists(1, 0);
    open(quote);
    EXPECT_TRUE(selectedChips(screen->validityChips()).isEmpty());
    EXPECT_EQ(screen->taxField()->text(), QStringLiteral("20"));
    // The customer not in the live list: the prompt, and no message.
    EXPECT_EQ(screen->customerSelector()->titleText(), QStringLiteral("Müşteri seçin"));
    // The quote still carries a customer id, so the message for a missing customer stays hidden
    // although the selector shows its prompt.
    click(screen->appBarSaveButton());
    EXPECT_TRUE(screen->customerError()->isHidden());
    click(in(QStringLiteral("validity-custom-date")));
    AppOverlay* dialog = waitForOverlay(QStringLiteral("date-picker"));
    ASSERT_NE(dialog, nullptr);
    // May 23 lies before the earliest day the picker allows, so it opens on that earliest day,
    // June 3.
    EXPECT_EQ(dialog->findChild<QCalendarWidget*>()->selectedDate(), QDate(2025, 6, 3));
    dialog->dismiss();
}

TEST_F(QuoteEditorTest, DraggingALineByItsHandleReordersItAndKeepsTheTotals) {
    startApp();
    open();
    for (const char* name : {"Bir", "İki", "Üç"})
        addCustomLine(QString::fromUtf8(name), QStringLiteral("1"), QStringLiteral("10"),
                      QStringLiteral("20"));
    const QString total = screen->bottomTotal();
    auto names = [&] {
        QStringList list;
        for (const QuoteItem& item : items())
            list << item.name;
        return list;
    };
    // Past the middle of the line it passes, by a few pixels.
    auto drag = [&](int from, int tilesDown) {
        QWidget* handle = tiles()[from]->dragHandle();
        const QPoint start = handle->rect().center();
        // Measured from the tops of two neighbouring tiles, so any gap between them is included.
        // It needs at least two lines.
        const int step = tiles()[1]->y() - tiles()[0]->y();
        const int distance = step * tilesDown + (tilesDown > 0 ? 6 : -6);
        QTest::mousePress(handle, Qt::LeftButton, {}, start);
        // The way is split into four moves, so the drag is under way before the release and the
        // indicator can be checked while the line is held. A single jump would leave nothing to
        // see in between.
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(handle, start + QPoint(0, distance * i / 4));
        EXPECT_TRUE(find<QWidget>(QStringLiteral("quote-item-drop-indicator")) != nullptr);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, start + QPoint(0, distance));
    };
    drag(0, 2);  // the first line to the end
    EXPECT_EQ(names(),
              (QStringList{QStringLiteral("İki"), QStringLiteral("Üç"), QStringLiteral("Bir")}));
    drag(2, -1);  // the last line up one
    EXPECT_EQ(names(),
              (QStringList{QStringLiteral("İki"), QStringLiteral("Bir"), QStringLiteral("Üç")}));
    // The tiles are checked as well as the state: the list on screen has to follow the new order.
    EXPECT_EQ(tiles()[1]->nameText(), QStringLiteral("Bir"));
    EXPECT_EQ(screen->bottomTotal(), total);
}

// A live list or organisation snapshot that arrives while a line is held by
// its handle must neither cut the drag short nor be lost: the line lands
// where it is let go, and the tiles then show what the snapshot changed.
TEST_F(QuoteEditorTest, ALineDraggedWhileASnapshotArrivesLandsWhereItIsLetGo) {
    startApp();
    open();
    for (const char* name : {"Bir", "İki", "Üç"})
        addCustomLine(QString::fromUtf8(name), QStringLiteral("1"), QStringLiteral("10"),
                      QStringLiteral("20"));
    auto names = [&] {
        QStringList list;
        for (const QuoteItem& item : items())
            list << item.name;
        return list;
    };
    auto tileAmounts = [&] {
        QStringList list;
        for (QuoteItemTile* tile : tiles())
            list << tile->amountText();
        return list;
    };
    // The organisation's currency changes: the amounts follow it.
    const auto currencyBecomes = [&](const QString& code, const QString& symbol) {
        // The code and symbol are captured by copy because the function runs later, in the middle
        // of a drag, when the arguments it was made from are gone. Waiting for the symbol in the
        // bottom total shows that the snapshot has really arrived by then.
        return std::function<void()>([this, code, symbol] {
            updateOrganization({{QStringLiteral("currency"), code}});
            ASSERT_TRUE(test::waitUntil([&] { return screen->bottomTotal().contains(symbol); }));
        });
    };
    // The cases build on each other and must keep their order. Bir, İki, Üç becomes İki, Üç, Bir;
    // moving index 2 up by one gives İki, Bir, Üç; the last case leaves that as it is. The
    // currency likewise goes from lira to euro and back.
    const struct {
        const char* what;
        std::function<void()> snapshot;
        int from;
        int tilesDown;
        QStringList order;
        QString symbol;
    } cases[] = {
        {"a customer is added",
         [&] {
             addCustomer(QStringLiteral("Yeni Müşteri"));
             waitForLists(1, 0);
         },
         0,
         2,
         {QStringLiteral("İki"), QStringLiteral("Üç"), QStringLiteral("Bir")},
         QStringLiteral("₺")},
        {"the organisation moves to euros",
         currencyBecomes(QStringLiteral("EUR"), QStringLiteral("€")),
         2,
         -1,
         {QStringLiteral("İki"), QStringLiteral("Bir"), QStringLiteral("Üç")},
         QStringLiteral("€")},
        // Let go where it was picked up: nothing moves, the snapshot shows all the same.
        {"the organisation moves back to lira",
         currencyBecomes(QStringLiteral("TRY"), QStringLiteral("₺")),
         1,
         0,
         {QStringLiteral("İki"), QStringLiteral("Bir"), QStringLiteral("Üç")},
         QStringLiteral("₺")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList amountsBefore = tileAmounts();
        // Turns null if the tile is rebuilt during the drag, which would take the mouse grab away
        // from under the pointer.
        QPointer<QWidget> handle = tiles()[c.from]->dragHandle();
        const QPoint start = handle->rect().center();
        const int step = tiles()[1]->y() - tiles()[0]->y();
        // A move down or up gets 6 extra pixels in its direction. With no tiles to pass the
        // distance is 0, so the pointer stays at its starting point.
        const int distance = step * c.tilesDown + (c.tilesDown > 0 ? 6 : c.tilesDown < 0 ? -6 : 0);
        QTest::mousePress(handle, Qt::LeftButton, {}, start);
        // Stops at three quarters of the way, so the snapshot arrives with the line in mid-air.
        // The last quarter follows after it.
        for (int i = 1; i <= 3; ++i)
            QTest::mouseMove(handle, start + QPoint(0, distance * i / 4));
        c.snapshot();
        QApplication::processEvents();
        // The held tile is still the one under the pointer, as it was.
        ASSERT_FALSE(handle.isNull());
        EXPECT_TRUE(screen->itemList()->isDragging());
        // The bottom total has already followed a new currency here, but the tiles must still show
        // the old amounts, since redrawing them now would disturb the held one.
        EXPECT_EQ(tileAmounts(), amountsBefore);
        QTest::mouseMove(handle, start + QPoint(0, distance));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, start + QPoint(0, distance));
        // No wait stands between the release and these checks, so the postponed update has to be
        // made up for while the release is handled, even when the line did not move.
        EXPECT_FALSE(screen->itemList()->isDragging());
        EXPECT_EQ(names(), c.order);
        QStringList shownNames;
        for (QuoteItemTile* tile : tiles()) {
            shownNames << tile->nameText();
            EXPECT_TRUE(tile->amountText().contains(c.symbol)) << tile->amountText().toStdString();
        }
        EXPECT_EQ(shownNames, c.order);
    }
}

// --- Organisation, signature and links ----------------------------------------

TEST_F(QuoteEditorTest, TheStampCardShowsInlineAndStoredImagesButNeverLocalFiles) {
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::darkBlue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QString dataAddress =
        QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
    // Removes itself and the picture when the test ends. The file is a readable image, so when it
    // is not shown the reason is its address and not a missing or broken file.
    QTemporaryDir dir;
    const QString localFile = dir.filePath(QStringLiteral("imza.png"));
    image.save(localFile);

    std::optional<Organization> handed;
    links.editSignature = [&handed](QWidget*, Organization o) -> QCoro::Task<void> {
        handed = o;
        co_return;
    };
    startApp(QStringLiteral("en"));
    open();
    // The same card is watched through all address changes below, so it has to update itself and
    // not be replaced.
    SignatureStatus* status = screen->signatureStatus();
    ASSERT_TRUE(status->isVisible());
    EXPECT_FALSE(status->showsImage());
    EXPECT_EQ(status->button()->text(), QStringLiteral("Add"));

    updateOrganization({{QStringLiteral("signatureUrl"), dataAddress}});
    ASSERT_TRUE(test::waitUntil([&] { return status->showsImage(); }));
    EXPECT_EQ(status->button()->text(), QStringLiteral("Edit"));
    click(status->button());
    ASSERT_TRUE(test::waitUntil([&] { return handed.has_value(); }));
    EXPECT_EQ(handed->signatureUrl, dataAddress);
    EXPECT_EQ(handed->id, organizationId);

    // An image kept in the program's own storage, by its download address.
    QImage stamp(30, 30, QImage::Format_ARGB32);
    stamp.fill(Qt::darkRed);
    QByteArray stampPng;
    QBuffer stampBuffer(&stampPng);
    stampBuffer.open(QIODevice::WriteOnly);
    stamp.save(&stampBuffer, "PNG");
    const QString stored = test::await(
        CompanyAssetRepository(*storage).uploadSignature(stampPng, organizationId, uid));
    ASSERT_TRUE(stored.startsWith(QStringLiteral("http://127.0.0.1:")));
    updateOrganization({{QStringLiteral("signatureUrl"), stored}});
    // The address is part of the condition because an image is already shown from the step before.
    // Waiting for an image alone would succeed at once, with the old one.
    ASSERT_TRUE(
        test::waitUntil([&] { return status->address() == stored && status->showsImage(); }));

    // The same file once as a file address and once as a bare path, then a scheme other than those
    // accepted above. Each must take away the image that was shown.
    for (const QString& address : {QUrl::fromLocalFile(localFile).toString(), localFile,
                                   QStringLiteral("ftp://127.0.0.1/imza.png")}) {
        updateOrganization({{QStringLiteral("signatureUrl"), address}});
        ASSERT_TRUE(test::waitUntil([&] { return status->address() == address; }));
        // The address arriving does not say whether a load is still under way, so there is a pause
        // before concluding that no image appears.
        QTest::qWait(100);
        EXPECT_FALSE(status->showsImage()) << address.toStdString();
    }
}

// Checks both directions of the voice link: what the editor hands over, and that changes made to
// its state by the flow reach the fields.
TEST_F(QuoteEditorTest, TheVoiceBannerHandsOverTheListsAndTheQuotesOwnCurrency) {
    addCustomer(QStringLiteral("Acar Yapı"));
    addProduct(QStringLiteral("Kablo"), 1250, 800);
    updateOrganization({{QStringLiteral("currency"), QStringLiteral("EUR")}});
    struct Handed {
        // Starts at -1 so that "not called yet" can be told from an empty list, which would be
        // handed over as 0. The wait below relies on it.
        int customers = -1;
        int products = -1;
        QString currency;
    } handed;
    links.openVoiceQuote = [&handed](QuoteEditorScreen* editor, QList<Customer> customers,
                                     QList<Product> products,
                                     QString currency) -> QCoro::Task<void> {
        handed = {static_cast<int>(customers.size()), static_cast<int>(products.size()), currency};
        // The merge works on the editor's state.
        editor->state()->title = QStringLiteral("Sesli teklif");
        editor->refresh();
        co_return;
    };
    startApp();
    waitForLists(1, 1);
    open();
    EXPECT_EQ(find<QPushButton>(QStringLiteral("voice-quote-button"))->text(),
              QStringLiteral("Başlat"));
    click(screen->voiceButton());
    ASSERT_TRUE(test::waitUntil([&] { return handed.customers >= 0; }));
    EXPECT_EQ(handed.customers, 1);
    EXPECT_EQ(handed.products, 1);
    EXPECT_EQ(handed.currency, QStringLiteral("EUR"));
    EXPECT_EQ(screen->titleField()->text(), QStringLiteral("Sesli teklif"));

    Quote quote;
    quote.id = QStringLiteral("q");
    quote.currency = QStringLiteral("TRY");
    quote.issueDate = now;
    quote.validUntil = now.addDays(3);
    // Leaves the first editor before the second opens, so that lookups by name find only one.
    app()->findChild<platform::Navigator*>()->pop();
    open(quote);
    click(screen->voiceButton());
    // The record still says EUR from the first round, so the wait ends only when the second editor
    // has handed over its own quote's currency and not the organisation's.
    ASSERT_TRUE(test::waitUntil([&] { return handed.currency == QLatin1String("TRY"); }));
}

TEST_F(QuoteEditorTest, TheTintedCardsFollowALiveThemeChangeAndTypedTextStays) {
    links.openVoiceQuote = [](QuoteEditorScreen*, QList<Customer>, QList<Product>,
                              QString) -> QCoro::Task<void> { co_return; };
    startApp();
    open();
    typeText(screen->titleField()->editor(), QStringLiteral("Roof repair"));
    ASSERT_EQ(screen->titleField()->text(), QStringLiteral("Roof repair"));
    auto* banner = find<AppCard>(QStringLiteral("voice-quote-banner"));
    auto* summary = find<AppCard>(QStringLiteral("quote-summary-card"));
    // Copies of the colours and not references to the theme, as they are compared after it has
    // changed twice.
    const QColor lightBanner = banner->fillColor();
    const QColor lightSummary = summary->fillColor();

    world->setTheme(ThemeMode::Dark);
    const AppThemeData& dark = AppTheme::current();
    ASSERT_TRUE(dark.isDark());
    // The expected colours are mixed afresh from the dark theme: its primary colour at 5 % over
    // the surface for the banner and at 6 % for the summary. No wait precedes this, so the cards
    // must have changed by the time setTheme() returns.
    EXPECT_EQ(banner->fillColor(), blend(dark.palette.surface, dark.colorScheme.primary, 0.05));
    EXPECT_EQ(summary->fillColor(), blend(dark.palette.surface, dark.colorScheme.primary, 0.06));
    EXPECT_NE(banner->fillColor(), lightBanner);
    EXPECT_NE(summary->fillColor(), lightSummary);
    EXPECT_EQ(screen->titleField()->text(), QStringLiteral("Roof repair"));

    world->setTheme(ThemeMode::Light);
    EXPECT_EQ(banner->fillColor(), lightBanner);
    EXPECT_EQ(summary->fillColor(), lightSummary);
}

// A line's tile is kept while the line stays, so it must take a new theme's
// colours and language itself: it then looks like a tile made afresh.
TEST_F(QuoteEditorTest, AKeptLineTileTakesALiveThemeAndLanguageChange) {
    startApp();
    open();
    addCustomLine(QStringLiteral("Bir"), QStringLiteral("1"), QStringLiteral("10"),
                  QStringLiteral("20"));
    ASSERT_EQ(tiles().size(), 1);
    // Compared by pointer after the switch. If the list made a new tile for the old line, the
    // later checks would compare two fresh tiles and prove nothing.
    QuoteItemTile* kept = tiles().first();
    const auto handleColour = [](QuoteItemTile* tile) {
        // An unchecked cast, as the handle is offered as a plain widget. It is valid only while
        // the handle is an AppIconLabel; another kind of handle needs this helper changed with it.
        return static_cast<AppIconLabel*>(tile->dragHandle())->color();
    };
    const auto iconImage = [](QToolButton* button) {
        // Icons have no equality operator, so they are drawn at the button's size and compared
        // pixel by pixel.
        return button->icon().pixmap(button->iconSize()).toImage();
    };
    const QColor lightHandle = handleColour(kept);
    const QImage lightEdit = iconImage(kept->editButton());

    world->setTheme(ThemeMode::Dark);
    world->setLanguage(QStringLiteral("en"));
    // This line's tile is made after both switches and serves as the model of how a tile should
    // look now. Adding it also has the list updated with the old tile in it.
    addCustomLine(QStringLiteral("Two"), QStringLiteral("1"), QStringLiteral("10"),
                  QStringLiteral("20"));
    ASSERT_EQ(tiles().size(), 2);
    ASSERT_EQ(tiles().first(), kept);
    QuoteItemTile* fresh = tiles().last();
    EXPECT_NE(handleColour(kept), lightHandle);
    EXPECT_NE(iconImage(kept->editButton()), lightEdit);
    EXPECT_EQ(handleColour(kept), handleColour(fresh));
    EXPECT_EQ(iconImage(kept->editButton()), iconImage(fresh->editButton()));
    EXPECT_EQ(iconImage(kept->deleteButton()), iconImage(fresh->deleteButton()));
    for (QToolButton* button : {kept->editButton(), kept->deleteButton()})
        EXPECT_EQ(button->accessibleName(), button->toolTip())
            << button->objectName().toStdString();
    EXPECT_EQ(kept->editButton()->accessibleName(), fresh->editButton()->accessibleName());
}

TEST_F(QuoteEditorTest,
       AnOrganisationArrivingLateFillsTheDefaultsOnceAndUntilThenAmountsAreInDollars) {
    // The organisation's document is read through a stream the test feeds.
    auto sink =
        std::make_shared<std::optional<platform::StreamSink<std::optional<Organization>>>>();
    // A screen opened directly, in a container whose organisation is still
    // loading.
    auto* screenAlone = new QuoteEditorScreen();
    platform::ProviderContainer container(
        {organizationProvider.overrideWith([sink](platform::Ref) {
             return platform::Stream<std::optional<Organization>>(
                 [sink](platform::StreamSink<std::optional<Organization>> s) {
                     *sink = s;
                     return platform::Stream<std::optional<Organization>>::Teardown();
                 });
         }),
         clockProvider.overrideWithValue(AppClock::fixed(now, QTimeZone("Europe/Istanbul"))),
         firebaseStorageProvider.overrideWithValue(storage),
         firestoreProvider.overrideWithValue(db),
         firebaseAuthProvider.overrideWithValue(&world->auth())});
    QWidget host;
    host.setLocale(QLocale(QLocale::Turkish));
    host.resize(1000, 800);
    // The scope belongs to the host and is in place before the screen is added and shown, because
    // the screen finds its providers through it.
    new platform::ProviderScope(container, &host);
    AppOverlay::setOverlayHost(&host);
    auto* layout = new QVBoxLayout(&host);
    layout->addWidget(screenAlone);
    host.show();
    // The state does not exist from construction on, so nothing may touch it before this wait has
    // passed.
    ASSERT_TRUE(test::waitUntil([&] { return screenAlone->state() != nullptr; }));
    ASSERT_TRUE(test::waitUntil([&] { return sink->has_value(); }));
    // One piece at 1000 minor units and without tax, so the total is 10.00 in whichever currency
    // applies. Only the currency can change between the two checks.
    screenAlone->state()->appendItem(
        QuoteItem{QuoteItem::newId(), "a", "", 1000, "adet", 1000, DiscountType::none, 0, 0});
    screenAlone->refresh();
    EXPECT_EQ(screenAlone->bottomTotal(), Money(1000, "USD").format("tr"));
    EXPECT_FALSE(screenAlone->signatureStatus()->isVisible());
    // Text entered before the organisation is known. Its arrival replaces this with the default
    // note, as the first check after it shows.
    typeInto(qobject_cast<QPlainTextEdit*>(screenAlone->notesField()->editor()),
             QStringLiteral("önce yazılan"));

    Organization organization;
    organization.id = organizationId;
    organization.currency = QStringLiteral("TRY");
    organization.defaultNotes = QStringLiteral("Firma notu");
    organization.defaultPaymentTerms = QStringLiteral("30 gün");
    organization.defaultValidityDays = 45;
    (**sink).add(organization);
    ASSERT_TRUE(test::waitUntil([&] { return screenAlone->signatureStatus()->isVisible(); }));
    EXPECT_EQ(screenAlone->notesField()->text(), QStringLiteral("Firma notu"));
    EXPECT_EQ(screenAlone->paymentTermsField()->text(), QStringLiteral("30 gün"));
    // 45 days come from the organisation, and a chip with that number is there and lit.
    EXPECT_EQ(selectedChips(screenAlone->validityChips()),
              QStringList{QStringLiteral("validity-45")});
    EXPECT_EQ(screenAlone->bottomTotal(), Money(1000, "TRY").format("tr"));

    // A later organisation with other defaults must not refill the form. The wait is a plain pause
    // because success means that nothing changes.
    organization.defaultNotes = QStringLiteral("Sonraki not");
    organization.defaultValidityDays = 7;
    (**sink).add(organization);
    QTest::qWait(50);
    EXPECT_EQ(screenAlone->notesField()->text(), QStringLiteral("Firma notu"));
    EXPECT_EQ(selectedChips(screenAlone->validityChips()),
              QStringList{QStringLiteral("validity-45")});
}

// --- Routes, breakpoints and pictures --------------------------------------------

TEST_F(QuoteEditorTest, TheRoutesShowTheEditorAndLeavingItHandsBackNothing) {
    startApp();
    auto pushed = router()->push(QStringLiteral("/quotes/new"));
    ASSERT_TRUE(
        test::waitUntil([&] { return editor() && editor()->state() && editor()->isVisible(); }));
    auto* title = editor()->findChild<ElidedLabel*>(QStringLiteral("quote-editor-title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->fullText(), QStringLiteral("Yeni teklif"));
    EXPECT_EQ(editor()->appBarSaveButton()->text(), QStringLiteral("Taslağı kaydet"));
    // The route links the voice sheet and the settings' stamp or signature
    // flow behind the stamp card's button.
    EXPECT_TRUE(editor()->voiceButton()->isVisible());
    EXPECT_TRUE(editor()->signatureStatus()->button()->isVisible());
    click(find<QToolButton>(QStringLiteral("quote-editor-back")));
    ASSERT_TRUE(test::waitUntil([&] { return pushed.isDone(); }));
    // The push is done at this point, so its result can be read directly without suspending. Going
    // back by the arrow gives no quote, unlike a save.
    EXPECT_FALSE(pushed.await_resume().has_value());

    Quote quote;
    quote.id = QStringLiteral("q1");
    quote.number = QStringLiteral("QT-2025-00042");
    quote.issueDate = now;
    quote.validUntil = now.addDays(14);
    // The quote travels as the route's argument. It is not in the store, so the title can come
    // only from the object passed.
    router()->push(QStringLiteral("/quotes/edit"), quote);
    ASSERT_TRUE(test::waitUntil([&] {
        auto* title = find<ElidedLabel>(QStringLiteral("quote-editor-title"));
        return title && title->fullText() == QStringLiteral("Düzenle · QT-2025-00042");
    }));
}

TEST_F(QuoteEditorTest, TheColumnIsCentredAtMost860WideAndHeadersStackWhenNarrow) {
    startApp();
    open();
    QWidget* column = screen->column();
    ASSERT_TRUE(test::waitUntil([&] { return column->width() == 860; }));
    auto* scroll = find<QScrollArea>(QStringLiteral("quote-editor-scroll"));
    const int left = column->mapTo(column->parentWidget(), QPoint(0, 0)).x();
    // One pixel of tolerance, as an odd remainder cannot be halved evenly.
    EXPECT_NEAR(left, (column->parentWidget()->width() - 860) / 2, 1);
    EXPECT_EQ(column->parentWidget()->width(), scroll->viewport()->width());
    QList<AppSectionHeader*> headers = screen->findChildren<AppSectionHeader*>();
    AppSectionHeader* withAction = nullptr;
    // Looks for a section header that carries an action, since only those have something to move
    // below the title when the room gets short.
    for (AppSectionHeader* h : headers) {
        if (h->action())
            withAction = h;
    }
    ASSERT_NE(withAction, nullptr);
    EXPECT_FALSE(withAction->actionBelow());

    // Narrower than the column: it fills the width inside its padding.
    app()->resize(620, 900);
    ASSERT_TRUE(test::waitUntil([&] { return column->width() < 620; }));
    EXPECT_EQ(column->width(), column->parentWidget()->width());
    EXPECT_TRUE(test::waitUntil([&] { return withAction->actionBelow(); }));
    // Every chip stays inside the column.
    for (ChoiceChip* chip : screen->validityChips() + screen->taxChips()) {
        // The chips sit in nested containers, so their position is mapped to the column before the
        // two rectangles are compared.
        const QRect inColumn(chip->mapTo(column, QPoint(0, 0)), chip->size());
        EXPECT_TRUE(column->rect().contains(inColumn)) << chip->objectName().toStdString();
    }
    screenshot(QStringLiteral("narrow-light-tr"));
}

// In a narrow window nothing widens the page: the voice banner's title and
// the validity summary wrap, and a line with a large amount keeps the amount
// whole beside its name, which gives way, and its edit and delete buttons.
TEST_F(QuoteEditorTest, ANarrowWindowKeepsEveryCardAndLineInsideEvenWithLargeAmounts) {
    links.openVoiceQuote = [](QuoteEditorScreen*, QList<Customer>, QList<Product>,
                              QString) -> QCoro::Task<void> { co_return; };
    // One app serves all cases; only its language, its width and the editor are changed in
    // between. The widths and languages are paired with ever larger prices because the longest
    // texts and amounts are what could widen the page.
    const struct {
        const char* language;
        int width;
        std::optional<qint64> priceMinor;  // of the one line at 20 %, if any
    } cases[] = {
        {"tr", 440, std::nullopt},  {"tr", 415, std::nullopt},
        {"de", 415, std::nullopt},  {"de", 440, 12345678900},  // 123 456 789.00
        {"de", 440, 1234567890000},                            // 12 345 678 900.00
        {"tr", 415, 1234567890000},
    };
    startApp();
    for (const auto& c : cases) {
        const QString tag = QStringLiteral("%1-%2-%3")
                                .arg(QString::fromLatin1(c.language))
                                .arg(c.width)
                                .arg(c.priceMinor.value_or(0));
        SCOPED_TRACE(tag.toStdString());
        world->setLanguage(QString::fromLatin1(c.language));
        app()->resize(c.width, 900);
        // Opened after the resize, so the editor is laid out at the narrow width from the
        // beginning.
        open();
        if (c.priceMinor) {
            QuoteItem item;
            item.id = QuoteItem::newId();
            item.name = QStringLiteral("Çatı izolasyonu ve su yalıtımı");
            item.unit = QStringLiteral("Stück");
            item.quantityMilli = 1000;
            // At a quantity of 1 the line's amount is driven by this price alone. Tax still comes
            // on top in the total: 12345678900 at 20 % makes 14814814680 in the bottom bar, which
            // must fit as well.
            item.unitPriceMinor = *c.priceMinor;
            item.taxBasisPoints = 2000;
            screen->state()->appendItem(item);
            screen->refresh();
        }
        auto* scroll = find<QScrollArea>(QStringLiteral("quote-editor-scroll"));
        ASSERT_NE(scroll, nullptr);
        ASSERT_TRUE(test::waitUntil([&] { return app()->width() == c.width; }));
        QTest::qWait(50);
        EXPECT_LE(screen->column()->width(), scroll->viewport()->width());
        EXPECT_EQ(test::cutTexts(scroll->viewport()), QStringList());
        EXPECT_EQ(test::cutTexts(screen), QStringList());
        for (QuoteItemTile* tile : tiles()) {
            auto* amount = tile->findChild<FitLabel*>(QStringLiteral("quote-item-amount"));
            // Whole, at its own size.
            EXPECT_TRUE(amount && amount->scale() == 1.0) << tile->amountText().toStdString();
            EXPECT_EQ(tile->nameText(), QStringLiteral("Çatı izolasyonu ve su yalıtımı"));
        }
        if (!tiles().isEmpty())
            scroll->ensureWidgetVisible(screen->itemList(), 0, 100);
        screenshot(QStringLiteral("narrow-") + tag);
        // Waits until the editor is gone, so that the next case opens its own and does not find
        // this one.
        router()->view()->pop();
        ASSERT_TRUE(test::waitUntil([&] { return editorClosed(); }));
    }
}

// Walks through the whole life of a quote on one store: a customer made in the picker, a catalogue
// line and a custom line, a saved draft, then the same quote reopened and turned into a PDF. The
// loop before that only takes pictures of the empty editor and saves nothing, so the quote is
// still the first one stored.
TEST_F(QuoteEditorTest, EndToEndADraftThenItsPdfThroughTheUiOnTheRealStore) {
    test::FakePdfViewer viewer;
    addProduct(QStringLiteral("Kombi bakımı"), 150000, 2000, QStringLiteral("Yıllık bakım"),
               QStringLiteral("adet"));
    links.createCustomer = [this](QWidget*) -> QCoro::Task<std::optional<Customer>> {
        Customer customer;
        customer.organizationId = organizationId;
        customer.name = QStringLiteral("Deniz Otel");
        customer.contactName = QStringLiteral("Ece Deniz");
        customer.phone = QStringLiteral("0212 555 10 10");
        customer.id = co_await CustomerRepository(*db).save(customer, uid);
        co_return customer;
    };
    for (const bool dark : {false, true}) {
        for (const QString& language :
             {QStringLiteral("tr"), QStringLiteral("en"), QStringLiteral("de")}) {
            startApp(language, dark);
            open();
            const QString tag =
                (dark ? QStringLiteral("dark-") : QStringLiteral("light-")) + language;
            screenshot(QStringLiteral("empty-") + tag);
            screenshotPage(QStringLiteral("empty-") + tag);
            if (language == QLatin1String("tr") || language == QLatin1String("en")) {
                click(in(QStringLiteral("quote-add-line")));
                ASSERT_NE(waitForOverlay(QStringLiteral("line-source-sheet-overlay")), nullptr);
                screenshot(QStringLiteral("line-source-") + tag);
                AppOverlay::topmost()->dismiss();
                ASSERT_TRUE(noOverlay());
            }
            world->stop();
        }
    }

    startApp();
    open();
    // A customer added through the picker.
    click(screen->customerSelector());
    AppOverlay* sheet = waitForOverlay(QStringLiteral("customer-picker-overlay"));
    ASSERT_NE(sheet, nullptr);
    screenshot(QStringLiteral("customer-picker-empty-light-tr"));
    click(sheet->findChild<CustomerPickerSheet*>()->addButton());
    ASSERT_TRUE(noOverlay());
    EXPECT_EQ(screen->customerSelector()->titleText(), QStringLiteral("Deniz Otel"));
    EXPECT_EQ(screen->customerSelector()->subtitleText(),
              QStringLiteral("Ece Deniz • 0212 555 10 10"));
    typeInto(line(QStringLiteral("quote-title-field")), QStringLiteral("Otel kazan dairesi"));
    addCatalogueLine(QStringLiteral("Kombi bakımı"));
    addCustomLine(QStringLiteral("Vana değişimi"), QStringLiteral("4"), QStringLiteral("275,50"),
                  QStringLiteral("20"));
    typeInto(qobject_cast<QPlainTextEdit*>(screen->notesField()->editor()),
             QStringLiteral("Parçalar 2 yıl garantilidir."));
    // Taken as shown, before saving closes the editor, and compared below with the stored totals
    // formatted the same way.
    const QStringList shown = {screen->summaryValue(0), screen->summaryValue(1),
                               screen->summaryValue(2), screen->summaryValue(3)};
    screenshot(QStringLiteral("filled-light-tr"));
    screenshotPage(QStringLiteral("filled-light-tr"));
    click(screen->appBarSaveButton());
    const std::optional<Quote> draft = closedWith();
    ASSERT_TRUE(draft.has_value());
    const QList<Quote> stored = storedQuotes();
    ASSERT_EQ(stored.size(), 1);
    const Quote& quote = stored[0];
    EXPECT_EQ(quote.customerName, QStringLiteral("Deniz Otel"));
    ASSERT_EQ(quote.items.size(), 2);
    EXPECT_EQ(quote.items[0].name, QStringLiteral("Kombi bakımı"));
    EXPECT_EQ(quote.items[0].description, QStringLiteral("Yıllık bakım"));
    EXPECT_EQ(quote.items[1].name, QStringLiteral("Vana değişimi"));
    EXPECT_EQ(quote.items[1].unitPriceMinor, 27550);
    EXPECT_EQ(quote.items[1].quantityMilli, 4000);
    const QStringList storedTotals = {Money(quote.totals.subtotalMinor, "TRY").format("tr"),
                                      Money(quote.totals.discountMinor, "TRY").format("tr"),
                                      Money(quote.totals.taxMinor, "TRY").format("tr"),
                                      Money(quote.totals.totalMinor, "TRY").format("tr")};
    EXPECT_EQ(storedTotals, shown);
    // 1500.00 plus 4 times 275.50, which is 1102.00, makes 2602.00. Tax at 20 % is 520.40, and the
    // total is 3122.40.
    EXPECT_EQ(quote.totals, (QuoteTotals{260200, 0, 52040, 312240}));

    // Opened again from the stored quote, saved with its PDF.
    open(quote);
    screenshot(QStringLiteral("edit-light-tr"));
    screenshotPage(QStringLiteral("edit-light-tr"));
    click(screen->pdfButton());
    ASSERT_TRUE(closedWith().has_value());
    const QList<QByteArray> pdfs = viewer.openedPdfs();
    ASSERT_EQ(pdfs.size(), 1);
    const test::PdfReadBack pdf(pdfs[0]);
    ASSERT_TRUE(pdf.isValid());
    EXPECT_TRUE(pdf.allText().contains(quote.number));
    EXPECT_TRUE(pdf.allText().contains(Money(312240, "TRY").format("tr")))
        << pdf.allText().toStdString();
    EXPECT_TRUE(pdf.allText().contains(QStringLiteral("Deniz Otel")));
    // Still one quote: saving the reopened draft with its PDF updated it and added none.
    EXPECT_EQ(storedQuotes().size(), 1);
}

}  // namespace
