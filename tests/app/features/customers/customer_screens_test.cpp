/*
 * Drives the customer list, the add and edit dialog and the customer's page as a user would, then
 * compares the widgets with the documents in the store. A test usually seeds data through the
 * repositories, opens the list, goes on to the dialog or the page, and waits for the live streams
 * to bring the change back. Tests of failures put a fault for the next matching store operation in
 * place before the action that meets it. Since saves, streams and rebuilds finish later than the
 * click that starts them, results are polled for with waitUntil, and widgets that a rebuild may
 * replace are looked up again.
 */
#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include "app/app.h"
#include "app/core/data/organization_repository.h"
#include "app/core/design_system/app_dialog.h"
#include "app/core/design_system/breakpoint_row_layout.h"
#include "app/core/design_system/components/app_avatar.h"
#include "app/core/design_system/components/app_button.h"
#include "app/core/design_system/components/app_empty_state.h"
#include "app/core/design_system/components/app_form_field.h"
#include "app/core/design_system/components/app_info_tile.h"
#include "app/core/design_system/components/app_page_header.h"
#include "app/core/design_system/components/app_record_row.h"
#include "app/core/design_system/components/app_search_bar.h"
#include "app/core/design_system/components/app_skeleton.h"
#include "app/core/design_system/components/quote_status_badge.h"
#include "app/core/design_system/elided_label.h"
#include "app/core/design_system/fit_label.h"
#include "app/core/design_system/list_screen_frame.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/money/money.h"
#include "app/core/pdf/pdf_formats.h"
#include "app/core/services/providers.h"
#include "app/features/customers/data/customer_repository.h"
#include "app/features/customers/presentation/customer_detail_screen.h"
#include "app/features/customers/presentation/customer_dialog.h"
#include "app/features/customers/presentation/customers_screen.h"
#include "app/features/customers/presentation/metric.h"
#include "app/features/quotes/application/quotes_providers.h"
#include "app/features/quotes/data/quote_repository.h"
#include "app/features/quotes/domain/quote_calculator.h"
#include "platform/firestore/firestore.h"
#include "tests/support/app_world.h"
#include "tests/support/debug_log.h"
#include "tests/support/firestore_faults.h"
#include "tests/support/narrow_layout_check.h"
#include "tests/support/record_screens.h"

using namespace dorvane;
using namespace dorvane::app;

namespace {

// The customers section of the app over the real store, for a signed-in,
// verified member of "Acar Tesisat" (TR, TRY).
class CustomerScreensTest
    : public test::RecordScreensTest<CustomersScreen, CustomerDialog, CustomerDetailScreen> {
protected:
    CustomerScreensTest()
        : RecordScreensTest({QStringLiteral("CustomersScreen"), QStringLiteral("customer-row"),
                             QStringLiteral("customers-section"), QStringLiteral("customers-empty"),
                             QStringLiteral("customer-dialog"),
                             QStringLiteral("CustomerDetailScreen")}) {}

    // Starts the app on the customer list, in English.
    CustomersScreen* openList(std::vector<platform::Override> more = {},
                              QSize size = QSize(1280, 720)) {
        // The language can be set only on a running app, so the start comes first. Tests that
        // compare English texts rely on this call; those for other languages change it again
        // afterwards.
        world.start(QStringLiteral("/customers"), std::move(more), size);
        world.setLanguage(QStringLiteral("en"));
        return list();
    }

    // Seeds a customer through the repository and not the dialog, so the dialog's checks and
    // trimming play no part. The address and the country code are fixed; the other texts are
    // stored as given.
    Customer store(const QString& name, const QString& contact = {}, const QString& email = {},
                   const QString& phone = {}, const QString& notes = {}) {
        Customer c{QString(),
                   world.organizationId(),
                   name,
                   contact,
                   email,
                   phone,
                   QStringLiteral("Adres"),
                   QStringLiteral("TR"),
                   notes};
        // The id is empty until save returns one. Callers need the filled-in copy to link quotes
        // to the customer and to build document paths.
        c.id = test::await(CustomerRepository(world.db()).save(c, world.uid()));
        return c;
    }

    // Seeds a one-item quote and returns a copy that matches the store, with its id and final
    // status. The customer's name on the quote is fixed whatever customerId says, so a page that
    // finds its quotes has to go by the id.
    Quote storeQuote(const QString& customerId, const QString& number, QuoteStatus status,
                     qint64 unitPriceMinor, QDate issued) {
        Quote quote;
        quote.organizationId = world.organizationId();
        quote.customerId = customerId;
        quote.customerName = QStringLiteral("Acar Yapı");
        quote.number = number;
        quote.currency = QStringLiteral("TRY");
        quote.issueDate = QDateTime(issued, QTime(10, 0));
        quote.validUntil = quote.issueDate.addDays(14);
        // With quantity 1000 and tax 2000 the item comes to its unit price plus 20 %: a
        // unitPriceMinor of 10000 gives a total of 12000 minor units.
        quote.items = {QuoteItem{QuoteItem::newId(), "Boya", "", 1000, "adet", unitPriceMinor,
                                 DiscountType::none, 0, 2000}};
        // The totals are worked out from the items here, before create, so items must be set first
        // and the stored quote carries matching sums.
        quote.totals = QuoteCalculator::calculate(quote.items);
        QuoteRepository repository(world.db());
        quote.id = test::await(repository.create(quote, world.uid()));
        // A status other than draft takes a second write, and updateStatus needs the id that
        // create returned. A page that is already open therefore sees two changes for such a
        // quote.
        if (status != QuoteStatus::draft) {
            test::await(repository.updateStatus(quote, status, world.uid()));
            // The local copy is passed on by value of its old status, so it is brought in line by
            // hand for the caller.
            quote.status = status;
        }
        return quote;
    }

    // Reads one document straight from the store, past the app's providers and screens.
    // Soft-deleted customers can still be read this way, which the delete tests depend on.
    QCborMap stored(const QString& path) { return test::await(world.db().doc(path).get()).data(); }
    // The organisation's stored customers, deleted ones too (a member may
    // list only its own organisation's).
    cloud::QuerySnapshot storedCustomers() {
        return test::await(world.db()
                               .collection(QStringLiteral("customers"))
                               .where(QStringLiteral("organizationId"), world.organizationId())
                               .get());
    }
    int storedCustomerCount() { return static_cast<int>(storedCustomers().size()); }

    // The page's figures are made again when the quotes arrive; widgets
    // are taken after that.
    void waitForQuotes() {
        // An ASSERT may only stand in a function returning void, and a failure leaves this helper
        // alone, not the test that called it.
        ASSERT_TRUE(test::waitUntil([&] {
            return world.container().read(quotesProvider).status() ==
                   platform::AsyncValue<QList<Quote>>::Status::Data;
        }));
        // The provider can have its data before the page has reacted to it. Running the queued
        // events gives the rebuild its turn, so pointers taken afterwards belong to the new
        // widgets.
        QCoreApplication::processEvents();
    }

    // Gives an empty string while the tile isn't on screen. That makes it fit for polling: no
    // expected figure is empty, so a page still being built just counts as not ready.
    QString metric(const QString& name) {
        auto* tile = world.visible<Metric>(name);
        return tile ? tile->value() : QString();
    }
};

}  // namespace

// --- The dialog ---

