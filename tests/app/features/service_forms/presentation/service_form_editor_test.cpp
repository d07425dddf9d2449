/*
 * Drives the service form editor through its widgets and checks what it shows and what reaches
 * Firestore. A test starts the app, signs a member in, seeds customers, products or forms, and
 * then pushes the editor over the list; data seeded first is what the editor's choices are later
 * matched against. A coroutine waits on that push and writes its result into a shared outcome,
 * which the tests poll together with the editor's widgets while the event loop runs. Lines go in
 * through the item dialog, and their totals flow back into the tiles, the items total and the
 * received amount. Stored documents are then read back to confirm numbers, amounts in minor units
 * and dates.
 */
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include "app/core/design_system/app_overlay.h"
#include "app/core/design_system/components/app_dropdown_field.h"
#include "app/core/design_system/components/app_form_field.h"
#include "app/core/design_system/fit_label.h"
#include "app/core/money/money.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_mode.h"
#include "app/features/customers/data/customer_repository.h"
#include "app/features/products/application/products_providers.h"
#include "app/features/service_forms/presentation/service_form_editor_screen.h"
#include "app/features/service_forms/presentation/service_item_dialog.h"
#include "platform/cloud/timestamp.h"
#include "platform/firestore/firestore.h"
#include "platform/state/provider_container.h"
#include "tests/app/features/service_forms/presentation/service_form_screens.h"
#include "tests/support/firestore_faults.h"
#include "tests/support/narrow_layout_check.h"

using namespace dorvane;
using namespace dorvane::app;

namespace {

// What the editor's page was closed with, once it was.
struct PushOutcome {
    // Turns true after a push that ended without a form too, so a test that needs the form checks
    // both members.
    bool done = false;
    // Empty until the push ends, and still empty afterwards when the page was left without a
    // result.
    std::optional<ServiceForm> form;
};

// Runs detached, so what it needs has to live in the coroutine frame: location, extra and the
// shared pointer are taken by value, which keeps the outcome alive even after the fixture has
// moved on to another one. The router is held as a bare pointer and has to outlive the push.
QCoro::Task<void> awaitPush(platform::Router* router, QString location, std::any extra,
                            std::shared_ptr<PushOutcome> out) {
    // The form is written before done is set, so whoever sees done can read the form at once.
    out->form = co_await router->pushFor<ServiceForm>(location, std::move(extra));
    out->done = true;
}

// Adds the editor's own steps to the screen fixture: opening it, filling it, adding lines and
// reading back what is visible. Helpers that use ASSERT return void and leave only themselves on a
// failure; the calling test runs on.
class ServiceFormEditorTest : public test::ServiceFormScreenTest {
protected:
    // A signed-in member with one customer, on the list, with the editor
    // pushed over it.
    ServiceFormEditorScreen* openEditor(std::optional<ServiceForm> form = std::nullopt) {
        // Starting from the list gives the editor a page to return to when it is popped.
        router().go(QStringLiteral("/service-forms"));
        // A fresh outcome for every push: a second editor in the same test must not find done
        // already set by the first. The earlier coroutine still holds its own object.
        outcome = std::make_shared<PushOutcome>();
        // The form to edit travels as the route's extra, so the editor starts from this copy and
        // not from what Firestore holds. Without a form the extra is an empty std::any and the
        // route is the one for a new form.
        awaitPush(
            &router(),
            form ? QStringLiteral("/service-forms/edit") : QStringLiteral("/service-forms/new"),
            form ? std::any(*form) : std::any(), outcome);
        // The tests check this result for null before they use it.
        return waitForScreen<ServiceFormEditorScreen>();
    }

    // Chooses a customer by the name on display. Only Down is pressed, so the name has to be the
    // current entry or lie below it.
    void chooseCustomer(ServiceFormEditorScreen* editor, const QString& name) {
        auto* dropdown =
            editor->findChild<AppDropdownField*>(QStringLiteral("service-customer-field"));
        ASSERT_NE(dropdown, nullptr);
        // The customers arrive asynchronously; keys pressed on an empty list would choose nothing.
        ASSERT_TRUE(test::waitUntil([&] { return dropdown->count() > 0; }));
        // The limit of 200 presses ends the loop when the name is not in the list, and the
        // assertion after it then reports the entry that was reached.
        QComboBox* combo = dropdown->comboBox();
        combo->setFocus();
        // The keyboard chooses as the user does: one entry down at a time.
        for (int guard = 0; guard < 200 && combo->currentText() != name; ++guard)
            QTest::keyClick(combo, Qt::Key_Down);
        ASSERT_EQ(combo->currentText(), name);
    }

    // Serves both the add button and a line's edit button, since both open the same dialog.
    ServiceItemDialog* openItemDialog(QWidget* button) {
        click(button);
        return waitForScreen<ServiceItemDialog>();
    }

    // Adds one line through the dialog as a user would. The values are the raw texts of the
    // fields, so a test decides on the decimal mark itself. Returns once the dialog has closed,
    // which it does only when it accepts the input.
    void addLine(ServiceFormEditorScreen* editor, const QString& name, const QString& quantity,
                 const QString& price, const QString& tax) {
        ServiceItemDialog* dialog =
            openItemDialog(editor->findChild<QPushButton*>(QStringLiteral("add-service-item")));
        ASSERT_NE(dialog, nullptr);
        type(dialog, QStringLiteral("service-item-name"), name);
        type(dialog, QStringLiteral("service-item-quantity"), quantity);
        type(dialog, QStringLiteral("service-item-price"), price);
        type(dialog, QStringLiteral("service-item-tax"), tax);
        // The dialog may be deleted while the wait below runs. QPointer turns null then, so the
        // check asks isNull() before it touches the widget, and a dialog that is merely hidden
        // counts as closed too.
        QPointer<ServiceItemDialog> alive(dialog);
        click(dialog->findChild<QPushButton*>(QStringLiteral("service-item-add")));
        ASSERT_TRUE(test::waitUntil([&] { return alive.isNull() || !alive->isVisible(); }));
        // Lets events still queued after the dialog closed run before a test reads the tiles and
        // totals.
        QApplication::processEvents();
    }

    // A member with a customer and a new form filled in but for its lines.
    ServiceFormEditorScreen* openFilledEditor(const QString& received) {
        start();
        signInMember();
        addCustomer(QStringLiteral("Yılmaz Ltd"));
        ServiceFormEditorScreen* editor = openEditor();
        if (editor) {
            fillRequired(editor);
            type(editor, QStringLiteral("service-received-amount"), received);
        }
        return editor;
    }

