// A new user's whole day in the program, one step after another on one
// data folder: each step drives the screens with the mouse and keyboard as
// a person would, checks what they show and what was stored, and leaves a
// screenshot in build/screenshots/e2e/. A step that fails names itself, and
// the steps after it are skipped, since each goes on from where the last
// one left the program.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCborArray>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <QTimeZone>
#include <stdexcept>

#include "app/core/design_system/components/quote_status_badge.h"
#include "app/core/design_system/elided_label.h"
#include "app/core/domain/quote.h"
#include "app/core/theme/app_theme.h"
#include "platform/preferences/preferences_store.h"
#include "platform/state/provider_container.h"
#include "tests/app/e2e/program_world.h"
#include "tests/support/app_world.h"
#include "tests/support/auth_outbox.h"
#include "tests/support/first_frame_watch.h"
#include "tests/support/pdf_read_back.h"
#include "tests/support/process_run.h"
#include "tests/support/xvfb.h"

using namespace dorvane;
using dorvane::app::ElidedLabel;

namespace {

// What the steps hand on to the steps after them.
struct Journey {
    // The account data typed in Step02. Step15 signs in with the same e-mail and password, so both
    // must stay unchanged in between.
    QString email = QStringLiteral("ayse.acar@example.com");
    QString password = QStringLiteral("Guvenli-Sifre-2026");
    // The dashboard greets with the first word alone, so turkish() and german() spell out "Ayşe";
    // another name here means changing both.
    QString fullName = QStringLiteral("Ayşe Acar");
    QString company = QStringLiteral("Acar Tesisat");
    QString phone = QStringLiteral("+90 212 555 01 02");
    QString address = QStringLiteral("Bağdat Cad. 12, İstanbul");
    // Empty until Step02 reads it from the one document in "users". The ids and numbers below are
    // likewise filled by the step that creates the record, and later steps build store paths such
    // as "quotes/" + quoteId from them.
    QString uid;
    QString organizationId;
    QString customerId;
    QMap<QString, QString> productIds;  // by name
    QString quoteId;
    QString quoteNumber;
    QString reminderId;
    // Digits only, since typePin turns each character into the name of a keypad key. Step14 types
    // 1357 as the wrong PIN, so this one has to differ from it.
    QString pin = QStringLiteral("2468");
};

// gtest makes a new WholeDay object for each step, so what has to last from one step to the next
// lives in the static pointers at the end of the class. The steps rely on running in the order
// they are written: shuffling them, or a filter that leaves out an early one, takes away the
// screen and the records the later ones start from.
class WholeDay : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_world = new test::ProgramWorld;
        s_journey = new Journey;
        s_failedStep = new QString;
    }
    static void TearDownTestSuite() {
        // Deleting the world also stops the engine if a step left it running.
        delete s_world;
        delete s_journey;
        delete s_failedStep;
        s_world = nullptr;
    }

    void SetUp() override {
        // Skipping in SetUp keeps the step's body from running. A skipped step has no failure of
        // its own, so TearDown leaves the recorded name alone and each later skip names the step
        // where the day first went wrong.
        if (!s_failedStep->isEmpty())
            GTEST_SKIP() << "skipped: the step " << s_failedStep->toStdString()
                         << " failed, and this step goes on from it";
    }
    void TearDown() override {
        // Failed EXPECT checks count here too, not just ASSERTs and abandoned steps, so one wrong
        // label also ends the day.
        if (HasFailure() && s_failedStep->isEmpty())
            *s_failedStep =
                QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    test::ProgramWorld& world() { return *s_world; }
    Journey& journey() { return *s_journey; }

    // --- What a person does ---

    // Ends the step at a failed action: what comes after it would only
    // wait for what cannot come.
    struct StepAbandoned : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // An ASSERT in a helper would return from the helper alone and let the step go on. The
    // exception leaves the step's body as well; gtest catches it by default and still runs
    // TearDown. The failure is added first, so the reason is on record before the throw.
    [[noreturn]] static void abandon(const QString& why) {
        ADD_FAILURE() << why.toStdString();
        throw StepAbandoned(why.toStdString());
    }

    // Clicks the visible widget of that object name (a button, a row, a
    // card); the step ends when it is missing or disabled.
    void click(const QString& name) {
        // waitFor gives the widget time to appear, so a click may directly follow the action that
        // opens its screen or dialog.
        QWidget* target = world().waitFor(name);
        if (!target)
            abandon("nothing named " + name + " is shown on " + shown());
        // Checked once, right after the widget is found. Qt gives a disabled widget no mouse
        // clicks, so without this check nothing would happen and a later wait would fail with a
        // less telling message.
        if (!target->isEnabled())
            abandon(name + " is disabled");
        test::clickShown(target);
        // Runs what the click queued, so that the next action meets the state after it.
        QCoreApplication::processEvents();
    }
    // Clicks into the visible line edit or text box of that name and types.
    void type(const QString& name, const QString& text) {
        // Looked up afresh on each round, first as a line edit and then as a multi-line box. A
        // widget with the right name but another type does not count.
        QWidget* field = nullptr;
        test::waitUntil([&] {
            field = world().visible<QLineEdit>(name);
            if (!field)
                field = world().visible<QPlainTextEdit>(name);
            return field != nullptr;
        });
        if (!field)
            abandon("no field " + name + " is shown on " + shown());
        test::scrollIntoView(field);
        QTest::mouseClick(field, Qt::LeftButton);
        // What the field held is selected and typed over.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        // An empty text gives typeInto nothing to put over the selection, so the old content is
        // removed with the key.
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        test::typeInto(field, text);
    }
    // Waits for the label to exist, not for its text to change. A text that changes on a label
    // already shown needs a waitUntil around this call, as "lock-title" does in Step13. A missing
    // label comes back as a readable placeholder, which makes the comparison fail and says why.
    QString text(const QString& labelName) {
        auto* label = world().waitFor<QLabel>(labelName);
        return label ? label->text() : QStringLiteral("(no label %1)").arg(labelName);
    }
    // Polls until the name matches exactly and answers false when the time is up, so the caller's
    // ASSERT can print what was shown instead.
    bool shows(const QString& screen) {
        return test::waitUntil([&] { return world().shownScreen() == screen; });
    }
    // Takes the screen of this moment without waiting, which suits failure messages; shows() is
    // the one that waits.
    QString shown() { return world().shownScreen(); }
    // The titles of the visible rows of that name, top to bottom.
    QStringList rowTitles(const QString& rowName) {
        QStringList titles;
        for (QWidget* row : world().allVisible(rowName)) {
            // Rows without a "row-title" are left out of the list. fullText gives the whole name
            // even where the row has no room to show it.
            if (auto* title = row->findChild<ElidedLabel*>(QStringLiteral("row-title")))
                titles << title->fullText();
        }
        return titles;
    }
    // Clicks the visible card of that object name whose accessible name
    // (what it reads out: the record's name) is `title`.
    void clickCard(const QString& name, const QString& title) {
        QWidget* card = nullptr;
        test::waitUntil([&] {
            // The loop does not stop at the first match: with two cards of the same name, the
            // later one in the list is clicked.
            for (QWidget* w : world().allVisible(name)) {
                if (w->accessibleName() == title)
                    card = w;
            }
            return card != nullptr;
        });
        if (!card)
            abandon("no " + name + " \"" + title + "\" is shown");
        test::clickShown(card);
        QCoreApplication::processEvents();
    }
    // What the visible widget of that name shows: a label's text, else what
    // it reads out (the figures and pills that draw their own text).
    QString seen(const QString& name) {
        QWidget* widget = world().waitFor(name);
        if (!widget)
            return QStringLiteral("(nothing named %1 is shown)").arg(name);
        // Asked before QLabel, so that an elided text is returned whole whatever class ElidedLabel
        // derives from.
        if (auto* elided = qobject_cast<ElidedLabel*>(widget))
            return elided->fullText();
        if (auto* label = qobject_cast<QLabel*>(widget))
            return label->text();
        return widget->accessibleName();
    }
    // Clicks the visible button under `parentName` whose text is `text`.
    void clickText(const QString& parentName, const QString& text) {
        QAbstractButton* found = nullptr;
        test::waitUntil([&] {
            // The parent is looked up again on each round, so a panel that is rebuilt during the
            // wait is found anew. The button's text must match exactly, in the language the app
            // shows at that moment.
            if (QWidget* parent = world().visible(parentName)) {
                for (auto* button : parent->findChildren<QAbstractButton*>()) {
                    if (button->isVisible() && button->text() == text)
                        found = button;
                }
            }
            return found != nullptr;
        });
        if (!found)
            abandon("no button \"" + text + "\" in " + parentName);
        test::clickShown(found);
        QCoreApplication::processEvents();
    }
    // Types the PIN on the lock screen's keypad.
    void typePin(const QString& pin) {
        // There is no confirming key: the lock screen acts by itself once the last digit is in. A
        // keypad that goes away halfway abandons the step in click().
        for (const QChar digit : pin)
            click(QStringLiteral("pin-key-") + digit);
    }
    // Chooses the first entry of the visible drop-down of that name with the
    // keyboard, once it has entries.
    void chooseFirstOf(const QString& name) {
        QComboBox* box = nullptr;
        test::waitUntil([&] {
            QWidget* field = world().visible(name);
            // Here the name belongs to the field around the drop-down, and findChild searches
            // below that widget, not the widget itself. choice() and chooseByKeys() instead expect
            // the QComboBox to carry the name.
            box = field ? field->findChild<QComboBox*>() : nullptr;
            // The entries may arrive after the field is shown, and a key pressed on an empty box
            // would choose nothing.
            return box && box->count() > 0;
        });
        if (!box)
            abandon("no drop-down " + name + " with entries is shown on " + shown());
        test::scrollIntoView(box);
        box->setFocus();
        // Down moves one entry on: from no choice, index -1, to entry 0. On a box that already has
        // a choice it would take the following entry instead.
        QTest::keyClick(box, Qt::Key_Down);
    }
    // What the visible drop-down of that name shows chosen.
    QString choice(const QString& name) {
        // Waits for the box but not for a certain entry, so a choice that is still changing needs
        // a waitUntil around this call.
        auto* box = world().waitFor<QComboBox>(name);
        return box ? box->currentText() : QStringLiteral("(no drop-down %1)").arg(name);
    }
    // Focuses the visible drop-down of that name and types `keys`, as a
    // person picks an entry by its first letters.
    void chooseByKeys(const QString& name, const QString& keys) {
        auto* box = world().waitFor<QComboBox>(name);
        if (!box)
            abandon("no drop-down " + name + " is shown on " + shown());
        test::scrollIntoView(box);
        box->setFocus();
        // A QComboBox that is not editable looks for entries that begin with the typed letters.
        // The keys therefore depend on the language shown: "D" finds "Dunkel" once the theme names
        // are German.
        QTest::keyClicks(box, keys);
        QCoreApplication::processEvents();
    }
    // Compares the whole list, so the order and the number of rows count as much as the names, and
    // an extra row fails it too.
    bool rowsAre(const QString& rowName, const QStringList& titles) {
        return test::waitUntil([&] { return rowTitles(rowName) == titles; });
    }
    // Waits for the dialog to close; when it stays, the failure tells what
    // it shows (the errors of its fields and its banner).
    ::testing::AssertionResult closed(const QString& dialogName) {
        // Returning an AssertionResult lets ASSERT_TRUE print the dialog's own error texts instead
        // of a bare false.
        if (test::waitUntil([&] { return world().visible(dialogName) == nullptr; }))
            return ::testing::AssertionSuccess();
        QStringList errors;
        // Looked up again, because the dialog may have closed just after the wait ended; the list
        // of errors is then empty. Each error text is led by its parent's object name, which tells
        // the field it belongs to.
        if (QWidget* dialog = world().visible(dialogName)) {
            for (QLabel* label : dialog->findChildren<QLabel*>()) {
                if (label->isVisible() &&
                    (label->objectName() == QLatin1String("field-error") ||
                     label->objectName() == QLatin1String("dialog-error-text")))
                    errors << label->parentWidget()->objectName() + QStringLiteral(": ") +
                                  label->text();
            }
        }
        return ::testing::AssertionFailure()
               << dialogName.toStdString()
               << " stayed open, showing: " << errors.join(" | ").toStdString();
    }
    // The floating messages shown now.
    QStringList messages() {
        // A look at this moment with no waiting: an empty list means that no message is up now,
        // not that none was shown before.
        QStringList shown;
        for (QLabel* label : world().allVisible<QLabel>(QStringLiteral("snack-bar-message")))
            shown << label->text();
        return shown;
    }

    // --- What went to the web service ---

    // The one delivery the stand-in received on `route`: who sent it, its
    // text fields and its attached PDF.
    struct Delivery {
        // Optional, so that a request without a sender stays different from one with an empty uid
        // when it is compared with the signed-in user's.
        std::optional<QString> sender;
        QMap<QByteArray, QByteArray> fields;
        QByteArray pdf;
    };
    Delivery theOneDeliveryOn(const QString& route) {
        const auto requests = world().webService().requests(route);
        // EXPECT and not ASSERT, since ASSERT needs a function that returns void. A mail sent
        // twice fails here. With no request at all an empty Delivery goes back before requests[0]
        // is touched, and the caller's own comparisons then fail.
        EXPECT_EQ(requests.size(), 1) << route.toStdString();
        Delivery delivery;
        if (requests.isEmpty())
            return delivery;
        delivery.sender = requests[0].bearerUid;
        // A field name that comes twice keeps its last content, since insert overwrites.
        for (const auto& [name, content] : requests[0].textFields())
            delivery.fields.insert(name, content);
        for (const test::RecordedPart& part : requests[0].parts) {
            if (part.name == "pdf")
                delivery.pdf = part.content;
        }
        return delivery;
    }
    // The PDF reads back and holds each of `expected`.
    static void expectPdfHolds(const QByteArray& bytes, const QStringList& expected) {
        const test::PdfReadBack pdf(bytes);
        // ASSERT returns from this helper alone: the step is marked as failed but goes on to its
        // next check.
        ASSERT_TRUE(pdf.isValid()) << "not a PDF";
        for (const QString& text : expected) {
            // A plain substring search over the text of the whole document, so an expected string
            // must be written just as it is printed, as in "₺3.422,40".
            EXPECT_TRUE(pdf.allText().contains(text))
                << text.toStdString() << " is not in the PDF:\n"
                << pdf.allText().toStdString();
        }
    }

    // --- What was stored ---

    QList<app::Quote> storedQuotes() {
        // Parsed with the app's own Quote::fromMap, so the figures worked out here share the app's
        // reading of a document but not its sums. The lookup needs journey().organizationId, which
        // Step02 fills.
        QList<app::Quote> quotes;
        for (const auto& [id, map] : world().stored("quotes", journey().organizationId)) {
            // Deleted quotes stay as documents with the time of deletion.
            if (map.value("deletedAt").isNull() || map.value("deletedAt").isUndefined())
                quotes.append(app::Quote::fromMap(id, map));
        }
        return quotes;
    }

    // The month's figures as the stored quotes give them, worked out here
    // from the documents: the quotes issued in the clock's month (Istanbul),
    // their sum, the accepted and the open ones (draft, sent, viewed), and
    // the accepted share in whole percent, halves up.
    struct MonthFigures {
        // Quotes that are neither accepted nor open appear in quotes and volumeMinor alone, so
        // accepted plus pending may be less than the total.
        int quotes = 0;
        int accepted = 0;
        int pending = 0;
        qint64 volumeMinor = 0;
        qint64 acceptedMinor = 0;
        qint64 pendingMinor = 0;
        int rate = 0;
    };
    MonthFigures figuresFromStore() {
        // Both sides of the month comparison are turned into Istanbul days first. A quote issued
        // at 22:30 UTC on 28 February 2026 is at 01:30 on 1 March there and counts towards March.
        const QTimeZone istanbul("Europe/Istanbul");
        const QDate today = test::ProgramWorld::now().toTimeZone(istanbul).date();
        MonthFigures f;
        for (const app::Quote& quote : storedQuotes()) {
            const QDate issued = quote.issueDate.toTimeZone(istanbul).date();
            // The year is compared as well, or quotes from March 2025 would be added to those of
            // March 2026.
            if (issued.year() != today.year() || issued.month() != today.month())
                continue;
            ++f.quotes;
            f.volumeMinor += quote.totals.totalMinor;
            if (quote.status == app::QuoteStatus::accepted) {
                ++f.accepted;
                f.acceptedMinor += quote.totals.totalMinor;
            } else if (quote.status == app::QuoteStatus::draft ||
                       quote.status == app::QuoteStatus::sent ||
                       quote.status == app::QuoteStatus::viewed) {
                ++f.pending;
                f.pendingMinor += quote.totals.totalMinor;
            }
        }
        // Doubling the numerator and the divisor does the rounding in whole numbers: 1 accepted of
        // 8 gives (200 + 8) / 16 = 13 for 12.5 %, and 1 of 3 gives 203 / 6 = 33. Without quotes
        // the rate is 0, which also keeps the division from a zero divisor.
        f.rate = f.quotes == 0 ? 0 : (f.accepted * 200 + f.quotes) / (2 * f.quotes);
        return f;
    }
    // An amount in lira as the Turkish screens write it: ₺1.234,50.
    static QString lira(qint64 minor) {
        // Works in hundredths, without floating point. For 123456789 the whole part "1234567" gets
        // its dots from the right, at position 4 and then at 1, which gives "1.234.567", and the
        // rest follows as ",89". A rest below ten is padded: 5 becomes "₺0,05". Meant for amounts
        // from zero up.
        QString whole = QString::number(minor / 100);
        for (int i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char('.'));
        return QStringLiteral("₺%1,%2").arg(whole).arg(minor % 100, 2, 10, QLatin1Char('0'));
    }
    // The same as the German screens write it: 1.234,50 ₺, a no-break
    // space before the sign.
    static QString liraInGerman(qint64 minor) {
        // mid(1) drops the lira sign, which is a single QChar, so "₺3.422,40" leaves "3.422,40"
        // and the sign goes behind it.
        return lira(minor).mid(1) + QChar(0x00A0) + QStringLiteral("₺");
    }
    // How the dashboard says its figures in one language.
    struct DashboardWords {
        QString greeting;
        // Set to lira or liraInGerman; both are static, so a plain function pointer can hold them.
        QString (*amount)(qint64 minor);
        QString quotes, accepted, pending;  // "%1 ..." below the hero amount
        QString acceptedTile, pendingTile;  // "...: <amount>"
        // arg() replaces "%1" and leaves the percent sign in front of it, so "%%1" with 100 reads
        // "%100".
        QString rateTile;                   // with %1 for the whole percent
    };
    // The texts are matched to the members by position, so a new member needs its text at the same
    // place here and in german(). The morning greeting fits the app's clock, which stands at
    // 10:00.
    static DashboardWords turkish() {
        return {"Günaydın, Ayşe",       lira,
                "%1 Bu ayki teklifler", "%1 Kabul edilen",
                "%1 Bekleyen",          "Kabul edilen: ",
                "Bekleyen: ",           "Kabul oranı: %%1"};
    }
    static DashboardWords german() {
        return {"Guten Morgen, Ayşe", liraInGerman,       "%1 Angebote diesen Monat",
                "%1 Angenommen",      "%1 Ausstehend",    "Angenommen: ",
                "Ausstehend: ",       "Annahmequote: %%1"};
    }
    // The dashboard's greeting, hero and tiles show the figures of the
    // stored quotes, in the words of `words`.
    void expectDashboardShowsTheStoredQuotes(const DashboardWords& words = turkish()) {
        // Read once, before the wait. A step that changes a quote must first wait until the change
        // is in the store, as Step08 and Step09 do, or the screen is held against old figures.
        const MonthFigures f = figuresFromStore();
        // Polled, because the dashboard may still be catching up with the store or with a new
        // language. The accepted tile reads out its words before the amount, hence endsWith.
        EXPECT_TRUE(test::waitUntil([&] {
            return seen("dashboard-greeting") == words.greeting &&
                   seen("dashboard-hero-amount") == words.amount(f.volumeMinor) &&
                   seen("dashboard-tile-accepted").endsWith(words.amount(f.acceptedMinor));
        })) << "greeting: "
            << seen("dashboard-greeting").toStdString()
            << ", hero: " << seen("dashboard-hero-amount").toStdString()
            << ", accepted: " << seen("dashboard-tile-accepted").toStdString() << "; stored "
            << words.amount(f.volumeMinor).toStdString() << ", "
            << words.amount(f.acceptedMinor).toStdString();
        // From here on each text is compared once, without polling; the wait above has to have
        // brought the dashboard up to date.
        EXPECT_EQ(seen("dashboard-hero-quotes"), words.quotes.arg(f.quotes));
        EXPECT_EQ(seen("dashboard-hero-accepted"), words.accepted.arg(f.accepted));
        EXPECT_EQ(seen("dashboard-hero-pending"), words.pending.arg(f.pending));
        EXPECT_EQ(seen("dashboard-tile-accepted"),
                  words.acceptedTile + words.amount(f.acceptedMinor));
        EXPECT_EQ(seen("dashboard-tile-pending"), words.pendingTile + words.amount(f.pendingMinor));
        EXPECT_EQ(seen("dashboard-tile-rate"), words.rateTile.arg(f.rate));
    }

    QJsonObject preferences() {
        // Opened and parsed anew on each call, so it tells what is on disk and not what the app
        // holds in memory. A file that is missing or does not parse gives an empty object, whose
        // values read as false or empty, so a waitUntil around the call simply tries again.
        QFile file(world().dataDir() + QLatin1Char('/') + platform::PreferencesStore::fileName());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    static test::ProgramWorld* s_world;
    static Journey* s_journey;
    // The name of the first step that failed; empty while none has.
    static QString* s_failedStep;
};

test::ProgramWorld* WholeDay::s_world = nullptr;
Journey* WholeDay::s_journey = nullptr;
QString* WholeDay::s_failedStep = nullptr;

}  // namespace