TEST_F(CustomerScreensTest, DialogChecksOnSaveOnlyAndStoresTheTextsTrimmed) {
    ASSERT_NE(openList(), nullptr);
    QTest::mouseClick(list()->frame()->addButton(), Qt::LeftButton);
    CustomerDialog* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("dialog-title"))->text(), "Add customer");
    // A new customer's name field has the focus.
    EXPECT_TRUE(test::waitUntil([&] { return field(d, "customer-name")->editor()->hasFocus(); }));

    // Three blanks count as no name at all, because the required check looks at the trimmed text.
    // The e-mail lacks its @, so one press of Save has to report two fields at once.
    type(d, "customer-name", "   ");
    type(d, "customer-email", "ayse.acar.com");
    // Nothing is checked while typing.
    EXPECT_EQ(field(d, "customer-name")->error(), QString());
    EXPECT_EQ(field(d, "customer-email")->error(), QString());
    pressSave(d);
    EXPECT_EQ(field(d, "customer-name")->error(), "This field is required");
    EXPECT_EQ(field(d, "customer-email")->error(), "Enter a valid email address");
    // Failed checks stop the save before it starts: the dialog isn't busy and no document is
    // written.
    EXPECT_FALSE(d->isSaving());
    EXPECT_EQ(storedCustomerCount(), 0);

    // The texts are padded on purpose. Only the ends are cut: the line break inside the address
    // stays while the trailing blank and line break go, and the e-mail keeps its capital A.
    type(d, "customer-name", "  Acar Yapı  ");
    type(d, "customer-contact", " Ayşe Kaya ");
    type(d, "customer-email", "  Ayse@Acar.com ");
    type(d, "customer-phone", " 0555 111 22 33 ");
    type(d, "customer-address", "  Bağdat Cad. 12\nİstanbul \n");
    type(d, "customer-notes", " Kapı kodu 1234 ");
    pressSave(d);
    ASSERT_TRUE(closed(d));
    // It reaches the list through the live stream.
    ASSERT_TRUE(rowsAre({QString::fromUtf8("Acar Yapı")}));
    const auto docs = storedCustomers();
    // One document also shows that the refused first attempt left nothing behind.
    ASSERT_EQ(docs.size(), 1);
    const Customer saved = Customer::fromMap(docs.docs().first().id(), docs.docs().first().data());
    // Nobody typed a country; "TR" comes from the organisation. Comparing whole customers makes a
    // change in any compared field show up here.
    EXPECT_EQ(
        saved,
        (Customer{docs.docs().first().id(), world.organizationId(), QString::fromUtf8("Acar Yapı"),
                  QString::fromUtf8("Ayşe Kaya"), "Ayse@Acar.com", "0555 111 22 33",
                  QString::fromUtf8("Bağdat Cad. 12\nİstanbul"), "TR", "Kapı kodu 1234"}));
}

// The editor's result completes once the dialog is left, with nullopt for the four ways out that
// discard the input and with the stored customer after a save.
TEST_F(CustomerScreensTest, ShowCustomerEditorCompletesWithTheSavedCustomerOrNothing) {
    ASSERT_NE(openList(), nullptr);
    enum class Leave { Escape, CloseButton, Cancel, ClickOutside };
    for (Leave leave : {Leave::Escape, Leave::CloseButton, Leave::Cancel, Leave::ClickOutside}) {
        auto result = showCustomerEditor(list());
        CustomerDialog* d = dialog();
        ASSERT_NE(d, nullptr);
        // There is a valid name in the field each time, so leaving by any of these ways has real
        // input to throw away and the count of 0 below means something.
        type(d, "customer-name", "Yarım kalan");
        switch (leave) {
            case Leave::Escape:
                QTest::keyClick(field(d, "customer-name")->editor(), Qt::Key_Escape);
                break;
            case Leave::CloseButton:
                QTest::mouseClick(d->closeButton(), Qt::LeftButton);
                break;
            case Leave::Cancel:
                QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
                break;
            case Leave::ClickOutside:
                // The dialog widget reaches beyond its panel. A point 3 pixels in from its corner
                // lies in the area around the panel, so the click counts as outside.
                QTest::mouseClick(d, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
                break;
        }
        // The number printed on failure is the way out that was tried, from 0 for Escape to 3 for
        // ClickOutside.
        EXPECT_EQ(test::await(std::move(result)), std::nullopt) << int(leave);
    }
    EXPECT_EQ(storedCustomerCount(), 0);

    auto result = showCustomerEditor(list());
    CustomerDialog* d = dialog();
    type(d, "customer-name", "Demir Ltd");
    pressSave(d);
    const std::optional<Customer> saved = test::await(std::move(result));
    ASSERT_TRUE(saved);
    // Ids that Firestore's client libraries generate are 20 characters long, so this shows that a
    // new id was given and not an empty one kept.
    EXPECT_EQ(saved->id.size(), 20);
    EXPECT_EQ(saved->organizationId, world.organizationId());
    // Reading the document back must give the very customer the caller got, so the result can be
    // used without another read.
    EXPECT_EQ(Customer::fromMap(saved->id, stored("customers/" + saved->id)), *saved);

    // An edit keeps the id.
    auto again = showCustomerEditor(list(), *saved);
    d = dialog();
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("dialog-title"))->text(), "Edit customer");
    EXPECT_EQ(field(d, "customer-name")->text(), "Demir Ltd");
    type(d, "customer-email", "info@demir.com");
    pressSave(d);
    const std::optional<Customer> edited = test::await(std::move(again));
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->id, saved->id);
    EXPECT_EQ(edited->email, "info@demir.com");
    // Still one document: the edit wrote over the first one and didn't add a second.
    EXPECT_EQ(storedCustomerCount(), 1);
}

// A save takes the country code from the organisation, trimmed and in capitals, and drops the one
// the customer had. "de " becomes "DE"; " x" trims to a single letter and the empty code has none,
// so both fall back to "TR".
TEST_F(CustomerScreensTest, SavedCustomersTakeTheOrganisationsCountryCode) {
    ASSERT_NE(openList(), nullptr);
    // The empty id makes the first round create a document. Later rounds edit what the round
    // before returned, so the stored code goes from FR in the input to DE, then TR.
    const Customer french{"", world.organizationId(), "Paris SARL", "", "", "", "", "FR", ""};
    const std::pair<const char*, const char*> cases[] = {{"de ", "DE"}, {" x", "TR"}, {"", "TR"}};
    std::optional<Customer> current = french;
    for (const auto& [organizationCode, expected] : cases) {
        test::await(OrganizationRepository(world.db())
                        .updateOrganization(world.organizationId(),
                                            {{QStringLiteral("countryCode"),
                                              QString::fromUtf8(organizationCode)}}));
        // The app learns of the organisation's change through its own provider. Without this wait
        // the dialog could save with the code of the round before. The raw text is compared, since
        // the trimming happens later.
        ASSERT_TRUE(test::waitUntil([&] {
            const auto org = world.container().read(organizationProvider).valueOrNull();
            return org && *org && (*org)->countryCode == QString::fromUtf8(organizationCode);
        }));
        auto result = showCustomerEditor(list(), current);
        // No field is touched: the name already passes the check, so the country code is all that
        // this save changes.
        pressSave(dialog());
        current = test::await(std::move(result));
        ASSERT_TRUE(current);
        EXPECT_EQ(stored("customers/" + current->id).value(QStringLiteral("countryCode")),
                  QCborValue(QString::fromUtf8(expected)))
            << '"' << organizationCode << '"';
    }
}