    // Fills the customer, the title and the work performed, and leaves the received amount to the
    // caller; a form with that field empty is refused. Needs the customer "Yılmaz Ltd" to be
    // stored already.
    void fillRequired(ServiceFormEditorScreen* editor) {
        chooseCustomer(editor, QStringLiteral("Yılmaz Ltd"));
        // The blanks around the title are deliberate: the stored title is expected without them,
        // while the field keeps them as typed.
        type(editor, QStringLiteral("service-title"), QStringLiteral("  Kombi bakımı  "));
        type(editor, QStringLiteral("service-work-performed"),
             QStringLiteral("Brülör temizlendi, basınç ayarlandı."));
    }

    // The key has to name a text field that exists; error() is the one that copes with an absent
    // field.
    QString text(ServiceFormEditorScreen* editor, const QString& key) {
        return field(editor, key)->text();
    }
    // The message under the field of that key; nothing when it shows none.
    std::optional<QString> error(QWidget* within, const QString& key) {
        // A mistyped key must not pass for a field without a message, so the search starts from a
        // text that no expectation contains. With it, a comparison with nullopt fails as well.
        QString shown = QStringLiteral("<no field>");
        if (auto* f = field(within, key))
            shown = f->error();
        else if (auto* d = within->findChild<AppDropdownField*>(key + QStringLiteral("-field")))
            shown = d->error();
        return shown.isEmpty() ? std::nullopt : std::optional<QString>(shown);
    }

    // The visible ones: views replaced on a refresh linger hidden until deleted.
    template <typename T>
    static QList<T*> shown(QWidget* within, const QString& name) {
        return test::allVisibleIn<T>(within, name);
    }

    // The net amounts of the visible tiles as displayed. Tiles already replaced may still be
    // children of the editor, hence the test for visibility; counting them would list a line
    // twice.
    QStringList tileAmounts(ServiceFormEditorScreen* editor) {
        QStringList amounts;
        for (FitLabel* label :
             editor->findChildren<FitLabel*>(QStringLiteral("service-item-tile-amount")))
            if (label->isVisible())
                amounts << label->text();
        return amounts;
    }

    // The text of the first visible total, or a null string when none is on screen, which equals
    // no formatted amount.
    QString itemsTotal(ServiceFormEditorScreen* editor) {
        for (QLabel* label : editor->findChildren<QLabel*>(QStringLiteral("service-items-total")))
            if (label->isVisible())
                return label->text();
        return QString();
    }

    // Formats the expected amount with the same Money code the app has, so tests need not spell
    // out the currency sign or its spacing. The amount is in minor units: 30000 stands for 300.00
    // TRY.
    static QString money(qint64 minor, const char* tag = "en-US") {
        return Money{minor, QStringLiteral("TRY")}.format(QString::fromLatin1(tag));
    }

    // Belongs to the latest openEditor() call and is null before the first one.
    std::shared_ptr<PushOutcome> outcome;
};

}  // namespace

// Sends an empty form, then one whose only change is the amount, and confirms that neither stores
// anything or uses up a number.
TEST_F(ServiceFormEditorTest, SavingWithoutInputShowsEachFieldsMessageAndStoresNothing) {
    start();
    signInMember();
    addCustomer(QStringLiteral("Yılmaz Ltd"), QStringLiteral("ayse@yilmaz.example"));
    ServiceFormEditorScreen* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    // The editor has two buttons that save, this one and "service-form-submit". The tests use
    // both, so both have to run the same checks.
    click(find(QStringLiteral("save-service-form")));
    QApplication::processEvents();
    EXPECT_EQ(error(editor, QStringLiteral("service-customer")),
              QStringLiteral("Select a customer."));
    EXPECT_EQ(error(editor, QStringLiteral("service-title")),
              QStringLiteral("This field is required."));
    EXPECT_EQ(error(editor, QStringLiteral("service-work-performed")),
              QStringLiteral("This field is required."));
    EXPECT_EQ(error(editor, QStringLiteral("service-received-amount")),
              QStringLiteral("Enter a valid amount."));
    // The optional fields say nothing.
    EXPECT_EQ(error(editor, QStringLiteral("service-technician")), std::nullopt);
    // nullopt here also proves that the field was found, because error() answers "<no field>"
    // otherwise.
    EXPECT_EQ(error(editor, QStringLiteral("service-fault-description")), std::nullopt);

    // A typed 0 is a valid amount; grouping marks are not.
    type(editor, QStringLiteral("service-received-amount"), QStringLiteral("1.250,50"));
    click(find(QStringLiteral("service-form-submit")));
    EXPECT_EQ(error(editor, QStringLiteral("service-received-amount")),
              QStringLiteral("Enter a valid amount."));
    type(editor, QStringLiteral("service-received-amount"), QStringLiteral("0"));
    // The title is still empty, so the form is refused again. That lets the amount's message
    // disappear without anything being stored.
    click(find(QStringLiteral("service-form-submit")));
    EXPECT_EQ(error(editor, QStringLiteral("service-received-amount")), std::nullopt);
    EXPECT_EQ(error(editor, QStringLiteral("service-title")),
              QStringLiteral("This field is required."));

    // There is no signal for something that does not happen, so a fixed wait gives a wrongly
    // started write time to arrive.
    QTest::qWait(100);
    EXPECT_TRUE(storedForms().isEmpty());
    EXPECT_FALSE(outcome->done);
    // No number was taken for an invalid form.
    const auto organization =
        test::await(db->doc(QStringLiteral("organizations/") + organizationId).get());
    // The counter holds the next number to give out, so 1 means that none has been taken.
    EXPECT_EQ(organization.data().value(QStringLiteral("nextServiceFormNumber")).toInteger(), 1);
}