TEST_F(WholeDay, Step01AFirstStartShowsOnboardingAndItsStartButtonLeadsToSignIn) {
    // Starts the app on the fresh data folder, which is what brings up onboarding. The app then
    // keeps running through the following steps until Step14 restarts it.
    ASSERT_TRUE(world().start()) << "the app library did not start";
    ASSERT_TRUE(shows("OnboardingScreen")) << "shown: " << shown().toStdString();
    EXPECT_EQ(text("onboarding-title"), "Profesyonel Teklifler Oluşturun");
    world().screenshot("01-onboarding");

    click("onboarding-start");
    ASSERT_TRUE(shows("AuthScreen")) << "shown: " << shown().toStdString();
    EXPECT_EQ(text("auth-heading"), "Tekrar hoş geldiniz");
    // Polled, because the screen can change before the flag has reached the file.
    EXPECT_TRUE(test::waitUntil([&] { return preferences().value("onboardingComplete").toBool(); }))
        << "onboarding was not stored as done";
    world().screenshot("01-sign-in");
}

TEST_F(WholeDay, Step02RegistrationCreatesTheAccountWithItsCompany) {
    // The form opens for signing in, as its heading in Step01 showed; the switch turns it into the
    // registration form with the fields for the company.
    click("auth-mode-switch");
    EXPECT_EQ(text("auth-heading"), "Firma hesabınızı oluşturun");
    type("auth-full-name", journey().fullName);
    type("auth-company-name", journey().company);
    type("auth-phone", journey().phone);
    type("auth-address", journey().address);
    type("auth-email", journey().email);
    type("auth-password", journey().password);
    world().screenshot("02-registration");
    click("auth-submit");

    // The account exists unverified: the gate asks for the mailed link.
    ASSERT_TRUE(shows("EmailVerificationScreen")) << "shown: " << shown().toStdString();
    EXPECT_EQ(text("verification-email"), journey().email);
    // The company is created beside it: the user, the organisation and the
    // owner's membership.
    ASSERT_TRUE(test::waitUntil([&] {
        // One user is expected in the whole collection, which holds because the folder was fresh.
        // The id of that document is the uid, which later identifies the sender of the mails.
        const auto users = test::await(world().store().db().collection("users").get());
        if (users.size() == 1)
            journey().uid = users.docs().first().id();
        return users.size() == 1;
    })) << "no user document";
    ASSERT_TRUE(test::waitUntil([&] {
        // Polled apart from the user document, as the organisation's id may be written to it
        // later. stored() filters by this id, so the following steps find nothing without it.
        journey().organizationId =
            world().store().read("users/" + journey().uid).value("activeOrganizationId").toString();
        return !journey().organizationId.isEmpty();
    })) << "no organisation was created at registration";
    const QCborMap organization = world().store().read("organizations/" + journey().organizationId);
    EXPECT_EQ(organization.value("name").toString(), journey().company);
    EXPECT_EQ(organization.value("contactName").toString(), journey().fullName);
    EXPECT_EQ(organization.value("ownerId").toString(), journey().uid);
    EXPECT_EQ(organization.value("phone").toString(), journey().phone);
    EXPECT_EQ(organization.value("address").toString(), journey().address);
    // The form was given no currency; the new company gets this one by itself.
    EXPECT_EQ(organization.value("currency").toString(), "TRY");
    // The document's id is put together from the organisation's id and the uid, joined by an
    // underscore.
    EXPECT_EQ(world()
                  .store()
                  .read("memberships/" + journey().organizationId + "_" + journey().uid)
                  .value("status")
                  .toString(),
              "active");
    world().screenshot("02-verification");
}