TEST_F(CustomerScreensTest, FailedSavesShowTheirMessageInTheDialogAndKeepTheInput) {
    ASSERT_NE(openList(), nullptr);
    // German is chosen so that the two kinds of message can be told apart: the store's errors stay
    // Turkish, while the generic one below follows the language.
    world.setLanguage(QStringLiteral("de"));
    auto result = showCustomerEditor(list());
    CustomerDialog* d = dialog();
    type(d, "customer-name", "Acar Yapı");
    type(d, "customer-notes", "Not");
    const std::pair<const char*, const char*> cases[] = {
        {"permission-denied",
         "Müşteri kaydı güvenlik doğrulamasından geçmedi. Lütfen tekrar deneyin."},
        {"unavailable", "Sunucuya ulaşılamıyor. Bağlantınızı kontrol edip tekrar deneyin."},
        {"unauthenticated", "Oturumunuz sona ermiş. Yeniden giriş yapıp tekrar deneyin."},
        {"aborted", "Müşteri kaydedilemedi (aborted). Lütfen tekrar deneyin."},
    };
    // One dialog goes through all the failures, which shows that it can be used again after each.
    // A known code has its own text; "aborted" has none and gets the general sentence with the
    // code in brackets.
    for (const auto& [code, message] : cases) {
        test::injectFirestoreFault(world.signIn().engine().messenger(),
                                   {.operation = "commit",
                                    .path = "customers",
                                    .code = QString::fromLatin1(code),
                                    .message = QStringLiteral("refused by the store")});
        // A new capture for each round, set up before the press, keeps the lines of earlier rounds
        // out of the comparison.
        test::DebugLogCapture log;
        pressSave(d);
        // Waiting for any text is enough even though the round before left a banner, because
        // pressing Save empties it at once.
        ASSERT_TRUE(test::waitUntil([&] { return !d->bannerText().isEmpty(); })) << code;
        // The database's messages are Turkish in every language.
        EXPECT_EQ(d->bannerText(), QString::fromUtf8(message));
        // Joining with a bar turns the lines into one string, so a message logged twice would fail
        // the comparison as well.
        EXPECT_EQ(log.linesStartingWith(QStringLiteral("Customer save failed")).join('|'),
                  QStringLiteral("Customer save failed [%1]: refused by the store")
                      .arg(QString::fromLatin1(code)));
        // The banner may appear before the save has wound up. A press while the dialog is still
        // saving does nothing, so the next round must not begin earlier.
        EXPECT_TRUE(test::waitUntil([&] { return !d->isSaving(); }));
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(field(d, "customer-name")->text(), QString::fromUtf8("Acar Yapı"));
        EXPECT_EQ(field(d, "customer-notes")->text(), "Not");
    }
    EXPECT_EQ(storedCustomerCount(), 0);

    // Without a signed-in user the save fails with the generic message of
    // the language.
    test::await(world.auth().signOut());
    // The dialog finds the user through this provider, which follows the sign-out a little later.
    // Saving before it is empty would still count as the member's save.
    ASSERT_TRUE(test::waitUntil(
        [&] { return !world.container().read(currentUserIdProvider).has_value(); }));
    test::DebugLogCapture log;
    pressSave(d);
    ASSERT_TRUE(test::waitUntil(
        [&] { return d->bannerText() == "Ein Fehler ist aufgetreten. Bitte erneut versuchen."; }));
    // There is no code in brackets here: the failure arises in the app, before the store could
    // give an error code.
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("Customer save failed")).join('|'),
              QStringLiteral("Customer save failed: No signed-in user."));
    // None of the failed saves completed the result; it's still open here and ends as nothing when
    // the dialog is cancelled.
    QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(test::await(std::move(result)), std::nullopt);
    // Back as the member: nothing was written.
    test::await(world.auth().signInWithEmailAndPassword(QStringLiteral("ayse@example.com"),
                                                        test::kAppWorldPassword));
    // The count is a query that the store grants to a member, so it has to come after signing in
    // again.
    EXPECT_EQ(storedCustomerCount(), 0);
}

TEST_F(CustomerScreensTest, TheNextSaveClearsTheBannerAndASuccessfulOneCloses) {
    ASSERT_NE(openList(), nullptr);
    auto result = showCustomerEditor(list());
    CustomerDialog* d = dialog();
    type(d, "customer-name", "Acar Yapı");
    test::injectFirestoreFault(world.signIn().engine().messenger(),
                               {.operation = "commit", .path = "customers", .code = "unavailable"});
    pressSave(d);
    ASSERT_TRUE(test::waitUntil([&] { return !d->bannerText().isEmpty(); }));
    // A second save starts without the old message.
    test::injectFirestoreFault(
        world.signIn().engine().messenger(),
        {.operation = "commit", .path = "customers", .delay = std::chrono::milliseconds(200)});
    // The delay of 200 ms keeps this save under way while the busy state is looked at. The checks
    // that follow don't wait, so the press itself must clear the banner and lock the buttons.
    pressSave(d);
    EXPECT_TRUE(d->isSaving());
    EXPECT_EQ(d->bannerText(), QString());
    EXPECT_FALSE(d->cancelButton()->isEnabled());
    EXPECT_FALSE(d->closeButton()->isEnabled());
    EXPECT_TRUE(d->saveButton()->isLoading());
    // Pressing Save again while it saves starts nothing.
    d->saveButton()->click();
    const std::optional<Customer> saved = test::await(std::move(result));
    ASSERT_TRUE(saved);
    // One document shows that the extra click during the save didn't write another customer.
    EXPECT_EQ(storedCustomerCount(), 1);
}

TEST_F(CustomerScreensTest, ASaveStillRunningWhenTheDialogClosesEndsQuietly) {
    ASSERT_NE(openList(), nullptr);
    auto result = showCustomerEditor(list());
    // The dialog may be destroyed while the test still refers to it. QPointer turns null in that
    // case, so the later check doesn't touch freed memory.
    QPointer<CustomerDialog> d = dialog();
    type(d, "customer-name", "Acar Yapı");
    test::injectFirestoreFault(
        world.signIn().engine().messenger(),
        {.operation = "commit", .path = "customers", .delay = std::chrono::milliseconds(300)});
    // With 300 ms of delay on the commit, Esc arrives before the write is done, which is the case
    // this test is about.
    pressSave(d);
    ASSERT_TRUE(d->isSaving());
    // Esc still works while saving; the caller hears nothing.
    QTest::keyClick(d, Qt::Key_Escape);
    EXPECT_EQ(test::await(std::move(result)), std::nullopt);
    // The write is not cancelled; it completes without showing anything.
    EXPECT_TRUE(test::waitUntil([&] { return storedCustomerCount() == 1; }));
    EXPECT_TRUE(rowsAre({QString::fromUtf8("Acar Yapı")}));
    // Either outcome will do: the dialog may be gone or merely hidden, and the null test must come
    // first.
    EXPECT_TRUE(d.isNull() || !d->isVisible());
    auto* messenger = SnackBarMessenger::of(&world.app());
    // The messenger belongs to the app and outlives the dialog, so a late message from the
    // finished save would show up here.
    EXPECT_EQ(messenger->current(), nullptr);
}

TEST_F(CustomerScreensTest, HeaderAvatarFollowsTheTypedName) {
    ASSERT_NE(openList(), nullptr);
    // The second value is the letter shown while there is no name. It depends on the language, so
    // a dialog is opened anew after each change.
    const std::pair<const char*, const char*> languages[] = {{"en", "C"}, {"tr", "M"}, {"de", "K"}};
    for (const auto& [language, fallback] : languages) {
        world.setLanguage(QString::fromLatin1(language));
        auto result = showCustomerEditor(list());
        CustomerDialog* d = dialog();
        EXPECT_EQ(d->avatar()->initial(), QString::fromLatin1(fallback)) << language;
        test::typeInto(field(d, "customer-name")->lineEdit(), "ali veli can");
        // The one rule of every avatar: the first word's first character.
        EXPECT_EQ(d->avatar()->initial(), "A");
        field(d, "customer-name")->lineEdit()->clear();
        EXPECT_EQ(d->avatar()->initial(), QString::fromLatin1(fallback));
        // Blanks alone count as no name, just like an empty field, so the fallback letter comes
        // back.
        test::typeInto(field(d, "customer-name")->lineEdit(), "   ");
        EXPECT_EQ(d->avatar()->initial(), QString::fromLatin1(fallback));
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
        // Waiting for the result makes sure this dialog has finished before the next round opens
        // its own.
        test::await(std::move(result));
    }
}