// Follows one line from the dialog to the stored document: 2 × 150.00 is 300.00 net, 20 percent of
// it is 60.00, and the total is 360.00, or 36000 in minor units. A second form then shows that the
// numbers count up.
TEST_F(ServiceFormEditorTest, ALineOfTwoAt150With20PercentFillsTheAmountAndTheFormIsNumbered) {
    start();
    signInMember();
    addCustomer(QStringLiteral("Yılmaz Ltd"), QStringLiteral("ayse@yilmaz.example"));
    ServiceFormEditorScreen* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    // A new form starts with the organisation's contact and today's date.
    EXPECT_EQ(text(editor, QStringLiteral("service-technician")), QStringLiteral("Mehmet Acar"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("service-date-text"))->text(),
              QStringLiteral("December 14, 2026"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("app-bar-title"))->text(),
              QStringLiteral("New service form"));
    EXPECT_NE(find(QStringLiteral("service-lines-empty")), nullptr);

    // Leaves the received amount empty, which is what allows the line added next to fill it in.
    fillRequired(editor);
    addLine(editor, QStringLiteral("Conta"), QStringLiteral("2"), QStringLiteral("150"),
            QStringLiteral("20"));
    // The tile shows the amount without tax; the total includes it.
    EXPECT_EQ(tileAmounts(editor), QStringList{money(30000)});
    EXPECT_EQ(itemsTotal(editor), money(36000));
    // Written into the field as plain text with two decimals and no currency sign, unlike the
    // total above it.
    EXPECT_EQ(text(editor, QStringLiteral("service-received-amount")), QStringLiteral("360.00"));
    const QLabel* detail = find<QLabel>(QStringLiteral("service-item-tile-detail"));
    // The typed "2" comes back as "2.0": the tile formats the parsed quantity and rate and does
    // not repeat the input.
    EXPECT_EQ(detail->text(), QStringLiteral("2.0 unit · %20.0"));

    click(find(QStringLiteral("service-form-submit")));
    ASSERT_TRUE(test::waitUntil([&] { return outcome->done; }));
    // done alone is not enough, as a page left without saving sets it too; the form is
    // dereferenced right below.
    ASSERT_TRUE(outcome->form);
    EXPECT_EQ(outcome->form->number, QStringLiteral("SRV-2026-00001"));
    EXPECT_FALSE(outcome->form->id.isEmpty());
    const QCborMap stored = storedForm(outcome->form->id);
    EXPECT_EQ(stored.value(QStringLiteral("number")).toString(), QStringLiteral("SRV-2026-00001"));
    EXPECT_EQ(stored.value(QStringLiteral("status")).toString(), QStringLiteral("completed"));
    // Typed with two blanks on either side; the save trims them.
    EXPECT_EQ(stored.value(QStringLiteral("title")).toString(), QStringLiteral("Kombi bakımı"));
    EXPECT_EQ(stored.value(QStringLiteral("customerName")).toString(),
              QStringLiteral("Yılmaz Ltd"));
    EXPECT_EQ(stored.value(QStringLiteral("currency")).toString(), QStringLiteral("TRY"));
    EXPECT_EQ(stored.value(QStringLiteral("totalMinor")).toInteger(), 36000);
    EXPECT_EQ(stored.value(QStringLiteral("receivedAmountMinor")).toInteger(), 36000);
    EXPECT_EQ(stored.value(QStringLiteral("createdBy")).toString(), uid);
    // The whole list is compared, so an event reported twice would fail here as well.
    EXPECT_EQ(analytics->names(), QStringList{QStringLiteral("service_form_created")});
    // The editor is gone; the list is on top again.
    EXPECT_TRUE(test::waitUntil([&] { return visible<ServiceFormEditorScreen>() == nullptr; }));

    // openEditor() has replaced the outcome, so the waits below concern this second form only.
    ServiceFormEditorScreen* second = openEditor();
    fillRequired(second);
    // A form without lines can be saved, and an explicit 0 is an amount where an empty field is
    // not.
    type(second, QStringLiteral("service-received-amount"), QStringLiteral("0"));
    click(find(QStringLiteral("service-form-submit")));
    ASSERT_TRUE(test::waitUntil([&] { return outcome->done; }));
    ASSERT_TRUE(outcome->form);
    EXPECT_EQ(outcome->form->number, QStringLiteral("SRV-2026-00002"));
    EXPECT_EQ(outcome->form->receivedAmountMinor, 0);
}

// The items total is copied into the received amount only when a line is added or changed while
// the field is empty or zero. The steps try a typed 12, two spellings of zero, a changed line and
// then deletions.
TEST_F(ServiceFormEditorTest, TheReceivedAmountFollowsOnlyEmptyOrZeroAndNeverALineDeletion) {
    start();
    signInMember();
    addCustomer(QStringLiteral("Yılmaz Ltd"));
    ServiceFormEditorScreen* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    type(editor, QStringLiteral("service-received-amount"), QStringLiteral("12"));
    addLine(editor, QStringLiteral("Conta"), QStringLiteral("2"), QStringLiteral("150"),
            QStringLiteral("20"));
    // The items total is 360.00 now, but 12 was typed by hand and stays.
    EXPECT_EQ(text(editor, QStringLiteral("service-received-amount")), QStringLiteral("12"));

    // The comma is read as the decimal mark here, so "0,00" counts as zero.
    type(editor, QStringLiteral("service-received-amount"), QStringLiteral("0,00"));
    addLine(editor, QStringLiteral("İşçilik"), QStringLiteral("1"), QStringLiteral("100"),
            QStringLiteral("0"));
    // The whole total is taken, not just the new line: 360.00 for the first line plus 100.00
    // untaxed for the second.
    EXPECT_EQ(text(editor, QStringLiteral("service-received-amount")), QStringLiteral("460.00"));

    // Changing a line follows a zero amount too; its place stays.
    type(editor, QStringLiteral("service-received-amount"), QStringLiteral("0"));
    const QList<QToolButton*> edits =
        shown<QToolButton>(editor, QStringLiteral("service-item-edit"));
    ASSERT_EQ(edits.size(), 2);
    // The first button belongs to the first line, "Conta", as the draft below confirms.
    ServiceItemDialog* dialog = openItemDialog(edits[0]);
    ASSERT_NE(dialog, nullptr);
    // The stored numbers are turned back into texts with at least one decimal, so "2" returns as
    // "2.0" and "150" as "150.0".
    EXPECT_EQ(dialog->draft(), (ServiceItemDraft{"Conta", "", "2.0", "unit", "150.0", "20.0"}));
    type(dialog, QStringLiteral("service-item-quantity"), QStringLiteral("3"));
    click(dialog->findChild<QPushButton*>(QStringLiteral("service-item-add")));
    // Waits on the editor's own lines, not on the dialog. Quantities are kept in thousandths, so 3
    // is 3000.
    ASSERT_TRUE(test::waitUntil([&] { return editor->lines().value(0).quantityMilli == 3000; }));
    EXPECT_EQ(editor->lines().value(0).name, QStringLiteral("Conta"));
    // 3 × 150.00 is 450.00, with 20 percent tax 540.00, plus the other line's 100.00.
    EXPECT_EQ(text(editor, QStringLiteral("service-received-amount")), QStringLiteral("640.00"));

    // Deleting lines never touches the amount.
    for (int left = 2; left > 0; --left) {
        // The buttons are looked up anew in every round, because the tiles may be rebuilt after a
        // deletion and an old pointer would then refer to a removed line.
        click(shown<QToolButton>(editor, QStringLiteral("service-item-delete")).value(0));
        ASSERT_TRUE(test::waitUntil([&] { return editor->lines().size() == left - 1; }));
        EXPECT_EQ(text(editor, QStringLiteral("service-received-amount")),
                  QStringLiteral("640.00"));
    }
    QApplication::processEvents();
    EXPECT_NE(find(QStringLiteral("service-lines-empty")), nullptr);
    // Cancelling the dialog adds nothing.
    dialog = openItemDialog(editor->findChild<QPushButton*>(QStringLiteral("add-service-item")));
    click(dialog->findChild<QPushButton*>(QStringLiteral("service-item-cancel")));
    // Gives the cancelled dialog a moment to hand over a line by mistake before the list is
    // checked.
    QTest::qWait(20);
    EXPECT_TRUE(editor->lines().isEmpty());
}