TEST_F(WholeDay, Step03TheMailedLinkVerifiesTheAddressAndTheDashboardOpens) {
    // The verification mail went to the outbox; the person opens its link
    // in a browser.
    QList<test::OutboxMail> mails;
    ASSERT_TRUE(test::waitUntil([&] {
        // The outbox is read again on each round until a mail is there; should there be several,
        // the last one is used below.
        mails = test::readOutbox();
        return !mails.isEmpty();
    })) << "no verification mail in the outbox";
    EXPECT_EQ(mails.last().to, journey().email);
    ASSERT_FALSE(mails.last().link.isEmpty());
    // The test fetches the link itself in place of a browser. This has to succeed before the check
    // button is clicked, or the account would still read as unverified.
    ASSERT_EQ(test::httpGet(mails.last().link).status, 200) << "the link was not accepted";

    // The gate moves on as soon as the account reads as verified, which
    // can take the screen away before its own welcome message.
    click("verification-check");
    // The shell's body is visible only behind the gate: Step15 finds it gone again after signing
    // out.
    ASSERT_TRUE(test::waitUntil([&] { return world().visible("AppShellBody") != nullptr; }))
        << "the shell did not open; shown: " << shown().toStdString();
    EXPECT_EQ(text("shell-organization"), journey().company);
    world().screenshot("03-dashboard");
}