TEST_F(CustomerScreensTest, EmailAndPhoneStandSideBySideFrom560OfWidth) {
    ASSERT_NE(openList(), nullptr);
    auto result = showCustomerEditor(list());
    CustomerDialog* d = dialog();
    QWidget* row = d->findChild<QWidget*>(QStringLiteral("customer-contact-row"));
    // The cast isn't checked at run time: the row must really use a BreakpointRowLayout, or the
    // calls below are undefined.
    auto* layout = static_cast<BreakpointRowLayout*>(row->layout());
    QWidget* email = field(d, "customer-email");
    QWidget* phone = field(d, "customer-phone");
    // Narrower than the dialog's 720, its form follows the window.
    world.narrowWindow();
    // The limit belongs to the row's own width, not the window's. It is tried on both sides: at
    // 560 the fields share a line in equal widths, at 559 the phone goes below and takes the full
    // 559.
    ASSERT_TRUE(world.fitWidth(row, 560));
    EXPECT_TRUE(layout->isSideBySide());
    EXPECT_EQ(email->y(), phone->y());
    EXPECT_EQ(email->width(), phone->width());
    EXPECT_GT(phone->x(), email->x());
    ASSERT_TRUE(world.fitWidth(row, 559));
    EXPECT_FALSE(layout->isSideBySide());
    EXPECT_GT(phone->y(), email->y());
    EXPECT_EQ(phone->width(), 559);
    // The dialog keeps 12 from the window's sides.
    EXPECT_EQ(d->panel()->x(), 12);
    // QRect::right() is x + width - 1, so a margin of 12 puts it at the window's width minus 13.
    // In a window 600 wide the panel runs from 12 to 587 and is 576 wide.
    EXPECT_EQ(d->panel()->geometry().right(), world.app().width() - 13);
    QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    test::await(std::move(result));
}

// In a phone-wide window every text of the dialog shows whole: "Cancel"
// keeps its label, and "Save" stays the wider of the two.
TEST_F(CustomerScreensTest, At400WideEveryTextOfTheDialogShowsWhole) {
    ASSERT_NE(openList(), nullptr);
    world.narrowWindow(400);
    for (const char* language : {"de", "tr", "en"}) {
        SCOPED_TRACE(language);
        world.setLanguage(QString::fromLatin1(language));
        auto result = showCustomerEditor(list());
        CustomerDialog* d = dialog();
        ASSERT_NE(d, nullptr);
        // Texts are measured next, so the layout has to come to rest first; widths taken earlier
        // could be those of the previous language.
        test::settleLayout(&world.app());
        world.screenshot(QStringLiteral("customer-dialog-400-") + QLatin1String(language));
        EXPECT_EQ(test::cutTexts(d->panel()), QStringList());
        // The size hint is the width the button asks for with its label in the current language.
        // Anything less would cut the label.
        EXPECT_GE(d->cancelButton()->width(), d->cancelButton()->sizeHint().width());
        EXPECT_GT(d->saveButton()->width(), d->cancelButton()->width());
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
        EXPECT_FALSE(test::await(std::move(result)).has_value());
    }
    // Where there is room, Save is twice as wide as Cancel.
    world.narrowWindow(640);
    auto result = showCustomerEditor(list());
    CustomerDialog* d = dialog();
    ASSERT_NE(d, nullptr);
    test::settleLayout(&world.app());
    // The tolerance of 2 pixels absorbs rounding when the width is divided: a Cancel of 100 allows
    // a Save from 198 to 202.
    EXPECT_NEAR(d->saveButton()->width(), 2 * d->cancelButton()->width(), 2);
    QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    test::await(std::move(result));
}

// --- The list ---

TEST_F(CustomerScreensTest, ListFollowsTheStoreAndFiltersAsTheUserTypes) {
    ASSERT_NE(openList(), nullptr);
    EXPECT_TRUE(test::waitUntil([&] { return emptyTitle() == "No customers yet"; }));
    store(QString::fromUtf8("Acar Yapı"), QString::fromUtf8("Ayşe Kaya"), "ayse@acar.com");
    const Customer demir = store("Demir Ltd");
    store("Zeytin A.Ş.", "", "info@zeytin.com");
    const QStringList all{QString::fromUtf8("Acar Yapı"), "Demir Ltd",
                          QString::fromUtf8("Zeytin A.Ş.")};
    ASSERT_TRUE(rowsAre(all));
    EXPECT_EQ(sectionSubtitle(), "3 Customers");
    // Typing shows and hides the rows there are; it makes none anew.
    const QList<AppRecordRow*> made = rows();

    const struct {
        const char* typed;
        QStringList names;
    } cases[] = {
        {"   ", all},                                     // blanks: everyone, counted
        {"yapı ayşe", {QString::fromUtf8("Acar Yapı")}},  // across the field boundary
        {"INFO@", {QString::fromUtf8("Zeytin A.Ş.")}},
        {"ltd", {"Demir Ltd"}},
    };
    for (const auto& c : cases) {
        search(QString::fromUtf8(c.typed));
        EXPECT_TRUE(rowsAre(c.names)) << c.typed;
        // The subtitle counts the rows that match and not all customers, and its wording stays the
        // same for one: "1 Customers".
        EXPECT_EQ(sectionSubtitle(), QStringLiteral("%1 Customers").arg(c.names.size())) << c.typed;
    }
    search("nobody");
    // A search without matches has its own title, distinct from "No customers yet" for an empty
    // store, though both appear in the same empty state.
    EXPECT_TRUE(
        test::waitUntil([&] { return emptyTitle() == "Search customer, contact or email"; }));
    EXPECT_TRUE(rows().isEmpty());
    // The clear button brings everyone back.
    QTest::mouseClick(list()->frame()->searchBar()->clearButton(), Qt::LeftButton);
    EXPECT_EQ(list()->query(), QString());
    EXPECT_TRUE(rowsAre(all));
    // This compares pointers, so it holds only if the very same row widgets are back in the same
    // order, not equal-looking new ones.
    EXPECT_EQ(rows(), made);

    // Rows: contact and e-mail joined, nothing for a customer without them.
    QStringList subtitles;
    // An elided label may draw a shortened text. fullText gives the whole one, so the check
    // doesn't hang on the width of the window.
    for (auto* row : rows())
        subtitles << row->findChild<ElidedLabel*>(QStringLiteral("row-subtitle"))->fullText();
    EXPECT_EQ(subtitles,
              (QStringList{QString::fromUtf8("Ayşe Kaya • ayse@acar.com"), "", "info@zeytin.com"}));
    // QLabel guesses the format by default and would render a name that looks like markup. Plain
    // text shows it exactly as it was typed.
    for (auto* row : rows())
        EXPECT_EQ(row->findChild<QLabel*>(QStringLiteral("row-title"))->textFormat(),
                  Qt::PlainText);

    // A customer deleted elsewhere leaves the list.
    test::await(CustomerRepository(world.db()).softDelete(demir.id, world.uid()));
    EXPECT_TRUE(rowsAre({QString::fromUtf8("Acar Yapı"), QString::fromUtf8("Zeytin A.Ş.")}));
}

