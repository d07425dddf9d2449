/*
 * Drives the service-forms list screen through the router and checks what a signed-in member sees
 * on it. Each test starts the app, signs in, stores forms where it needs them and opens the list,
 * then reads the widgets back by object name or type. The search wait runs on the fixture's
 * timers, which a test fires by hand, so filtering is checked without real time passing. Loading,
 * failure and theme changes arrive asynchronously, so those tests poll with waitUntil before they
 * read. Faults for the list's subscription are set before the screen opens, because opening it
 * starts the listen.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/components/app_search_bar.h"
#include "app/core/design_system/components/app_skeleton.h"
#include "app/core/design_system/elided_label.h"
#include "app/core/money/money.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_mode.h"
#include "app/features/service_forms/presentation/service_form_detail_screen.h"
#include "app/features/service_forms/presentation/service_form_editor_screen.h"
#include "app/features/service_forms/presentation/service_forms_screen.h"
#include "platform/firestore/firestore.h"
#include "tests/app/features/service_forms/presentation/service_form_screens.h"
#include "tests/support/firestore_faults.h"

using namespace dorvane;
using namespace dorvane::app;

namespace {

// The helpers skip hidden widgets, since findChildren also returns children that are not on
// screen.
class ServiceFormsListTest : public test::ServiceFormScreenTest {
protected:
    ServiceFormsScreen* openList() {
        router().go(QStringLiteral("/service-forms"));
        return waitForScreen<ServiceFormsScreen>();
    }

    // The numbers of the rows shown, top to bottom.
    QStringList rows(ServiceFormsScreen* screen) {
        // The order comes from findChildren, not from screen positions, so the result reads top to
        // bottom as long as the tiles are children in list order.
        QStringList numbers;
        for (ServiceFormTile* tile : screen->findChildren<ServiceFormTile*>()) {
            if (tile->isVisible())
                numbers << tile->form().number;
        }
        return numbers;
    }

    // Returns an empty string when no empty state is on screen, so a test can wait for the title
    // to become non-empty.
    QString emptyTitle(ServiceFormsScreen* screen) {
        for (QLabel* label : screen->findChildren<QLabel*>(QStringLiteral("empty-title")))
            if (label->isVisible())
                return label->text();
        return QString();
    }

    // Replaces the field's text through key events, as a user would. Delete on an already empty
    // field changes no text, so a first search starts one wait per typed character; with text
    // present, the deletion is one more change.
    void search(ServiceFormsScreen* screen, const QString& text) {
        QLineEdit* field = screen->searchBar()->field();
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }

    // The three forms of the list, newest service date first.
    void storeThreeForms() {
        // The forms are stored out of date order (1 December 2026, 1 June 2025, 12 December 2026),
        // so the expected order 00002, 00001, 2025-00007 cannot come from the order of insertion.
        const QString acar = addCustomer(QStringLiteral("Acar Ltd"));
        const QString isik = addCustomer(QStringLiteral("Işık Yapı"));
        storeForm(QStringLiteral("SRV-2026-00001"), acar, QStringLiteral("Acar Ltd"),
                  ServiceFormStatus::completed, QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
        ServiceForm older =
            storeForm(QStringLiteral("SRV-2025-00007"), isik, QStringLiteral("Işık Yapı"),
                      ServiceFormStatus::completed, QDateTime(QDate(2025, 6, 1), QTime(9, 0)));
        // A form without a technician.
        test::await(db->doc(QStringLiteral("serviceForms/") + older.id)
                        .update(QCborMap{{QStringLiteral("title"), QStringLiteral("Klima montajı")},
                                         {QStringLiteral("technicianName"), QString()}}));
        storeForm(QStringLiteral("SRV-2026-00002"), acar, QStringLiteral("Acar Ltd"),
                  ServiceFormStatus::completed, QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
    }
};

}  // namespace

TEST_F(ServiceFormsListTest, ShowsPlaceholdersWhileLoadingThenTheFirstFormInvitation) {
    start();
    signInMember();
    // The delay holds back the first snapshot long enough for the placeholders to be seen. Set
    // after openList(), it would come too late for the listen that the screen starts.
    test::injectFirestoreFault(messenger(), {.operation = QStringLiteral("listen"),
                                             .path = QStringLiteral("serviceForms"),
                                             .delay = std::chrono::milliseconds(400)});
    ServiceFormsScreen* screen = openList();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return find(QStringLiteral("service-forms-loading")); }));
    int skeletons = 0;
    // The height tells the row placeholders from skeletons of another size; five visible ones are
    // expected.
    for (AppSkeleton* skeleton : screen->findChildren<AppSkeleton*>())
        skeletons += skeleton->isVisible() && skeleton->height() == 132 ? 1 : 0;
    EXPECT_EQ(skeletons, 5);
    // No form was stored in this test, so the delayed snapshot is empty and the placeholders give
    // way to the invitation.
    ASSERT_TRUE(test::waitUntil([&] { return !emptyTitle(screen).isEmpty(); }));
    EXPECT_EQ(emptyTitle(screen), QStringLiteral("Create your first service form"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("empty-action"))->accessibleName(),
              QStringLiteral("Create service form"));
    // The invitation opens the editor for a new form.
    click(find(QStringLiteral("empty-action")));
    ServiceFormEditorScreen* editor = waitForScreen<ServiceFormEditorScreen>();
    ASSERT_NE(editor, nullptr);
    // An editor without a form is one that creates; a form here would mean that an existing one is
    // being changed.
    EXPECT_FALSE(editor->form().has_value());
}

TEST_F(ServiceFormsListTest, AFailedListOffersARefreshThatSubscribesAgain) {
    start();
    signInMember();
    // With forms in the store, an empty list cannot be mistaken for the failure, and the three
    // rows after the refresh prove that a new subscription delivered them.
    storeThreeForms();
    test::injectFirestoreFault(messenger(), {.operation = QStringLiteral("listen"),
                                             .path = QStringLiteral("serviceForms"),
                                             .code = QStringLiteral("unavailable")});
    ServiceFormsScreen* screen = openList();
    ASSERT_TRUE(test::waitUntil(
        [&] { return emptyTitle(screen) == QStringLiteral("Could not load service forms"); }));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("empty-action"))->accessibleName(),
              QStringLiteral("Refresh"));
    // The same button serves the empty and the failed state, so its accessible name is checked
    // before the click. The three rows can appear only if the second listen is not hit by the
    // fault.
    click(find(QStringLiteral("empty-action")));
    ASSERT_TRUE(test::waitUntil([&] { return rows(screen).size() == 3; }));
}

TEST_F(ServiceFormsListTest, SearchNarrowsTheList250MsAfterTheLastChange) {
    start();
    signInMember();
    storeThreeForms();
    ServiceFormsScreen* screen = openList();
    ASSERT_TRUE(test::waitUntil([&] { return rows(screen).size() == 3; }));
    EXPECT_EQ(rows(screen), (QStringList{"SRV-2026-00002", "SRV-2026-00001", "SRV-2025-00007"}));

    // Opening the screen may have started timers already, so the keystrokes are counted from here.
    // "srv-2026" has eight characters and the field was empty, which gives eight starts.
    const int before = timers.startedCount();
    search(screen, QStringLiteral("srv-2026"));
    // Each keystroke starts the wait anew and cancels the one before.
    ASSERT_EQ(timers.startedCount(), before + 8);
    EXPECT_EQ(timers.latest().delay, std::chrono::milliseconds(250));
    // The rows stay as they were until the wait ends; typing alone does not filter.
    EXPECT_EQ(rows(screen).size(), 3);
    // Ends the latest wait by hand. The events are then processed so that queued work is done
    // before the rows are read.
    timers.fireLatest();
    QApplication::processEvents();
    EXPECT_EQ(rows(screen), (QStringList{"SRV-2026-00002", "SRV-2026-00001"}));
    EXPECT_EQ(screen->query(), QStringLiteral("srv-2026"));

    const struct {
        const char* typed;
        QStringList numbers;
    } cases[] = {
        // Lower case by Unicode alone: "IŞIK" becomes "işik", which "Işık" is not.
        {"işık", {"SRV-2025-00007"}},
        {"ışık", {}},
        {"IŞIK", {}},
        {"klima", {"SRV-2025-00007"}},
        {"mehmet", {"SRV-2026-00002", "SRV-2026-00001"}},
        {"   ", {"SRV-2026-00002", "SRV-2026-00001", "SRV-2025-00007"}},
    };
    // Each case starts from an emptied field, so its text is not appended to the one before. Three
    // blanks bring back all rows, and the technician's first name leaves out the form whose
    // technician was blanked.
    for (const auto& c : cases) {
        screen->searchBar()->setText(QString());
        // Typed as the keyboard sends it, also past Latin-1.
        QLineEdit* field = screen->searchBar()->field();
        field->setFocus();
        for (const QChar ch : QString::fromUtf8(c.typed)) {
            // The event carries the character as its text with key code 0, and QLineEdit inserts
            // that text. One event per UTF-16 unit is enough, since none of the typed letters
            // needs a surrogate pair.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(field, &press);
        }
        timers.fireLatest();
        QApplication::processEvents();
        EXPECT_EQ(rows(screen), c.numbers) << c.typed;
    }

    search(screen, QStringLiteral("zzz"));
    timers.fireLatest();
    QApplication::processEvents();
    EXPECT_EQ(emptyTitle(screen), QStringLiteral("No matching service form"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("empty-action"))->accessibleName(),
              QStringLiteral("Create service form"));
    // The clear button restores everything after the same wait.
    click(screen->searchBar()->clearButton());
    EXPECT_EQ(timers.latest().delay, std::chrono::milliseconds(250));
    EXPECT_EQ(emptyTitle(screen), QStringLiteral("No matching service form"));
    timers.fireLatest();
    QApplication::processEvents();
    EXPECT_EQ(rows(screen).size(), 3);
}

TEST_F(ServiceFormsListTest, ARowShowsTheReceivedAmountAndATechnicianOnlyWhenThereIsOne) {
    start();
    signInMember();
    storeThreeForms();
    ServiceFormsScreen* screen = openList();
    ASSERT_TRUE(test::waitUntil([&] { return rows(screen).size() == 3; }));
    QMap<QString, QStringList> metas;
    for (ServiceFormTile* tile : screen->findChildren<ServiceFormTile*>()) {
        if (!tile->isVisible())
            continue;
        // Hidden labels are not skipped here, so a technician label that was merely hidden would
        // still be collected and fail the comparison below.
        for (QLabel* label : tile->findChildren<QLabel*>(QStringLiteral("service-form-meta-text")))
            metas[tile->form().number] << label->text();
        auto* title = tile->findChild<ElidedLabel*>(QStringLiteral("service-form-tile-title"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->fullText(), tile->form().title);
        EXPECT_EQ(tile->findChild<QLabel*>(QStringLiteral("service-form-tile-subtitle"))->text(),
                  tile->form().customerName + QStringLiteral(" · ") + tile->form().number);
    }
    // 125050 minor units are 1,250.50. The expected text comes from Money itself, so this test
    // checks which amount is shown and leaves the format to Money.
    const QString received = Money{125050, QStringLiteral("TRY")}.format(QStringLiteral("en-US"));
    EXPECT_EQ(
        metas[QStringLiteral("SRV-2026-00001")],
        (QStringList{QStringLiteral("Dec 1, 2026"), QStringLiteral("Mehmet Acar"), received}));
    // Two entries, not three with an empty one in the middle: without a technician the row has no
    // label for it.
    EXPECT_EQ(metas[QStringLiteral("SRV-2025-00007")],
              (QStringList{QStringLiteral("Jun 1, 2025"), received}));
}

TEST_F(ServiceFormsListTest, NarrowWindowsShowTheNewFormActionAsAFloatingButton) {
    // One pixel below the switch: at 639 the floating button is shown, at 640 the header action.
    // Resizing both ways checks that the open screen changes over, not just a newly built one.
    start(QLocale(QLocale::English, QLocale::UnitedStates), false, QSize(639, 720));
    signInMember();
    ServiceFormsScreen* screen = openList();
    ASSERT_NE(screen, nullptr);
    QApplication::processEvents();
    EXPECT_NE(find(QStringLiteral("new-service-form-fab")), nullptr);
    EXPECT_EQ(find(QStringLiteral("new-service-form")), nullptr);
    topLevel()->resize(640, 720);
    QApplication::processEvents();
    EXPECT_EQ(find(QStringLiteral("new-service-form-fab")), nullptr);
    EXPECT_NE(find(QStringLiteral("new-service-form")), nullptr);
    topLevel()->resize(639, 720);
    QApplication::processEvents();
    QWidget* fab = find(QStringLiteral("new-service-form-fab"));
    ASSERT_NE(fab, nullptr);
    // At the screen's bottom right corner.
    EXPECT_EQ(fab->geometry().right(), screen->width() - 17);
    EXPECT_EQ(fab->geometry().bottom(), screen->height() - 17);
    click(fab);
    EXPECT_NE(waitForScreen<ServiceFormEditorScreen>(), nullptr);
}

TEST_F(ServiceFormsListTest, ARowOpensItsDetail) {
    start(QLocale(QLocale::Turkish, QLocale::Turkey));
    signInMember();
    storeThreeForms();
    ServiceFormsScreen* screen = openList();
    ASSERT_TRUE(test::waitUntil([&] { return rows(screen).size() == 3; }));
    EXPECT_EQ(find<QLabel>(QStringLiteral("page-title"))->text(),
              QStringLiteral("Servis formları"));
    ServiceFormTile* older = nullptr;
    // Picks the oldest form, which is the last row, so a click that opened the first row's detail
    // would be noticed.
    for (ServiceFormTile* tile : screen->findChildren<ServiceFormTile*>())
        if (tile->isVisible() && tile->form().number == QStringLiteral("SRV-2025-00007"))
            older = tile;
    ASSERT_NE(older, nullptr);
    click(older->findChild<QWidget*>(QStringLiteral("service-form-tile-card")));
    ServiceFormDetailScreen* detail = waitForScreen<ServiceFormDetailScreen>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->form().number, QStringLiteral("SRV-2025-00007"));
    EXPECT_EQ(router().location(), QStringLiteral("/service-forms/detail"));
}

TEST_F(ServiceFormsListTest, ANewThemeRedrawsTheRowsWhileTheSearchStays) {
    start();
    signInMember();
    storeThreeForms();
    ServiceFormsScreen* screen = openList();
    ASSERT_TRUE(test::waitUntil([&] { return rows(screen).size() == 3; }));
    search(screen, QStringLiteral("srv-2026"));
    timers.fireLatest();
    QApplication::processEvents();
    // Looks the icon up anew on each call, because the redraw may replace the row widgets and a
    // kept pointer could dangle. An invalid colour means that no calendar icon is visible, which
    // lets the wait below go on polling.
    auto metaIconColour = [&] {
        for (AppIconLabel* icon : screen->findChildren<AppIconLabel*>()) {
            if (icon->isVisible() && icon->iconName() == QStringLiteral("calendar_today"))
                return icon->color();
        }
        return QColor();
    };
    EXPECT_EQ(metaIconColour(), AppTheme::light().colorScheme.outline);
    // The desktop turns dark (or the settings choose dark) with the list open.
    world->setTheme(ThemeMode::Dark);
    ASSERT_TRUE(
        test::waitUntil([&] { return metaIconColour() == AppTheme::dark().colorScheme.outline; }));
    // No timer is fired after the theme change, so the redrawn rows must come from the query
    // already in force, not from a new search.
    EXPECT_EQ(rows(screen), (QStringList{"SRV-2026-00002", "SRV-2026-00001"}));
    EXPECT_EQ(screen->searchBar()->text(), QStringLiteral("srv-2026"));
}