// Taking the number and storing the form are separate writes. The first can succeed while the
// second fails, which leaves a gap in the numbers but never gives one out twice.
TEST_F(ServiceFormEditorTest, AFailedCreateKeepsTheInputAndTheRetryTakesTheNextNumber) {
    ServiceFormEditorScreen* editor = openFilledEditor(QStringLiteral("250"));
    ASSERT_NE(editor, nullptr);
    // Has to be set before the click. It names only commits on serviceForms, so the number is
    // still taken, and it is spent on the first such commit: the second click goes through without
    // any reset.
    test::injectFirestoreFault(messenger(), {.operation = QStringLiteral("commit"),
                                             .path = QStringLiteral("serviceForms"),
                                             .code = QStringLiteral("unavailable")});
    click(find(QStringLiteral("save-service-form")));
    waitForSnackBar(QStringLiteral("The service form could not be saved. Please try again."));
    // Once the message shows, the editor must be ready for another attempt: no longer saving, with
    // its button enabled.
    EXPECT_FALSE(editor->isSaving());
    EXPECT_TRUE(find(QStringLiteral("save-service-form"))->isEnabled());
    // The blanks are still there, so trimming happens on the data being saved and not in the
    // field.
    EXPECT_EQ(text(editor, QStringLiteral("service-title")), QStringLiteral("  Kombi bakımı  "));
    EXPECT_EQ(text(editor, QStringLiteral("service-received-amount")), QStringLiteral("250"));
    EXPECT_TRUE(storedForms().isEmpty());
    EXPECT_FALSE(outcome->done);

    click(find(QStringLiteral("save-service-form")));
    ASSERT_TRUE(test::waitUntil([&] { return outcome->done; }));
    ASSERT_TRUE(outcome->form);
    // The number of the failed attempt stays used.
    EXPECT_EQ(outcome->form->number, QStringLiteral("SRV-2026-00002"));
    // One document after two attempts: the failed one left nothing behind.
    EXPECT_EQ(storedForms().size(), 1);
}

// Uses a number of an earlier year, a currency other than TRY and a status other than the one new
// forms get, so that any of them being reset to a default on saving would show.
TEST_F(ServiceFormEditorTest, EditingKeepsNumberCurrencyAndStatusAndTakesTheCustomersNewName) {
    start();
    signInMember();
    const QString customerId = addCustomer(QStringLiteral("Yılmaz Ltd"));
    ServiceForm stored =
        storeForm(QStringLiteral("SRV-2025-00012"), customerId, QStringLiteral("Yılmaz Ltd"),
                  ServiceFormStatus::customerApproved);
    // Changes the currency in the stored document; the local copy follows below, because that copy
    // is what the editor is given and the two have to agree.
    test::await(db->doc(QStringLiteral("serviceForms/") + stored.id)
                    .update(QCborMap{{QStringLiteral("currency"), QStringLiteral("EUR")}}));
    stored.currency = QStringLiteral("EUR");
    // Saved under the same id, so this replaces the customer's name and adds no second customer.
    // The form still carries the old name.
    Customer renamed;
    renamed.id = customerId;
    renamed.organizationId = organizationId;
    renamed.name = QStringLiteral("Yılmaz Yapı A.Ş.");
    test::await(CustomerRepository(*db).save(renamed, uid));

    ServiceFormEditorScreen* editor = openEditor(stored);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(find<QLabel>(QStringLiteral("app-bar-title"))->text(),
              QStringLiteral("Edit service form · SRV-2025-00012"));
    // Comes from the stored form, not from its items: opening a form does not recalculate the
    // amount.
    EXPECT_EQ(text(editor, QStringLiteral("service-received-amount")), QStringLiteral("1250.50"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("field-suffix"))->text(), QStringLiteral("EUR"));
    EXPECT_EQ(text(editor, QStringLiteral("service-title")), QStringLiteral("Kombi bakımı"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("service-form-submit"))->accessibleName(),
              QStringLiteral("Save changes"));
    auto* customer = editor->findChild<AppDropdownField*>(QStringLiteral("service-customer-field"));
    // The new name can only appear once the customer list has loaded, as the form that was passed
    // in holds the old one.
    ASSERT_TRUE(test::waitUntil(
        [&] { return customer->comboBox()->currentText() == QStringLiteral("Yılmaz Yapı A.Ş."); }));
    type(editor, QStringLiteral("service-received-amount"), QStringLiteral("99,9"));
    click(find(QStringLiteral("save-service-form")));
    ASSERT_TRUE(test::waitUntil([&] { return outcome->done; }));
    ASSERT_TRUE(outcome->form);
    const QCborMap saved = storedForm(stored.id);
    EXPECT_EQ(saved.value(QStringLiteral("number")).toString(), QStringLiteral("SRV-2025-00012"));
    EXPECT_EQ(saved.value(QStringLiteral("currency")).toString(), QStringLiteral("EUR"));
    EXPECT_EQ(saved.value(QStringLiteral("status")).toString(), QStringLiteral("customerApproved"));
    EXPECT_EQ(saved.value(QStringLiteral("customerName")).toString(),
              QStringLiteral("Yılmaz Yapı A.Ş."));
    // "99,9" is 99.90, so the missing second decimal counts as zero and 9990 is stored.
    EXPECT_EQ(saved.value(QStringLiteral("receivedAmountMinor")).toInteger(), 9990);
    // Stored forms start at revision 1 and the direct currency update above leaves it alone, so 2
    // means exactly one save.
    EXPECT_EQ(saved.value(QStringLiteral("revision")).toInteger(), 2);
    EXPECT_EQ(saved.value(QStringLiteral("updatedBy")).toString(), uid);
    EXPECT_EQ(outcome->form->id, stored.id);
    EXPECT_EQ(outcome->form->receivedAmountMinor, 9990);
    // An edit takes no number and reports no creation.
    EXPECT_TRUE(analytics->names().isEmpty());
}