TEST_F(WholeDay, Step04ACustomerAddedInItsDialogIsListedAndStored) {
    // The destinations go by number: 0 is the dashboard, 1 the quotes, 2 the service forms, 3 the
    // customers, 4 the products and 5 the settings. The later steps use the same numbers.
    click("destination-3");
    ASSERT_TRUE(shows("CustomersScreen")) << "shown: " << shown().toStdString();
    click("list-add");
    ASSERT_NE(world().waitFor("customer-dialog"), nullptr);
    type("customer-name", "Demir Yapı Ltd.");
    type("customer-contact", "Mehmet Demir");
    type("customer-email", "mehmet@demiryapi.example");
    type("customer-phone", "0532 111 22 33");
    type("customer-address", "Atatürk Bulvarı 5, Ankara");
    world().screenshot("04-customer-dialog");
    click("dialog-save");
    // The store is read once further down, without polling, so the closed dialog and the listed
    // row have to come first as signs that the save went through.
    ASSERT_TRUE(closed("customer-dialog"));
    ASSERT_TRUE(rowsAre("customer-row", {"Demir Yapı Ltd."}))
        << "listed: " << rowTitles("customer-row").join(", ").toStdString();

    const auto customers = world().stored("customers", journey().organizationId);
    ASSERT_EQ(customers.size(), 1);
    // Kept for the quote, the service form and the reminder, which are each checked to point to
    // this customer.
    journey().customerId = customers.first().first;
    const QCborMap& customer = customers.first().second;
    EXPECT_EQ(customer.value("name").toString(), "Demir Yapı Ltd.");
    EXPECT_EQ(customer.value("contactName").toString(), "Mehmet Demir");
    EXPECT_EQ(customer.value("email").toString(), "mehmet@demiryapi.example");
    EXPECT_EQ(customer.value("phone").toString(), "0532 111 22 33");
    EXPECT_EQ(customer.value("address").toString(), "Atatürk Bulvarı 5, Ankara");
    // No country was entered in the dialog; "TR" is what the new customer gets by itself.
    EXPECT_EQ(customer.value("countryCode").toString(), "TR");
    world().screenshot("04-customers");
}

TEST_F(WholeDay, Step05TwoProductsAddedToTheCatalogueAreListedAndStored) {
    click("destination-4");
    ASSERT_TRUE(shows("ProductsScreen")) << "shown: " << shown().toStdString();
    // Pairs what is typed with what must be stored, so the dialog's reading of numbers is checked
    // along with the saving.
    struct Entry {
        QString name, category, unit, price, tax;
        qint64 priceMinor;
        qint64 taxBasisPoints;
    };
    // Prices are stored in hundredths and taxes in basis points: "1750" becomes 175000, "85,50"
    // with its decimal comma becomes 8550, and 20 % becomes 2000.
    const Entry entries[] = {
        {"Kombi bakımı", "Hizmet", "adet", "1750", "20", 175000, 2000},
        {"Bakır boru", "Malzeme", "metre", "85,50", "20", 8550, 2000},
    };
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.name.toStdString());
        click("list-add");
        ASSERT_NE(world().waitFor("product-dialog"), nullptr);
        type("product-name", entry.name);
        type("product-category", entry.category);
        type("product-unit", entry.unit);
        type("product-price", entry.price);
        type("product-tax", entry.tax);
        // The loop runs over references into the array, so comparing addresses picks out the first
        // entry; one picture of the dialog is enough.
        if (&entry == &entries[0])
            world().screenshot("05-product-dialog");
        click("dialog-save");
        ASSERT_TRUE(closed("product-dialog"));
    }
    // The list shows the products in the opposite order to the one they were added in, and rowsAre
    // insists on that order.
    ASSERT_TRUE(rowsAre("product-row", {"Bakır boru", "Kombi bakımı"}))
        << "listed: " << rowTitles("product-row").join(", ").toStdString();

    const auto products = world().stored("products", journey().organizationId);
    ASSERT_EQ(products.size(), 2);
    // Filed by name, so that the order in which the store returns the documents does not matter.
    for (const auto& [id, product] : products)
        journey().productIds.insert(product.value("name").toString(), id);
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.name.toStdString());
        // Has to end the step: operator[] on a missing name would insert an empty id, and the read
        // below would go to a wrong path.
        ASSERT_TRUE(journey().productIds.contains(entry.name));
        const QCborMap product =
            world().store().read("products/" + journey().productIds[entry.name]);
        EXPECT_EQ(product.value("category").toString(), entry.category);
        EXPECT_EQ(product.value("unit").toString(), entry.unit);
        EXPECT_EQ(product.value("unitPriceMinor").toInteger(), entry.priceMinor);
        EXPECT_EQ(product.value("taxBasisPoints").toInteger(), entry.taxBasisPoints);
        EXPECT_EQ(product.value("currency").toString(), "TRY");
    }
    world().screenshot("05-products");
}

