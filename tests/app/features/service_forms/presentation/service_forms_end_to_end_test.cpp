/*
 * Runs the service-form feature as a user would, with real screens over a real store. The first
 * test takes one form from creation to deletion, each step building on the state the previous one
 * left. The second writes pictures of the screens in several languages and themes, from records
 * stored directly. Because the screens follow live data, nearly every action is followed by a wait
 * for its visible result before the next one starts.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/core/design_system/app_overlay.h"
#include "app/core/design_system/components/app_button.h"
#include "app/core/design_system/components/app_dropdown_field.h"
#include "app/core/design_system/components/app_form_field.h"
#include "app/core/design_system/list_screen_frame.h"
#include "app/core/money/money.h"
#include "app/features/customers/presentation/customer_dialog.h"
#include "app/features/customers/presentation/customers_screen.h"
#include "app/features/service_forms/presentation/service_form_detail_screen.h"
#include "app/features/service_forms/presentation/service_form_editor_screen.h"
#include "app/features/service_forms/presentation/service_forms_screen.h"
#include "app/features/service_forms/presentation/service_item_dialog.h"
#include "platform/firestore/firestore.h"
#include "tests/app/features/service_forms/presentation/service_form_screens.h"
#include "tests/support/pdf_read_back.h"

using namespace dorvane;
using namespace dorvane::app;

namespace {

class ServiceFormsEndToEndTest : public test::ServiceFormScreenTest {
protected:
    // Hidden tiles are left out, so the result is what the user can see at this moment. Callers
    // poll it, since rows come and go with the live list.
    QStringList rows(ServiceFormsScreen* screen) {
        QStringList numbers;
        for (ServiceFormTile* tile : screen->findChildren<ServiceFormTile*>())
            if (tile->isVisible())
                numbers << tile->form().number;
        return numbers;
    }

    void chooseFirstCustomer(QWidget* editor) {
        auto* dropdown =
            editor->findChild<AppDropdownField*>(QStringLiteral("service-customer-field"));
        // The choices come from the live customer list and may arrive after the editor has opened.
        // A key press on an empty box would choose nothing.
        ASSERT_TRUE(test::waitUntil([&] { return dropdown->count() > 0; }));
        dropdown->comboBox()->setFocus();
        QTest::keyClick(dropdown->comboBox(), Qt::Key_Down);
    }

    // Quantity, price and tax are typed as a user writes them, in whole pieces, currency units and
    // percent, and the dialog does the conversion. The assertions end only this helper, so the
    // test goes on after a failure here.
    void addLine(QWidget* editor, const QString& name, const QString& quantity,
                 const QString& price, const QString& tax) {
        click(editor->findChild<QPushButton*>(QStringLiteral("add-service-item")));
        ServiceItemDialog* dialog = waitForScreen<ServiceItemDialog>();
        ASSERT_NE(dialog, nullptr);
        type(dialog, QStringLiteral("service-item-name"), name);
        type(dialog, QStringLiteral("service-item-quantity"), quantity);
        type(dialog, QStringLiteral("service-item-price"), price);
        type(dialog, QStringLiteral("service-item-tax"), tax);
        click(dialog->findChild<QPushButton*>(QStringLiteral("service-item-add")));
        // The dialog must be gone before the caller clicks on the editor beneath it. The events
        // handled afterwards let the editor take in the new line.
        ASSERT_TRUE(test::waitUntil([&] { return visible<ServiceItemDialog>() == nullptr; }));
        QApplication::processEvents();
    }

    // The whole scrolling page of a screen, for review.
    void screenshotOfPage(QWidget* screen, const QString& scrollName, const QString& name) {
        auto* scroll = screen->findChild<QScrollArea*>(scrollName);
        ASSERT_NE(scroll, nullptr);
        QWidget* page = scroll->widget();
        // Grabbing the inner page instead of the scroll area draws its full height, including the
        // parts scrolled out of view.
        const QImage image = page->grab().toImage();
        // The name follows the same pattern as the fixture's screenshot(), so both kinds of
        // picture sort together by theme.
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        EXPECT_TRUE(image.save(test::screenshotsDir() +
                               QStringLiteral("/service-forms-%1-%2.png").arg(name, theme)));
    }
};

}  // namespace

// A technician writes a form for a customer through the screens, and the
// office finds it in the list, exports, e-mails, edits and deletes it.
TEST_F(ServiceFormsEndToEndTest, AFormFromNewToDeletedThroughTheScreens) {
    // The app starts in US English, light, which fixes the formats of the dates and amounts
    // expected below.
    start();
    signInMember();
    // The customer, added on the customers screen.
    router().go(QStringLiteral("/customers"));
    auto* customers = waitForScreen<CustomersScreen>();
    ASSERT_NE(customers, nullptr);
    // The labelled add action, once the header has been given its width.
    ASSERT_TRUE(test::waitUntil([&] { return customers->frame()->addButton()->isVisible(); }));
    click(customers->frame()->addButton());
    CustomerDialog* customerDialog = waitForScreen<CustomerDialog>();
    ASSERT_NE(customerDialog, nullptr);
    typeInto(customerDialog, QStringLiteral("customer-name"), QStringLiteral("Yılmaz Ltd"));
    typeInto(customerDialog, QStringLiteral("customer-email"),
             QStringLiteral("ayse@yilmaz.example"));
    click(customerDialog->saveButton());
    // The customer has to be in the live list before the form editor offers it as a choice, and
    // this also shows that the dialog's save went through.
    waitForCustomers(1);

    router().go(QStringLiteral("/service-forms"));
    ServiceFormsScreen* list = waitForScreen<ServiceFormsScreen>();
    ASSERT_NE(list, nullptr);
    // Waiting for the empty state proves that the list has loaded and holds no form, so the row
    // seen later can only be the new one.
    ASSERT_TRUE(test::waitUntil([&] { return find(QStringLiteral("service-forms-empty")); }));

    click(find(QStringLiteral("new-service-form")));
    ServiceFormEditorScreen* editor = waitForScreen<ServiceFormEditorScreen>();
    ASSERT_NE(editor, nullptr);
    chooseFirstCustomer(editor);
    type(editor, QStringLiteral("service-title"), QStringLiteral("Kombi bakımı"));
    type(editor, QStringLiteral("service-work-performed"),
         QStringLiteral("Brülör temizlendi, conta değiştirildi."));
    addLine(editor, QStringLiteral("Conta"), QStringLiteral("2"), QStringLiteral("150"),
            QStringLiteral("20"));
    // Nothing was typed into this field; it follows the total of the lines. 2 × 150 is 300, and 20
    // % tax adds 60, which gives 360.00.
    EXPECT_EQ(field(editor, QStringLiteral("service-received-amount"))->text(),
              QStringLiteral("360.00"));
    click(find(QStringLiteral("service-form-submit")));

    // Back on the list, the live list brings the new row.
    ASSERT_TRUE(test::waitUntil([&] { return visible<ServiceFormEditorScreen>() == nullptr; }));
    // The year comes from the fixture's clock, set to 14 December 2026, and the count starts at 1
    // in a new organisation.
    ASSERT_TRUE(test::waitUntil([&] { return rows(list) == QStringList{"SRV-2026-00001"}; }));
    // 36000 minor units are the 360.00 of the editor. The same text is expected again in the
    // e-mail request.
    const QString received = Money{36000, QStringLiteral("TRY")}.format(QStringLiteral("en-US"));
    QStringList metas;
    for (QLabel* label : list->findChildren<QLabel*>(QStringLiteral("service-form-meta-text")))
        if (label->isVisible())
            metas << label->text();
    // None of these was entered by hand: the date is the clock's day, the technician is the
    // organisation's contact and the amount is the total of the lines.
    EXPECT_EQ(metas, (QStringList{"Dec 14, 2026", "Mehmet Acar", received}));

    click(list->findChild<ServiceFormTile*>()->findChild<QWidget*>(
        QStringLiteral("service-form-tile-card")));
    ServiceFormDetailScreen* detail = waitForScreen<ServiceFormDetailScreen>();
    ASSERT_NE(detail, nullptr);
    // The screen shows the form before the customer's record has arrived. The address is needed
    // for the e-mail step, so the test waits for it here.
    ASSERT_TRUE(test::waitUntil([&] { return !detail->customer().email.isEmpty(); }));

    // The PDF through the hand-off, under the form's number.
    click(find(QStringLiteral("service-form-pdf")));
    const QStringList opened = desktop->arguments(QStringLiteral("xdg-open"));
    // The desktop program must have been given one argument, the path of the written file.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().endsWith(QStringLiteral("/SRV-2026-00001.pdf")));
    // Reads the very file that was handed over. The searched words come from the work text and the
    // item line, so both parts of the form must have reached the PDF.
    const test::PdfReadBack pdf(test::readFileBytes(opened.first()));
    ASSERT_TRUE(pdf.isValid());
    EXPECT_TRUE(pdf.allText().contains(QStringLiteral("Brülör temizlendi")));
    EXPECT_TRUE(pdf.allText().contains(QStringLiteral("Conta")));
    // The screen is busy while an export runs, so the next action waits until it has finished.
    ASSERT_TRUE(test::waitUntil([&] { return !detail->isBusy(); }));

    // The e-mail, with the link offered afterwards.
    webService->respond(QStringLiteral("service-forms/send"),
                        test::StandInReply::json(201, "{\"publicUrl\":\"https://s.example/v/1\"}"));
    // The reply is set up before this click, since the request must find its answer waiting.
    click(find(QStringLiteral("service-form-email")));
    AppOverlay* confirm = waitForDialog(QStringLiteral("service-form-email-dialog"));
    ASSERT_NE(confirm, nullptr);
    click(confirm->findChild<QPushButton*>(QStringLiteral("service-form-email-send")));
    AppOverlay* sent = waitForDialog(QStringLiteral("service-form-sent-dialog"));
    ASSERT_NE(sent, nullptr);
    const auto requests = webService->requests(QStringLiteral("service-forms/send"));
    // One confirmed dialog must lead to one request, not to a repeated one.
    ASSERT_EQ(requests.size(), 1);
    QByteArray total;
    // The form's values travel as named text fields. If the field were absent, total would stay
    // empty and the comparison below would fail.
    for (const auto& [name, content] : requests[0].textFields())
        if (name == "formattedTotal")
            total = content;
    EXPECT_EQ(QString::fromUtf8(total), received);
    click(sent->findChild<QPushButton*>(QStringLiteral("service-form-result-done")));
    // The send counts as finished only after the result dialog has been closed, so the edit waits
    // for that.
    ASSERT_TRUE(test::waitUntil([&] { return !detail->isBusy(); }));

    // Edit the received amount.
    click(find(QStringLiteral("service-form-edit")));
    // The first editor has closed, so the pointer is set to the new one. The detail screen stays
    // alive beneath it and is used again after the save.
    editor = waitForScreen<ServiceFormEditorScreen>();
    ASSERT_NE(editor, nullptr);
    type(editor, QStringLiteral("service-received-amount"), QStringLiteral("400"));
    click(find(QStringLiteral("service-form-submit")));
    // Both conditions are needed: the editor must have uncovered the detail screen, and the live
    // form must have brought the new amount, 400 typed and 40000 in minor units.
    ASSERT_TRUE(test::waitUntil(
        [&] { return detail->isVisible() && detail->form().receivedAmountMinor == 40000; }));
    // Lets the header redraw from the changed form before its label is read.
    QApplication::processEvents();
    const QString changed = Money{40000, QStringLiteral("TRY")}.format(QStringLiteral("en-US"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("header-received"))->text(), changed);
    // Still one document, so saving an edit has updated the form and not stored a second one.
    ASSERT_EQ(storedForms().size(), 1);
    EXPECT_EQ(storedForms().first().value(QStringLiteral("receivedAmountMinor")).toInteger(),
              40000);

    // Delete it: the list is empty again.
    click(find(QStringLiteral("service-form-delete-action")));
    AppOverlay* ask = waitForDialog(QStringLiteral("service-form-delete-dialog"));
    ASSERT_NE(ask, nullptr);
    click(ask->findChild<QPushButton*>(QStringLiteral("service-form-delete-confirm")));
    // The detail screen closes first and the row goes when the live list reports the deletion, so
    // each is waited for on its own.
    ASSERT_TRUE(test::waitUntil([&] { return visible<ServiceFormDetailScreen>() == nullptr; }));
    ASSERT_TRUE(test::waitUntil([&] { return rows(list).isEmpty(); }));
    EXPECT_NE(find(QStringLiteral("service-forms-empty")), nullptr);
    // The whole list is compared, in order. Adding the customer, editing the form and deleting it
    // must therefore report nothing.
    EXPECT_EQ(analytics->names(), (QStringList{"service_form_created", "service_form_pdf_generated",
                                               "service_form_email_sent"}));
}

// Pictures for review in build/screenshots: the list and the detail, in
// Turkish and English, light and dark.
TEST_F(ServiceFormsEndToEndTest, WritesScreenshotsOfTheListAndTheDetail) {
    // Two themes times two languages make four rounds, each with its own world, member and
    // records.
    for (const bool darkTheme : {false, true}) {
        for (const QLocale& locale : {QLocale(QLocale::Turkish, QLocale::Turkey),
                                      QLocale(QLocale::English, QLocale::UnitedStates)}) {
            // Becomes part of the file name: the Turkish list in the light theme is saved as
            // service-forms-list-tr-light.png.
            const QString language =
                locale.language() == QLocale::Turkish ? QStringLiteral("tr") : QStringLiteral("en");
            start(locale, darkTheme);
            signInMember();
            const QString customer =
                addCustomer(QStringLiteral("Yılmaz Mühendislik ve Yapı Ticaret Ltd. Şti."),
                            QStringLiteral("ayse@yilmaz.example"));
            storeForm(QStringLiteral("SRV-2026-00012"), customer,
                      QStringLiteral("Yılmaz Mühendislik ve Yapı Ticaret Ltd. Şti."));
            // Both forms point to the same customer record, but each keeps the customer name it
            // was stored with, so the list shows two names. The detail screen still finds an
            // e-mail address through the shared id.
            const ServiceForm second =
                storeForm(QStringLiteral("SRV-2026-00013"), customer,
                          QStringLiteral("Kaya Apartmanı Yönetimi"), ServiceFormStatus::completed,
                          QDateTime(QDate(2026, 12, 12), QTime(0, 0)));
            router().go(QStringLiteral("/service-forms"));
            ServiceFormsScreen* list = waitForScreen<ServiceFormsScreen>();
            // Both rows must have arrived, or the picture would show a half-filled list.
            ASSERT_TRUE(test::waitUntil([&] { return rows(list).size() == 2; }));
            screenshot(QStringLiteral("list-") + language);

            // The form is passed along with the route, so no tile has to be clicked. That is why
            // storeForm() returns it complete with its id.
            router().push(QStringLiteral("/service-forms/detail"), second);
            ServiceFormDetailScreen* detail = waitForScreen<ServiceFormDetailScreen>();
            ASSERT_NE(detail, nullptr);
            // Without this wait the picture could be taken before the customer's contact details
            // are filled in.
            ASSERT_TRUE(test::waitUntil([&] { return !detail->customer().email.isEmpty(); }));
            QApplication::processEvents();
            screenshot(QStringLiteral("detail-") + language);
            // The picture before this one shows the window as it is; this one shows the page in
            // full length.
            screenshotOfPage(detail, QStringLiteral("detail-scroll"),
                             QStringLiteral("detail-page-") + language);
            click(find(QStringLiteral("service-form-edit")));
            ServiceFormEditorScreen* editor = waitForScreen<ServiceFormEditorScreen>();
            ASSERT_NE(editor, nullptr);
            QApplication::processEvents();
            // The editor's scroll area has the same object name as that of the detail screen. The
            // search starts at the editor, so the two are not confused.
            screenshotOfPage(editor, QStringLiteral("detail-scroll"),
                             QStringLiteral("editor-page-") + language);
            // Run by hand to give the next round an empty store; otherwise its list would no
            // longer hold just two forms. All screen pointers of this round are dead after this.
            // The last SetUp() leaves a fresh world for the part below, and the framework tears
            // that one down.
            TearDown();
            SetUp();
        }
    }
    // An empty list, narrow, with its floating action.
    start(QLocale(QLocale::Turkish, QLocale::Turkey), false, QSize(600, 720));
    // The new organisation has no forms, so nothing needs to be removed to get the empty list.
    signInMember();
    router().go(QStringLiteral("/service-forms"));
    ASSERT_NE(waitForScreen<ServiceFormsScreen>(), nullptr);
    // The empty message appears once the list has loaded, so the picture does not catch a loading
    // state.
    ASSERT_TRUE(test::waitUntil([&] { return find(QStringLiteral("service-forms-empty")); }));
    screenshot(QStringLiteral("list-empty-narrow-tr"));
}