// The empty state's button opens the same dialog as the header's action, and the first save
// replaces the empty state with a row through the live stream.
TEST_F(CustomerScreensTest, EmptyListOffersTheDialog) {
    ASSERT_NE(openList(), nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return emptyTitle() == "No customers yet"; }));
    auto* empty = world.visible<AppEmptyState>(QStringLiteral("customers-empty"));
    EXPECT_EQ(empty->findChild<QLabel*>(QStringLiteral("empty-message"))->text(),
              "Add your first customer to start creating professional quotes.");
    EXPECT_EQ(empty->button()->label(), "Add customer");
    QTest::mouseClick(empty->button(), Qt::LeftButton);
    CustomerDialog* d = dialog();
    ASSERT_NE(d, nullptr);
    type(d, "customer-name", "Ilk Müşteri");
    pressSave(d);
    EXPECT_TRUE(rowsAre({QString::fromUtf8("Ilk Müşteri")}));
    EXPECT_EQ(sectionSubtitle(), "1 Customers");
}

TEST_F(CustomerScreensTest, AddActionIsLabelledFrom560OfHeaderWidth) {
    ASSERT_NE(openList(), nullptr);
    ListScreenFrame* frame = list()->frame();
    // The limit is the header's width and is tested at 560 and 559. Exactly one of the two add
    // buttons is visible on either side of it.
    ASSERT_TRUE(world.fitWidth(frame->header(), 560));
    EXPECT_TRUE(frame->showsLabelledAdd());
    EXPECT_TRUE(frame->addButton()->isVisible());
    EXPECT_FALSE(frame->addIconButton()->isVisible());
    ASSERT_TRUE(world.fitWidth(frame->header(), 559));
    EXPECT_FALSE(frame->showsLabelledAdd());
    EXPECT_FALSE(frame->addButton()->isVisible());
    ASSERT_TRUE(frame->addIconButton()->isVisible());
    EXPECT_EQ(frame->addIconButton()->toolTip(), "Add customer");
    // It stands at the end of the header row.
    QCoreApplication::processEvents();
    // The point at x = the button's width is its right edge. Mapped into the header it must equal
    // the header's width, which means no gap is left at the end.
    EXPECT_EQ(frame->addIconButton()
                  ->mapTo(frame->header(), QPoint(frame->addIconButton()->width(), 0))
                  .x(),
              frame->header()->width());
    QTest::mouseClick(frame->addIconButton(), Qt::LeftButton);
    EXPECT_NE(dialog(), nullptr);
}

TEST_F(CustomerScreensTest, LoadingShowsPlaceholdersAndAFailureOffersRetry) {
    // The first listen waits, so the list is loading for a while.
    test::injectFirestoreFault(
        world.signIn().engine().messenger(),
        {.operation = "listen", .path = "customers", .delay = std::chrono::milliseconds(800)});
    ASSERT_NE(openList(), nullptr);
    auto* loading = world.waitFor(QStringLiteral("list-loading"));
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->findChildren<AppSkeleton*>().size(), 5);
    for (auto* skeleton : loading->findChildren<AppSkeleton*>())
        EXPECT_EQ(skeleton->height(), 76);
    // Once the delayed listen answers, the placeholders must give way to the empty state without
    // any action by the user.
    ASSERT_TRUE(test::waitUntil([&] { return emptyTitle() == "No customers yet"; }));

    store("Demir Ltd");
    // The first app is stopped before the fault is set, so that the listen of the app opened next
    // meets it and not one still running.
    world.stop();
    test::injectFirestoreFault(world.signIn().engine().messenger(),
                               {.operation = "listen", .path = "customers", .code = "unavailable"});
    ASSERT_NE(openList(), nullptr);
    auto* failed = world.waitFor<AppEmptyState>(QStringLiteral("customers-error"));
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->findChild<QLabel*>(QStringLiteral("empty-title"))->text(),
              "Something went wrong. Please try again.");
    EXPECT_EQ(failed->button()->label(), "Retry");
    // The fault is used up by the one listen that failed. Retry has to start a new listen, which
    // then brings the row.
    QTest::mouseClick(failed->button(), Qt::LeftButton);
    EXPECT_TRUE(rowsAre({"Demir Ltd"}));
}

// --- The customer's page ---

TEST_F(CustomerScreensTest, PageFiguresComeFromTheCustomersQuotes) {
    const Customer acar = store(QString::fromUtf8("Acar Yapı"), "Ayşe Kaya", "ayse@acar.com",
                                "0555 111 22 33", "Kapı kodu 1234");
    const Customer demir = store("Demir Ltd");
    // Five quotes of Acar, one of Demir; 1.2 TRY each with the 20 % tax per 100 minor.
    storeQuote(acar.id, "Q-1", QuoteStatus::sent, 10000, QDate(2025, 1, 5));
    storeQuote(acar.id, "Q-2", QuoteStatus::accepted, 20000, QDate(2025, 2, 5));
    storeQuote(acar.id, "Q-3", QuoteStatus::rejected, 30000, QDate(2025, 3, 5));
    // This quote belongs to the other customer and is there to be left out: counting it would
    // change the number, the accepted figure and the total.
    storeQuote(demir.id, "Q-4", QuoteStatus::accepted, 99900, QDate(2025, 3, 6));
    storeQuote(acar.id, "Q-5", QuoteStatus::cancelled, 40000, QDate(2025, 4, 5));
    storeQuote(acar.id, "Q-6", QuoteStatus::accepted, 50000, QDate(2025, 5, 5));
    ASSERT_NE(openList(), nullptr);
    ASSERT_NE(openDetail(QString::fromUtf8("Acar Yapı")), nullptr);

    // The quotes arrive after the page opens, so this wait comes first; the checks below can then
    // read the figures without waiting.
    ASSERT_TRUE(test::waitUntil([&] { return metric("metric-quotes") == "5"; }));
    // Acar's accepted quotes are Q-2 and Q-6. Q-4 is accepted too but is Demir's.
    EXPECT_EQ(metric("metric-accepted"), "2");
    // Every status is in the total: (100 + 200 + 300 + 400 + 500) TRY + 20 %.
    EXPECT_EQ(metric("metric-total"), (Money{180000, "TRY"}.format("en")));
    QStringList numbers;
    for (auto* row : world.app().findChildren<QWidget*>(QStringLiteral("customer-quote-row"))) {
        if (row->isVisible())
            numbers << row->findChild<QLabel*>(QStringLiteral("quote-number"))->text();
    }
    // The page lists the newest four by issue date, latest first. Of Acar's five quotes the
    // oldest, Q-1, drops out, yet it still counts in the figures above.
    EXPECT_EQ(numbers, (QStringList{"Q-6", "Q-5", "Q-3", "Q-2"}));
    auto* recent = world.visible(QStringLiteral("customer-recent-quotes"));
    ASSERT_NE(recent, nullptr);
    int dividers = 0;
    // QLabel is a QFrame as well, so this search also returns the texts. The "divider" property
    // picks out the real lines.
    for (auto* frame : recent->findChildren<QFrame*>()) {
        if (frame->property("divider").toBool())
            ++dividers;
    }
    // Lines stand between rows and not after the last, so four rows have three.
    EXPECT_EQ(dividers, 3);
    // findChild returns one match though each row has a date. It is taken to be that of the first
    // row, Q-6, issued on 5 May 2025.
    auto* newest = recent->findChild<QLabel*>(QStringLiteral("quote-date"));
    EXPECT_EQ(newest->text(), pdfDate(QDateTime(QDate(2025, 5, 5), QTime(10, 0)), "en"));
    EXPECT_EQ(world.visible<QLabel>(QStringLiteral("customer-notes-text"))->text(),
              "Kapı kodu 1234");
    EXPECT_NE(world.visible<AppInfoTile>(QStringLiteral("customer-phone-tile")), nullptr);
    EXPECT_NE(world.visible<AppInfoTile>(QStringLiteral("customer-email-tile")), nullptr);

    // The figures follow the live quotes.
    storeQuote(acar.id, "Q-7", QuoteStatus::accepted, 1000, QDate(2025, 6, 1));
    // Created, then accepted: two changes, each shown as it comes.
    EXPECT_TRUE(test::waitUntil(
        [&] { return metric("metric-quotes") == "6" && metric("metric-accepted") == "3"; }));
}