TEST_F(WholeDay, Step06AQuoteWithACatalogueAndACustomLineIsSavedWithItsPdf) {
    click("sidebar-new-quote");
    ASSERT_TRUE(shows("QuoteEditorScreen")) << "shown: " << shown().toStdString();
    // Opens the picker, whose cards are told apart by their accessible name, here the customer
    // stored in Step04.
    click("customer-selector");
    clickCard("customer-picker-card", "Demir Yapı Ltd.");
    EXPECT_TRUE(
        test::waitUntil([&] { return text("customer-selector-title") == "Demir Yapı Ltd."; }));
    type("quote-title-field", "Kazan dairesi bakımı");

    // A line from the catalogue...
    click("quote-add-line");
    // The product comes in with a quantity of 1 and the price and tax stored in Step05, as the
    // total further down confirms.
    click("line-source-catalogue");
    clickCard("product-picker-card", "Kombi bakımı");
    // ... and one written by hand.
    click("quote-add-line");
    click("line-source-custom");
    type("custom-item-name", "Vana değişimi");
    // Typed in whole units but stored in thousandths: 4 becomes a quantityMilli of 4000.
    type("custom-item-quantity", "4");
    type("custom-item-unit", "adet");
    type("custom-item-price", "275,50");
    type("custom-item-tax", "20");
    click("custom-item-add");
    // Both tiles must be there before the total is read, since text() does not wait for a figure
    // to change.
    ASSERT_TRUE(test::waitUntil([&] { return world().allVisible("quote-item-tile").size() == 2; }))
        << "lines shown: " << world().allVisible("quote-item-tile").size();
    // 1 × 1.750 + 4 × 275,50 = 2.852,00; 20 % tax 570,40.
    EXPECT_EQ(text("quote-editor-bottom-total"), "₺3.422,40");
    world().screenshot("06-quote-editor");

    // This one click saves the quote, hands its PDF to the viewer and closes the editor. The store
    // is read only after the PDF and the closed editor have been waited for.
    click("quote-editor-pdf");
    ASSERT_TRUE(test::waitUntil([&] { return world().pdfViewer().openedPdfs().size() == 1; }))
        << "no PDF was opened; shown: " << shown().toStdString();
    EXPECT_TRUE(test::waitUntil([&] { return world().visible("QuoteEditorScreen") == nullptr; }))
        << "the editor stayed open";

    const auto quotes = world().stored("quotes", journey().organizationId);
    ASSERT_EQ(quotes.size(), 1);
    // The next steps follow the quote by this id and number, through the mail and the approval.
    journey().quoteId = quotes.first().first;
    const QCborMap& quote = quotes.first().second;
    journey().quoteNumber = quote.value("number").toString();
    // The year matches that of the app's clock, and the count starts at 1 for the new company.
    EXPECT_EQ(journey().quoteNumber, "QT-2026-00001");
    EXPECT_EQ(quote.value("status").toString(), "draft");
    EXPECT_EQ(quote.value("title").toString(), "Kazan dairesi bakımı");
    EXPECT_EQ(quote.value("customerId").toString(), journey().customerId);
    EXPECT_EQ(quote.value("customerName").toString(), "Demir Yapı Ltd.");
    const QCborArray items = quote.value("items").toArray();
    // Ends the step on another count, as the two lines are read by index next. They stand in the
    // order they were added.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].toMap().value("name").toString(), "Kombi bakımı");
    EXPECT_EQ(items[0].toMap().value("unitPriceMinor").toInteger(), 175000);
    EXPECT_EQ(items[1].toMap().value("name").toString(), "Vana değişimi");
    EXPECT_EQ(items[1].toMap().value("quantityMilli").toInteger(), 4000);
    EXPECT_EQ(items[1].toMap().value("unitPriceMinor").toInteger(), 27550);
    // The sums of the screen in hundredths: 175000 + 4 × 27550 = 285200, 20 % of that is 57040,
    // and together they make 342240.
    EXPECT_EQ(quote.value("subtotalMinor").toInteger(), 285200);
    EXPECT_EQ(quote.value("taxMinor").toInteger(), 57040);
    EXPECT_EQ(quote.value("totalMinor").toInteger(), 342240);
    // The counter has moved on with the save, so a second quote would not get the same number.
    EXPECT_EQ(world()
                  .store()
                  .read("organizations/" + journey().organizationId)
                  .value("nextQuoteNumber")
                  .toInteger(),
              2);

    // The PDF the person sees: the number, the customer, both lines and the total.
    expectPdfHolds(
        world().pdfViewer().openedPdfs().first(),
        {journey().quoteNumber, "Demir Yapı Ltd.", "Kombi bakımı", "Vana değişimi", "₺3.422,40"});
    world().screenshot("06-quote-saved");
}

TEST_F(WholeDay, Step07TheDashboardShowsTheMonthOfTheStoredQuotes) {
    click("destination-0");
    ASSERT_TRUE(shows("DashboardScreen")) << "shown: " << shown().toStdString();
    EXPECT_EQ(seen("dashboard-greeting"), "Günaydın, Ayşe");
    expectDashboardShowsTheStoredQuotes();
    // Held against plain numbers too: if no quote were found in the store, a dashboard full of
    // zeros would agree with the figures worked out from it.
    const MonthFigures f = figuresFromStore();
    EXPECT_EQ(f.quotes, 1);
    EXPECT_EQ(f.pending, 1);
    world().screenshot("07-dashboard");
}

TEST_F(WholeDay, Step08TheQuoteIsEmailedFromItsDetailAndMarkedSent) {
    click("destination-1");
    ASSERT_TRUE(shows("QuotesScreen")) << "shown: " << shown().toStdString();
    // One tile in all, with the number from Step06, so the click below can only reach this quote.
    ASSERT_TRUE(test::waitUntil([&] {
        return world().allVisible("quote-tile").size() == 1 &&
               seen("quote-tile-number").contains(journey().quoteNumber);
    })) << "listed: "
        << world().allVisible("quote-tile").size() << ", "
        << seen("quote-tile-number").toStdString();
    EXPECT_EQ(seen("quote-tile-customer"), "Demir Yapı Ltd.");
    EXPECT_EQ(seen("quote-tile-total"), lira(342240));
    world().screenshot("08-quotes");

    click("quote-tile");
    ASSERT_TRUE(shows("QuoteDetailScreen")) << "shown: " << shown().toStdString();
    // The answer has to be in place before the mail is sent; this 201 is the reply on which the
    // sent dialog is expected.
    world().webService().respond(
        "quotes/send", test::StandInReply::json(201, "{\"publicUrl\":\"https://s.example/q/1\"}"));
    // This opens the confirmation; the mail itself goes out with "quote-email-send".
    click("quote-action-email");
    ASSERT_NE(world().waitFor("quote-email-confirm"), nullptr);
    world().screenshot("08-quote-email-confirm");
    click("quote-email-send");
    ASSERT_NE(world().waitFor("quote-sent-dialog"), nullptr)
        << "no sent message; shown: " << messages().join(" | ").toStdString();
    world().screenshot("08-quote-sent");

    // The mail goes out as the signed-in user, to the customer, with the
    // quote's PDF; the quote is then marked sent.
    const Delivery mail = theOneDeliveryOn("quotes/send");
    EXPECT_EQ(mail.sender, std::optional<QString>(journey().uid));
    // The fields are kept as raw bytes, so one side is converted before comparing: the id and the
    // number to UTF-8 here, the total further down to a QString.
    EXPECT_EQ(mail.fields.value("quoteId"), journey().quoteId.toUtf8());
    EXPECT_EQ(mail.fields.value("quoteNumber"), journey().quoteNumber.toUtf8());
    EXPECT_EQ(mail.fields.value("customerEmail"), "mehmet@demiryapi.example");
    EXPECT_EQ(QString::fromUtf8(mail.fields.value("formattedTotal")), lira(342240));
    expectPdfHolds(mail.pdf, {journey().quoteNumber, "Demir Yapı Ltd.", "₺3.422,40"});
    // Polled, since the status may reach the store after the dialog is up.
    ASSERT_TRUE(test::waitUntil([&] {
        return world().store().read("quotes/" + journey().quoteId).value("status").toString() ==
               "sent";
    })) << "the e-mailed quote was not marked sent";
    click("quote-sent-ok");
    EXPECT_TRUE(test::waitUntil([&] { return world().visible("quote-sent-dialog") == nullptr; }));

    click("app-bar-back");
    ASSERT_TRUE(shows("QuotesScreen")) << "shown: " << shown().toStdString();
    // The list follows the store: the quote is listed as sent.
    EXPECT_TRUE(test::waitUntil([&] {
        // Tile and badge are looked up on each round, because the list may rebuild them when the
        // quote changes and a pointer kept from before could then dangle.
        QWidget* tile = world().visible("quote-tile");
        auto* badge = tile ? tile->findChild<app::QuoteStatusBadge*>() : nullptr;
        return badge && badge->isVisible() && badge->status() == app::QuoteStatus::sent;
    })) << "the list does not show the quote as sent";
    world().screenshot("08-quotes-sent");
    click("destination-0");
    ASSERT_TRUE(shows("DashboardScreen")) << "shown: " << shown().toStdString();
    // A sent quote still waits for an answer.
    expectDashboardShowsTheStoredQuotes();
    // Holds the open count to a plain number: going from draft to sent must not take the quote out
    // of it.
    EXPECT_EQ(figuresFromStore().pending, 1);
}

