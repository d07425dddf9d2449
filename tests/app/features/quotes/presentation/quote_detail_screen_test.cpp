#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "app/app.h"
#include "app/core/design_system/app_overlay.h"
#include "app/core/design_system/breakpoint_row_layout.h"
#include "app/core/design_system/components/app_badge.h"
#include "app/core/design_system/elided_label.h"
#include "app/core/design_system/fit_label.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/money/money.h"
#include "app/core/theme/app_theme.h"
#include "app/features/quotes/data/quote_delivery_service.h"
#include "app/features/quotes/data/quote_repository.h"
#include "app/features/quotes/domain/quote_calculator.h"
#include "app/features/quotes/presentation/quote_detail_components.h"
#include "app/features/quotes/presentation/quote_detail_screen.h"
#include "app/features/quotes/presentation/quote_editor_screen.h"
#include "app/features/quotes/presentation/quote_list_components.h"
#include "app/features/quotes/presentation/quotes_screen.h"
#include "app/features/quotes/presentation/responsive_pair.h"
#include "platform/cloud/timestamp.h"
#include "platform/router/router.h"
#include "tests/app/features/quotes/presentation/quote_screens_world.h"
#include "tests/support/debug_log.h"
#include "tests/support/narrow_layout_check.h"
#include "tests/support/pdf_read_back.h"
#include "tests/support/web_failures.h"

using namespace dorvane;
using namespace dorvane::app;
using namespace std::chrono_literals;
using test::StandInReply;

namespace {

// Has a query string, so comparing with it also shows that the part after the question mark
// survives the reply, the dialog and the clipboard.
const char* kLink = "https://app.example.test/q/7Hk2?t=a1b2";

// Collects the texts of all visible labels with that name. An empty list means that no such label
// shows, which the tests use to check that a part of the page is absent.
QStringList texts(QWidget* root, const QString& objectName) {
    QStringList out;
    for (const QLabel* label : test::allVisibleIn<QLabel>(root, objectName))
        out << label->text();
    return out;
}

// The sums shown on one line under that name.
QStringList amounts(QWidget* root, const QString& objectName) {
    // The sums are FitLabels and are looked up by that type, with the same name filter as for
    // plain labels.
    QStringList out;
    for (const FitLabel* label : test::allVisibleIn<FitLabel>(root, objectName))
        out << label->text();
    return out;
}

// The first visible label's text. It is empty both when there is no label and when the label has
// no text, so a check for absence uses texts() instead.
QString text(QWidget* root, const QString& objectName) {
    const QStringList all = texts(root, objectName);
    return all.isEmpty() ? QString() : all.first();
}

// The one of its kind the page shows: a page made anew leaves the old one
// behind until it is deleted on the next turn.
template <typename T>
T* shown(QWidget* root) {
    return test::visibleIn<T>(root, QString());
}

// Turns the visible label and value rows under the root into strings such as "Vergi = ₺168,00", so
// a whole section can be compared in one go, order included.
QStringList labelValues(QWidget* root) {
    QStringList out;
    for (LabelValue* row : root->findChildren<LabelValue*>()) {
        // Hidden rows are still children of the root and would otherwise be listed too.
        if (row->isVisible())
            out << row->label() + QStringLiteral(" = ") + row->value();
    }
    return out;
}

// Adds to the shared quote world what the detail tests repeat: a full quote with its customer, a
// prepared answer of the delivery service, and the steps through the e-mail dialogs. The helpers
// build on each other: startSlowSend() prepares the reply, opens the page, waits for the customer
// and then confirms the e-mail.
class QuoteDetailScreenTest : public test::QuoteScreensTest {
protected:
    // The customer "Acar Tesisat" with a contact and an address that needs
    // trimming and lower-casing, and a sent quote of theirs with two lines,
    // notes and payment terms.
    Quote fullQuote(QuoteStatus status = QuoteStatus::sent,
                    const QString& email = QStringLiteral("  Ayse.Acar@Example.COM ")) {
        // The record is named "Acar Tesisat Ltd." while the quote is saved with "Acar Tesisat".
        // The difference lets the tests tell which of the two names the page, the mail and the
        // request use.
        customer =
            addCustomer(QStringLiteral("Acar Tesisat Ltd."), email, QStringLiteral("Ayşe Acar"));
        // The quote is stored here. What is set below changes the returned copy only, so the
        // stored document does not have the second line, these totals, the notes or the terms.
        Quote quote = addQuote("DNV-2025-00012", "Acar Tesisat", status, 0, customer.id, 1250000,
                               "Kombi değişimi");
        // Quantities are in thousandths and rates in hundredths of a percent: 2000 is 2 pieces, at
        // 45000 they come to 90000, the 1000 discount is 10 % or 9000, and the 2000 tax is 20 %.
        quote.items.append(QuoteItem{QStringLiteral("line-2"), QStringLiteral("Petek temizliği"),
                                     QString(), 2000, QStringLiteral("adet"), 45000,
                                     DiscountType::percentage, 1000, 2000});
        // Subtotal, discount, tax and total in minor units: 2999 for the first line and 90000 for
        // the second make 92999, and 92999 - 9000 + 16800 = 100799.
        quote.totals = QuoteTotals{92999, 9000, 16800, 100799};
        quote.notes = QStringLiteral("Montaj dahildir.");
        quote.paymentTerms = QStringLiteral("%50 peşin, kalan teslimde.");
        return quote;
    }
    // Has to be called before the send it is meant for. A delay keeps the send running long enough
    // for a test to act in between.
    void respondWithLink(std::chrono::milliseconds delay = 0ms) {
        StandInReply reply =
            StandInReply::json(201, QByteArray(R"({"publicUrl":")") + kLink + R"("})");
        reply.delay = delay;
        world->webService().respond(QStringLiteral("quotes/send"), reply);
    }
    // Null when the detail is not open or does not show that button, so a test can also use it to
    // check that an action is not offered.
    QPushButton* action(const char* name) {
        return detail() ? find<QPushButton>(QString::fromLatin1(name)) : nullptr;
    }
    // Confirms the e-mail dialog; answers the dialog it confirmed.
    AppOverlay* confirmEmail() {
        AppOverlay* confirm = waitForOverlay(QStringLiteral("quote-email-confirm"));
        // An EXPECT and a null check instead of an ASSERT, because a fatal assertion can only be
        // used in a function that returns void. Callers that need the dialog have to check the
        // result.
        EXPECT_TRUE(confirm);
        if (confirm)
            click(confirm->findChild<QPushButton*>("quote-email-send"));
        return confirm;
    }
    // The detail of a draft whose e-mail, confirmed, waits a second for the
    // service's answer; answers the screen once the service has the request.
    QuoteDetailScreen* startSlowSend(const Quote& quote) {
        // One second is the window in which the calling test changes the store or closes the page
        // before the reply comes.
        respondWithLink(1000ms);
        QuoteDetailScreen* screen = openDetail(quote);
        if (!screen)
            return nullptr;
        // The address comes from the customer's record. Clicking before it has arrived would bring
        // the message about a missing address instead of the confirmation.
        waitForCustomers(1);
        click(action("quote-action-email"));
        confirmEmail();
        // Null as well when the request never reached the service, so a caller's ASSERT covers
        // every step up to here.
        return world->webService().waitForRequests("quotes/send", 1) ? screen : nullptr;
    }
    AppOverlay* waitForSentDialog() { return waitForOverlay(QStringLiteral("quote-sent-dialog")); }
    QString storedStatus(const QString& id) {
        return storedQuote(id).value(QStringLiteral("status")).toString();
    }

    // The record the quote refers to by id. fullQuote() fills it, and tests that add their own
    // customer assign it themselves, before they use its id.
    Customer customer;
};

// Reads one full quote from top to bottom in Turkish, then switches the languages and checks what
// is translated and what is not.
TEST_F(QuoteDetailScreenTest, ShowsTheQuoteItsCustomerDatesLinesTotalsNotesAndActivity) {
    const Quote quote = fullQuote();
    QuoteDetailScreen* screen = openDetail(quote);
    ASSERT_TRUE(screen);
    waitForCustomers(1);
    // The quote knows only its customer's name. The contact comes with the record, so its
    // appearing tells that the page has taken the record in.
    ASSERT_TRUE(test::waitUntil([&] { return !text(screen, "quote-customer-contact").isEmpty(); }));

    EXPECT_EQ(text(screen, "app-bar-title"), "Teklif detayı");
    EXPECT_TRUE(screen->deleteButton()->isVisible());
    EXPECT_EQ(screen->deleteButton()->toolTip(), "Sil");
    // The hero.
    EXPECT_EQ(text(screen, "quote-hero-number"), "DNV-2025-00012");
    EXPECT_EQ(text(screen, "quote-hero-customer"), "Acar Tesisat");
    auto* hero = shown<QuoteHero>(screen);
    // 100799 minor units, the total set in fullQuote().
    EXPECT_EQ(hero->total()->text(), "₺1.007,99");
    EXPECT_EQ(hero->daysBadge()->label(), "14 gün kaldı");
    // The actions, with edit for a sent quote.
    EXPECT_EQ(action("quote-action-edit")->text(), "Düzenle");
    EXPECT_EQ(action("quote-action-pdf")->text(), "PDF");
    EXPECT_EQ(action("quote-action-share")->text(), "Paylaş");
    EXPECT_EQ(action("quote-action-email")->text(), "E-posta gönder");
    // The name the quote was saved with; contact and address of the record.
    EXPECT_EQ(text(screen, "quote-customer-name"), "Acar Tesisat");
    EXPECT_EQ(text(screen, "quote-customer-contact"), "Ayşe Acar");
    EXPECT_EQ(text(screen, "quote-customer-email"), "  Ayse.Acar@Example.COM ");
    // From 2 June to 16 June are 14 whole days, the same count as on the hero's badge.
    EXPECT_EQ(labelValues(shown<DateSection>(screen)),
              (QStringList{"Düzenleme tarihi = 2 Haz 2025", "Geçerlilik tarihi = 16 Haz 2025",
                           "Geçerlilik = 14 gün kaldı"}));
    // The lines: 1500 thousandths at 19,99 come to 29,99 (2998.5 rounded up).
    EXPECT_EQ(text(screen, "section-subtitle"), "2 Kalemler");
    EXPECT_EQ(texts(screen, "quote-item-name"), (QStringList{"Kombi bakımı", "Petek temizliği"}));
    // The quantities are stored as 1500 and 2000 thousandths: a fraction is shown with two
    // decimals, as 1.50, and a whole number without any, as 2.
    EXPECT_EQ(texts(screen, "quote-item-detail"),
              (QStringList{"1.50 saat × ₺19,99", "2 adet × ₺450,00"}));
    // Two lines but one description: the second line has none, and no empty label is shown for it.
    EXPECT_EQ(texts(screen, "quote-item-description"), (QStringList{"Yıllık bakım ve temizlik"}));
    // Before discount and tax.
    EXPECT_EQ(amounts(screen, "quote-item-amount"), (QStringList{"₺29,99", "₺900,00"}));
    // The rows show the totals the quote carries: 929,99 - 90,00 + 168,00 = 1.007,99.
    EXPECT_EQ(labelValues(shown<FinancialSummary>(screen)),
              (QStringList{"Ara toplam = ₺929,99", "İskonto = ₺90,00", "Vergi = ₺168,00",
                           "Genel toplam = ₺1.007,99"}));
    // The e-mail card with the trimmed address and the company.
    auto* card = shown<EmailDeliveryCard>(screen);
    EXPECT_EQ(text(card, "quote-email-card-body"),
              "Teklifi inceledikten sonra PDF ve güvenli onay bağlantısını müşterinize e-posta "
              "ile gönderin.\nAyse.Acar@Example.COM");
    EXPECT_EQ(text(card, "quote-email-card-company"), "Acar Tesisat");
    EXPECT_EQ(card->button()->text(), "PDF ve onay bağlantısını gönder");
    // Notes and terms with a divider between them.
    EXPECT_EQ(text(screen, "quote-notes"), "Montaj dahildir.");
    EXPECT_EQ(text(screen, "quote-payment-terms"), "%50 peşin, kalan teslimde.");
    EXPECT_TRUE(screen->findChild<QWidget*>("quote-notes-divider"));
    // A sent quote: created and sent.
    EXPECT_EQ(texts(screen, "quote-timeline-label"),
              (QStringList{"Teklif oluşturuldu", "Müşteriye gönderildi"}));
    // Two steps but one time: the step for sending is listed without one.
    EXPECT_EQ(texts(screen, "quote-timeline-time"), (QStringList{"2 Haz 2025 10:30"}));
    EXPECT_EQ(text(screen, "quote-file-name"), "DNV-2025-00012.pdf");
    // Texts from records stay plain text.
    for (QLabel* label : screen->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
        }
    }

