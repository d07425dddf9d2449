/*
 * Runs the service form detail page inside the app and checks what its buttons lead to: texts on
 * screen, files handed to desktop programs, requests to the web service, analytics reports and
 * stored records. The fixture signs a member in, stores the records and opens the page over the
 * list; a test then clicks and waits for the dialog, snack bar or request that follows. Replies
 * and missing desktop programs have to be arranged before the click that meets them. The page is
 * busy during a hand-off or send and its document actions are disabled meanwhile, so a test that
 * acts twice first waits for isBusy to turn false.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

#include "app/app.h"
#include "app/core/design_system/app_dialog.h"
#include "app/core/design_system/fit_label.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/money/money.h"
#include "app/features/quotes/domain/quote_calculator.h"
#include "app/features/service_forms/presentation/service_form_detail_screen.h"
#include "app/features/service_forms/presentation/service_form_editor_screen.h"
#include "app/features/service_forms/presentation/service_forms_screen.h"
#include "platform/firestore/firestore.h"
#include "tests/app/features/service_forms/presentation/service_form_screens.h"
#include "tests/support/debug_log.h"
#include "tests/support/narrow_layout_check.h"
#include "tests/support/pdf_read_back.h"
#include "tests/support/web_failures.h"

using namespace dorvane;
using namespace dorvane::app;

namespace {

// Keeps the records a test has stored, so that the screen, the request and the store can be
// compared with them. Both fields start out empty and are filled by openDetail, or by the test
// itself where it needs other records.
class ServiceFormDetailTest : public test::ServiceFormScreenTest {
protected:
    // A member with a customer and one stored form, its detail open over the
    // list.
    ServiceFormDetailScreen* openDetail(
        const QString& email = QStringLiteral("Ayse@Yilmaz.Example "),
        const QLocale& locale = QLocale(QLocale::English, QLocale::UnitedStates)) {
        start(locale);
        signInMember();
        // The customer goes in before the form, because the form is stored with the customer's id.
        customerId = addCustomer(QStringLiteral("Yılmaz Ltd"), email);
        waitForCustomers(1);
        form =
            storeForm(QStringLiteral("SRV-2026-00012"), customerId, QStringLiteral("Yılmaz Ltd"));
        // The list is made the current location first and the detail is pushed on top of it, so
        // closing the detail leads back to /service-forms. The delete test relies on this.
        router().go(QStringLiteral("/service-forms"));
        EXPECT_NE(waitForScreen<ServiceFormsScreen>(), nullptr);
        router().push(QStringLiteral("/service-forms/detail"), form);
        ServiceFormDetailScreen* detail = waitForScreen<ServiceFormDetailScreen>();
        // The customer list has reached the screen.
        EXPECT_TRUE(test::waitUntil([&] {
            // A null page with a real address lets the wait run out and fail instead of being
            // dereferenced. With an address of blanks the second condition holds at once, so in
            // that case the wait does not prove that the customer has arrived.
            return (detail && !detail->customer().email.isEmpty()) || email.trimmed().isEmpty();
        }));
        // Lets events that are still queued run, so that the labels are up to date when the test
        // reads them.
        QApplication::processEvents();
        return detail;
    }

    // A missing label gives a null string rather than a crash, so a comparison with an expected
    // text fails and prints the difference.
    QString shownText(const QString& key) {
        QLabel* label = find<QLabel>(key);
        return label ? label->text() : QString();
    }

    // Collects the texts of the card's labels named info-line in the order findChildren returns
    // them. A missing card gives an empty list. The tests compare whole lists, so an extra,
    // missing or moved line fails them.
    QStringList infoLines(const QString& card) {
        QStringList lines;
        if (QWidget* box = find(card)) {
            for (QLabel* label : box->findChildren<QLabel*>(QStringLiteral("info-line")))
                lines << label->text();
        }
        return lines;
    }

    // The file name has to bring its extension, as nothing is added here. The folder is the cache
    // location that Qt reports to the test process.
    QString exportedPath(const QString& fileName) {
        return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
               QStringLiteral("/pdf/") + fileName;
    }

    // Arranges a 201 reply that carries the viewing link. Call it before the click that sends. The
    // URL is pasted into the JSON without escaping, so it must not contain quotes or backslashes.
    void respondSent(const QByteArray& url = "https://service.example/v/abc123") {
        webService->respond(QStringLiteral("service-forms/send"),
                            test::StandInReply::json(201, "{\"publicUrl\":\"" + url + "\"}"));
    }

    // Takes hundredths of a lira: 125050 stands for 1,250.50. The format is fixed to en-US and so
    // fits screens opened with openDetail's default locale, not the Turkish ones.
    static QString money(qint64 minor) {
        return Money{minor, QStringLiteral("TRY")}.format(QStringLiteral("en-US"));
    }

    QString customerId;
    // The test's own copy. Saving in the editor changes the form the page holds, not this one, so
    // after an edit read detail->form() instead.
    ServiceForm form;
};

}  // namespace

TEST_F(ServiceFormDetailTest, ShowsTheFormAsAReportWithTheListsCustomer) {
    ServiceFormDetailScreen* detail = openDetail();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(shownText(QStringLiteral("header-number")), QStringLiteral("SRV-2026-00012"));
    EXPECT_EQ(shownText(QStringLiteral("header-title")), QStringLiteral("Kombi bakımı"));
    EXPECT_EQ(shownText(QStringLiteral("header-customer")),
              QStringLiteral("Yılmaz Ltd · December 10, 2026"));
    // The amount received is a value of its own, shown in the header and again further down. It is
    // not the sum of the items, which is checked separately against form.totals.
    const QString received = money(125050);
    EXPECT_EQ(shownText(QStringLiteral("header-received")), received);
    EXPECT_EQ(shownText(QStringLiteral("received-amount")), received);
    // The card shows the address exactly as stored, with its capitals and the trailing space. The
    // delivery text further down shows it trimmed, and the request of the e-mail test carries it
    // trimmed and in lower case.
    EXPECT_EQ(infoLines(QStringLiteral("service-customer-card")),
              (QStringList{"Yılmaz Ltd", "Ayşe Yılmaz", "+90 216 555 02 02", "Ayse@Yilmaz.Example ",
                           "Kadıköy, İstanbul"}));
    EXPECT_EQ(infoLines(QStringLiteral("service-form-card")),
              (QStringList{"Mehmet Acar", "Vaillant ecoTEC", "December 10, 2026"}));
    EXPECT_NE(find(QStringLiteral("service-fault-section")), nullptr);
    EXPECT_NE(find(QStringLiteral("service-work-section")), nullptr);
    EXPECT_NE(find(QStringLiteral("service-notes-section")), nullptr);
    // 1.5 at 3.33: 4.99, truncated.
    EXPECT_EQ(shownText(QStringLiteral("item-quantity")), QStringLiteral("1.5 adet"));
    EXPECT_EQ(find<FitLabel>(QStringLiteral("item-amount"))->text(), money(499));
    EXPECT_EQ(shownText(QStringLiteral("items-total")), money(form.totals.totalMinor));
    // The stored form has no approval name yet, so a placeholder stands in its place. The edit
    // test types a name and sees it appear in this label.
    EXPECT_EQ(shownText(QStringLiteral("approval-name")),
              QStringLiteral("Awaiting customer signature"));
    EXPECT_EQ(shownText(QStringLiteral("delivery-text")),
              QStringLiteral("Send the PDF and secure viewing link.\nAyse@Yilmaz.Example"));
    EXPECT_EQ(shownText(QStringLiteral("delivery-sender")), QStringLiteral("Acar Tesisat"));
    // Texts from records are plain text.
    for (QLabel* label : detail->findChildren<QLabel*>()) {
        // A QLabel left at Qt's automatic format would render a name or note that looks like
        // markup as rich text. Labels without text are skipped, as they have nothing to render.
        if (!label->text().isEmpty()) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
        }
    }
}

TEST_F(ServiceFormDetailTest, CreatePdfHandsTheNumberedFileToThePlatform) {
    ServiceFormDetailScreen* detail = openDetail();
    ASSERT_NE(detail, nullptr);
    click(find(QStringLiteral("service-form-pdf")));
    const QStringList opened = desktop->arguments(QStringLiteral("xdg-open"));
    // Comparing the whole argument list also proves that one file was handed over and nothing
    // else. It makes the call to first() below valid too.
    ASSERT_EQ(opened, QStringList{exportedPath(QStringLiteral("SRV-2026-00012.pdf"))});
    test::PdfReadBack pdf(test::readFileBytes(opened.first()));
    ASSERT_TRUE(pdf.isValid());
    const QString text = pdf.allText();
    EXPECT_TRUE(text.contains(QStringLiteral("SRV-2026-00012")));
    // Text read back from a PDF can have gaps between its letters. The second attempt removes the
    // spaces on both sides, so "SERVICE FORM" is looked for as "SERVICEFORM".
    EXPECT_TRUE(text.contains(QStringLiteral("SERVICE FORM")) ||
                test::withoutSpaces(text).contains(QStringLiteral("SERVICEFORM")));
    EXPECT_TRUE(text.contains(QStringLiteral("Yılmaz Ltd")));
    EXPECT_EQ(pdf.info("Title"), QStringLiteral("SRV-2026-00012"));
    // The button is enabled again once the page is no longer busy, so this wait has to come before
    // the check of its state.
    ASSERT_TRUE(test::waitUntil([&] { return !detail->isBusy(); }));
    EXPECT_TRUE(find(QStringLiteral("service-form-pdf"))->isEnabled());
    ASSERT_EQ(analytics->reports.size(), 1);
    EXPECT_EQ(analytics->reports[0].name, QStringLiteral("service_form_pdf_generated"));
    EXPECT_EQ(analytics->reports[0].parameters.value(QStringLiteral("share_method")),
              AnalyticsValue(QStringLiteral("pdf")));
}

TEST_F(ServiceFormDetailTest, ShareAttachesThePdfWithTurkishTextsInEveryLanguage) {
    // The screen is English here, openDetail's default, yet the subject and the text given to the
    // mail program are expected in Turkish.
    ServiceFormDetailScreen* detail = openDetail();
    ASSERT_NE(detail, nullptr);
    click(find(QStringLiteral("service-form-share")));
    const QStringList launched = desktop->arguments(QStringLiteral("xdg-email"));
    ASSERT_FALSE(launched.isEmpty());
    EXPECT_TRUE(launched.contains(QStringLiteral("Acar Tesisat servis formu SRV-2026-00012")));
    EXPECT_TRUE(launched.contains(QStringLiteral(
        "Acar Tesisat tarafından hazırlanan SRV-2026-00012 numaralı servis formu ektedir.")));
    // The attachment's path is the last argument. Its folder is left open here, and reading the
    // file back shows that it exists and is a real PDF.
    ASSERT_TRUE(launched.last().endsWith(QStringLiteral("/SRV-2026-00012.pdf")));
    EXPECT_TRUE(test::PdfReadBack(test::readFileBytes(launched.last())).isValid());
    // The report may come later than the launch of the mail program, so it is waited for before
    // its parameters are read. Its share_method is "system", where the PDF button reports "pdf".
    ASSERT_TRUE(test::waitUntil([&] { return analytics->reports.size() == 1; }));
    EXPECT_EQ(analytics->reports[0].parameters.value(QStringLiteral("share_method")),
              AnalyticsValue(QStringLiteral("system")));
}

TEST_F(ServiceFormDetailTest, AnUnhandledHandOffSaysThePdfCouldNotBeCreated) {
    // The old object is destroyed before the new one is built. A plain assignment would build the
    // new one first and then run the old one's destructor, which could undo what the new one had
    // set up.
    desktop.reset();
    desktop = std::make_unique<test::DesktopPrograms>(QStringList{});  // nothing opens PDFs
    // The screen is opened in Turkish because the snack bar text below is the Turkish one.
    ServiceFormDetailScreen* detail = openDetail(QStringLiteral("ayse@yilmaz.example"),
                                                 QLocale(QLocale::Turkish, QLocale::Turkey));
    ASSERT_NE(detail, nullptr);
    click(find(QStringLiteral("service-form-pdf")));
    waitForSnackBar(QStringLiteral("PDF oluşturulamadı."));
    ASSERT_TRUE(test::waitUntil([&] { return !detail->isBusy(); }));
    EXPECT_TRUE(find(QStringLiteral("service-form-share"))->isEnabled());
    // A hand-off that failed must not be counted as a generated PDF.
    EXPECT_TRUE(analytics->reports.isEmpty());
}

TEST_F(ServiceFormDetailTest, EmailSendsTheReceivedAmountAndOffersTheLinkToCopy) {
    ServiceFormDetailScreen* detail = openDetail();
    ASSERT_NE(detail, nullptr);
    // The reply has to be in place before the send button of the dialog is pressed.
    respondSent();
    click(find(QStringLiteral("service-form-email")));
    AppOverlay* confirm = waitForDialog(QStringLiteral("service-form-email-dialog"));
    ASSERT_NE(confirm, nullptr);
    // The dialog shows the address trimmed but with its capitals. The lower-case form appears in
    // the request alone.
    EXPECT_EQ(confirm->findChild<QLabel*>(QStringLiteral("dialog-message"))->text(),
              QStringLiteral("A PDF and secure viewing link will be sent to Ayse@Yilmaz.Example "
                             "on behalf of Acar Tesisat."));
    click(confirm->findChild<QPushButton*>(QStringLiteral("service-form-email-send")));
    AppOverlay* sent = waitForDialog(QStringLiteral("service-form-sent-dialog"));
    ASSERT_NE(sent, nullptr);
    EXPECT_TRUE(sent->findChild<QLabel*>(QStringLiteral("dialog-message"))
                    ->text()
                    .endsWith(QStringLiteral("\n\nhttps://service.example/v/abc123")));
    // While the result is open, the document actions wait.
    EXPECT_TRUE(detail->isBusy());
    EXPECT_FALSE(find(QStringLiteral("service-form-pdf"))->isEnabled());
    EXPECT_FALSE(find(QStringLiteral("service-form-share"))->isEnabled());
    EXPECT_FALSE(find(QStringLiteral("service-form-email"))->isEnabled());
    EXPECT_FALSE(find(QStringLiteral("service-email-delivery-button"))->isEnabled());
    // Editing stays possible while the page is busy. That is how a user can be in the editor when
    // a send ends, which the next test covers.
    EXPECT_TRUE(find(QStringLiteral("service-form-edit"))->isEnabled());
    // The progress notice has to be gone by the time the result is shown.
    EXPECT_NE(snackBarText(), QStringLiteral("Preparing service form email…"));

    const QList<test::RecordedRequest> requests =
        webService->requests(QStringLiteral("service-forms/send"));
    ASSERT_EQ(requests.size(), 1);
    // Gathered by name, so the order of the fields in the request does not matter. Should a name
    // occur twice, the last content counts.
    QMap<QByteArray, QByteArray> fields;
    for (const auto& [name, content] : requests[0].textFields())
        fields[name] = content;
    // The request has to be made in the name of the member who is signed in.
    EXPECT_EQ(requests[0].bearerUid, uid);
    EXPECT_EQ(fields.value("formNumber"), QByteArray("SRV-2026-00012"));
    EXPECT_EQ(fields.value("customerEmail"), QByteArray("ayse@yilmaz.example"));
    EXPECT_EQ(fields.value("companyName"), QByteArray("Acar Tesisat"));
    // The amount received, not the items' total.
    EXPECT_EQ(QString::fromUtf8(fields.value("formattedTotal")), money(125050));
    // Without this flag a request with no PDF part would pass, because the checks inside the loop
    // would not run at all.
    bool pdfPart = false;
    for (const test::RecordedPart& part : requests[0].parts) {
        if (part.name == "pdf") {
            pdfPart = true;
            EXPECT_EQ(part.fileName, QByteArray("SRV-2026-00012.pdf"));
            EXPECT_TRUE(test::PdfReadBack(part.content).isValid());
        }
    }
    EXPECT_TRUE(pdfPart);

    // A known text is put there first, so the link found afterwards can only have come from the
    // click.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    click(sent->findChild<QPushButton*>(QStringLiteral("service-form-copy-link")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("https://service.example/v/abc123"));
    // Copying the link also ends the result dialog's hold on the page: no other button is pressed
    // before the page is free again.
    ASSERT_TRUE(test::waitUntil([&] { return !detail->isBusy(); }));
    EXPECT_TRUE(find(QStringLiteral("service-form-email"))->isEnabled());
    EXPECT_EQ(analytics->names(), QStringList{QStringLiteral("service_form_email_sent")});
    // Sending changes nothing of the form.
    EXPECT_EQ(storedForm(form.id).value(QStringLiteral("status")).toString(),
              QStringLiteral("completed"));
}

// The user went on to the editor while the e-mail was on its way: its
// confirmation does not cover the editor, and shows on the form's page once
// they are back there.
TEST_F(ServiceFormDetailTest, ASendThatEndsWhileTheEditorIsOpenConfirmsOnTheDetailAfterwards) {
    ServiceFormDetailScreen* detail = openDetail();
    ASSERT_NE(detail, nullptr);
    test::StandInReply reply =
        test::StandInReply::json(201, "{\"publicUrl\":\"https://service.example/v/late\"}");
    // Holds the reply back for a second and a half, which leaves time to open the editor while the
    // send is still under way.
    reply.delay = std::chrono::milliseconds(1500);
    webService->respond(QStringLiteral("service-forms/send"), reply);
    click(find(QStringLiteral("service-form-email")));
    AppOverlay* confirm = waitForDialog(QStringLiteral("service-form-email-dialog"));
    ASSERT_NE(confirm, nullptr);
    click(confirm->findChild<QPushButton*>(QStringLiteral("service-form-email-send")));
    // The request must have left before the page is covered. Otherwise the test would be about a
    // send that starts under the editor, not one that ends there.
    ASSERT_TRUE(webService->waitForRequests(QStringLiteral("service-forms/send"), 1));

    click(find(QStringLiteral("service-form-edit")));
    ServiceFormEditorScreen* editor = waitForScreen<ServiceFormEditorScreen>();
    ASSERT_NE(editor, nullptr);
    // Nothing may show on screen at this point, so the analytics report serves as the sign that
    // the send has ended. The long limit covers the delayed reply.
    ASSERT_TRUE(
        test::waitUntil([&] { return analytics->names().contains("service_form_email_sent"); },
                        std::chrono::seconds(30)));
    // Gives a dialog that wrongly opens over the editor time to appear. Checked at once, its
    // absence would prove little.
    QTest::qWait(200);
    EXPECT_EQ(AppOverlay::topmost(), nullptr) << "a dialog opened over the editor";
    EXPECT_TRUE(editor->isVisible());
    EXPECT_NE(snackBarText(), QStringLiteral("Preparing service form email…"));

    click(find(QStringLiteral("app-bar-back")));
    ASSERT_TRUE(test::waitUntil([&] { return detail->isVisible(); }));
    AppOverlay* sent = waitForDialog(QStringLiteral("service-form-sent-dialog"));
    ASSERT_NE(sent, nullptr);
    EXPECT_TRUE(sent->findChild<QLabel*>(QStringLiteral("dialog-message"))
                    ->text()
                    .endsWith(QStringLiteral("https://service.example/v/late")));
    // The page counts as busy until the result is dismissed, even though the send itself ended
    // long before.
    click(sent->findChild<QPushButton*>(QStringLiteral("service-form-result-done")));
    EXPECT_TRUE(test::waitUntil([&] { return !detail->isBusy(); }));
}

TEST_F(ServiceFormDetailTest, ARefusedDeliveryShowsTheServicesMessage) {
    ServiceFormDetailScreen* detail = openDetail();
    ASSERT_NE(detail, nullptr);
    // The service's own message is in Turkish and is expected unchanged behind the English prefix
    // of the screen.
    webService->respond(
        QStringLiteral("service-forms/send"),
        test::StandInReply::json(500, "{\"message\":\"Günlük gönderim sınırı doldu.\"}"));
    // This send starts from the delivery card and the second one from the form's e-mail action.
    // Both lead to the same confirmation.
    click(find(QStringLiteral("service-email-delivery-button")));
    AppOverlay* confirm = waitForDialog(QStringLiteral("service-form-email-dialog"));
    ASSERT_NE(confirm, nullptr);
    click(confirm->findChild<QPushButton*>(QStringLiteral("service-form-email-send")));
    waitForSnackBar(
        QStringLiteral("Could not send the service form email: Günlük gönderim sınırı doldu."));
    // The e-mail actions are disabled while the page is busy, so the second attempt below depends
    // on this wait.
    ASSERT_TRUE(test::waitUntil([&] { return !detail->isBusy(); }));
    EXPECT_TRUE(analytics->reports.isEmpty());

    // A body that is not the service's own gives the fixed message.
    webService->respond(QStringLiteral("service-forms/send"),
                        test::StandInReply::json(502, "<html>Bad gateway</html>"));
    click(find(QStringLiteral("service-form-email")));
    confirm = waitForDialog(QStringLiteral("service-form-email-dialog"));
    click(confirm->findChild<QPushButton*>(QStringLiteral("service-form-email-send")));
    waitForSnackBar(QStringLiteral(
        "Could not send the service form email: Servis formu e-postası gönderilemedi."));
}

// A send that gets no usable reply is told in the screen's language
// (German screens show the English texts); the client's English detail
// goes to the debug output only. A refusal keeps the delivery's own text.
TEST_F(ServiceFormDetailTest, ASendWithoutAUsableReplyIsToldInTheScreensLanguage) {
    using test::WebFailure;
    test::FailingWebService service(*world);
    ServiceFormDetailScreen* detail = openDetail();
    ASSERT_NE(detail, nullptr);
    const QString route = QStringLiteral("service-forms/send");
    const QString refusal = QStringLiteral("Servis formu e-postası gönderilemedi.");
    // Every failure is tried in three languages on the same open page. Each round therefore has to
    // leave the page idle and the snack bar empty for the next.
    for (const WebFailure failure : test::kWebFailures) {
        for (const char* language : {"tr", "en", "de"}) {
            SCOPED_TRACE(std::string(test::nameOf(failure)) + " " + language);
            world->setLanguage(QString::fromLatin1(language));
            const bool turkish = QLatin1String(language) == QLatin1String("tr");
            // A refusal by the server is the one case whose text does not follow the language: in
            // "en" and "de" it reads as an English prefix followed by the Turkish refusal. The
            // other failures take the Turkish text for "tr" and the English one for both "en" and
            // "de".
            const QString shown =
                failure == WebFailure::serverError
                    ? refusal
                    : test::webFailureText(failure,
                                           turkish ? QStringLiteral("tr") : QStringLiteral("en"));
            service.arrange(failure, route, 201);
            // A new capture for each round, begun before the click, so that the count of one line
            // below covers this send alone.
            test::DebugLogCapture log;
            click(find(QStringLiteral("service-email-delivery-button")));
            AppOverlay* confirm = waitForDialog(QStringLiteral("service-form-email-dialog"));
            ASSERT_NE(confirm, nullptr);
            click(confirm->findChild<QPushButton*>(QStringLiteral("service-form-email-send")));
            ASSERT_TRUE(service.settle(failure, route));
            waitForSnackBar((turkish ? QStringLiteral("Servis formu e-postası gönderilemedi: ")
                                     : QStringLiteral("Could not send the service form email: ")) +
                            shown);
            const QStringList lines = log.linesStartingWith("Service form email failed: ");
            ASSERT_EQ(lines.size(), 1);
            EXPECT_TRUE(lines.first().contains(test::debugDetailOf(failure, refusal)))
                << lines.first().toStdString();
            ASSERT_TRUE(test::waitUntil([&] { return !detail->isBusy(); }));
            // The "en" and "de" rounds of a failure expect the same text. A bar left over from the
            // first would satisfy the wait of the second before its send had failed.
            SnackBarMessenger::of(&world->app())->clear();
        }
    }
}

TEST_F(ServiceFormDetailTest, CancellingTheConfirmationSendsNothing) {
    ServiceFormDetailScreen* detail = openDetail();
    ASSERT_NE(detail, nullptr);
    // A reply is arranged although none should be needed: a send started by mistake would then run
    // like a real one and show in the count at the end.
    respondSent();
    for (const char* leave : {"button", "escape"}) {
        click(find(QStringLiteral("service-form-email")));
        AppOverlay* confirm = waitForDialog(QStringLiteral("service-form-email-dialog"));
        ASSERT_NE(confirm, nullptr);
        if (QByteArray(leave) == "button")
            click(confirm->findChild<QPushButton*>(QStringLiteral("service-form-email-cancel")));
        else
            QTest::keyClick(confirm, Qt::Key_Escape);
        ASSERT_TRUE(test::waitUntil([&] { return AppOverlay::topmost() == nullptr; })) << leave;
        // A short pause after the dialog has closed, so that a send wrongly started by the closing
        // has time to make the page busy.
        QTest::qWait(50);
        EXPECT_FALSE(detail->isBusy()) << leave;
    }
    EXPECT_EQ(webService->count(QStringLiteral("service-forms/send")), 0);
}

TEST_F(ServiceFormDetailTest, ACustomerWithoutAnAddressIsToldAndOfferedTheCustomerList) {
    // Three blanks count as no address. The page offers to add one instead of opening the
    // confirmation.
    ServiceFormDetailScreen* detail = openDetail(QStringLiteral("   "));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(shownText(QStringLiteral("delivery-text")),
              QStringLiteral("Add the customer email address to send the form directly."));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("service-email-delivery-button"))->text(),
              QStringLiteral("Add email"));
    click(find(QStringLiteral("service-email-delivery-button")));
    waitForSnackBar(QStringLiteral("The customer does not have an email address."));
    SnackBar* bar = SnackBarMessenger::of(detail)->current();
    ASSERT_NE(bar, nullptr);
    // It stays until it is used or closed.
    EXPECT_FALSE(bar->isTimed());
    EXPECT_EQ(webService->count(QStringLiteral("service-forms/send")), 0);
    // The bar's action leads to the customer list, where an address can be entered.
    click(bar->findChild<QPushButton*>(QStringLiteral("snack-bar-action")));
    EXPECT_TRUE(
        test::waitUntil([&] { return router().location() == QStringLiteral("/customers"); }));
}

// openDetail is not used because it adds a customer. Here none is stored, so the id "gone" matches
// nothing and the page has to fall back on the name kept in the form.
TEST_F(ServiceFormDetailTest, AFormWhoseCustomerIsNotListedUsesWhatTheFormStored) {
    start();
    signInMember();
    form = storeForm(QStringLiteral("SRV-2026-00013"), QStringLiteral("gone"),
                     QStringLiteral("Eski Müşteri"));
    router().go(QStringLiteral("/service-forms"));
    router().push(QStringLiteral("/service-forms/detail"), form);
    ServiceFormDetailScreen* detail = waitForScreen<ServiceFormDetailScreen>();
    ASSERT_NE(detail, nullptr);
    QApplication::processEvents();
    // The name is the single line to show, since the contact details come from the customer
    // record.
    EXPECT_EQ(infoLines(QStringLiteral("service-customer-card")), QStringList{"Eski Müşteri"});
    click(find(QStringLiteral("service-form-email")));
    waitForSnackBar(QStringLiteral("The customer does not have an email address."));
    // The PDF is made for the stand-in all the same.
    click(find(QStringLiteral("service-form-pdf")));
    const QStringList opened = desktop->arguments(QStringLiteral("xdg-open"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(test::PdfReadBack(test::readFileBytes(opened.first()))
                    .allText()
                    .contains(QStringLiteral("Eski Müşteri")));
}

// In a window as narrow as a phone's, a form of large sums for a customer
// with a long address, whose line names are single long words, still fits:
// the lines keep their amounts whole beside names that give way, and no
// card reaches past the window's edge.
TEST_F(ServiceFormDetailTest, ANarrowWindowKeepsLargeAmountsAndLongWordsInsideThePage) {
    start(QLocale(QLocale::Turkish, QLocale::Turkey), false, QSize(440, 900));
    signInMember();
    const QString company = QStringLiteral("Heizungsinstallationsbetrieb");
    customerId =
        addCustomer(company, QStringLiteral("buchhaltung.heizungsinstallationsbetrieb@example.de"));
    waitForCustomers(1);
    form = storeForm(QStringLiteral("SRV-2026-00099"), customerId, company);
    // The page shows the form it is opened with.
    form.items = {
        QuoteItem{QuoteItem::newId(), QStringLiteral("Brennwertkesselwartung"), QString(), 1000,
                  QStringLiteral("Stück"), 1234567890000, DiscountType::none, 0, 2000},
        QuoteItem{QuoteItem::newId(), QStringLiteral("Genleşme tankı 0020117063-VC246"), QString(),
                  1000, QStringLiteral("adet"), 12345678900, DiscountType::none, 0, 2000}};
    // The totals are a field of their own and do not follow the items replaced above, so they are
    // worked out again. A quantity of 1000 stands for one unit, which is why each line's amount is
    // expected to equal its price.
    form.totals = QuoteCalculator::calculate(form.items);
    // 12,345,678,900.00, so the received amount is as wide as the larger of the two lines.
    form.receivedAmountMinor = 1234567890000;
    router().go(QStringLiteral("/service-forms"));
    ASSERT_NE(waitForScreen<ServiceFormsScreen>(), nullptr);
    router().push(QStringLiteral("/service-forms/detail"), form);
    ServiceFormDetailScreen* detail = waitForScreen<ServiceFormDetailScreen>();
    ASSERT_NE(detail, nullptr);
    // The long address has to be on the page before anything is measured, or the widest line would
    // be missing from the check.
    ASSERT_TRUE(test::waitUntil([&] { return !detail->customer().email.isEmpty(); }));
    for (const char* language : {"tr", "de"}) {
        world->setLanguage(QString::fromLatin1(language));
        // Read after the language switch, because the expected amounts are formatted for the
        // locale the app has now.
        const QString tag = world->app().appLocale().bcp47Name();
        for (const int width : {440, 400}) {
            SCOPED_TRACE(std::string(language) + " " + std::to_string(width));
            // The list the app opened on may have widened the window.
            world->narrowWindow(width);
            // Sizes read before the new language and width have been laid out would be those of
            // the previous round.
            test::settleLayout(&world->app());
            auto* page = detail->findChild<QScrollArea*>(QStringLiteral("detail-scroll"));
            ASSERT_NE(page, nullptr);
            const QStringList cut = test::cutOnPage(page);
            EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("\n")).toStdString();
            // The amounts show whole, at their own size.
            EXPECT_EQ(test::fittedTexts(detail, QStringLiteral("item-amount")),
                      (QStringList{Money{1234567890000, "TRY"}.format(tag),
                                   Money{12345678900, "TRY"}.format(tag)}));
            page->ensureWidgetVisible(find(QStringLiteral("service-items-card")), 0, 0);
            screenshot(QStringLiteral("detail-narrow-items-%1-%2")
                           .arg(QString::fromLatin1(language))
                           .arg(width));
            // Back to the top for the second picture, which also gives the next round the same
            // starting position.
            page->verticalScrollBar()->setValue(0);
            screenshot(QStringLiteral("detail-narrow-top-%1-%2")
                           .arg(QString::fromLatin1(language))
                           .arg(width));
        }
    }
}

TEST_F(ServiceFormDetailTest, DeleteAsksFirstAndThenRemovesTheFormAndCloses) {
    ServiceFormDetailScreen* detail = openDetail();
    ASSERT_NE(detail, nullptr);
    click(find(QStringLiteral("service-form-delete-action")));
    AppOverlay* ask = waitForDialog(QStringLiteral("service-form-delete-dialog"));
    ASSERT_NE(ask, nullptr);
    click(ask->findChild<QPushButton*>(QStringLiteral("service-form-delete-cancel")));
    // Leaves time for a deletion that wrongly follows the cancel button to reach the store before
    // it is read.
    QTest::qWait(50);
    EXPECT_TRUE(storedForm(form.id).value(QStringLiteral("deletedAt")).isNull());
    EXPECT_TRUE(detail->isVisible());

    click(find(QStringLiteral("service-form-delete-action")));
    ask = waitForDialog(QStringLiteral("service-form-delete-dialog"));
    click(ask->findChild<QPushButton*>(QStringLiteral("service-form-delete-confirm")));
    // The page closes after the deletion is confirmed, so its disappearance is the sign to read
    // the store.
    ASSERT_TRUE(test::waitUntil([&] { return visible<ServiceFormDetailScreen>() == nullptr; }));
    // Deleting marks the record and keeps it: it can still be read and now names the time and the
    // member.
    const QCborMap stored = storedForm(form.id);
    EXPECT_FALSE(stored.value(QStringLiteral("deletedAt")).isNull());
    EXPECT_EQ(stored.value(QStringLiteral("deletedBy")).toString(), uid);
    EXPECT_EQ(router().location(), QStringLiteral("/service-forms"));
}

TEST_F(ServiceFormDetailTest, EditShowsTheFormTheEditorHandsBack) {
    ServiceFormDetailScreen* detail = openDetail();
    ASSERT_NE(detail, nullptr);
    click(find(QStringLiteral("service-form-edit")));
    ServiceFormEditorScreen* editor = waitForScreen<ServiceFormEditorScreen>();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->form()->id, form.id);
    // Typed in whole lira and stored in hundredths, so 2000 becomes 200000.
    type(editor, QStringLiteral("service-received-amount"), QStringLiteral("2000"));
    type(editor, QStringLiteral("service-approval-name"), QStringLiteral("Ayşe Yılmaz"));
    click(find(QStringLiteral("save-service-form")));
    // Both conditions are needed: the page may be visible again before it has taken over the form
    // that the editor hands back.
    ASSERT_TRUE(test::waitUntil(
        [&] { return detail->isVisible() && detail->form().receivedAmountMinor == 200000; }));
    QApplication::processEvents();
    EXPECT_EQ(shownText(QStringLiteral("header-received")), money(200000));
    EXPECT_EQ(shownText(QStringLiteral("approval-name")), QStringLiteral("Ayşe Yılmaz"));

    // Leaving the editor without saving changes nothing.
    click(find(QStringLiteral("service-form-edit-action")));
    editor = waitForScreen<ServiceFormEditorScreen>();
    // Had this value been kept, the amount would read 100 instead of 200000.
    type(editor, QStringLiteral("service-received-amount"), QStringLiteral("1"));
    click(find(QStringLiteral("app-bar-back")));
    ASSERT_TRUE(test::waitUntil([&] { return detail->isVisible(); }));
    // A short pause, so that a result wrongly handed back on leaving would have arrived before the
    // check.
    QTest::qWait(20);
    EXPECT_EQ(detail->form().receivedAmountMinor, 200000);
}