TEST_F(WholeDay, Step09TheCustomersApprovalShowsInTheNotificationsAndAcceptsTheQuote) {
    // The customer approves the quote at the web service; the next check,
    // 60 s after the last one, brings the approval.
    world().webService().respondWithApprovals(
        {{"onay-1", journey().quoteId, journey().quoteNumber, "Demir Yapı Ltd."}});
    // A timer must have been started, or fireLatest would have no check to set off.
    ASSERT_GT(world().approvalsTimer().startedCount(), 0) << "the approvals are not being checked";
    // Takes the place of the 60 s wait. The answer with the approval was set just before, so this
    // check is the one that brings it.
    world().approvalsTimer().fireLatest();
    EXPECT_TRUE(test::waitUntil([&] { return seen("shell-notifications-badge") == "1"; }))
        << "badge: " << seen("shell-notifications-badge").toStdString();
    ASSERT_TRUE(test::waitUntil([&] {
        return world().store().read("quotes/" + journey().quoteId).value("status").toString() ==
               "accepted";
    })) << "the approved quote was not accepted";

    click("shell-notifications-button");
    QWidget* tile = world().waitFor("notification-approval");
    ASSERT_NE(tile, nullptr) << "the approval is not in the sheet";
    EXPECT_EQ(tile->accessibleName(), "Teklifiniz onaylandı");
    EXPECT_EQ(tile->accessibleDescription(), journey().quoteNumber + " · Demir Yapı Ltd.");
    world().screenshot("09-notifications");
    // Read: the service takes note and lists it no more.
    world().webService().respond("quote-approvals/read", test::StandInReply::json(200, "{}"));
    // Emptied before the sheet is closed, since closing marks the approval as read and leads to a
    // new fetch, which would otherwise bring the same approval again.
    world().webService().respondWithApprovals({});
    // Counted before closing, so that the fetch that follows can be told from the earlier ones.
    const int checksBefore = world().webService().count("quote-approvals");
    click("notifications-close");
    ASSERT_TRUE(world().webService().waitForRequests("quote-approvals/read"));
    // One request with one id: the outer list holds the requests, the inner one the ids that each
    // of them named.
    EXPECT_EQ(world().webService().approvalIdsMarkedRead(),
              QList<QStringList>{QStringList{"onay-1"}});
    // Once the service took note, the program asks for the approvals anew;
    // a failed note would have shown its message instead.
    EXPECT_TRUE(world().webService().waitForRequests("quote-approvals", checksBefore + 1))
        << "the approvals were not fetched again after being read";
    EXPECT_FALSE(messages().join('\n').contains("Bildirim okundu bilgisi kaydedilemedi."))
        << messages().join(" | ").toStdString();

    // The dashboard counts it as accepted.
    expectDashboardShowsTheStoredQuotes();
    EXPECT_EQ(figuresFromStore().accepted, 1);
    // 1 accepted of 1 gives (200 + 1) / 2 = 100 in whole numbers.
    EXPECT_EQ(seen("dashboard-tile-rate"), "Kabul oranı: %100");
    world().screenshot("09-dashboard-accepted");
}

TEST_F(WholeDay, Step10AServiceFormIsWrittenForTheCustomerAndEmailed) {
    click("sidebar-new-service-form");
    ASSERT_TRUE(shows("ServiceFormEditorScreen")) << "shown: " << shown().toStdString();
    // Step04's customer is the only one stored, so the first entry is the right one; the
    // customerId read from the store below confirms it.
    chooseFirstOf("service-customer-field");
    type("service-title", "Kombi yıllık bakımı");
    type("service-work-performed", "Brülör temizlendi, conta değiştirildi.");
    click("add-service-item");
    ASSERT_NE(world().waitFor("service-item-dialog"), nullptr)
        << "shown: " << shown().toStdString();
    type("service-item-name", "Conta");
    type("service-item-quantity", "2");
    type("service-item-price", "150");
    type("service-item-tax", "20");
    click("service-item-add");
    ASSERT_TRUE(test::waitUntil([&] {
        return world().allVisible("service-item-tile").size() == 1;
    })) << "lines shown: "
        << world().allVisible("service-item-tile").size();
    world().screenshot("10-service-form-editor");
    click("service-form-submit");
    // The editor closes back to where it was opened from.
    ASSERT_TRUE(test::waitUntil([&] {
        return world().visible("ServiceFormEditorScreen") == nullptr;
    })) << "the editor stayed open";
    click("destination-2");
    ASSERT_TRUE(shows("ServiceFormsScreen")) << "shown: " << shown().toStdString();
    EXPECT_TRUE(test::waitUntil([&] {
        return world().allVisible("service-form-tile-card").size() == 1;
    })) << "listed: "
        << world().allVisible("service-form-tile-card").size();

    // Read once, as the closed editor and the listed tile have already shown that the form is
    // saved.
    const auto forms = world().stored("serviceForms", journey().organizationId);
    ASSERT_EQ(forms.size(), 1);
    const QCborMap& form = forms.first().second;
    // Service forms are counted apart from quotes: the quote already has number 1, and the first
    // form starts at 1 all the same.
    EXPECT_EQ(form.value("number").toString(), "SRV-2026-00001");
    EXPECT_EQ(form.value("customerId").toString(), journey().customerId);
    EXPECT_EQ(form.value("title").toString(), "Kombi yıllık bakımı");
    EXPECT_EQ(form.value("workPerformed").toString(), "Brülör temizlendi, conta değiştirildi.");
    // 2 × 150 with 20 % tax: what the customer paid unless it is changed.
    EXPECT_EQ(form.value("receivedAmountMinor").toInteger(), 36000);
    world().screenshot("10-service-forms");

    click("service-form-tile-card");
    ASSERT_TRUE(shows("ServiceFormDetailScreen")) << "shown: " << shown().toStdString();
    EXPECT_EQ(seen("header-number"), "SRV-2026-00001");
    EXPECT_EQ(seen("header-received"), lira(36000));
    // This route is counted apart from "quotes/send", so the mail of Step08 does not get in the
    // way of the one delivery expected here.
    world().webService().respond(
        "service-forms/send",
        test::StandInReply::json(201, "{\"publicUrl\":\"https://s.example/v/srv-1\"}"));
    click("service-form-email");
    ASSERT_NE(world().waitFor("service-form-email-dialog"), nullptr);
    world().screenshot("10-service-form-email");
    click("service-form-email-send");
    ASSERT_NE(world().waitFor("service-form-sent-dialog"), nullptr)
        << "no sent message; shown: " << messages().join(" | ").toStdString();
    world().screenshot("10-service-form-sent");

    // The mail goes out as the signed-in user, to the customer, with the PDF.
    const Delivery mail = theOneDeliveryOn("service-forms/send");
    EXPECT_EQ(mail.sender, std::optional<QString>(journey().uid));
    EXPECT_EQ(mail.fields.value("customerEmail"), "mehmet@demiryapi.example");
    EXPECT_EQ(mail.fields.value("formNumber"), "SRV-2026-00001");
    EXPECT_EQ(QString::fromUtf8(mail.fields.value("formattedTotal")), lira(36000));
    // Only the beginning of the work text is looked for, so a line break further on in the
    // sentence does not matter.
    expectPdfHolds(mail.pdf, {"SRV-2026-00001", "Conta", "Brülör temizlendi"});
    click("service-form-result-done");
    EXPECT_TRUE(
        test::waitUntil([&] { return world().visible("service-form-sent-dialog") == nullptr; }));

    click("app-bar-back");
    ASSERT_TRUE(shows("ServiceFormsScreen")) << "shown: " << shown().toStdString();
    // Leaves the program on the dashboard, where Step11 begins with a click.
    click("destination-0");
    ASSERT_TRUE(shows("DashboardScreen")) << "shown: " << shown().toStdString();
}