// The form points to an id that no customer has. It must open without a customer, refuse to save
// in that state, and save once another one is chosen.
TEST_F(ServiceFormEditorTest, AFormWhoseCustomerIsGoneWaitsForANewChoice) {
    start();
    signInMember();
    addCustomer(QStringLiteral("Yılmaz Ltd"));
    const ServiceForm stored =
        storeForm(QStringLiteral("SRV-2026-00003"), QStringLiteral("deleted-customer"),
                  QStringLiteral("Silinen Müşteri"));
    ServiceFormEditorScreen* editor = openEditor(stored);
    ASSERT_NE(editor, nullptr);
    auto* customer = editor->findChild<AppDropdownField*>(QStringLiteral("service-customer-field"));
    // Without this wait the check below would pass simply because no customers had loaded yet.
    ASSERT_TRUE(test::waitUntil([&] { return customer->count() == 1; }));
    EXPECT_EQ(customer->currentValue(), std::nullopt);
    click(find(QStringLiteral("save-service-form")));
    EXPECT_EQ(error(editor, QStringLiteral("service-customer")),
              QStringLiteral("Select a customer."));
    QTest::qWait(50);
    // Still the first revision after the wait: the refused save wrote nothing.
    EXPECT_EQ(storedForm(stored.id).value(QStringLiteral("revision")).toInteger(), 1);

    chooseCustomer(editor, QStringLiteral("Yılmaz Ltd"));
    click(find(QStringLiteral("save-service-form")));
    ASSERT_TRUE(test::waitUntil([&] { return outcome->done; }));
    EXPECT_EQ(storedForm(stored.id).value(QStringLiteral("customerName")).toString(),
              QStringLiteral("Yılmaz Ltd"));
}

// The limits are counted in days, 3650 back and 365 ahead, and not in calendar years. From 15
// December 2026 that gives 17 December 2016, as two leap days fall in between, and 15 December
// 2027.
TEST_F(ServiceFormEditorTest, TheDatePickerSpansTenYearsBackAndOneAheadOfNow) {
    start();
    signInMember();
    addCustomer(QStringLiteral("Yılmaz Ltd"));
    ServiceFormEditorScreen* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    // The range is taken when the picker opens, not when the editor did.
    now = now.addDays(1);
    // The clock is a day ahead of the editor now, so the limits count from the 15th while the
    // chosen date is still the 14th.
    click(find(QStringLiteral("service-date")));
    auto* calendar = waitForScreen<QCalendarWidget>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->minimumDate(), QDate(2026, 12, 15).addDays(-3650));
    EXPECT_EQ(calendar->maximumDate(), QDate(2026, 12, 15).addDays(365));
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 12, 14));
    // Cancelling keeps the date.
    click(find(QStringLiteral("date-picker-cancel")));
    ASSERT_TRUE(test::waitUntil([&] { return visible<QCalendarWidget>() == nullptr; }));
    // The time of day is the one the editor opened with; only confirming a day replaces it.
    EXPECT_EQ(editor->serviceDate(), QDateTime(QDate(2026, 12, 14), QTime(10, 30), zone));

    click(find(QStringLiteral("service-date")));
    // Opening the picker again gives a new calendar, so the pointer is fetched once more.
    calendar = waitForScreen<QCalendarWidget>();
    calendar->setSelectedDate(QDate(2010, 1, 1));  // before the range: held at its start
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 12, 15).addDays(-3650));
    calendar->setSelectedDate(QDate(2026, 11, 3));
    click(find(QStringLiteral("date-picker-confirm")));
    // The date is read in the fixture's zone, because the same instant can fall on another day
    // elsewhere.
    ASSERT_TRUE(test::waitUntil(
        [&] { return editor->serviceDate().toTimeZone(zone).date() == QDate(2026, 11, 3); }));
    // The picked day at the start of the day.
    EXPECT_EQ(editor->serviceDate(), QDateTime(QDate(2026, 11, 3), QTime(0, 0), zone));
    EXPECT_EQ(find<QLabel>(QStringLiteral("service-date-text"))->text(),
              QStringLiteral("November 3, 2026"));

    fillRequired(editor);
    type(editor, QStringLiteral("service-received-amount"), QStringLiteral("10"));
    click(find(QStringLiteral("save-service-form")));
    ASSERT_TRUE(test::waitUntil([&] { return outcome->done; }));
    const QCborMap saved = storedForm(outcome->form->id);
    // What is stored is an instant, the start of the picked day in the fixture's zone. QDateTime
    // compares instants, so the zone in which either side is expressed makes no difference.
    EXPECT_EQ(cloud::Timestamp::fromCbor(saved.value(QStringLiteral("serviceDate")))->toDateTime(),
              QDateTime(QDate(2026, 11, 3), QTime(0, 0), zone).toUTC());
}

TEST_F(ServiceFormEditorTest, ADayWhoseMidnightIsSkippedStartsAtItsFirstHour) {
    // In Santiago the clocks go from 00:00 to 01:00 on 7 September 2025: that
    // day has no midnight, and its first instant is 01:00.
    zone = QTimeZone("America/Santiago");
    // Zone and clock are set before start(), so the app runs with them from its first screen. The
    // day to pick is two days ahead and so within the picker's range.
    now = QDateTime(QDate(2025, 9, 5), QTime(10, 0), zone);
    const QDateTime firstInstant(QDate(2025, 9, 7), QTime(1, 0), zone);
    // An unknown zone gives an invalid date and time, so the test stops here when the system's
    // zone data lacks Santiago.
    ASSERT_TRUE(firstInstant.isValid());
    start();
    signInMember();
    addCustomer(QStringLiteral("Yılmaz Ltd"));
    ServiceFormEditorScreen* editor = openEditor();
    ASSERT_NE(editor, nullptr);

    click(find(QStringLiteral("service-date")));
    auto* calendar = waitForScreen<QCalendarWidget>();
    ASSERT_NE(calendar, nullptr);
    calendar->setSelectedDate(QDate(2025, 9, 7));
    click(find(QStringLiteral("date-picker-confirm")));
    // Waits for the picker to close and not for the expected date, so a wrong start of day shows
    // as a plain mismatch below.
    ASSERT_TRUE(test::waitUntil([&] { return visible<QCalendarWidget>() == nullptr; }));
    QApplication::processEvents();
    EXPECT_EQ(editor->serviceDate(), firstInstant);
    EXPECT_EQ(find<QLabel>(QStringLiteral("service-date-text"))->text(),
              QStringLiteral("September 7, 2025"));

    fillRequired(editor);
    type(editor, QStringLiteral("service-received-amount"), QStringLiteral("10"));
    click(find(QStringLiteral("save-service-form")));
    ASSERT_TRUE(test::waitUntil([&] { return outcome->done; }));
    ASSERT_TRUE(outcome->form);
    EXPECT_EQ(outcome->form->serviceDate, firstInstant);
    const QCborMap saved = storedForm(outcome->form->id);
    // 01:00 in Santiago is three hours behind UTC once the clocks have changed, so the stored
    // instant is 04:00 UTC.
    EXPECT_EQ(cloud::Timestamp::fromCbor(saved.value(QStringLiteral("serviceDate")))->toDateTime(),
              firstInstant.toUTC());
}