TEST_F(CustomerScreensTest, PageWithoutQuotesPhoneOrEmail) {
    store("Demir Ltd");
    ASSERT_NE(openList(), nullptr);
    ASSERT_NE(openDetail("Demir Ltd"), nullptr);
    // An empty string would mean that the tile isn't there yet; "0" shows that the quotes have
    // arrived and there are none.
    ASSERT_TRUE(test::waitUntil([&] { return metric("metric-quotes") == "0"; }));
    // With no quote to take a currency from, the total is still a formatted amount in TRY and not
    // a blank.
    EXPECT_EQ(metric("metric-total"), (Money{0, "TRY"}.format("en")));
    EXPECT_NE(world.visible(QStringLiteral("customer-no-quotes")), nullptr);
    auto* contacts = world.visible(QStringLiteral("customer-contacts"));
    // The container stays on the page even without tiles, so it must be found first; the header's
    // contact line and the notes card are not shown at all.
    ASSERT_NE(contacts, nullptr);
    EXPECT_TRUE(contacts->findChildren<AppInfoTile*>().isEmpty());
    EXPECT_EQ(world.visible(QStringLiteral("customer-header-contact")), nullptr);
    EXPECT_EQ(world.visible(QStringLiteral("customer-notes-card")), nullptr);
}

TEST_F(CustomerScreensTest, ContactTilesShareARowFrom600OfWidth) {
    store("Demir Ltd", "", "info@demir.com", "0212 555 00 00");
    ASSERT_NE(openList(), nullptr);
    ASSERT_NE(openDetail("Demir Ltd"), nullptr);
    // The page is rebuilt when the quotes arrive. Pointers to the tiles taken before that could be
    // left pointing at replaced widgets.
    waitForQuotes();
    QWidget* contacts = world.waitFor(QStringLiteral("customer-contacts"));
    ASSERT_NE(contacts, nullptr);
    QWidget* phone = world.visible(QStringLiteral("customer-phone-tile"));
    QWidget* email = world.visible(QStringLiteral("customer-email-tile"));
    ASSERT_TRUE(world.fitWidth(contacts, 600));
    EXPECT_EQ(phone->y(), email->y());
    // Two equal tiles share what the gap of 12 leaves: (600 - 12) / 2 = 294.
    EXPECT_EQ(phone->width(), (600 - 12) / 2);
    // QRect::right() is one less than x + width, hence the extra 1. With the phone tile at 0 it is
    // 293, the e-mail tile starts at 306, and 306 - 293 - 1 = 12.
    EXPECT_EQ(email->x() - phone->geometry().right() - 1, 12);
    ASSERT_TRUE(world.fitWidth(contacts, 599));
    EXPECT_EQ(phone->width(), 599);
    // The same gap applies downwards once the tiles are stacked; bottom() is also one less than
    // the true edge, so 1 is added.
    EXPECT_EQ(email->y(), phone->geometry().bottom() + 1 + 12);
}

// In a window as narrow as a phone's, a customer whose name and address are
// single long words and whose quotes come to large sums still fits: the
// figures and the recent quotes keep their amounts whole, and no card
// reaches past the window's edge.
TEST_F(CustomerScreensTest, ANarrowWindowKeepsLargeSumsAndLongWordsInsideThePage) {
    const QString name = QStringLiteral("Heizungsinstallationsbetrieb");
    const Customer c =
        store(name, QStringLiteral("Brennwertkesselkundendienst"),
              QStringLiteral("buchhaltung.heizungsinstallationsbetrieb@example.de"),
              QStringLiteral("+49 30 1234567890"),
              QStringLiteral("Lageplan: https://example.com/kunden/heizungsinstallation/"
                             "lageplan-kesselraum-2025.pdf"));
    // 10 288 065 750.00 with 20 % tax: 12 345 678 900.00 each.
    storeQuote(c.id, "TKL-2025-00001", QuoteStatus::accepted, 1028806575000, QDate(2025, 4, 5));
    storeQuote(c.id, "TKL-2025-00002", QuoteStatus::cancelled, 1028806575000, QDate(2025, 5, 9));
    ASSERT_NE(openList(), nullptr);
    ASSERT_NE(openDetail(name), nullptr);
    waitForQuotes();
    for (const char* language : {"tr", "de"}) {
        world.setLanguage(QString::fromLatin1(language));
        // Amounts are formatted with the tag of the app's current locale, so the expected texts
        // use the same separators as the page.
        const QString tag = world.app().appLocale().bcp47Name();
        for (const int width : {440, 400}) {
            SCOPED_TRACE(std::string(language) + " " + std::to_string(width));
            world.narrowWindow(width);
            // A change of language or width may rebuild the page. Waiting for the figure makes
            // sure that it is complete before its texts are measured.
            ASSERT_TRUE(test::waitUntil([&] { return metric("metric-quotes") == "2"; }));
            test::settleLayout(&world.app());
            auto* page = world.visible<QScrollArea>(QStringLiteral("detail-scroll"));
            ASSERT_NE(page, nullptr);
            const QStringList cut = test::cutOnPage(page);
            EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("\n")).toStdString();
            // Two quotes of 1234567890000 minor units make 2469135780000; the cancelled one is
            // part of the total here too.
            EXPECT_EQ(metric("metric-total"), (Money{2469135780000, "TRY"}.format(tag)));
            // Each quote's sum shows whole on one line, drawn smaller where
            // the row has no room for it beside the number and the status,
            // which stay whole.
            QStringList totals;
            for (auto* total : world.allVisible<FitLabel>(QStringLiteral("quote-total")))
                totals << total->text();
            const QString each = Money{1234567890000, "TRY"}.format(tag);
            EXPECT_EQ(totals, (QStringList{each, each}));
            for (auto* badge :
                 world.allVisible<QuoteStatusBadge>(QStringLiteral("quote-status-badge"))) {
                // A badge may show a shorter label than its full one when room is tight. Equality
                // means that the status isn't shortened.
                EXPECT_EQ(badge->shownLabel(), badge->label());
            }
            world.screenshot(QStringLiteral("customer-detail-narrow-%1-%2")
                                 .arg(QString::fromLatin1(language))
                                 .arg(width));
            // The recent quotes can lie below the visible part of the page, so they are scrolled
            // into view for the second picture.
            page->ensureWidgetVisible(world.visible(QStringLiteral("customer-recent-quotes")), 0,
                                      0);
            world.screenshot(QStringLiteral("customer-detail-narrow-quotes-%1-%2")
                                 .arg(QString::fromLatin1(language))
                                 .arg(width));
        }
    }
}