TEST_F(WholeDay, Step11AReminderAddedInTheNotebookIsTickedOffOnTheDashboard) {
    click("dashboard-reminders-add");
    ASSERT_TRUE(shows("PriceRemindersScreen")) << "shown: " << shown().toStdString();
    click("price-reminder-add");
    ASSERT_NE(world().waitFor("price-reminder-editor"), nullptr);
    type("price-reminder-title", "Çatı izolasyonu fiyatı");
    // The customer from the list, with the keyboard.
    QWidget* customers = world().waitFor("price-reminder-customer");
    ASSERT_NE(customers, nullptr);
    // The named widget takes the key itself, unlike the field that chooseFirstOf looks into. The
    // customerId checked below tells whether Down landed on the right entry.
    customers->setFocus();
    QTest::keyClick(customers, Qt::Key_Down);
    type("price-reminder-notes", "Keşif yapıldı, 120 m².");
    // Picked by its Turkish text, but stored as "high", which does not change with the language.
    clickText("price-reminder-priority", "Önemli");
    world().screenshot("11-reminder-editor");
    click("price-reminder-save");
    EXPECT_TRUE(
        test::waitUntil([&] { return world().visible("price-reminder-editor") == nullptr; }));

    const auto reminders = world().stored("priceReminders", journey().organizationId);
    ASSERT_EQ(reminders.size(), 1);
    // Needed to follow this one reminder in the store when it is ticked off below.
    journey().reminderId = reminders.first().first;
    const QCborMap& reminder = reminders.first().second;
    EXPECT_EQ(reminder.value("title").toString(), "Çatı izolasyonu fiyatı");
    EXPECT_EQ(reminder.value("customerId").toString(), journey().customerId);
    EXPECT_EQ(reminder.value("customerName").toString(), "Demir Yapı Ltd.");
    EXPECT_EQ(reminder.value("notes").toString(), "Keşif yapıldı, 120 m².");
    EXPECT_EQ(reminder.value("priority").toString(), "high");
    EXPECT_FALSE(reminder.value("completed").toBool());
    world().screenshot("11-reminders");

    click("price-reminders-back");
    ASSERT_TRUE(shows("DashboardScreen")) << "shown: " << shown().toStdString();
    // Polled, since the reminder may reach the dashboard after the screen itself has appeared.
    ASSERT_TRUE(test::waitUntil([&] {
        return seen("dashboard-reminder-title") == "Çatı izolasyonu fiyatı";
    })) << "on the dashboard: "
        << seen("dashboard-reminder-title").toStdString();
    EXPECT_EQ(seen("dashboard-reminder-customer"), "Demir Yapı Ltd.");
    world().screenshot("11-dashboard-reminder");
    click("dashboard-reminder-done");
    // The store is checked before the screen, so that a reminder merely hidden from the list does
    // not pass as done.
    ASSERT_TRUE(test::waitUntil([&] {
        return world()
            .store()
            .read("priceReminders/" + journey().reminderId)
            .value("completed")
            .toBool();
    })) << "the tick was not stored";
    // With its only reminder done, the dashboard shows the widget for an empty list instead.
    EXPECT_TRUE(test::waitUntil([&] {
        return world().visible("dashboard-reminders-none") != nullptr;
    })) << "the ticked reminder is still listed";
    world().screenshot("11-dashboard-ticked");
}

TEST_F(WholeDay, Step12GermanAndDarkChosenInTheSettingsAreAppliedAtOnceAndStored) {
    click("destination-5");
    ASSERT_TRUE(shows("SettingsScreen")) << "shown: " << shown().toStdString();
    // Turkish is the language the program starts in, and the texts expected in the steps up to
    // here depend on it.
    EXPECT_EQ(choice("settings-language-choice"), "Türkçe");
    world().screenshot("12-settings");
    // Chosen with the keyboard, by the first letter.
    chooseByKeys("settings-language-choice", "D");
    // The next choice needs this wait: the theme names must be German before "D" is typed for
    // "Dunkel".
    EXPECT_TRUE(test::waitUntil([&] { return text("page-title") == "Einstellungen"; }))
        << "title: " << text("page-title").toStdString();
    EXPECT_EQ(choice("settings-language-choice"), "Deutsch");
    chooseByKeys("settings-theme-choice", "D");
    EXPECT_TRUE(test::waitUntil([&] { return choice("settings-theme-choice") == "Dunkel"; }))
        << "theme: " << choice("settings-theme-choice").toStdString();
    // The picture once the dark theme is applied and the shell has laid
    // itself out in the new language, as a person would see it a moment
    // later.
    EXPECT_TRUE(test::waitUntil([] { return app::AppTheme::current().isDark(); }))
        << "the dark theme was not applied";
    world().settleLayout();
    world().screenshot("12-settings-german-dark");

    click("destination-0");
    ASSERT_TRUE(shows("DashboardScreen")) << "shown: " << shown().toStdString();
    // The figures are the same as before; the words and the way amounts are written are what
    // changes.
    expectDashboardShowsTheStoredQuotes(german());
    const QImage picture = world().screenshot("12-dashboard-german-dark");
    // Four pixels in from the bottom right corner the bare page background is expected, so a
    // single pixel tells whether the picture is dark. The colour comes from the theme and is not
    // written out, so a changed palette needs no change here.
    EXPECT_EQ(QColor(picture.pixel(picture.width() - 4, picture.height() - 4)),
              app::AppTheme::build(app::Brightness::Dark).palette.background);

    // Both are stored as codes that do not depend on the language shown. Step14 starts from this
    // file and expects German and dark to come back.
    const QJsonObject stored = preferences();
    EXPECT_EQ(stored.value("locale").toString(), "de");
    EXPECT_EQ(stored.value("themeMode").toString(), "dark");
}

TEST_F(WholeDay, Step13TheAppLockIsSwitchedOnInTheSettingsWithANewPinTypedTwice) {
    click("destination-5");
    ASSERT_TRUE(shows("SettingsScreen")) << "shown: " << shown().toStdString();
    click("settings-row-security");
    ASSERT_TRUE(shows("SecuritySettingsScreen")) << "shown: " << shown().toStdString();
    // The security and lock screens are expected in Turkish although Step12 chose German, so their
    // texts do not go with german().
    EXPECT_EQ(seen("security-app-bar-title"), "Güvenlik & Kilit");
    world().screenshot("13-security-off");

    click("security-switch-app-lock");
    ASSERT_TRUE(shows("AppLockScreen")) << "shown: " << shown().toStdString();
    EXPECT_EQ(text("lock-title"), "Yeni PIN Kodu Belirleyin");
    typePin(journey().pin);
    // The lock screen must have moved on to the second entry before the PIN is typed again, or
    // digits of the second round could still be taken for the first.
    EXPECT_TRUE(test::waitUntil([&] { return text("lock-title") == "PIN Kodunu Onaylayın"; }));
    world().screenshot("13-pin-confirm");
    typePin(journey().pin);
    // A device that can check biometrics is asked about; this run keeps
    // to the PIN.
    test::waitUntil(
        [&] { return world().visible("biometrics-dialog") || shows("SecuritySettingsScreen"); });
    // The dialog does not come up on every machine, so it is answered when present and passed over
    // otherwise; both ways lead back to the security screen.
    if (world().visible("biometrics-dialog"))
        click("biometrics-pin-only");
    ASSERT_TRUE(shows("SecuritySettingsScreen")) << "shown: " << shown().toStdString();
    // Finds the row anew on each call, as it may be rebuilt when the lock goes on. A missing row
    // gives an empty text, so the wait below goes on instead of reading through a null pointer.
    const auto lockSubtitle = [&] {
        QWidget* row = world().visible("security-row-app-lock");
        auto* subtitle = row ? row->findChild<QLabel*>("security-row-subtitle") : nullptr;
        return subtitle ? subtitle->text() : QString();
    };
    EXPECT_TRUE(test::waitUntil([&] {
        return lockSubtitle() == "Aktif (Uygulama açılışında PIN sorulur)";
    })) << "the lock row says: "
        << lockSubtitle().toStdString();
    EXPECT_NE(world().visible("security-row-change-pin"), nullptr);
    world().screenshot("13-security-on");

    // Stored beside the preferences: the lock on and the PIN's digest,
    // never the PIN.
    ASSERT_TRUE(test::waitUntil([&] { return preferences().value("app_lock_enabled").toBool(); }))
        << "the lock was not stored as on";
    const QString digest = preferences().value("app_lock_pin_hash").toString();
    // 64 characters is the length of a 256-bit digest written in hex.
    EXPECT_EQ(digest.size(), 64);
    EXPECT_FALSE(digest.contains(journey().pin));
    // The file is searched as raw bytes this time, to find the PIN under whatever key it might
    // stand. The quotation marks limit the search to a whole JSON string, so the same digits
    // inside a longer value do not count.
    QFile file(world().dataDir() + QLatin1Char('/') + platform::PreferencesStore::fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("\"" + journey().pin.toUtf8() + "\""));

    click("security-back");
    ASSERT_TRUE(shows("SettingsScreen")) << "shown: " << shown().toStdString();
    click("destination-0");
    ASSERT_TRUE(shows("DashboardScreen")) << "shown: " << shown().toStdString();
}