    screenshotPages("quote-detail");
    // Laid out, the bar is as high as its buttons and sits one spacing
    // under the hero: no gaps open around it.
    EXPECT_TRUE(test::waitUntil([&] {
        auto* bar = find<QWidget>(QStringLiteral("quote-action-bar"));
        auto* hero = find<QWidget>(QStringLiteral("quote-hero"));
        QPushButton* pdf = action("quote-action-pdf");
        // QRect::bottom() is the last row inside the rectangle, so one more is taken off: a hero
        // from 0 with height 100 has its bottom at 99, and a bar at 116 gives 116 - 99 - 1 = 16.
        return bar && hero && pdf && bar->height() == pdf->height() &&
               bar->y() - hero->geometry().bottom() - 1 == 16;
    }));
    world->screenshots("quote-detail", {}, {"tr", "en", "de"});
    // German was the last language of the screenshots. Its title has to show before anything is
    // read, or the checks below could meet the page of the language before.
    ASSERT_TRUE(
        test::waitUntil([&] { return text(detail(), "app-bar-title") == "Angebotsdetails"; }));
    // The switch made the page again, so the pointer from the start of the test must not be used
    // any more.
    screen = detail();
    EXPECT_EQ(action("quote-action-edit")->text(), "Bearbeiten");
    // The e-mail button is Turkish in every language.
    EXPECT_EQ(action("quote-action-email")->text(), "E-posta gönder");
    EXPECT_EQ(shown<EmailDeliveryCard>(screen)->button()->text(),
              "PDF ve onay bağlantısını gönder");
    EXPECT_EQ(shown<QuoteHero>(screen)->daysBadge()->label(), "14 Tage verbleibend");
}

// Opens one quote for each listed status in the same running program. Editing and deleting go
// together: both are offered for a draft and a viewed quote, and neither for an accepted or a
// rejected one.
TEST_F(QuoteDetailScreenTest, TheStatusDecidesTheButtonsAndTheTimeline) {
    struct Case {
        QuoteStatus status;
        bool editable;
        QStringList steps;
    };
    // The steps are the expected timeline. A rejected quote ends with the sending: it has no step
    // for being viewed and none for the rejection.
    const Case cases[] = {
        {QuoteStatus::draft, true, {"Quote created"}},
        {QuoteStatus::viewed, true, {"Quote created", "Sent to customer", "Quote viewed"}},
        {QuoteStatus::accepted,
         false,
         {"Quote created", "Sent to customer", "Quote viewed", "Quote accepted"}},
        {QuoteStatus::rejected, false, {"Quote created", "Sent to customer"}},
    };
    // Started once, in English, before the loop, so the expected steps can be the English ones.
    startApp(QStringLiteral("/quotes"), QStringLiteral("en"));
    for (const Case& c : cases) {
        const QString name = quoteStatusName(c.status);
        Quote quote = addQuote("DNV-2025-" + name, "Deniz Ltd", c.status);
        QuoteDetailScreen* screen = openDetail(quote);
        ASSERT_TRUE(screen) << name.toStdString();
        EXPECT_EQ(screen->canEdit(), c.editable);
        EXPECT_EQ(screen->deleteButton()->isVisible(), c.editable) << name.toStdString();
        EXPECT_EQ(action("quote-action-edit") != nullptr, c.editable) << name.toStdString();
        // PDF, share and e-mail are there for every status.
        EXPECT_TRUE(action("quote-action-pdf") && action("quote-action-share") &&
                    action("quote-action-email"));
        EXPECT_EQ(texts(screen, "quote-timeline-label"), c.steps) << name.toStdString();
        // The accepted step is the one with a green marker, so the count is 1 for an accepted
        // quote and 0 for the others.
        const int green = int(screen->findChildren<QWidget*>("quote-timeline-marker-green").size());
        EXPECT_EQ(green, c.status == QuoteStatus::accepted ? 1 : 0) << name.toStdString();
        if (c.status == QuoteStatus::accepted)
            screenshotPages("quote-detail-accepted");
        world->router().pop();
        // The next round opens another detail. Waiting until this one is gone keeps detail() from
        // answering with the old page.
        ASSERT_TRUE(test::waitUntil([&] { return !detail(); }));
    }
}

// The remaining time is cut down to whole days, and a quote past its date shows 0 instead of a
// negative number.
TEST_F(QuoteDetailScreenTest, DaysLeftCountWholeDaysAndNeverGoBelowZero) {
    Quote quote = addQuote("DNV-2025-00020", "Kaya Yapı", QuoteStatus::sent, 20);
    startApp();
    struct Case {
        qint64 hoursLeft;
        const char* shown;
    };
    // 23 hours are less than a day and show 0, 25 hours show 1, and 30 days past the date show 0
    // as well, not -30.
    const Case cases[] = {{-30 * 24, "0 gün kaldı"}, {23, "0 gün kaldı"}, {25, "1 gün kaldı"}};
    for (const Case& c : cases) {
        // The detail shows the quote it is given.
        quote.validUntil = now.addSecs(c.hoursLeft * 3600);
        QuoteDetailScreen* screen = openDetail(quote);
        ASSERT_TRUE(screen);
        EXPECT_EQ(shown<QuoteHero>(screen)->daysBadge()->label(), c.shown) << c.hoursLeft;
        // The date section has to agree with the hero's badge, as both tell the same number of
        // days.
        EXPECT_TRUE(labelValues(shown<DateSection>(screen))
                        .contains(QStringLiteral("Geçerlilik = ") + c.shown))
            << c.hoursLeft;
        world->router().pop();
        ASSERT_TRUE(test::waitUntil([&] { return !detail(); }));
    }
}

// The quote refers to a customer id that has no record yet. The page must work from the name saved
// in the quote, and must take in the record when it arrives while the page is open.
TEST_F(QuoteDetailScreenTest, ACustomerMissingFromTheListIsMadeFromTheQuoteUntilItsRecordComes) {
    Quote quote = addQuote("DNV-2025-00021", "Ege Market", QuoteStatus::draft, 0,
                           QStringLiteral("ege-market"));
    quote.notes.clear();
    quote.paymentTerms = QStringLiteral("30 gün vadeli.");
    // The lines, notes and terms are cleared in the local copy only; the page shows that copy,
    // which gives the empty sections checked below.
    quote.items.clear();
    QuoteDetailScreen* screen = openDetail(quote, QStringLiteral("en"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(text(screen, "quote-customer-name"), "Ege Market");
    EXPECT_TRUE(texts(screen, "quote-customer-contact").isEmpty());
    EXPECT_TRUE(texts(screen, "quote-customer-email").isEmpty());
    auto* card = shown<EmailDeliveryCard>(screen);
    // Without a record there is no address, so the card offers to add one instead of to send.
    EXPECT_EQ(text(card, "quote-email-card-body"),
              "This customer does not have an email address yet.");
    EXPECT_EQ(card->button()->text(), "Add customer email");
    // No lines: the count is 0 and the card is empty.
    EXPECT_EQ(text(screen, "section-subtitle"), "0 Items");
    EXPECT_TRUE(screen->findChildren<QWidget*>("quote-item-row").isEmpty());
    // Only payment terms: no divider.
    EXPECT_EQ(text(screen, "quote-payment-terms"), "30 gün vadeli.");
    EXPECT_TRUE(texts(screen, "quote-notes").isEmpty());
    EXPECT_FALSE(screen->findChild<QWidget*>("quote-notes-divider"));
    world->screenshots("quote-detail-no-email");
    screenshotPages("quote-detail-no-email");

    // The customer's record arrives with an address: the card follows.
    Customer record;
    // The same id as in the quote. It is what ties the new record to the open page; the name
    // differs on purpose of the checks below.
    record.id = QStringLiteral("ege-market");
    record.organizationId = organizationId;
    record.name = QStringLiteral("Ege Market A.Ş.");
    record.email = QStringLiteral("satin@egemarket.test");
    saveCustomer(record);
    ASSERT_TRUE(test::waitUntil([&] {
        // Both the page and the card are looked up on every try, because the page's parts may be
        // replaced when the record arrives; the card can be missing for a moment.
        auto* c = shown<EmailDeliveryCard>(detail());
        return c && c->button()->text() == "PDF ve onay bağlantısını gönder";
    }));
    EXPECT_EQ(text(detail(), "quote-customer-email"), "satin@egemarket.test");
    // The name stays the one the quote was saved with.
    EXPECT_EQ(text(detail(), "quote-customer-name"), "Ege Market");

    // Neither notes nor terms: no notes section at all.
    world->router().pop();
    ASSERT_TRUE(test::waitUntil([&] { return !detail(); }));
    // The notes were cleared at the start, so now both texts are empty, and the section and its
    // header have to be left out.
    quote.paymentTerms.clear();
    screen = openDetail(quote);
    EXPECT_FALSE(screen->findChild<QWidget*>("quote-notes-header"));
    EXPECT_FALSE(screen->findChild<QWidget*>("quote-notes-section"));
}

// Both sides of each width limit are checked to the pixel: 760 for the customer and date cards,
// 650 for the inside of the e-mail card. The limits apply to the width of the cards' own area and
// not to the window's.
TEST_F(QuoteDetailScreenTest, CardsStandSideBySideFrom760AndTheEmailButtonFrom650) {
    const Quote quote = fullQuote();
    // Opened over the list in its narrow shell, which lets the window narrow.
    QuoteDetailScreen* screen = openDetail(quote, QStringLiteral("tr"), QSize(700, 900));
    ASSERT_TRUE(screen);
    QCoreApplication::processEvents();
    // Functions instead of stored values, as the geometry changes with every resize below.
    const auto cards = [&] { return screen->customerAndDates()->parentWidget(); };
    const auto customerCard = [&] { return shown<CustomerSection>(screen)->geometry(); };
    const auto dateCard = [&] { return shown<DateSection>(screen)->geometry(); };
    EXPECT_FALSE(screen->customerAndDates()->isSideBySide());
    // What the window gives beyond the cards, to reach exactly 760 and 759.
    const int around = world->app().width() - cards()->width();
    for (const int width : {760, 759}) {
        world->app().resize(width + around, 900);
        ASSERT_TRUE(test::waitUntil([&] { return cards()->width() == width; })) << cards()->width();
        // The width is reached before the cards inside have necessarily been placed, so the layout
        // gets a moment to settle.
        QTest::qWait(50);
        EXPECT_EQ(screen->customerAndDates()->isSideBySide(), width >= 760) << width;
        if (width >= 760) {
            // Two equal columns 16 apart, aligned at the top.
            EXPECT_EQ(customerCard().top(), dateCard().top());
            // (760 - 16) / 2 gives 372 for each card. A pixel of difference is allowed for the
            // rounding of the layout.
            EXPECT_NEAR(customerCard().width(), dateCard().width(), 1);
            // QRect::right() is the last column inside the card, hence the extra 1 to get the true
            // gap.
            EXPECT_EQ(dateCard().left() - customerCard().right() - 1, 16);
        } else {
            // Stacked, the customer first.
            EXPECT_GT(dateCard().top(), customerCard().bottom());
            EXPECT_EQ(customerCard().width(), width);
        }
    }
    world->screenshots("quote-detail-narrow");

    const auto card = [&] { return shown<EmailDeliveryCard>(screen); };
    // Measured again, as the e-mail card has its own margins and padding around the pair,
    // different from those around the cards above.
    const int cardAround = world->app().width() - card()->pair()->width();
    for (const int width : {650, 649}) {
        world->app().resize(width + cardAround, 900);
        ASSERT_TRUE(test::waitUntil([&] { return card()->pair()->width() == width; }))
            << card()->pair()->width();
        QTest::qWait(50);
        ResponsivePair* inner = card()->pair();
        EXPECT_EQ(inner->isSideBySide(), width >= 650) << width;
        if (width >= 650) {
            EXPECT_GE(card()->button()->geometry().left() - inner->first()->geometry().right(), 24);
            // Side by side, the button takes less than half of the row, here under 325, so the
            // texts keep the larger part.
            EXPECT_LT(card()->button()->width(), width / 2);
        } else {
            // Below the texts, as wide as the card's inside.
            EXPECT_EQ(card()->button()->width(), width);
            EXPECT_GT(card()->button()->geometry().top(), inner->first()->geometry().bottom());
        }
    }

    // In a wide window the content is at most 980 wide, centred.
    world->app().resize(1280, 900);
    const auto column = [&] { return screen->findChild<QWidget*>("detail-column"); };
    // The column stops growing at its largest width while the window goes on to 1280.
    ASSERT_TRUE(
        test::waitUntil([&] { return column()->width() == QuoteDetailScreen::kMaxContentWidth; }));
    QTest::qWait(50);
    // QRect::center() works in whole pixels, so an odd width can put the two centres one apart.
    EXPECT_NEAR(column()->geometry().center().x(), column()->parentWidget()->rect().center().x(),
                1);
    EXPECT_TRUE(screen->customerAndDates()->isSideBySide());
}

// The four actions do not fit next to each other in a window of 440. Their texts must not be cut
// for that; the bar scrolls instead, by a sideways swipe and by an ordinary wheel.
TEST_F(QuoteDetailScreenTest, ANarrowWindowScrollsTheActionBarSidewaysWithEveryLabelWhole) {
    const Quote quote = fullQuote(QuoteStatus::draft);
    // The shell serves windows this narrow.
    QuoteDetailScreen* screen = openDetail(quote, QStringLiteral("tr"), QSize(440, 860));
    ASSERT_TRUE(screen);
    waitForCustomers(1);
    // Looked up on each call, as the bar is made again with every change of language. Null while
    // there is no bar.
    const auto scroll = [&] {
        QWidget* bar = find<QWidget>(QStringLiteral("quote-action-bar"));
        return bar ? bar->findChild<QScrollArea*>() : nullptr;
    };
    struct Case {
        const char* language;
        const char* edit;
        const char* share;
    };
    const Case cases[] = {
        {"tr", "Düzenle", "Paylaş"}, {"en", "Edit", "Share"}, {"de", "Bearbeiten", "Teilen"}};
    for (const Case& c : cases) {
        // Switched as the settings screen does: the page is made again.
        world->setLanguage(QString::fromLatin1(c.language));
        for (const ThemeMode mode : {ThemeMode::Light, ThemeMode::Dark}) {
            world->setTheme(mode);
            // The edit button's text tells that the page of the new language is the one showing.
            // The lookup can fail in between, so the button is tested before its text is read.
            ASSERT_TRUE(test::waitUntil([&] {
                return action("quote-action-edit") &&
                       action("quote-action-edit")->text() == QString::fromUtf8(c.edit);
            })) << c.language;
            QCoreApplication::processEvents();
            EXPECT_EQ(action("quote-action-share")->text(), QString::fromUtf8(c.share));
            QWidget* bar = find<QWidget>(QStringLiteral("quote-action-bar"));
            EXPECT_EQ(test::cutButtons(bar), QStringList()) << c.language;
            // The buttons are wider together than the window: the bar scrolls,
            // as tall as its buttons.
            ASSERT_TRUE(scroll());
            // A maximum above 0 means that the content is wider than the visible part. If it were
            // 0, the labels could only have fitted by being cut or by a wider window.
            EXPECT_GT(scroll()->horizontalScrollBar()->maximum(), 0) << c.language;
            EXPECT_EQ(bar->height(), action("quote-action-email")->height()) << c.language;
            world->screenshot(
                QStringLiteral("quote-detail-narrow-actions-%1-%2")
                    .arg(QString::fromLatin1(mode == ThemeMode::Dark ? "dark" : "light"),
                         QString::fromLatin1(c.language)));
        }
    }

    // A sideways swipe over the bar brings the last button into view, whole.
    world->setTheme(ThemeMode::Light);
    ASSERT_TRUE(test::waitUntil([&] { return scroll() != nullptr; }));
    // These pointers are taken after the last change of language and theme. They stay in use to
    // the end of the test, so nothing below may make the page again.
    QWidget* viewport = scroll()->viewport();
    QPushButton* email = action("quote-action-email");
    // True only when the whole button lies inside the visible part. Its corner is mapped into the
    // viewport first, as the button's own position does not change when the bar scrolls.
    const auto emailShown = [&] {
        return viewport->rect().contains(
            QRect(email->mapTo(viewport, QPoint(0, 0)), email->size()));
    };
    EXPECT_FALSE(emailShown());
    // Each turn moves by 120, which is one notch of a usual wheel. The loop stops once the button
    // shows, and ten turns at most keep a bar that does not move from hanging the test.
    for (int step = 0; step < 10 && !emailShown(); ++step)
        test::wheelOver(viewport, QPoint(-120, 0));
    EXPECT_TRUE(emailShown());
    world->screenshot(QStringLiteral("quote-detail-narrow-actions-scrolled-light-de"));
    // An ordinary wheel, turned over a button, moves the bar too: up brings
    // the first button back, down the last again.
    QPushButton* edit = action("quote-action-edit");
    const auto editShown = [&] {
        return viewport->rect().contains(QRect(edit->mapTo(viewport, QPoint(0, 0)), edit->size()));
    };
    // Guards the next step: with the last button in view the first must be out of it, or turning
    // back would prove nothing.
    EXPECT_FALSE(editShown());
    // The wheel is turned up and over a button, so this needs both that the button lets the event
    // through to the bar and that the bar takes a vertical turn as a sideways one.
    for (int step = 0; step < 10 && !editShown(); ++step)
        test::wheelOver(email, QPoint(0, 120));
    EXPECT_TRUE(editShown());
    for (int step = 0; step < 10 && !emailShown(); ++step)
        test::wheelOver(edit, QPoint(0, -120));
    EXPECT_TRUE(emailShown());

    // With room for them, the buttons stand in one row that does not scroll.
    world->app().resize(1280, 900);
    // A maximum of 0 means that there is nothing left to scroll.
    EXPECT_TRUE(test::waitUntil([&] { return scroll()->horizontalScrollBar()->maximum() == 0; }));
    EXPECT_EQ(test::cutButtons(find<QWidget>(QStringLiteral("quote-action-bar"))), QStringList());
}

// In a window as narrow as a phone's, a quote of large sums whose names are
// single long words still fits: the lines keep their amounts whole beside
// names that give way, the totals stay whole, and no card reaches past the
// window's edge.
TEST_F(QuoteDetailScreenTest, ANarrowWindowKeepsLargeAmountsAndLongWordsInsideThePage) {
    const QString company = QStringLiteral("Heizungsinstallationsbetrieb");
    const Customer record =
        addCustomer(company, QStringLiteral("buchhaltung.heizungsinstallationsbetrieb@example.de"),
                    QStringLiteral("Brennwertkesselkundendienst"));
    // The quote takes the same single long word as its customer's name that the record has, so the
    // name is long wherever the page shows it.
    Quote quote = addQuote("DNV-2025-00099", company, QuoteStatus::sent, 0, record.id);
    // The page shows the quote it is opened with.
    quote.items = {QuoteItem{QStringLiteral("line-1"), QStringLiteral("Brennwertkesselwartung"),
                             QStringLiteral("Jahreswartungsvertragsverlängerung"), 1000,
                             QStringLiteral("Stück"), 1234567890000, DiscountType::none, 0, 2000},
                   QuoteItem{QStringLiteral("line-2"),
                             QStringLiteral("Çatı izolasyonu ve su yalıtımı"), QString(), 1000,
                             QStringLiteral("adet"), 12345678900, DiscountType::none, 0, 2000}};
    // Worked out from the lines, unlike in fullQuote(), so the totals are as large as the lines
    // ask: 1234567890000 and 12345678900 make a subtotal of 1246913568900, 20 % tax adds
    // 249382713780, and the total is 1496296282680 minor units.
    quote.totals = QuoteCalculator::calculate(quote.items);
    // Notes and terms as people write them: a link without blanks, which
    // breaks inside instead of being cut.
    quote.notes = QStringLiteral(
        "Teknik şartname: https://example.com/belgeler/teknik-sartname/2025/"
        "brennwertkesselwartung-jahresvertrag.pdf");
    quote.paymentTerms = QStringLiteral(
        "Ödeme bağlantısı: https://odeme.example.com/fatura/DNV-2025-00099/"
        "a8f3c2d19e7b4056");
    QuoteDetailScreen* screen = openDetail(quote, QStringLiteral("tr"), QSize(440, 900));
    ASSERT_TRUE(screen);
    waitForCustomers(1);
    for (const char* language : {"tr", "de"}) {
        world->setLanguage(QString::fromLatin1(language));
        // The amounts are written differently in each language, so the expected texts are
        // formatted with the language the program really uses.
        const QString tag = world->app().appLocale().bcp47Name();
        for (const int width : {440, 400}) {
            SCOPED_TRACE(std::string(language) + " " + std::to_string(width));
            world->narrowWindow(width);
            test::settleLayout(&world->app());
            // Fetched in every round, because the change of language has made the page again.
            screen = detail();
            ASSERT_TRUE(screen);
            // A page made anew may show before the customer's address is on it. The long address
            // is one of the texts that could be cut, so it has to be there before the check.
            ASSERT_TRUE(
                test::waitUntil([&] { return !text(screen, "quote-customer-email").isEmpty(); }));
            // The address that has just appeared can change the heights and line breaks, so the
            // layout has to settle a second time.
            test::settleLayout(&world->app());
            auto* page = screen->findChild<QScrollArea*>(QStringLiteral("detail-scroll"));
            ASSERT_TRUE(page);
            const QStringList cut = test::cutOnPage(page);
            EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("\n")).toStdString();
            // The amounts show whole, at their own size.
            EXPECT_EQ(test::fittedTexts(screen, QStringLiteral("quote-item-amount")),
                      (QStringList{Money{1234567890000, "TRY"}.format(tag),
                                   Money{12345678900, "TRY"}.format(tag)}));
            // The totals too, while their labels can give way; at 400 the
            // one-word label beside the grand total leaves it a little less.
            if (width == 440) {
                // A scale of 1.0 means that the text was not made smaller to fit.
                for (FitLabel* value : test::allVisibleIn<FitLabel>(screen, "label-value-value"))
                    EXPECT_EQ(value->scale(), 1.0) << value->text().toStdString();
            }
            EXPECT_EQ(texts(screen, "quote-item-name"),
                      (QStringList{"Brennwertkesselwartung", "Çatı izolasyonu ve su yalıtımı"}));
            screenshotPages(QStringLiteral("quote-detail-narrow-%1-%2")
                                .arg(QString::fromLatin1(language))
                                .arg(width));
        }
    }
}

TEST_F(QuoteDetailScreenTest, PdfAndTheFileCardHandTheQuotesPdfOverUnderItsNumber) {
    test::FakePdfViewer viewer;
    const Quote quote = fullQuote();
    QuoteDetailScreen* screen = openDetail(quote);
    ASSERT_TRUE(screen);
    click(action("quote-action-pdf"));
    // The PDF is made first and handed over later, so there is a generous limit for slow machines.
    ASSERT_TRUE(test::waitUntil([&] { return viewer.openedPaths().size() == 1; }, 30s));
    EXPECT_TRUE(viewer.openedPaths().first().endsWith("/DNV-2025-00012.pdf"));
    // The PDF is read back to show that a valid document with this quote's texts was handed over,
    // not just a file with the right name.
    test::PdfReadBack pdf(viewer.openedPdfs().first());
    ASSERT_TRUE(pdf.isValid());
    EXPECT_TRUE(pdf.allText().contains("DNV-2025-00012"));
    EXPECT_TRUE(pdf.allText().contains("Kombi bakımı"));
    // The report is waited for on its own, as it need not be there at the moment the viewer is
    // called.
    ASSERT_TRUE(
        test::waitUntil([&] { return analytics->named("quote_pdf_generated").size() == 1; }));
    EXPECT_EQ(
        std::get<QString>(
            analytics->named("quote_pdf_generated").first().parameters->value("share_method")),
        "pdf");

    click(find<QToolButton>("quote-file-download"));
    ASSERT_TRUE(test::waitUntil([&] { return viewer.openedPaths().size() == 2; }, 30s));
    EXPECT_TRUE(viewer.openedPaths().last().endsWith("/DNV-2025-00012.pdf"));

    // Without a program for PDFs the hand-off is refused: a message, nothing else.
    viewer.uninstall();
    // In place before the click, so that the line about the failure cannot be missed.
    test::DebugLogCapture log;
    click(action("quote-action-pdf"));
    ASSERT_TRUE(test::waitUntil(
        [&] { return snackBarText() == "PDF oluşturulamadı. Lütfen tekrar deneyin."; }, 30s));
    EXPECT_FALSE(log.linesStartingWith("PDF generation/share failed: ").isEmpty());
    // Two hand-offs worked and were reported. The refused one must not add a third report.
    EXPECT_EQ(analytics->named("quote_pdf_generated").size(), 2);
}

// Sharing hands the PDF to the mail program as an attachment. The program runs in English here,
// yet the subject and the body have to be the Turkish ones.
TEST_F(QuoteDetailScreenTest, ShareAttachesThePdfToAMailWithTheTurkishTextsInAnyLanguage) {
    test::FakePdfViewer desktop;
    desktop.installMailer();
    const Quote quote = fullQuote();
    QuoteDetailScreen* screen = openDetail(quote, QStringLiteral("en"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(action("quote-action-share")->text(), "Share");
    click(action("quote-action-share"));
    ASSERT_TRUE(test::waitUntil([&] { return desktop.mailerCalls().size() == 1; }, 30s));
    const QStringList args = desktop.mailerCalls().first();
    // Gives the argument that follows an option. It is empty when the option is missing or is the
    // last argument, so the comparison below fails instead of reading past the end.
    const auto after = [&](const char* option) {
        const int at = int(args.indexOf(QString::fromLatin1(option)));
        return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
    };
    EXPECT_EQ(after("--subject"), "Acar Tesisat fiyat teklifi DNV-2025-00012");
    EXPECT_EQ(after("--body"),
              "Acar Tesisat tarafından hazırlanan DNV-2025-00012 numaralı fiyat teklifi ektedir.");
    const QString attached = after("--attach");
    EXPECT_TRUE(attached.endsWith("/DNV-2025-00012.pdf")) << attached.toStdString();
    // The mail program reads the file after it was called, so the file must still exist and hold
    // the quote at this point.
    QFile file(attached);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(test::PdfReadBack(file.readAll()).allText().contains("DNV-2025-00012"));
    ASSERT_TRUE(
        test::waitUntil([&] { return analytics->named("quote_pdf_generated").size() == 1; }));
    // The same report as for the PDF button, told apart by its share method: "system" here and
    // "pdf" there.
    EXPECT_EQ(
        std::get<QString>(
            analytics->named("quote_pdf_generated").first().parameters->value("share_method")),
        "system");
}

// Follows one successful send from the click to the stored status: the confirmation, the progress
// message, the request, the dialog with the link, the clipboard, the quote's events and the
// report.
TEST_F(QuoteDetailScreenTest, EmailSendsTheMultipartRequestAndOffersTheLinkToCopy) {
    const Quote quote = fullQuote(QuoteStatus::draft);
    // The reply is held back so that the progress message stays long enough to be seen.
    respondWithLink(400ms);
    QuoteDetailScreen* screen = openDetail(quote);
    ASSERT_TRUE(screen);
    waitForCustomers(1);
    click(action("quote-action-email"));
    AppOverlay* confirm = waitForOverlay("quote-email-confirm");
    ASSERT_TRUE(confirm);
    EXPECT_EQ(text(confirm, "dialog-title"), "Teklifi e-posta ile gönder");
    // The dialog names the address as the record has it, blanks included; only the request below
    // carries the cleaned one.
    EXPECT_EQ(text(confirm, "dialog-message"),
              "  Ayse.Acar@Example.COM  adresine Acar Tesisat adına PDF ve güvenli onay "
              "bağlantısı gönderilecek.");
    EXPECT_EQ(confirm->findChild<QPushButton*>("quote-email-cancel")->text(), "İptal");
    EXPECT_EQ(confirm->findChild<QPushButton*>("quote-email-send")->text(), "Gönder");
    world->screenshots("quote-detail-email-confirm");
    confirmEmail();

    // While it goes: the progress message.
    ASSERT_TRUE(
        test::waitUntil([&] { return snackBarText() == "Teklif e-postası hazırlanıyor…"; }));
    EXPECT_TRUE(snackBar()->findChild<QWidget*>("snack-bar-progress"));
    // It outlasts the longest delivery: 25 s to the status, a minute more
    // for the body.
    EXPECT_EQ(snackBar()->timedDuration(), kDeliveryProgressLimit);
    EXPECT_GT(snackBar()->timedDuration(), 85s);

    AppOverlay* sent = waitForSentDialog();
    ASSERT_TRUE(sent);
    // The progress message is gone before the dialog shows.
    EXPECT_NE(snackBarText(), "Teklif e-postası hazırlanıyor…");
    const QList<test::RecordedRequest> requests = world->webService().requests("quotes/send");
    ASSERT_EQ(requests.size(), 1);
    const test::RecordedRequest& request = requests.first();
    EXPECT_EQ(request.bearerUid, uid);
    // A list of pairs, so the order of the fields is compared too. Times are sent in UTC: 07:30
    // here is the 10:30 that the page's timeline shows.
    EXPECT_EQ(request.textFields(), (QList<std::pair<QByteArray, QByteArray>>{
                                        {"quoteId", quote.id.toUtf8()},
                                        {"organizationId", organizationId.toUtf8()},
                                        {"companyName", "Acar Tesisat"},
                                        {"quoteNumber", "DNV-2025-00012"},
                                        {"quoteTitle", "Kombi değişimi"},
                                        // The record's name, the address trimmed and lower-cased.
                                        {"customerName", "Acar Tesisat Ltd."},
                                        {"customerEmail", "ayse.acar@example.com"},
                                        {"formattedTotal", "₺1.007,99"},
                                        {"issueDate", "2025-06-02T07:30:00.000Z"},
                                        {"validUntil", "2025-06-16T07:30:00.000Z"}}));
    const test::RecordedPart* pdfPart = nullptr;
    for (const test::RecordedPart& part : request.parts) {
        // The file is the part that carries a file name, as plain form fields have none. This also
        // makes it valid to read the optional name below.
        if (part.fileName)
            pdfPart = &part;
    }
    ASSERT_TRUE(pdfPart);
    EXPECT_EQ(pdfPart->name, "pdf");
    EXPECT_EQ(*pdfPart->fileName, "DNV-2025-00012.pdf");
    EXPECT_EQ(pdfPart->contentType, "application/pdf");
    EXPECT_TRUE(test::PdfReadBack(pdfPart->content).allText().contains("DNV-2025-00012"));

    // The result: the link as plain text, offered for copying.
    EXPECT_EQ(text(sent, "dialog-title"), "Teklif gönderildi");
    auto* message = sent->findChild<QLabel*>("dialog-message");
    EXPECT_EQ(message->text(),
              QStringLiteral("E-posta Acar Tesisat adıyla gönderildi. Müşteri PDF’i "
                             "görüntüleyebilir ve bağlantıdan onay verebilir.\n\n") +
                  kLink);
    EXPECT_EQ(message->textFormat(), Qt::PlainText);
    EXPECT_FALSE(message->openExternalLinks());
    // The link must not be clickable in the label; copying it with the button is the way offered.
    EXPECT_FALSE(message->textInteractionFlags() & Qt::LinksAccessibleByMouse);
    EXPECT_EQ(sent->findChild<QPushButton*>("quote-sent-copy")->text(), "Bağlantıyı kopyala");
    EXPECT_EQ(sent->findChild<QPushButton*>("quote-sent-ok")->text(), "Tamam");
    world->screenshots("quote-detail-email-sent");
    // Puts a known other text there first, so the comparison after the click cannot succeed with
    // something an earlier test left behind.
    QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
    click(sent->findChild<QPushButton*>("quote-sent-copy"));
    ASSERT_TRUE(noOverlay());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), kLink);

    // The draft became sent, with its event; the report names the old status.
    ASSERT_TRUE(test::waitUntil([&] { return storedStatus(quote.id) == "sent"; }));
    // Counts only the events of the sending, as the creation of the quote has left an event of its
    // own.
    int sentEvents = 0;
    for (const QCborMap& event : storedEvents(quote.id))
        sentEvents += event.value(QStringLiteral("action")).toString() == "quote_sent" ? 1 : 0;
    EXPECT_EQ(sentEvents, 1);
    ASSERT_EQ(analytics->named("quote_email_sent").size(), 1);
    EXPECT_EQ(std::get<QString>(
                  analytics->named("quote_email_sent").first().parameters->value("quote_status")),
              "draft");
    // The screen keeps showing the status it was opened with.
    EXPECT_EQ(detail()->shownQuote().status, QuoteStatus::draft);
}

// Sends a quote from each of six statuses and checks the stored status, the events and the report.
// An accepted quote stays accepted, since a mail must not take an approval back.
TEST_F(QuoteDetailScreenTest, EmailingSetsEveryStatusButAcceptedToSent) {
    struct Case {
        QuoteStatus from;
        const char* stored;
        int statusEvents;
    };
    // The last number counts the events the send adds. A quote that is already sent changes
    // nothing and adds none, and neither does an accepted one.
    const Case cases[] = {
        {QuoteStatus::draft, "sent", 1},   {QuoteStatus::sent, "sent", 0},
        {QuoteStatus::viewed, "sent", 1},  {QuoteStatus::rejected, "sent", 1},
        {QuoteStatus::expired, "sent", 1}, {QuoteStatus::accepted, "accepted", 0},
    };
    customer = addCustomer(QStringLiteral("Deniz Ltd"), QStringLiteral("info@deniz.test"));
    // Set once without a delay; the same reply serves all the sends of the loop.
    respondWithLink();
    startApp();
    waitForCustomers(1);
    for (const Case& c : cases) {
        const QString name = quoteStatusName(c.from);
        const Quote quote = addQuote("DNV-2025-" + name, "Deniz Ltd", c.from, 0, customer.id);
        ASSERT_TRUE(openDetail(quote)) << name.toStdString();
        click(action("quote-action-email"));
        confirmEmail();
        AppOverlay* sent = waitForSentDialog();
        ASSERT_TRUE(sent) << name.toStdString();
        click(sent->findChild<QPushButton*>("quote-sent-ok"));
        ASSERT_TRUE(noOverlay());
        EXPECT_EQ(storedStatus(quote.id), c.stored) << name.toStdString();
        // Besides the creation's event.
        EXPECT_EQ(storedEvents(quote.id).size(), 1 + c.statusEvents) << name.toStdString();
        // The reports add up over the loop, so the last one belongs to this round. It names the
        // status before the send, not the stored one.
        EXPECT_EQ(
            std::get<QString>(
                analytics->named("quote_email_sent").last().parameters->value("quote_status")),
            name);
        world->router().pop();
        ASSERT_TRUE(test::waitUntil([&] { return !detail(); }));
    }
    EXPECT_EQ(world->webService().count("quotes/send"), int(std::size(cases)));
}

// The page keeps the status it was opened with, here draft, even after the store has moved on. The
// second send starts from that outdated page and must go by the stored status, or it would replace
// the approval with "sent".
TEST_F(QuoteDetailScreenTest, ASecondSendKeepsAnApprovalStoredWhileTheScreenWasOpen) {
    customer = addCustomer(QStringLiteral("Deniz Ltd"), QStringLiteral("info@deniz.test"));
    respondWithLink();
    startApp();
    waitForCustomers(1);
    const Quote quote = addQuote("DNV-2025-00001", "Deniz Ltd", QuoteStatus::draft, 0, customer.id);
    ASSERT_TRUE(openDetail(quote));
    for (const char* stage : {"first send", "send after the approval"}) {
        click(action("quote-action-email"));
        confirmEmail();
        AppOverlay* sent = waitForSentDialog();
        ASSERT_TRUE(sent) << stage;
        click(sent->findChild<QPushButton*>("quote-sent-ok"));
        ASSERT_TRUE(noOverlay()) << stage;
        // The approval belongs between the two sends, so the second round ends here.
        if (QByteArray(stage) != "first send")
            break;
        ASSERT_EQ(storedStatus(quote.id), "sent");
        // The customer approves; the approvals check stores it while the
        // detail stays open (it does not follow the quote's document).
        Quote approved = quote;
        approved.status = QuoteStatus::sent;
        test::await(
            QuoteRepository(world->db()).updateStatus(approved, QuoteStatus::accepted, uid));
        ASSERT_EQ(storedStatus(quote.id), "accepted");
    }
    EXPECT_EQ(world->webService().count("quotes/send"), 2);
    EXPECT_EQ(storedStatus(quote.id), "accepted");
    // Each event starts from the status the one before it left.
    QStringList log;
    // Writes each event as action:from>to. The creation has no earlier status, which leaves that
    // place empty, as in "quote_created:>draft".
    for (const QCborMap& event : storedEvents(quote.id)) {
        log << event.value(QStringLiteral("action")).toString() + QLatin1Char(':') +
                   event.value(QStringLiteral("fromStatus")).toString() + QLatin1Char('>') +
                   event.value(QStringLiteral("toStatus")).toString();
    }
    // Sorted by text, so the check does not depend on the order in which the events are read.
    // Three entries also show that the second send added none.
    log.sort();
    EXPECT_EQ(log, (QStringList{"quote_accepted:sent>accepted", "quote_created:>draft",
                                "quote_sent:draft>sent"}));
    // The screen still shows the status it was opened with.
    EXPECT_EQ(detail()->shownQuote().status, QuoteStatus::draft);
}

// Two refusals in a row on the same open page. Each has to leave the quote a draft, with no new
// event and no report.
TEST_F(QuoteDetailScreenTest, ARefusedDeliveryShowsTheServicesMessageExactlyAndChangesNothing) {
    const Quote quote = fullQuote(QuoteStatus::draft);
    struct Case {
        int status;
        QByteArray body;
        const char* shown;
    };
    // The first reply has a message, which is shown as it came, its tags as plain characters. The
    // second is a web page without such a message, so the delivery's own text stands in for it.
    const Case cases[] = {
        {422, R"({"message":"Alıcı adresi reddedildi: <b>ayse.acar@example.com</b>"})",
         "Alıcı adresi reddedildi: <b>ayse.acar@example.com</b>"},
        {500, "<html><body>Internal Server Error</body></html>", "Teklif e-postası gönderilemedi."},
    };
    QuoteDetailScreen* screen = openDetail(quote);
    ASSERT_TRUE(screen);
    waitForCustomers(1);
    for (const Case& c : cases) {
        StandInReply reply = StandInReply::json(c.status, c.body);
        world->webService().respond(QStringLiteral("quotes/send"), reply);
        // A new capture for each case, so exactly one line about the failure is expected in it.
        test::DebugLogCapture log;
        click(action("quote-action-email"));
        confirmEmail();
        ASSERT_TRUE(test::waitUntil(
            [&] { return snackBar() && snackBar()->objectName() == "quote-email-error"; }, 30s))
            << c.status;
        EXPECT_EQ(snackBarText(), c.shown);
        EXPECT_EQ(snackBar()->backgroundColor(), AppTheme::current().colorScheme.error);
        EXPECT_EQ(snackBar()->findChild<QLabel*>("snack-bar-message")->textFormat(), Qt::PlainText);
        // A failed send must open no dialog, neither the one for success nor the confirmation
        // again.
        EXPECT_TRUE(noOverlay());
        // Logged with its message; never with the token or the request.
        const QStringList lines = log.linesStartingWith("Quote email delivery failed: ");
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(lines.first(), QStringLiteral("Quote email delivery failed: ") + c.shown);
        for (const QString& line : log.lines()) {
            EXPECT_FALSE(line.contains("Bearer")) << line.toStdString();
            EXPECT_FALSE(line.contains("eyJ")) << line.toStdString();
            EXPECT_FALSE(line.contains("%PDF")) << line.toStdString();
        }
        if (c.status == 422)
            world->screenshot("quote-detail-email-error-light");
        // The next round waits for a message with this same name. If the old one stayed, that wait
        // would end at once with the wrong text.
        SnackBarMessenger::of(&world->app())->clear();
    }
    EXPECT_EQ(storedStatus(quote.id), "draft");
    // The one event is the creation.
    EXPECT_EQ(storedEvents(quote.id).size(), 1);
    EXPECT_TRUE(analytics->named("quote_email_sent").isEmpty());
    // Sending stays possible after a failure.
    EXPECT_FALSE(detail()->isSending());
}

// A send that gets no usable reply is told in the screen's language; the
// client's English detail goes to the debug output only. A refusal keeps
// the delivery's own fixed text.
TEST_F(QuoteDetailScreenTest, ASendWithoutAUsableReplyIsToldInTheScreensLanguage) {
    using test::WebFailure;
    // Stands in for the service with its failures. Each one is arranged before the send and
    // settled after the confirmation, once the request is on its way.
    test::FailingWebService service(*world);
    const Quote quote = fullQuote(QuoteStatus::draft);
    ASSERT_TRUE(openDetail(quote));
    waitForCustomers(1);
    const QString refusal = QStringLiteral("Teklif e-postası gönderilemedi.");
    for (const WebFailure failure : test::kWebFailures) {
        for (const char* language : {"tr", "en", "de"}) {
            SCOPED_TRACE(std::string(test::nameOf(failure)) + " " + language);
            world->setLanguage(QString::fromLatin1(language));
            // A server error is a refusal, and its text is Turkish in all three languages. The
            // other failures have a text for each language.
            const QString shown =
                failure == WebFailure::serverError
                    ? refusal
                    : test::webFailureText(failure, QString::fromLatin1(language));
            // The status is the one a working service would answer with, the same 201 as for the
            // other sends.
            service.arrange(failure, QStringLiteral("quotes/send"), 201);
            test::DebugLogCapture log;
            click(action("quote-action-email"));
            confirmEmail();
            ASSERT_TRUE(service.settle(failure, QStringLiteral("quotes/send")));
            ASSERT_TRUE(test::waitUntil(
                [&] { return snackBar() && snackBar()->objectName() == "quote-email-error"; },
                30s));
            EXPECT_EQ(snackBarText(), shown);
            const QStringList lines = log.linesStartingWith("Quote email delivery failed: ");
            ASSERT_EQ(lines.size(), 1);
            // The debug output is compared with the technical detail and not with the text on the
            // screen, as the two differ for failures without a refusal.
            EXPECT_TRUE(lines.first().contains(test::debugDetailOf(failure, refusal)))
                << lines.first().toStdString();
            SnackBarMessenger::of(&world->app())->clear();
            // While a send is running another click starts nothing, so the next round has to wait
            // until this one has really ended.
            ASSERT_TRUE(test::waitUntil([&] { return !detail()->isSending(); }));
        }
    }
    EXPECT_EQ(storedStatus(quote.id), "draft");
}

// A refusal's message or a success's link of a megabyte (a quarter of what
// the client accepts) is shown cut, as laying it out whole held the window
// for seconds; the link is still copied whole.
TEST_F(QuoteDetailScreenTest, AMessageOrLinkOfAMegabyteIsShownCutAndTheLinkCopiedWhole) {
    const Quote quote = fullQuote();
    // 8 bytes taken 131072 times make 1048576, exactly one megabyte. They are plain ASCII, so
    // bytes and characters count the same when the text is cut below.
    const QByteArray words = QByteArray("aaaaaaa ").repeated(128 * 1024);
    const QString link = QStringLiteral("https://x.test/") + QString::fromLatin1(words);
    QuoteDetailScreen* screen = openDetail(quote);
    ASSERT_TRUE(screen);
    waitForCustomers(1);

    world->webService().respond(QStringLiteral("quotes/send"),
                                StandInReply::json(500, R"({"message":")" + words + R"("})"));
    click(action("quote-action-email"));
    confirmEmail();
    // Double the usual limit, as a reply of this size takes longer to be received and read.
    ASSERT_TRUE(test::waitUntil(
        [&] { return snackBar() && snackBar()->objectName() == "quote-email-error"; }, 60s));
    // The first part up to the limit, followed by a single ellipsis character.
    EXPECT_EQ(snackBarText(), QString::fromLatin1(words.left(kLongestMessage)) + QChar(0x2026));
    SnackBarMessenger::of(&world->app())->clear();

    world->webService().respond(
        QStringLiteral("quotes/send"),
        StandInReply::json(201, R"({"publicUrl":")" + link.toLatin1() + R"("})"));
    click(action("quote-action-email"));
    confirmEmail();
    AppOverlay* sent = waitForSentDialog();
    ASSERT_TRUE(sent);
    // The cut applies to the whole message. The sentences before the link use up part of the
    // limit, so less of the link is shown than the limit alone would allow.
    const QString whole = QStringLiteral(
                              "E-posta Acar Tesisat adıyla gönderildi. Müşteri PDF’i "
                              "görüntüleyebilir ve bağlantıdan onay verebilir.\n\n") +
                          link;
    EXPECT_EQ(sent->findChild<QLabel*>("dialog-message")->text(),
              whole.left(kLongestMessage) + QChar(0x2026));
    world->screenshots("quote-detail-email-sent-huge-link");
    click(sent->findChild<QPushButton*>("quote-sent-copy"));
    ASSERT_TRUE(noOverlay());
    // The link has blanks inside and one at its end. The comparison asks for all of them, so the
    // copy must be neither cut nor trimmed.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), link);
}

// The mail goes out, but the write of the new status afterwards is refused. The user gets the
// store's reason, and the request is not repeated, as the customer already has the mail.
TEST_F(QuoteDetailScreenTest, AStatusWriteRefusedAfterTheEmailWentOutShowsItsOwnError) {
    const Quote quote = fullQuote(QuoteStatus::draft);
    QuoteDetailScreen* screen = startSlowSend(quote);
    ASSERT_TRUE(screen);
    // Meanwhile the quote moved to another organisation: the member may no
    // longer write it.
    world->privileged().merge(QStringLiteral("quotes/") + quote.id,
                              QCborMap{{QStringLiteral("organizationId"), "elsewhere"}});
    test::DebugLogCapture log;
    ASSERT_TRUE(test::waitUntil(
        [&] { return snackBar() && snackBar()->objectName() == "quote-email-error"; }, 30s));
    // The write's own words, not the delivery's.
    EXPECT_EQ(snackBarText(), "Missing or insufficient permissions.");
    EXPECT_EQ(log.linesStartingWith("Quote email delivery failed: "),
              QStringList{"Quote email delivery failed: Missing or insufficient permissions."});
    EXPECT_TRUE(noOverlay());
    // The count stays at 1: the failed write must not lead to a second mail.
    EXPECT_EQ(world->webService().count("quotes/send"), 1);
    EXPECT_EQ(storedStatus(quote.id), "draft");
    EXPECT_EQ(storedEvents(quote.id).size(), 1);
    EXPECT_TRUE(analytics->named("quote_email_sent").isEmpty());
    EXPECT_FALSE(detail()->isSending());
}

// An address of blanks alone counts as none. Both ways to send, the card and the action bar, have
// to end in the same message, whose button leads to the customer list.
TEST_F(QuoteDetailScreenTest, ACustomerWithoutAnAddressIsSentToTheCustomerList) {
    const Quote quote = fullQuote(QuoteStatus::draft, QStringLiteral("   "));
    QuoteDetailScreen* screen = openDetail(quote, QStringLiteral("de"));
    ASSERT_TRUE(screen);
    waitForCustomers(1);
    // The first round closes the message, the second uses its button. The order matters, because
    // the button leaves the page.
    for (const char* button : {"card", "action"}) {
        QPushButton* send = QByteArray(button) == "card"
                                ? shown<EmailDeliveryCard>(screen)->button()
                                : action("quote-action-email");
        click(send);
        ASSERT_TRUE(test::waitUntil([&] {
            return snackBar() && snackBar()->objectName() == "quote-no-email";
        })) << button;
        // No confirmation: there is nobody to send to.
        EXPECT_EQ(AppOverlay::topmost(), nullptr);
        EXPECT_EQ(snackBarText(), "Für diesen Kunden ist noch keine E-Mail-Adresse hinterlegt.");
        // It stays until it is used or closed.
        EXPECT_FALSE(snackBar()->isTimed());
        // The button sits inside the message, so the page itself needs no other way to the
        // customers.
        auto* repair = snackBar()->findChild<QPushButton*>("snack-bar-action");
        ASSERT_TRUE(repair);
        EXPECT_EQ(repair->text(), "Kunden-E-Mail hinzufügen");
        if (QByteArray(button) == "card") {
            world->screenshot("quote-detail-no-address-light");
            click(snackBar()->findChild<QToolButton*>("snack-bar-close"));
            // The message has to be gone before the second round, whose wait would otherwise be
            // met by the old one.
            ASSERT_TRUE(test::waitUntil([&] { return !snackBar(); }));
        } else {
            click(repair);
        }
    }
    EXPECT_TRUE(test::waitUntil([&] { return world->router().location() == "/customers"; }));
    EXPECT_EQ(world->webService().count("quotes/send"), 0);
}

// One send at a time: while the first waits for its reply, neither button may open a confirmation
// or send again. After it has ended, sending is offered as before.
TEST_F(QuoteDetailScreenTest, ASecondSendWhileOneRunsStartsNothingAndOneAfterItEndedDoes) {
    const Quote quote = fullQuote(QuoteStatus::sent);
    // Long enough for both extra clicks and the pause after them to happen while the send is still
    // running.
    respondWithLink(1500ms);
    QuoteDetailScreen* screen = openDetail(quote);
    ASSERT_TRUE(screen);
    waitForCustomers(1);
    click(action("quote-action-email"));
    confirmEmail();
    ASSERT_TRUE(world->webService().waitForRequests("quotes/send", 1));
    EXPECT_TRUE(detail()->isSending());
    // Both buttons, while the first send still waits for its answer.
    click(action("quote-action-email"));
    click(shown<EmailDeliveryCard>(detail())->button());
    // Gives a dialog that should not come the time to appear; without the pause the check could
    // pass too early.
    QTest::qWait(100);
    EXPECT_EQ(AppOverlay::topmost(), nullptr);
    AppOverlay* sent = waitForSentDialog();
    ASSERT_TRUE(sent);
    click(sent->findChild<QPushButton*>("quote-sent-ok"));
    ASSERT_TRUE(noOverlay());
    EXPECT_EQ(world->webService().count("quotes/send"), 1);
    EXPECT_FALSE(detail()->isSending());

    // Once it ended, the next send is offered again; cancelled, it sends nothing.
    click(action("quote-action-email"));
    AppOverlay* confirm = waitForOverlay("quote-email-confirm");
    ASSERT_TRUE(confirm);
    click(confirm->findChild<QPushButton*>("quote-email-cancel"));
    ASSERT_TRUE(noOverlay());
    EXPECT_FALSE(detail()->isSending());
    QTest::qWait(100);
    EXPECT_EQ(world->webService().count("quotes/send"), 1);
    // One finished send, one report: the ignored clicks and the cancelled confirmation leave no
    // trace.
    EXPECT_EQ(analytics->named("quote_email_sent").size(), 1);
}

// The send must not depend on the page that started it. The page is closed and destroyed while the
// service still holds the reply, and the status, the report and the end of the progress message
// have to come all the same.
TEST_F(QuoteDetailScreenTest, AnEmailOnItsWayWhenTheDetailClosesStillLeavesItsStatus) {
    const Quote quote = fullQuote(QuoteStatus::draft);
    QuoteDetailScreen* screen = startSlowSend(quote);
    ASSERT_TRUE(screen);
    // Turns null when the page is destroyed, which a plain pointer would not show.
    QPointer<QuoteDetailScreen> closed(screen);
    world->router().pop();
    // Deleted, as the app's own event loop would delete it.
    ASSERT_TRUE(test::waitUntil([&] {
        // With no receiver named, this delivers the pending deleteLater() calls of all objects,
        // the closed page among them. Without a real deletion the test would not show that the
        // send outlives the page.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !detail() && !closed;
    }));

    // The progress message shows on the list the user went back to while
    // the e-mail is on its way, and goes once it went out.
    EXPECT_EQ(snackBarText(), "Teklif e-postası hazırlanıyor…");
    ASSERT_TRUE(test::waitUntil([&] { return storedStatus(quote.id) == "sent"; }, 30s));
    ASSERT_TRUE(test::waitUntil([&] { return analytics->named("quote_email_sent").size() == 1; }));
    ASSERT_TRUE(
        test::waitUntil([&] { return snackBarText() != "Teklif e-postası hazırlanıyor…"; }));
    // No dialog of the closed screen.
    QTest::qWait(100);
    EXPECT_EQ(AppOverlay::topmost(), nullptr);
    EXPECT_EQ(world->router().location(), "/quotes");
    EXPECT_EQ(world->webService().count("quotes/send"), 1);
}

// Deletes from the list's own path: open a tile, refuse the deletion twice, then confirm it. The
// other quote is there to show that the list drops the right one.
TEST_F(QuoteDetailScreenTest, DeleteAsksFirstThenMarksTheQuoteDeletedAndTheListDropsIt) {
    addQuote("DNV-2025-00031", "Yıldız Boya", QuoteStatus::draft, 1);
    const Quote quote = addQuote("DNV-2025-00032", "Acar Tesisat", QuoteStatus::sent, 0);
    QuotesScreen* list = openList(QStringLiteral("en"));
    ASSERT_TRUE(test::waitUntil([&] { return list->tiles().size() == 2; }));
    click(list->tiles().first());
    QuoteDetailScreen* screen =
        world->waitFor<QuoteDetailScreen>(QStringLiteral("QuoteDetailScreen"));
    ASSERT_TRUE(screen);
    // The tile was chosen by its place in the list, so this makes sure that the quote about to be
    // deleted is the intended one.
    ASSERT_EQ(screen->shownQuote().id, quote.id);

    // Cancelled, or closed by Esc: nothing changes and the screen stays.
    for (const bool cancel : {true, false}) {
        click(screen->deleteButton());
        AppOverlay* dialog = waitForOverlay("quote-delete-dialog");
        ASSERT_TRUE(dialog);
        EXPECT_EQ(text(dialog, "dialog-title"), "Delete quote");
        EXPECT_EQ(text(dialog, "dialog-message"),
                  "Are you sure you want to delete this quote? It will be removed from the quote "
                  "list.");
        EXPECT_EQ(dialog->findChild<QPushButton*>("quote-delete-cancel")->text(), "Cancel");
        EXPECT_EQ(dialog->findChild<QPushButton*>("quote-delete-confirm")->text(), "Delete");
        if (cancel)
            click(dialog->findChild<QPushButton*>("quote-delete-cancel"));
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
        ASSERT_TRUE(noOverlay());
        EXPECT_TRUE(storedQuote(quote.id).value(QStringLiteral("deletedAt")).isNull());
        // The same page object as before, so it was neither closed nor opened again.
        EXPECT_EQ(detail(), screen);
    }

    click(screen->deleteButton());
    AppOverlay* dialog = waitForOverlay("quote-delete-dialog");
    ASSERT_TRUE(dialog);
    world->screenshots("quote-detail-delete");
    click(dialog->findChild<QPushButton*>("quote-delete-confirm"));
    ASSERT_TRUE(test::waitUntil([&] { return world->router().location() == "/quotes"; }));
    // A deleted quote stays in the store and gets a time in this field, which is null until then.
    EXPECT_TRUE(
        cloud::Timestamp::fromCbor(storedQuote(quote.id).value(QStringLiteral("deletedAt"))));
    // The list follows the store by itself. It is the same list object that was opened at the
    // start, and nothing reloads it here.
    ASSERT_TRUE(test::waitUntil([&] { return list->tiles().size() == 1; }));
    EXPECT_EQ(list->tiles().first()->numberLabel()->text(), "DNV-2025-00031");
}

// The page closes only after a deletion that worked. When the store refuses it, the user stays on
// the quote and can try again.
TEST_F(QuoteDetailScreenTest, ARefusedDeleteKeepsTheQuoteAndTheScreenOpen) {
    const Quote quote = fullQuote(QuoteStatus::draft);
    QuoteDetailScreen* screen = openDetail(quote);
    ASSERT_TRUE(screen);
    // The quote went to another organisation: the member may not write it.
    world->privileged().merge(QStringLiteral("quotes/") + quote.id,
                              QCborMap{{QStringLiteral("organizationId"), "elsewhere"}});
    click(screen->deleteButton());
    AppOverlay* dialog = waitForOverlay("quote-delete-dialog");
    ASSERT_TRUE(dialog);
    test::DebugLogCapture log;
    click(dialog->findChild<QPushButton*>("quote-delete-confirm"));
    // The user reads a general message in the page's language, while the store's own reason goes
    // to the debug output, unlike after a failed send, where the reason itself is shown.
    ASSERT_TRUE(test::waitUntil(
        [&] { return snackBarText() == "Bir sorun oluştu. Lütfen tekrar deneyin."; }, 30s));
    EXPECT_EQ(log.linesStartingWith("Quote delete failed: "),
              QStringList{"Quote delete failed: Missing or insufficient permissions."});
    EXPECT_TRUE(storedQuote(quote.id).value(QStringLiteral("deletedAt")).isNull());
    EXPECT_EQ(detail(), screen);
    // The comparison above shows that the page is still there, this one that the router has not
    // moved either.
    EXPECT_EQ(world->router().location(), "/quotes/detail");
}

// The editor opens above the detail, which stays alive beneath it. Coming back, the same page
// shows either what it had or the quote the editor saved.
TEST_F(QuoteDetailScreenTest, EditShowsTheQuoteTheEditorSavedAndNothingChangesWhenLeftUnsaved) {
    const Quote quote = fullQuote(QuoteStatus::draft);
    QuoteDetailScreen* screen = openDetail(quote);
    ASSERT_TRUE(screen);
    waitForCustomers(1);

    // Left without saving: the detail shows what it showed.
    click(action("quote-action-edit"));
    auto* editor = world->waitFor<QuoteEditorScreen>(QStringLiteral("QuoteEditorScreen"));
    ASSERT_TRUE(editor);
    EXPECT_EQ(world->router().location(), "/quotes/edit");
    click(world->visible<QToolButton>("quote-editor-back"));
    // Compared with the pointer from the start: the page must come back as it was, not be made
    // again.
    ASSERT_TRUE(test::waitUntil([&] { return detail() == screen; }));
    // Compares the whole quote, so a single field changed by opening and leaving the editor would
    // be noticed.
    EXPECT_EQ(screen->shownQuote(), quote);

    // Saved: the detail shows the saved quote.
    click(action("quote-action-edit"));
    editor = world->waitFor<QuoteEditorScreen>(QStringLiteral("QuoteEditorScreen"));
    ASSERT_TRUE(editor);
    QLineEdit* title = world->visible<QLineEdit>("quote-title-field");
    ASSERT_TRUE(title);
    // Selected first, so that the typing replaces the old title instead of adding to it.
    title->selectAll();
    QTest::keyClicks(title, "Kombi ve petek");
    // A second change besides the title, and one that alters the sums, so the hero's total can be
    // seen to follow.
    editor->setTaxRate(0);
    click(world->visible<QPushButton>("quote-editor-save"));
    // Waits for the new title too: the detail could already show again before it has taken over
    // the saved quote.
    ASSERT_TRUE(test::waitUntil(
        [&] { return detail() == screen && screen->shownQuote().title == "Kombi ve petek"; }, 30s));
    EXPECT_EQ(screen->shownQuote().number, "DNV-2025-00012");
    EXPECT_EQ(storedQuote(quote.id).value(QStringLiteral("title")).toString(), "Kombi ve petek");
    // The hero follows the saved totals.
    const qint64 total = storedQuote(quote.id).value(QStringLiteral("totalMinor")).toInteger();
    // Without tax now: less than before.
    EXPECT_LT(total, quote.totals.totalMinor);
    EXPECT_EQ(screen->shownQuote().totals.totalMinor, total);
    const Money saved{total, QStringLiteral("TRY")};
    EXPECT_EQ(shown<QuoteHero>(screen)->total()->text(), saved.format("tr"));
}

}  // namespace