TEST_F(CustomerScreensTest, EditShowsTheSavedCustomerAtOnce) {
    store("Demir Ltd", "Ali Demir", "info@demir.com");
    ASSERT_NE(openList(), nullptr);
    CustomerDetailScreen* page = openDetail("Demir Ltd");
    ASSERT_NE(page, nullptr);
    // Both lambdas look their widget up on each call, because an edit may replace it. A missing
    // widget gives an empty string, which polling treats as not ready.
    auto headerName = [&] {
        auto* label = world.visible<QLabel>(QStringLiteral("customer-header-name"));
        return label ? label->text() : QString();
    };
    auto avatarInitial = [&] {
        auto* avatar = world.visible<AppAvatar>(QStringLiteral("customer-avatar"));
        return avatar ? avatar->initial() : QString();
    };
    ASSERT_TRUE(
        test::waitUntil([&] { return world.visible(QStringLiteral("customer-header-name")); }));
    EXPECT_EQ(avatarInitial(), "D");

    // Closed without saving: nothing changes.
    QTest::mouseClick(world.waitFor<QToolButton>(QStringLiteral("customer-edit")), Qt::LeftButton);
    QTest::mouseClick(dialog()->cancelButton(), Qt::LeftButton);
    // The cancelled dialog must be gone before Edit is pressed again, or dialog() could return the
    // old one.
    ASSERT_TRUE(test::waitUntil(
        [&] { return world.visible(QStringLiteral("customer-dialog")) == nullptr; }));
    EXPECT_EQ(headerName(), "Demir Ltd");

    QTest::mouseClick(world.waitFor<QToolButton>(QStringLiteral("customer-edit")), Qt::LeftButton);
    CustomerDialog* d = dialog();
    EXPECT_EQ(field(d, "customer-contact")->text(), "Ali Demir");
    type(d, "customer-name", "Yıldız İnşaat");
    pressSave(d);
    ASSERT_TRUE(
        test::waitUntil([&] { return headerName() == QString::fromUtf8("Yıldız İnşaat"); }));
    EXPECT_EQ(avatarInitial(), "Y");
    // The page keeps its own copy of the customer. It must change along with the labels, as the
    // next edit is filled from it.
    EXPECT_EQ(page->customer().name, QString::fromUtf8("Yıldız İnşaat"));

    // A second edit starts from the first one's values.
    QTest::mouseClick(world.waitFor<QToolButton>(QStringLiteral("customer-edit")), Qt::LeftButton);
    d = dialog();
    EXPECT_EQ(field(d, "customer-name")->text(), QString::fromUtf8("Yıldız İnşaat"));
    QTest::keyClick(d, Qt::Key_Escape);
    // The list behind shows the new name too, through the store.
    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("app-bar-back")),
                      Qt::LeftButton);
    EXPECT_TRUE(rowsAre({QString::fromUtf8("Yıldız İnşaat")}));
}

TEST_F(CustomerScreensTest, DeleteAsksFirstAndKeepsTheCustomersQuotes) {
    const Customer demir = store("Demir Ltd");
    const Quote quote = storeQuote(demir.id, "Q-1", QuoteStatus::sent, 10000, QDate(2025, 1, 5));
    ASSERT_NE(openList(), nullptr);
    ASSERT_NE(openDetail("Demir Ltd"), nullptr);

    // Presses the page's delete action and waits for the question to appear. It is used for each
    // of the three answers: the cancel button, Esc and the confirm button.
    auto askDelete = [&] {
        QTest::mouseClick(world.waitFor<QToolButton>(QStringLiteral("customer-delete")),
                          Qt::LeftButton);
        return world.waitFor<AppDialog>(QStringLiteral("customer-delete-dialog"));
    };
    AppDialog* confirm = askDelete();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->findChild<QLabel*>(QStringLiteral("dialog-title"))->text(),
              "Delete customer");
    QTest::mouseClick(confirm->findChild<QPushButton*>(QStringLiteral("customer-delete-cancel")),
                      Qt::LeftButton);
    // Lets queued work run before the document is read, so that a delete started by mistake gets a
    // chance to show.
    QCoreApplication::processEvents();
    // QCborMap gives Undefined for a missing key, for which isNull() is false. The check therefore
    // also demands that a customer who isn't deleted stores an explicit null.
    EXPECT_TRUE(stored("customers/" + demir.id).value(QStringLiteral("deletedAt")).isNull());

    confirm = askDelete();
    QTest::keyClick(confirm, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(stored("customers/" + demir.id).value(QStringLiteral("deletedAt")).isNull());

    confirm = askDelete();
    QTest::mouseClick(confirm->findChild<QPushButton*>(QStringLiteral("customer-delete-confirm")),
                      Qt::LeftButton);
    // Back on the list, without the customer.
    ASSERT_TRUE(test::waitUntil(
        [&] { return world.visible(QStringLiteral("CustomerDetailScreen")) == nullptr; }));
    EXPECT_TRUE(test::waitUntil([&] { return emptyTitle() == "No customers yet"; }));
    const QCborMap deleted = stored("customers/" + demir.id);
    // Deleting marks the document and doesn't remove it: deletedAt turns from null into a tagged
    // CBOR value, deletedBy names the user, and the other fields such as the name stay.
    EXPECT_TRUE(deleted.value(QStringLiteral("deletedAt")).isTag());
    EXPECT_EQ(deleted.value(QStringLiteral("deletedBy")), QCborValue(world.uid()));
    EXPECT_EQ(deleted.value(QStringLiteral("name")), QCborValue("Demir Ltd"));
    // Its quote is untouched.
    const QCborMap keptQuote = stored("quotes/" + quote.id);
    // The quote isn't deleted along with its customer and keeps the customer's id, although the
    // list no longer shows that customer.
    EXPECT_TRUE(keptQuote.value(QStringLiteral("deletedAt")).isNull());
    EXPECT_EQ(keptQuote.value(QStringLiteral("customerId")), QCborValue(demir.id));
}

TEST_F(CustomerScreensTest, AFailedDeleteStaysOnThePageWithTheGenericMessage) {
    const Customer demir = store("Demir Ltd");
    ASSERT_NE(openList(), nullptr);
    ASSERT_NE(openDetail("Demir Ltd"), nullptr);
    test::injectFirestoreFault(world.signIn().engine().messenger(),
                               {.operation = "commit",
                                .path = "customers",
                                .code = "permission-denied",
                                .message = QStringLiteral("no access")});
    // The capture must exist before the confirm click, since the failure is logged during the
    // delete.
    test::DebugLogCapture log;
    QTest::mouseClick(world.waitFor<QToolButton>(QStringLiteral("customer-delete")),
                      Qt::LeftButton);
    auto* confirm = world.waitFor<AppDialog>(QStringLiteral("customer-delete-dialog"));
    QTest::mouseClick(confirm->findChild<QPushButton*>(QStringLiteral("customer-delete-confirm")),
                      Qt::LeftButton);
    auto* messenger = SnackBarMessenger::of(&world.app());
    ASSERT_TRUE(test::waitUntil([&] { return messenger->current() != nullptr; }));
    EXPECT_EQ(messenger->current()->message(), "Something went wrong. Please try again.");
    EXPECT_EQ(messenger->current()->timedDuration(), SnackBarMessenger::kDefaultDuration);
    // Unlike a failed save, a failed delete logs no error code, just the store's message; the user
    // sees the generic text and not "no access".
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("Customer delete failed")).join('|'),
              QStringLiteral("Customer delete failed: no access"));
    // The page closes only after a successful delete, so the user can try again from here.
    EXPECT_NE(world.visible(QStringLiteral("CustomerDetailScreen")), nullptr);
    EXPECT_TRUE(stored("customers/" + demir.id).value(QStringLiteral("deletedAt")).isNull());
}