TEST_F(WholeDay, Step14ARestartOnTheSameFolderAsksForThePinAndOpensWithIt) {
    ASSERT_TRUE(world().restart()) << "the app library did not start again";
    // The lock and not the sign-in screen comes up: the folder has kept the session as well.
    ASSERT_TRUE(shows("AppLockScreen")) << "shown: " << shown().toStdString();
    EXPECT_EQ(text("lock-title"), "Uygulama Kilidi");
    // Nothing behind the lock is shown while it is closed.
    EXPECT_EQ(world().visible("DashboardScreen"), nullptr);
    world().screenshot("14-locked");

    // A wrong PIN is refused and said so.
    typePin("1357");
    // The error must be up before the next PIN is typed, so that its digits count as a new
    // attempt.
    EXPECT_TRUE(test::waitUntil([&] { return text("lock-error") == "Hatalı PIN kodu"; }))
        << "error: " << text("lock-error").toStdString();
    EXPECT_NE(world().visible("AppLockScreen"), nullptr);
    world().screenshot("14-wrong-pin");

    // One refusal does not shut the person out: the right PIN opens the program straight
    // afterwards.
    typePin(journey().pin);
    ASSERT_TRUE(shows("DashboardScreen")) << "shown: " << shown().toStdString();
    EXPECT_EQ(world().visible("AppLockScreen"), nullptr);
    // The day's data, in German on dark, as it was left.
    expectDashboardShowsTheStoredQuotes(german());
    EXPECT_EQ(text("shell-organization"), journey().company);
    // The same corner as in Step12, now showing that the dark theme was read back from the folder
    // at the start.
    const QImage picture = world().screenshot("14-unlocked");
    EXPECT_EQ(QColor(picture.pixel(picture.width() - 4, picture.height() - 4)),
              app::AppTheme::build(app::Brightness::Dark).palette.background);
}

TEST_F(WholeDay, Step15SigningOutInTheSettingsShowsSignInAndSigningInAgainOpensTheSameCompany) {
    click("destination-5");
    ASSERT_TRUE(shows("SettingsScreen")) << "shown: " << shown().toStdString();
    click("settings-sign-out");
    ASSERT_TRUE(shows("AuthScreen")) << "shown: " << shown().toStdString();
    EXPECT_EQ(world().visible("AppShellBody"), nullptr);
    world().screenshot("15-signed-out");

    type("auth-email", journey().email);
    type("auth-password", journey().password);
    click("auth-submit");
    // Signing in leads to the shell with no PIN asked for, although the lock is still on in the
    // preferences, as Step16 finds.
    ASSERT_TRUE(test::waitUntil([&] { return world().visible("AppShellBody") != nullptr; }))
        << "the shell did not open; shown: " << shown().toStdString();
    ASSERT_TRUE(shows("DashboardScreen")) << "shown: " << shown().toStdString();
    EXPECT_EQ(text("shell-organization"), journey().company);
    expectDashboardShowsTheStoredQuotes(german());
    // The same account and company, nothing created twice.
    EXPECT_EQ(test::await(world().store().db().collection("users").get()).size(), 1);
    // The account must still point to the organisation made in Step02; a newly made one would show
    // up as another id.
    EXPECT_EQ(
        world().store().read("users/" + journey().uid).value("activeOrganizationId").toString(),
        journey().organizationId);
    EXPECT_EQ(world().stored("quotes", journey().organizationId).size(), 1);
    world().screenshot("15-signed-in-again");
}

TEST_F(WholeDay, Step16TheRealProgramOpensTheDaysFolderLockedAndExitsCleanly) {
    // The day's folder, closed as the program leaves it, opened by the
    // real program in a real window on an X server of the run's own.
    world().stop();
    // The X server and the program are found where the system keeps them,
    // not in the stand-in PDF viewer's folder.
    struct SystemPath {
        // Keeps the old PATH and puts it back when the step ends, also when an ASSERT returns
        // early. The object must be made before the X server and before the environment below,
        // which are to use the PATH set here.
        QByteArray during;
        explicit SystemPath(const QByteArray& path) : during(qgetenv("PATH")) {
            qputenv("PATH", path);
        }
        ~SystemPath() { qputenv("PATH", during); }
    } systemPath(world().pdfViewer().systemPath());
    test::Xvfb xvfb(181);
    ASSERT_FALSE(xvfb.display().isEmpty()) << "Xvfb could not be started";
    // The common beginning of two file names: the program writes its report on the first screen
    // with .json added and the picture with .png.
    const QString shot = world().dataDir() + QStringLiteral("/first-screen");
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Replaces the offscreen platform of the test process, since this program has to draw in a
    // window of the X server.
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", xvfb.display());
    // With this folder the program meets the session, the lock and the dark theme that the steps
    // before left there.
    env.insert("DORVANE_DATA_DIR", world().dataDir());
    env.insert("DORVANE_TEST_SCREEN", shot);
    // Taken out in case the test run itself was given it, so that the program does not inherit it.
    env.remove("DORVANE_TEST_CORE_FAILURE");
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(test::binDir());
    // The page background is drawn at this point of the window (at 10, 10).
    const QPoint inside(60, 60);
    // The first frame is caught while the program runs; its colour is compared further down, after
    // the exit code and the report.
    const auto firstFrame = test::startAndWatchFirstFrame(
        program, test::binDir() + QStringLiteral("/dorvane"), {}, xvfb.display(), inside);
    const std::optional<int> exitCode = test::finishProcess(program);
    // The value is read on the next line, so an empty optional has to end the step here.
    ASSERT_TRUE(exitCode.has_value()) << "the program did not finish";
    EXPECT_EQ(*exitCode, 0) << program.readAllStandardError().toStdString();

    QFile reportFile(shot + QStringLiteral(".json"));
    ASSERT_TRUE(reportFile.open(QIODevice::ReadOnly)) << "the program reported no first screen";
    const QJsonObject report = QJsonDocument::fromJson(reportFile.readAll()).object();
    EXPECT_EQ(report.value("windowTitle").toString(), "Dorvane");
    // Signed in, with the lock on: the lock, on the stored dark theme.
    EXPECT_EQ(report.value("shown").toString(), "AppLockGate");
    EXPECT_EQ(report.value("screenShown").toString(), "AppLockScreen");
    const QColor dark = app::AppTheme::build(app::Brightness::Dark).palette.background;
    ASSERT_TRUE(firstFrame.has_value()) << "nothing was drawn in the window";
    // The first frame caught must already be dark. A light one drawn before the theme was applied
    // would fail here, while the picture saved by the program might not show it.
    EXPECT_EQ(firstFrame->color, dark) << firstFrame->color.name().toStdString();
    QImage screen(shot + QStringLiteral(".png"));
    // A null image has no pixels, so this has to end the step before one is read.
    ASSERT_FALSE(screen.isNull());
    EXPECT_EQ(QColor(screen.pixel(inside)), dark);
    screen.save(test::screenshotsDir() + QStringLiteral("/e2e/16-program-under-x11.png"));

    // The program left the folder whole: the day's records are all there.
    EXPECT_EQ(world().stored("quotes", journey().organizationId).size(), 1);
    // The expected counts are those the steps above created: one customer and two products beside
    // the one quote. They are read through the world's own store, which does not need the engine
    // that was stopped at the beginning.
    EXPECT_EQ(world().stored("customers", journey().organizationId).size(), 1);
    EXPECT_EQ(world().stored("products", journey().organizationId).size(), 2);
    EXPECT_TRUE(preferences().value("app_lock_enabled").toBool());
}