// Closes the page while its write is under way. The save must not depend on the editor object: the
// document still has to arrive, and no message may appear for a page that is gone.
TEST_F(ServiceFormEditorTest, ASaveUnderWayWhenTheEditorClosesStillStoresTheForm) {
    ServiceFormEditorScreen* editor = openFilledEditor(QStringLiteral("75"));
    ASSERT_NE(editor, nullptr);
    // Here the commit is only delayed, by 400 ms, which leaves time to check the saving state and
    // to go back before the write ends.
    test::injectFirestoreFault(messenger(), {.operation = QStringLiteral("commit"),
                                             .path = QStringLiteral("serviceForms"),
                                             .delay = std::chrono::milliseconds(400)});
    click(find(QStringLiteral("service-form-submit")));
    EXPECT_TRUE(editor->isSaving());
    // Both buttons are locked during the save, which keeps a second click from storing the form
    // twice.
    EXPECT_FALSE(find(QStringLiteral("save-service-form"))->isEnabled());
    EXPECT_FALSE(find(QStringLiteral("service-form-submit"))->isEnabled());
    // From here on the editor may be deleted at any time, so only this guarded pointer is asked
    // about it.
    QPointer<ServiceFormEditorScreen> alive(editor);
    click(find(QStringLiteral("app-bar-back")));
    // The page goes at once, as it does from the program's event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(test::waitUntil([&] { return alive.isNull(); }));
    EXPECT_TRUE(test::waitUntil([&] { return outcome->done; }));
    EXPECT_FALSE(outcome->form);  // left without a result
    // The form appears after its editor has been destroyed, so the running save holds everything
    // it needs itself.
    ASSERT_TRUE(test::waitUntil([&] { return storedForms().size() == 1; }));
    const QCborMap saved = storedForms().first();
    EXPECT_EQ(saved.value(QStringLiteral("number")).toString(), QStringLiteral("SRV-2026-00001"));
    EXPECT_EQ(saved.value(QStringLiteral("receivedAmountMinor")).toInteger(), 7500);
    // A message would come after the write, so some time passes before its absence is checked.
    QTest::qWait(50);
    EXPECT_EQ(snackBarText(), QString());
}

// German has no texts of its own here, so words fall back to English while dates and amounts still
// follow the region.
TEST_F(ServiceFormEditorTest, AGermanLocaleShowsEnglishTextsWithGermanDatesAndAmounts) {
    start(QLocale(QLocale::German, QLocale::Germany));
    signInMember();
    addCustomer(QStringLiteral("Yılmaz Ltd"));
    ServiceFormEditorScreen* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(find<QLabel>(QStringLiteral("app-bar-title"))->text(),
              QStringLiteral("New service form"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("service-date-text"))->text(),
              QStringLiteral("14. Dezember 2026"));
    addLine(editor, QStringLiteral("Conta"), QStringLiteral("2"), QStringLiteral("150"),
            QStringLiteral("20"));
    // money() formats with the app's own code and would share a mistake with it, so the check
    // below looks for the German decimal comma literally.
    EXPECT_EQ(itemsTotal(editor), money(36000, "de-DE"));
    EXPECT_TRUE(itemsTotal(editor).contains(QStringLiteral("360,00")))
        << itemsTotal(editor).toStdString();
    // Written back into the field with a point, whatever the locale.
    EXPECT_EQ(text(editor, QStringLiteral("service-received-amount")), QStringLiteral("360.00"));
    click(find(QStringLiteral("save-service-form")));
    EXPECT_EQ(error(editor, QStringLiteral("service-title")),
              QStringLiteral("This field is required."));
}