TEST_F(CustomerScreensTest, DeleteWithoutAUserIdWritesNothing) {
    const Customer demir = store("Demir Ltd");
    // The app is told that there is no user id while the test world stays signed in to the store.
    // The delete has to stop in the app for want of an id, and the document can still be read
    // afterwards.
    ASSERT_NE(openList({currentUserIdProvider.overrideWithValue(std::optional<QString>())}),
              nullptr);
    ASSERT_NE(openDetail("Demir Ltd"), nullptr);
    QTest::mouseClick(world.waitFor<QToolButton>(QStringLiteral("customer-delete")),
                      Qt::LeftButton);
    auto* confirm = world.waitFor<AppDialog>(QStringLiteral("customer-delete-dialog"));
    QTest::mouseClick(confirm->findChild<QPushButton*>(QStringLiteral("customer-delete-confirm")),
                      Qt::LeftButton);
    auto* messenger = SnackBarMessenger::of(&world.app());
    ASSERT_TRUE(test::waitUntil([&] { return messenger->current() != nullptr; }));
    EXPECT_EQ(messenger->current()->message(), "Something went wrong. Please try again.");
    EXPECT_NE(world.visible(QStringLiteral("CustomerDetailScreen")), nullptr);
    EXPECT_TRUE(stored("customers/" + demir.id).value(QStringLiteral("deletedAt")).isNull());
}

// --- End to end, and the pictures ---

TEST_F(CustomerScreensTest, AddEditAndDeleteThroughTheScreens) {
    ASSERT_NE(openList(), nullptr);
    QTest::mouseClick(list()->frame()->addButton(), Qt::LeftButton);
    CustomerDialog* d = dialog();
    type(d, "customer-name", "Acar Yapı");
    type(d, "customer-email", "eski@acar.com");
    pressSave(d);
    ASSERT_TRUE(rowsAre({QString::fromUtf8("Acar Yapı")}));
    // The dialog was opened by the button, so the test holds no result to take the id from and
    // reads it from the store.
    const QString id = storedCustomers().docs().first().id();
    const Quote quote = storeQuote(id, "Q-1", QuoteStatus::accepted, 10000, QDate(2025, 1, 5));

    ASSERT_NE(openDetail(QString::fromUtf8("Acar Yapı")), nullptr);
    QTest::mouseClick(world.waitFor<QToolButton>(QStringLiteral("customer-edit")), Qt::LeftButton);
    d = dialog();
    type(d, "customer-email", "yeni@acar.com");
    pressSave(d);
    // The tile may be missing for a moment while the page is rebuilt, so it is tested before its
    // text is read.
    ASSERT_TRUE(test::waitUntil([&] {
        return world.visible<AppInfoTile>(QStringLiteral("customer-email-tile")) &&
               world.visible<AppInfoTile>(QStringLiteral("customer-email-tile"))
                       ->findChild<QLabel*>(QStringLiteral("info-value"))
                       ->text() == "yeni@acar.com";
    }));
    EXPECT_EQ(stored("customers/" + id).value(QStringLiteral("email")),
              QCborValue("yeni@acar.com"));

    QTest::mouseClick(world.waitFor<QToolButton>(QStringLiteral("customer-delete")),
                      Qt::LeftButton);
    QTest::mouseClick(world.waitFor<QPushButton>(QStringLiteral("customer-delete-confirm")),
                      Qt::LeftButton);
    EXPECT_TRUE(test::waitUntil([&] { return emptyTitle() == "No customers yet"; }));
    EXPECT_TRUE(stored("quotes/" + quote.id).value(QStringLiteral("deletedAt")).isNull());
    // The reverse of the check on the quote: deletedAt is no longer null on the customer, whose
    // document still exists.
    EXPECT_FALSE(stored("customers/" + id).value(QStringLiteral("deletedAt")).isNull());
}

TEST_F(CustomerScreensTest, Screenshots) {
    const Customer acar = store(QString::fromUtf8("Acar Yapı"), QString::fromUtf8("Ayşe Kaya"),
                                "ayse@acar.com", "0555 111 22 33", "Kapı kodu 1234");
    store("Demir Ltd", "Ali Demir");
    store(QString::fromUtf8("Zeytin Gıda A.Ş."), "", "info@zeytin.com");
    storeQuote(acar.id, "TKL-2025-00001", QuoteStatus::accepted, 1250000, QDate(2025, 4, 5));
    storeQuote(acar.id, "TKL-2025-00002", QuoteStatus::sent, 480000, QDate(2025, 5, 9));
    ASSERT_NE(openList(), nullptr);
    const QStringList languages{"tr", "en", "de"};
    // The rows come through the live stream, so the pictures wait for all three.
    ASSERT_TRUE(test::waitUntil([&] { return rows().size() == 3; }));
    world.screenshots(QStringLiteral("customers-list"), {}, languages);

    // The callback runs before each picture. It closes a dialog left from the one before and opens
    // a new one, so that no text or state carries over.
    world.screenshots(
        QStringLiteral("customer-dialog-add"),
        [&] {
            // Opened afresh in each language and theme, as a user would.
            if (auto* open = world.visible<CustomerDialog>(QStringLiteral("customer-dialog"))) {
                QTest::keyClick(open, Qt::Key_Escape);
                ASSERT_TRUE(closed(open));
            }
            QTest::mouseClick(list()->frame()->addButton(), Qt::LeftButton);
            CustomerDialog* d = dialog();
            // Saving with an empty name and an e-mail without @ makes the pictures show both field
            // errors. Nothing is stored, and the dialog stays open.
            type(d, "customer-email", "ayse");
            pressSave(d);
        },
        languages);
    // The last picture leaves its dialog open, and it would cover the row that openDetail has to
    // reach.
    QTest::keyClick(dialog(), Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([&] { return !world.visible(QStringLiteral("customer-dialog")); }));

    // The pictures went through several languages, so the language is set again to continue from a
    // known one.
    world.setLanguage("tr");
    ASSERT_NE(openDetail(QString::fromUtf8("Acar Yapı")), nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return metric("metric-quotes") == "2"; }));
    world.screenshots(QStringLiteral("customer-detail"), {}, languages);

    world.setLanguage("tr");
    QTest::mouseClick(world.waitFor<QToolButton>(QStringLiteral("customer-edit")), Qt::LeftButton);
    CustomerDialog* d = dialog();
    // The edited customer passes the checks, so the save reaches the store and fails there; the
    // pictures then show the banner above filled fields.
    test::injectFirestoreFault(world.signIn().engine().messenger(),
                               {.operation = "commit", .path = "customers", .code = "unavailable"});
    pressSave(d);
    ASSERT_TRUE(test::waitUntil([&] { return !d->bannerText().isEmpty(); }));
    world.screenshots(QStringLiteral("customer-dialog-edit-failed"));
    QTest::keyClick(d, Qt::Key_Escape);

    // A narrow window: the icon add action, the stacked contact fields.
    world.narrowWindow(600);
    QTest::mouseClick(world.waitFor<QToolButton>(QStringLiteral("app-bar-back")), Qt::LeftButton);
    // The page must have gone before the list is pictured, or it would still be in front.
    ASSERT_TRUE(
        test::waitUntil([&] { return !world.visible(QStringLiteral("CustomerDetailScreen")); }));
    world.screenshots(QStringLiteral("customers-list-narrow"));
    // The compact add action stands at the end of the header.
    QToolButton* addIcon = list()->frame()->addIconButton();
    EXPECT_TRUE(addIcon->isVisible());
    // The same sum as in the test of the header's limit: the button's right edge, in header
    // coordinates, equals the header's width.
    EXPECT_EQ(addIcon->mapTo(list()->frame()->header(), QPoint(addIcon->width(), 0)).x(),
              list()->frame()->header()->width());
    search("nobody");
    world.screenshots(QStringLiteral("customers-list-no-match"));
}