// In the narrowest window a line whose name is one long word (German
// compounds, part numbers) wraps inside it, and a large amount stays whole:
// neither widens the page, and the line's buttons and the items total stay
// in view.
TEST_F(ServiceFormEditorTest, InA440WindowALineKeepsItsAmountWholeAndItsButtonsInside) {
    // Whether `inner` lies across within `outer`, both in window coordinates.
    const auto inside = [](const QWidget* inner, const QWidget* outer) {
        const int left = inner->mapTo(inner->window(), QPoint(0, 0)).x();
        const int outerLeft = outer->mapTo(outer->window(), QPoint(0, 0)).x();
        return left >= outerLeft && left + inner->width() <= outerLeft + outer->width();
    };
    // The cases vary one difficulty at a time: a long amount, a single long word, a name with a
    // long part number, and a very large price.
    const struct {
        QLocale locale;
        QString name;
        QString price;
    } cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), QStringLiteral("Conta"),
         QStringLiteral("99999.99")},
        {QLocale(QLocale::German, QLocale::Germany), QStringLiteral("Brennwertkesselwartung"),
         QStringLiteral("150")},
        {QLocale(QLocale::Turkish, QLocale::Turkey),
         QStringLiteral("Genleşme tankı 0020117063-VC246"), QStringLiteral("150")},
        {QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("Kazan"),
         QStringLiteral("123456789")},
    };
    for (const auto& [locale, name, price] : cases) {
        // Language, length of the name and price, such as "de-22-150" for the long German word.
        // Screenshots are named by it, so it has to differ between the cases.
        const QString tag =
            (locale.language() == QLocale::German ? QStringLiteral("de-") : QStringLiteral("tr-")) +
            QString::number(name.size()) + QLatin1Char('-') + price;
        SCOPED_TRACE(tag.toStdString());
        start(locale, false, QSize(440, 900));
        signInMember();
        addCustomer(QStringLiteral("Yılmaz Ltd"));
        ServiceFormEditorScreen* editor = openEditor();
        ASSERT_NE(editor, nullptr);
        addLine(editor, name, QStringLiteral("1"), price, QStringLiteral("20"));
        // The list the app opens on may have widened the window: back to 440.
        editor->window()->resize(440, 900);
        // Lets the new size work its way through the layouts before anything is measured.
        QTest::qWait(50);

        QWidget* tile = shown<QWidget>(editor, QStringLiteral("service-item-tile")).value(0);
        ASSERT_NE(tile, nullptr);
        // Climbs from the tile to the nearest scroll area around it. The vertical margin of 200
        // keeps some of the surroundings in view for the picture as well.
        for (QWidget* p = tile->parentWidget(); p; p = p->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(p)) {
                scroll->ensureWidgetVisible(tile, 0, 200);
                break;
            }
        }
        QTest::qWait(20);
        screenshot(QStringLiteral("editor-narrow-line-") + tag);

        // A content whose minimum width exceeds 440 would have pushed the window wider, so the
        // width itself is checked first.
        EXPECT_EQ(editor->window()->width(), 440);
        // Content no wider than its viewport means nothing has to be scrolled sideways.
        for (QScrollArea* scroll : editor->findChildren<QScrollArea*>()) {
            if (scroll->isVisible() && scroll->widget())
                EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width());
        }
        const QStringList cut = test::cutTexts(editor);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("; ")).toStdString();
        EXPECT_TRUE(inside(tile, editor->window()));
        // A scale of 1.0 means that the label did not have to shrink its text to fit.
        auto* amount = tile->findChild<FitLabel*>(QStringLiteral("service-item-tile-amount"));
        // Whole, at its own size.
        EXPECT_TRUE(amount && amount->scale() == 1.0);
        // The full name is still the label's text, so it was neither shortened nor elided to make
        // room.
        EXPECT_EQ(tile->findChild<QLabel*>(QStringLiteral("service-item-tile-name"))->text(), name);
        for (const char* key : {"service-item-edit", "service-item-delete"}) {
            auto* button = tile->findChild<QToolButton*>(QString::fromLatin1(key));
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(inside(button, tile)) << key;
        }
        QLabel* total = shown<QLabel>(editor, QStringLiteral("service-items-total")).value(0);
        ASSERT_NE(total, nullptr);
        EXPECT_TRUE(inside(total, editor->window()));
        // Each case needs an app of its own, so the fixture is renewed by hand. The SetUp after
        // the last case is needed too, as GoogleTest calls TearDown once more when the test ends.
        TearDown();
        SetUp();
    }
}

// Covers what a product brings into a line: its name, description, unit, price and tax rate
// replace the fields, while the quantity stays as typed. Only active products are on offer.
TEST_F(ServiceFormEditorTest, TheItemDialogOffersActiveProductsAndTheirExactRate) {
    start(QLocale(QLocale::Turkish, QLocale::Turkey));
    signInMember();
    addCustomer(QStringLiteral("Yılmaz Ltd"));
    addProduct(QStringLiteral("Kombi bakımı"), 1000, 1850, true, QStringLiteral("Hizmet"));
    // The inactive one, which must not appear in the catalogue.
    addProduct(QStringLiteral("Eski parça"), 500, 2000, false);
    ServiceFormEditorScreen* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    // Waits for both products, the inactive one included. Otherwise a single entry in the
    // catalogue could just mean that the second had not loaded yet.
    ASSERT_TRUE(test::waitUntil([&] {
        const auto products = container().read(productsProvider).valueOrNull();
        return products && products->size() == 2;
    }));
    QApplication::processEvents();
    ServiceItemDialog* dialog =
        openItemDialog(editor->findChild<QPushButton*>(QStringLiteral("add-service-item")));
    ASSERT_NE(dialog, nullptr);
    // A new line in Turkish.
    EXPECT_EQ(dialog->draft(), (ServiceItemDraft{"", "", "1.0", "adet", "0.0", "20.0"}));
    ASSERT_NE(dialog->catalogue(), nullptr);
    QComboBox* catalogue = dialog->catalogue()->comboBox();
    ASSERT_EQ(catalogue->count(), 1);
    EXPECT_EQ(catalogue->itemText(0), QStringLiteral("Hizmet · Kombi bakımı"));
    // Nothing is chosen beforehand, so opening the dialog does not fill in a product by itself.
    EXPECT_EQ(catalogue->currentIndex(), -1);

    type(dialog, QStringLiteral("service-item-quantity"), QStringLiteral("3"));
    type(dialog, QStringLiteral("service-item-name"), QStringLiteral("yazılan"));
    catalogue->setFocus();
    // From no choice at all, Down selects the first entry.
    QTest::keyClick(catalogue, Qt::Key_Down);
    // The typed name is overwritten and the 3 remains. The price 1000 in minor units becomes
    // "10.00", and the rate of 1850 basis points becomes "18.5" without being rounded to a whole
    // percent.
    EXPECT_EQ(dialog->draft(), (ServiceItemDraft{"Kombi bakımı", "Kombi bakımı açıklaması", "3",
                                                 "saat", "10.00", "18.5"}));
    // A zero quantity is refused in the dialog's language.
    type(dialog, QStringLiteral("service-item-quantity"), QStringLiteral("0"));
    click(dialog->findChild<QPushButton*>(QStringLiteral("service-item-add")));
    EXPECT_EQ(error(dialog, QStringLiteral("service-item-quantity")),
              QStringLiteral("Geçerli değer girin."));
    EXPECT_TRUE(dialog->isVisible());
    type(dialog, QStringLiteral("service-item-quantity"), QStringLiteral("2,5"));
    click(dialog->findChild<QPushButton*>(QStringLiteral("service-item-add")));
    ASSERT_TRUE(test::waitUntil([&] { return editor->lines().size() == 1; }));
    const QuoteItem line = editor->lines().first();
    // "2,5" with a comma is two and a half, 2500 in thousandths.
    EXPECT_EQ(line.quantityMilli, 2500);
    EXPECT_EQ(line.unitPriceMinor, 1000);
    // The rate went from the product to text and back to 1850 without loss.
    EXPECT_EQ(line.taxBasisPoints, 1850);
    EXPECT_EQ(line.unit, QStringLiteral("saat"));
    QApplication::processEvents();
    EXPECT_EQ(find<QLabel>(QStringLiteral("service-item-tile-detail"))->text(),
              QStringLiteral("2.5 saat · %18.5"));
}

// Separates two cases that both offer nothing to choose: with no products the dialog has no
// catalogue at all, and with only inactive ones it has an empty, disabled one.
TEST_F(ServiceFormEditorTest, TheCatalogueIsAbsentWithoutProductsAndClosedWithoutActiveOnes) {
    start();
    signInMember();
    addCustomer(QStringLiteral("Yılmaz Ltd"));
    ServiceFormEditorScreen* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    ServiceItemDialog* dialog =
        openItemDialog(editor->findChild<QPushButton*>(QStringLiteral("add-service-item")));
    EXPECT_EQ(dialog->catalogue(), nullptr);
    EXPECT_EQ(dialog->draft().unit, QStringLiteral("unit"));
    click(dialog->findChild<QPushButton*>(QStringLiteral("service-item-cancel")));

    addProduct(QStringLiteral("Eski parça"), 500, 2000, false);
    // The dialog is opened again only after the product has reached the provider it is counted
    // from; the dialog opened before is closed and shows nothing of this.
    ASSERT_TRUE(test::waitUntil([&] {
        const auto products = container().read(productsProvider).valueOrNull();
        return products && products->size() == 1;
    }));
    QApplication::processEvents();
    dialog = openItemDialog(editor->findChild<QPushButton*>(QStringLiteral("add-service-item")));
    ASSERT_NE(dialog->catalogue(), nullptr);
    EXPECT_EQ(dialog->catalogue()->count(), 0);
    EXPECT_FALSE(dialog->catalogue()->comboBox()->isEnabled());
}

// The dialog's draft has no place for a discount, so confirming it rebuilds the line without one
// even when no text was changed.
TEST_F(ServiceFormEditorTest, ChangingALineWithADiscountReturnsItWithoutOne) {
    start();
    signInMember();
    const QString customerId = addCustomer(QStringLiteral("Yılmaz Ltd"));
    ServiceForm stored =
        storeForm(QStringLiteral("SRV-2026-00004"), customerId, QStringLiteral("Yılmaz Ltd"));
    // Set on the local copy only, which is enough because the editor works on the form it is
    // passed.
    stored.items.first().discountType = DiscountType::percentage;
    stored.items.first().discountValue = 1000;
    ServiceFormEditorScreen* editor = openEditor(stored);
    ASSERT_NE(editor, nullptr);
    // Remembered before the change, to show afterwards that the line was replaced under its own id
    // and not added anew.
    const QString id = editor->lines().first().id;
    ServiceItemDialog* dialog =
        openItemDialog(shown<QToolButton>(editor, QStringLiteral("service-item-edit")).value(0));
    EXPECT_EQ(dialog->draft(),
              (ServiceItemDraft{"Genleşme tankı", "", "1.5", "adet", "3.33", "20.0"}));
    // No catalogue entry is chosen for a changed line either.
    click(dialog->findChild<QPushButton*>(QStringLiteral("service-item-add")));
    // Dropping the discount is the one visible effect of confirming unchanged values, so it is
    // what the wait looks for.
    ASSERT_TRUE(test::waitUntil(
        [&] { return editor->lines().first().discountType == DiscountType::none; }));
    EXPECT_EQ(editor->lines().first().discountValue, 0);
    EXPECT_EQ(editor->lines().first().id, id);
}

// Switches from light to dark while the form holds unsaved input; widgets may be restyled, but
// their values and the lines must survive.
TEST_F(ServiceFormEditorTest, ANewThemeRedrawsTheEditorWithoutTouchingWhatWasTyped) {
    ServiceFormEditorScreen* editor = openFilledEditor(QStringLiteral("12"));
    ASSERT_NE(editor, nullptr);
    addLine(editor, QStringLiteral("Conta"), QStringLiteral("2"), QStringLiteral("150"),
            QStringLiteral("20"));
    const QString lightFill = cssColor(AppTheme::light().palette.fieldFill);
    EXPECT_TRUE(find(QStringLiteral("service-date"))->styleSheet().contains(lightFill));
    world->setTheme(ThemeMode::Dark);
    const QString darkFill = cssColor(AppTheme::dark().palette.fieldFill);
    // The fill colour of the new palette in the date field's style sheet shows that the redraw has
    // happened; the checks below would mean nothing before it.
    ASSERT_TRUE(test::waitUntil(
        [&] { return find(QStringLiteral("service-date"))->styleSheet().contains(darkFill); }));
    EXPECT_EQ(text(editor, QStringLiteral("service-title")), QStringLiteral("  Kombi bakımı  "));
    EXPECT_EQ(text(editor, QStringLiteral("service-received-amount")), QStringLiteral("12"));
    EXPECT_EQ(editor->lines().size(), 1);
    // The editor's own idea of the customer and the dropdown's choice have to agree after the
    // redraw.
    EXPECT_EQ(editor->customerId(),
              editor->findChild<AppDropdownField*>(QStringLiteral("service-customer-field"))
                  ->currentValue());
    EXPECT_EQ(tileAmounts(editor), QStringList{money(30000)});
}

// Pictures for review in build/screenshots: the editor with a line and the
// item dialog, in Turkish and English, light and dark.
TEST_F(ServiceFormEditorTest, WritesScreenshotsOfTheEditorAndTheItemDialog) {
    // Two themes by two languages make four rounds, each with a newly started app, since the
    // locale and the theme are given to start().
    for (const bool darkTheme : {false, true}) {
        for (const QLocale& locale : {QLocale(QLocale::Turkish, QLocale::Turkey),
                                      QLocale(QLocale::English, QLocale::UnitedStates)}) {
            start(locale, darkTheme);
            signInMember();
            addCustomer(QStringLiteral("Yılmaz Ltd"));
            addProduct(QStringLiteral("Kombi bakımı"), 150000, 2000, true,
                       QStringLiteral("Hizmet"));
            ServiceFormEditorScreen* editor = openEditor();
            ASSERT_NE(editor, nullptr);
            fillRequired(editor);
            type(editor, QStringLiteral("service-equipment"),
                 QStringLiteral("Vaillant ecoTEC plus"));
            addLine(editor, QStringLiteral("Conta"), QStringLiteral("2"), QStringLiteral("150"),
                    QStringLiteral("20"));
            const QString language =
                locale.language() == QLocale::Turkish ? QStringLiteral("tr") : QStringLiteral("en");
            screenshot(QStringLiteral("editor-") + language);
            // The dialog with the messages of an empty name.
            ServiceItemDialog* dialog =
                openItemDialog(editor->findChild<QPushButton*>(QStringLiteral("add-service-item")));
            ASSERT_NE(dialog, nullptr);
            // Confirming the untouched dialog is refused because the name is empty, so it stays
            // open for the picture.
            click(dialog->findChild<QPushButton*>(QStringLiteral("service-item-add")));
            screenshot(QStringLiteral("item-dialog-") + language);
            // Renews the fixture between rounds, with the dialog still open; the final SetUp
            // leaves something for GoogleTest's own TearDown to end.
            TearDown();
            SetUp();
        }
    }
}
