/*
 * These tests drive the app's overlays (dialogs, bottom sheets, snack bars) and a few smaller
 * widgets through real Qt windows and synthetic input. An overlay is opened from an anchor widget,
 * laid over that widget's window, and closed by a button, a key, a drag or the loss of its anchor;
 * its result is then awaited as an optional string, where no value means it was dismissed. Snack
 * bars go through a messenger that shows one and queues the rest. The later tests suspend part of
 * a window, which hides its overlays and holds back its messages, or delete widgets under an open
 * overlay.
 */
#include <gtest/gtest.h>

#include <qcorotimer.h>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "app/core/design_system/app_bottom_sheet.h"
#include "app/core/design_system/app_dialog.h"
#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/circular_progress_indicator.h"
#include "app/core/design_system/elided_label.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/design_system/toggle_switch.h"
#include "app/core/design_system/wrapping_label.h"
#include "app/core/theme/app_theme.h"
#include "platform/router/navigator.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using namespace dorvane::app;

namespace {

// A window with a page below the overlays: a field and a shortcut.
class OverlayTest : public ::testing::Test {
protected:
    // Leaves the window shown and active with the focus in the page's field. Focus and shortcut
    // tests depend on that: a QShortcut with the default context fires only in an active window,
    // and a closed dialog has to have a place to return the focus to.
    OverlayTest() {
        window.resize(1000, 700);
        auto* layout = new QVBoxLayout(&window);
        pageField = new QLineEdit(&window);
        pageField->setObjectName(QStringLiteral("page-field"));
        layout->addWidget(pageField);
        layout->addStretch(1);
        auto* shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+S")), &window);
        QObject::connect(shortcut, &QShortcut::activated, [this] { ++shortcutRuns; });
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        pageField->setFocus();
    }

    // Runs the overlay's result to its end and hands it back as a plain value. Tests call this
    // after the overlay was closed, so the overlay object has to outlive the closing call and keep
    // its result until it is read.
    std::optional<QString> awaitText(AppOverlay* overlay) {
        return test::await(overlay->resultAs<QString>());
    }

    // The window owns the field, the layout and the shortcut, so they are destroyed with the
    // fixture. Overlays opened from the field become children of this window as well.
    QWidget window;
    QLineEdit* pageField;
    int shortcutRuns = 0;
};

// The last string of each action becomes its button's object name, which is how the tests find the
// buttons "cancel" and "confirm". The second one is the value the dialog closes with, so a click
// on "confirm" yields "delete".
std::vector<DialogAction> deleteActions() {
    return {DialogAction{QStringLiteral("Vazgeç"), QString(), DialogAction::Style::Text,
                         QStringLiteral("cancel")},
            DialogAction{QStringLiteral("Sil"), QStringLiteral("delete"),
                         DialogAction::Style::Danger, QStringLiteral("confirm")}};
}

}  // namespace

// A message can carry what the user typed or a server sent: an address or a
// link without blanks wider than a narrow window's dialog or snack bar. It
// breaks inside that run instead of being cut at the overlay's edge.
TEST_F(OverlayTest, AMessageShowsARunWithoutBlanksWholeInANarrowWindow) {
    window.resize(440, 800);
    const QString address =
        QStringLiteral("muhasebe.departmani@buyuk-insaat-taahhut-ve-ticaret-sirketi.com.tr");
    // The double blanks at the start and around the address are deliberate: wrapping has to keep
    // them, or joining the shown lines would no longer give this text.
    const QString text =
        QStringLiteral("  %1  adresine PDF ve onay bağlantısı gönderilecek.").arg(address);
    enum class Kind { Dialog, SnackBar };
    for (Kind kind : {Kind::Dialog, Kind::SnackBar}) {
        SCOPED_TRACE(kind == Kind::Dialog ? "dialog" : "snack bar");
        QWidget* overlay = nullptr;
        QLabel* message = nullptr;
        AppDialog* dialog = nullptr;
        if (kind == Kind::Dialog) {
            dialog = showAlertDialog(pageField, QStringLiteral("Gönderilsin mi?"), text,
                                     deleteActions());
            // The dialog widget itself covers the whole window, so the edge that matters for the
            // message is the edge of its panel.
            overlay = dialog->panel();
            message = dialog->findChild<QLabel*>(QStringLiteral("dialog-message"));
        } else {
            showSnackBar(pageField, text);
            overlay = SnackBarMessenger::of(pageField)->current();
            ASSERT_TRUE(overlay);
            message = overlay->findChild<QLabel*>(QStringLiteral("snack-bar-message"));
        }
        // Lets pending layout work finish first, since the label's width and height are measured
        // below.
        QCoreApplication::processEvents();
        ASSERT_TRUE(message);
        EXPECT_EQ(message->text(), text);
        ASSERT_GT(message->fontMetrics().horizontalAdvance(address), message->width())
            << "the address must be wider than the overlay for this case to mean anything";
        auto* wrapping = qobject_cast<WrappingLabel*>(message);
        ASSERT_TRUE(wrapping) << "a plain label cuts a word wider than itself";
        // Joining the lines with nothing between them has to give the original text, which proves
        // that no character was dropped or added at a break, blanks included.
        const QStringList lines = wrapping->shownLines();
        EXPECT_EQ(lines.join(QString()), text);
        // A blank at a break may hang past the edge without being seen, so each line is measured
        // without its outer blanks.
        for (const QString& line : lines)
            EXPECT_LE(message->fontMetrics().horizontalAdvance(line.trimmed()), message->width())
                << line.toStdString();
        // The lines fit in the height the overlay gave the label.
        EXPECT_GE(message->height(), wrapping->heightForWidth(message->width()));
        // A label of the right size could still sit partly outside the overlay, so its rectangle
        // is moved into the overlay's coordinates and checked there.
        EXPECT_TRUE(overlay->rect().contains(
            QRect(message->mapTo(overlay, QPoint(0, 0)), message->size())));
        // Each overlay is taken away before the next kind is opened, so that the two do not lie
        // over one another.
        if (dialog)
            dialog->close(QString());
        else
            SnackBarMessenger::of(pageField)->hideCurrent();
    }
}

// A server's message or link is shown as it comes, up to a length far
// beyond any real one; a longer one (a megabyte would hold the window for
// seconds while it is laid out) is cut there with an ellipsis.
TEST_F(OverlayTest, AMessageFarLongerThanAnyRealOneIsCutBeforeItIsShown) {
    // The phrase is 14 characters long with its final blank. The repeats fill the limit as far as
    // whole phrases go and the remainder is padded with x, so the text has exactly the limit's
    // length whatever that number is.
    const QString atTheLimit = QStringLiteral("Sunucu yanıtı ").repeated(kLongestMessage / 14) +
                               QString(kLongestMessage % 14, QLatin1Char('x'));
    ASSERT_EQ(atTheLimit.size(), kLongestMessage);
    const QString ellipsis(QChar(0x2026));
    // The ellipsis comes on top of the limit: one character too many gives the full limit plus the
    // ellipsis. In the third case the letter takes two UTF-16 units and starts on the last allowed
    // one, so the cut moves back by one unit instead of leaving half a letter. The megabyte case
    // expects whole eight-character words, which holds while the limit is a multiple of 8.
    const struct {
        const char* what;
        QString text;
        QString shown;
    } cases[] = {
        {"as long as the longest shown", atTheLimit, atTheLimit},
        {"one character more", atTheLimit + QStringLiteral("y"), atTheLimit + ellipsis},
        {"a letter outside the basic plane across the cut",
         atTheLimit.left(kLongestMessage - 1) + QStringLiteral("𝐀𝐀"),
         atTheLimit.left(kLongestMessage - 1) + ellipsis},
        {"a megabyte of words", QStringLiteral("aaaaaaa ").repeated(128 * 1024),
         QStringLiteral("aaaaaaa ").repeated(kLongestMessage / 8) + ellipsis},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppDialog* dialog =
            showAlertDialog(pageField, QStringLiteral("Gönderilemedi"), c.text, deleteActions());
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("dialog-message"))->text(), c.shown);
        dialog->close(QString());
        showSnackBar(pageField, c.text);
        ASSERT_TRUE(SnackBarMessenger::of(pageField)->current());
        EXPECT_EQ(SnackBarMessenger::of(pageField)->current()->message(), c.shown);
        // An emptied messenger lets the next case's bar become the current one at once; otherwise
        // it would queue behind this one and the wrong message would be compared.
        SnackBarMessenger::of(pageField)->clear();
    }
}

// Opens the same dialog three times and leaves it in a different way each time. The confirm button
// yields its action's value, while Esc and a click outside the panel yield no value, so a caller
// can tell a choice from a dismissal.
TEST_F(OverlayTest, ADialogClosesWithTheChosenValueOrNothingWhenDismissed) {
    enum class Leave { Button, Escape, ClickOutside };
    for (Leave leave : {Leave::Button, Leave::Escape, Leave::ClickOutside}) {
        AppDialog* dialog =
            showAlertDialog(pageField, QStringLiteral("Teklif silinsin mi?"),
                            QStringLiteral("<i>TKL-2026-00001</i> silinecek."), deleteActions());
        ASSERT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->parentWidget(), &window);
        // The dialog fills the window although its anchor is just the field. That is what lets it
        // receive the click at (5, 5) further down, which lies outside the panel.
        EXPECT_EQ(dialog->geometry(), window.rect());
        EXPECT_LE(dialog->panel()->width(), 560);
        auto* message = dialog->findChild<QLabel*>(QStringLiteral("dialog-message"));
        // QLabel guesses the format by default and would turn the tags in this message into
        // italics. Plain text shows them as typed, which matters for text that comes from users or
        // a server.
        EXPECT_EQ(message->textFormat(), Qt::PlainText);
        switch (leave) {
            case Leave::Button:
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("confirm")),
                                  Qt::LeftButton);
                EXPECT_EQ(awaitText(dialog), QStringLiteral("delete"));
                break;
            case Leave::Escape:
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                EXPECT_EQ(awaitText(dialog), std::nullopt);
                break;
            case Leave::ClickOutside:
                QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
                EXPECT_EQ(awaitText(dialog), std::nullopt);
                break;
        }
    }
    EXPECT_EQ(AppOverlay::topmost(), nullptr);
}

// Turning off dismissal blocks Esc and outside clicks, but not a close from code, which still
// delivers its value. Code that opens such a dialog therefore has to close it or offer a button
// that does.
TEST_F(OverlayTest, ANonDismissibleDialogIgnoresEscAndOutsideClicks) {
    DialogOptions options;
    options.dismissible = false;
    QPointer<AppDialog> dialog =
        showAlertDialog(pageField, QStringLiteral("Bekleyin"), QString(), deleteActions(), options);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
    // Gives a close that was merely queued the chance to happen, so the checks below do not pass
    // too early. The QPointer would be null if the dialog had been deleted.
    QCoreApplication::processEvents();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    dialog->close(QStringLiteral("done"));
    EXPECT_EQ(awaitText(dialog), QStringLiteral("done"));
}

namespace {

// What a screen does with an open overlay: await its result and note it.
QCoro::Task<void> awaitOverlay(AppOverlay* overlay, std::optional<std::optional<QString>>* heard,
                               bool* failed) {
    // The two levels of optional keep two answers apart: the outer one says whether the await
    // ended, the inner one whether it brought a value. An exception goes into the flag, so a test
    // can tell an error from an empty result. Both pointers must stay valid until the coroutine
    // ends.
    try {
        heard->emplace(co_await overlay->resultAs<QString>());
    } catch (...) {
        *failed = true;
    }
}

}  // namespace

// Whoever awaits an overlay has to be resumed even when the window is destroyed under it.
// Otherwise the coroutine would hang, or end in an exception that its caller does not expect from
// a mere close.
TEST(OverlayLifetimeTest, AnOverlayDestroyedWithItsHostEndsItsAwaitWithoutAResult) {
    enum class Kind { Dialog, Sheet };
    for (Kind kind : {Kind::Dialog, Kind::Sheet}) {
        SCOPED_TRACE(kind == Kind::Dialog ? "dialog" : "sheet");
        auto host = std::make_unique<QWidget>();
        host->resize(800, 600);
        auto* anchor = new QLineEdit(host.get());
        host->show();
        AppOverlay* overlay =
            kind == Kind::Dialog
                ? static_cast<AppOverlay*>(showAlertDialog(anchor, QStringLiteral("Silinsin mi?"),
                                                           QString(), deleteActions()))
                : AppBottomSheet::show(anchor, new QLabel(QStringLiteral("Seçenekler")));
        std::optional<std::optional<QString>> heard;
        bool failed = false;
        // A QCoro task starts running at once, so the result is already being awaited when the
        // host is destroyed on the next line.
        auto awaiting = awaitOverlay(overlay, &heard, &failed);
        host.reset();  // the window closes under the open overlay
        ASSERT_TRUE(test::waitUntil([&] { return heard.has_value() || failed; }));
        EXPECT_FALSE(failed) << "the await ended with an error instead of no result";
        // The expected value is a filled outer optional holding an empty inner one: the await
        // ended and brought no result. A plain nullopt here would mean that the await had not
        // ended.
        EXPECT_EQ(heard, std::optional<std::optional<QString>>(std::optional<QString>()));
    }
}

// A window taken down child by child, the page before the overlay opened
// from it (as the app root does): the overlay, holding the focus, must not
// hand it to what is left of the page while the page is being destroyed.
TEST(OverlayLifetimeTest, AWindowTakenDownWithItsPageBeforeItsOverlayEndsTheAwait) {
    auto host = std::make_unique<QWidget>();
    host->resize(800, 600);
    auto* column = new QVBoxLayout(host.get());
    // The focus is on a scroll area when the overlay opens from inside it.
    auto* page = new QScrollArea(host.get());
    page->setWidgetResizable(true);
    auto* anchor = new QWidget;
    page->setWidget(anchor);
    column->addWidget(page);
    host->show();
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    // The scroll area takes the focus before the sheet opens, which makes it the widget a closing
    // sheet would want to return the focus to.
    page->setFocus();
    ASSERT_TRUE(page->hasFocus());
    AppOverlay* overlay = AppBottomSheet::show(anchor, new QLineEdit(QStringLiteral("Not")));
    QCoreApplication::processEvents();
    ASSERT_TRUE(overlay->isAncestorOf(QApplication::focusWidget()));
    std::optional<std::optional<QString>> heard;
    bool failed = false;
    auto awaiting = awaitOverlay(overlay, &heard, &failed);
    // Qt lists children in the order they were added, so the page, created first, is at index 0
    // and goes before the overlay. The assertion guards that order, because the test proves
    // nothing without it.
    const QList<QWidget*> children = host->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(children.indexOf(page), 0);
    // The list is a snapshot taken before any deletion. Losing its anchor may close the overlay,
    // but must not delete it on the spot, or this loop would delete it a second time.
    for (QWidget* child : children)
        delete child;
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    host.reset();
    ASSERT_TRUE(test::waitUntil([&] { return heard.has_value() || failed; }));
    EXPECT_FALSE(failed);
    EXPECT_EQ(heard, std::optional<std::optional<QString>>(std::optional<QString>()));
}

// An open dialog acts as a barrier for the keyboard: Tab goes round among its own controls, focus
// set elsewhere is pulled back, and the page's shortcut stays silent. Closing it undoes all three,
// which the second Ctrl+S shows by raising the count from 0 to 1.
TEST_F(OverlayTest, FocusAndShortcutsStayInsideTheOpenOverlay) {
    AppDialog* dialog =
        showAlertDialog(pageField, QStringLiteral("Başlık"), QString(), deleteActions());
    auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("cancel"));
    auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("confirm"));
    // Whether a push button accepts Tab focus by default depends on the platform's style, so it is
    // set here to make the walk below the same everywhere.
    for (auto* b : {cancel, confirm})
        b->setFocusPolicy(Qt::StrongFocus);
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), confirm);
    QTest::keyClick(confirm, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), cancel);  // wrapped, never the page's field
    QTest::keyClick(cancel, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), confirm);

    // Focus moved below by other means comes back.
    pageField->setFocus();
    // The focus may come back a little later rather than inside setFocus, so the test waits for it
    // instead of checking at once. The same goes for its return to the field after the close.
    ASSERT_TRUE(test::waitUntil([&] { return dialog->isAncestorOf(QApplication::focusWidget()); }));

    // The page's shortcut waits while the dialog is open.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(shortcutRuns, 0);
    dialog->close();
    EXPECT_EQ(awaitText(dialog), std::nullopt);
    ASSERT_TRUE(test::waitUntil([&] { return QApplication::focusWidget() == pageField; }));
    QTest::keyClick(pageField, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(shortcutRuns, 1);
}

// Covers the sheet's height rule and its ways out. Content of 900 pixels is held to 9/16 of the
// window by default and to the whole window when scrollControlled is set; a drag of 40 pixels
// springs back, one of 300 closes, and so does Esc.
TEST_F(OverlayTest, ABottomSheetRisesFromTheBottomAndClosesByDragOrEsc) {
    auto* content = new QLabel(QStringLiteral("Bildirimler"));
    content->setMinimumHeight(900);  // taller than 9/16 of the window
    AppBottomSheet* sheet = AppBottomSheet::show(pageField, content);
    QWidget* panel = sheet->panel();
    EXPECT_EQ(panel->geometry().bottom(), window.rect().bottom());
    // Integer arithmetic: 700 * 9 / 16 is 393.75 and becomes 393.
    EXPECT_EQ(panel->height(), 700 * 9 / 16);
    EXPECT_EQ(panel->width(), 640);
    auto* handle = sheet->findChild<QWidget*>(QStringLiteral("sheet-drag-handle"));
    ASSERT_NE(handle, nullptr);

    // A short drag springs back.
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(320, 20));
    // A move event has no button of its own, hence NoButton, but reports the left one as held,
    // which is how Qt marks a drag. Pressed at 20 and moved to 60, it gives the offset of 40
    // checked below.
    QMouseEvent move(QEvent::MouseMove, QPointF(320, 60), handle->mapToGlobal(QPointF(320, 60)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    EXPECT_EQ(sheet->dragOffset(), 40);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(320, 60));
    EXPECT_EQ(sheet->dragOffset(), 0);
    EXPECT_TRUE(sheet->isVisible());

    // A long one closes it without a result.
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(320, 20));
    QMouseEvent far(QEvent::MouseMove, QPointF(320, 320), handle->mapToGlobal(QPointF(320, 320)),
                    Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &far);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(320, 320));
    EXPECT_EQ(awaitText(sheet), std::nullopt);

    BottomSheetOptions full;
    full.scrollControlled = true;
    auto* tall = new QLabel(QStringLiteral("Sesli teklif"));
    tall->setMinimumHeight(900);
    AppBottomSheet* second = AppBottomSheet::show(pageField, tall, full);
    EXPECT_EQ(second->panel()->height(), 700);
    // The content is a label, which takes no focus by default, so there may be no focused widget;
    // the key then goes to the sheet itself.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : second,
                    Qt::Key_Escape);
    EXPECT_EQ(awaitText(second), std::nullopt);
}

// A sheet of a share of the window: it opens at its share, its handle
// drags it up to the largest share, and let go below the least it closes.
TEST_F(OverlayTest, ASheetOfAShareOfTheWindowDragsBetweenItsBoundsAndClosesBelowThem) {
    // In this window of 700 pixels the shares come to 406 at opening, 322 at the least and 644 at
    // the most.
    BottomSheetOptions options;
    options.scrollControlled = true;
    options.initialFraction = 0.58;
    options.minFraction = 0.46;
    options.maxFraction = 0.92;
    AppBottomSheet* sheet =
        AppBottomSheet::show(pageField, new QLabel(QStringLiteral("Firma logosu")), options);
    EXPECT_EQ(sheet->panel()->height(), qRound(700 * 0.58));
    EXPECT_EQ(sheet->panel()->geometry().bottom(), window.rect().bottom());
    auto* handle = sheet->findChild<QWidget*>(QStringLiteral("sheet-drag-handle"));
    ASSERT_NE(handle, nullptr);
    // Positions are relative to the handle, which moves with the panel's top edge. Each drag can
    // therefore start at 20 again, and a negative end lies above the handle.
    auto drag = [&](int fromY, int toY) {
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(320, fromY));
        QMouseEvent move(QEvent::MouseMove, QPointF(320, toY),
                         handle->mapToGlobal(QPointF(320, toY)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(320, toY));
    };
    // Up by far more than the room: held at 92 %.
    drag(20, -600);
    // Dragged up by 620 pixels, the sheet would be 1026 high. It is held at the largest share, so
    // the fraction equals the option itself rather than something computed from pixels.
    EXPECT_DOUBLE_EQ(sheet->heightFraction(), 0.92);
    EXPECT_EQ(sheet->panel()->height(), qRound(700 * 0.92));
    // Down to 50 %: it stays there.
    drag(20, 20 + 294);
    // 644 less 294 leaves 350, half of 700. The tolerance of 0.002 is about 1.4 pixels, room for
    // rounding to whole pixels. The last drag takes off another 56 and leaves 294, or 42 %, which
    // is under the least share.
    EXPECT_NEAR(sheet->heightFraction(), 0.50, 0.002);
    EXPECT_TRUE(sheet->isVisible());
    // Below 46 %: closed, without a result.
    drag(20, 20 + 56);
    EXPECT_EQ(awaitText(sheet), std::nullopt);
}

// Follows one messenger through its whole routine: a timed bar, a queued bar with an action that
// has no time limit, the timeout itself, and the two kinds of leading decoration. It empties the
// messenger between the steps, since a bar shown while another is up would wait instead of
// becoming current.
TEST_F(OverlayTest, SnackBarsShowOneAtATimeForTheStandardTimeUnlessTheyOfferAnAction) {
    SnackBarMessenger* messenger = SnackBarMessenger::of(pageField);
    // The messenger belongs to the window, not to the widget asked about, so callers in different
    // places share one queue.
    ASSERT_EQ(messenger, SnackBarMessenger::of(&window));
    EXPECT_EQ(messenger->displayDuration(), std::chrono::milliseconds(4000));
    showSnackBar(pageField, QStringLiteral("<b>Kaydedildi</b>"));
    SnackBar* first = messenger->current();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->message(), "<b>Kaydedildi</b>");
    EXPECT_TRUE(first->isTimed());
    EXPECT_EQ(first->timedDuration(), std::chrono::milliseconds(4000));
    EXPECT_LE(first->width(), 672);
    // The window's bottom row is 699, so the bar ends at 689.
    EXPECT_EQ(first->geometry().bottom(), window.rect().bottom() - 10);

    // The one with an action waits behind the first, then stays until used.
    int repaired = 0;
    // The third field, the duration, is left empty. With an action present that means no timer at
    // all, so the user has time to use it.
    messenger->show(
        SnackBarRequest{QStringLiteral("Bu müşterinin e-posta adresi kayıtlı değil."),
                        SnackBarAction{QStringLiteral("Müşteriyi düzenle"), [&] { ++repaired; }},
                        {},
                        {}});
    EXPECT_EQ(messenger->waiting(), 1);
    // Hiding the current bar brings up the next one within the same call, so current() can be read
    // right after it.
    messenger->hideCurrent();
    SnackBar* second = messenger->current();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->isTimed());
    // Using the action runs its callback once and closes the bar. Nothing else is waiting, so no
    // bar is current afterwards.
    QTest::mouseClick(second->findChild<QPushButton*>(QStringLiteral("snack-bar-action")),
                      Qt::LeftButton);
    EXPECT_EQ(repaired, 1);
    EXPECT_EQ(messenger->current(), nullptr);

    // Without an action it goes by itself after the display time.
    messenger->setDisplayDuration(std::chrono::milliseconds(30));
    showSnackBar(pageField, QStringLiteral("Silindi"));
    QPointer<SnackBar> timed = messenger->current();
    ASSERT_TRUE(timed);
    ASSERT_TRUE(test::waitUntil([&] { return timed.isNull(); }));
    EXPECT_EQ(messenger->current(), nullptr);
    // Back to the standard time, or the bars below could vanish after 30 ms, before they have been
    // examined.
    messenger->setDisplayDuration(SnackBarMessenger::kDefaultDuration);

    // A leading icon, or a spinner for work still running, before the text.
    SnackBarRequest saved;
    saved.message = QStringLiteral("Değişiklikler kaydedildi.");
    saved.leadingIcon = QStringLiteral("check_circle");
    messenger->show(saved);
    auto* icon = messenger->current()->findChild<AppIconLabel*>(QStringLiteral("snack-bar-icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->iconName(), "check_circle");
    EXPECT_EQ(messenger->current()->findChild<QWidget*>(QStringLiteral("snack-bar-progress")),
              nullptr);
    messenger->hideCurrent();
    SnackBarRequest running;
    running.message = QStringLiteral("Firma logosu yükleniyor…");
    running.progress = true;
    messenger->show(running);
    auto* spinner = messenger->current()->findChild<CircularProgressIndicator*>(
        QStringLiteral("snack-bar-progress"));
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->size(), QSize(18, 18));
    EXPECT_TRUE(spinner->isAnimating());
    messenger->clear();
}

// Replacing differs from showing: the new message takes the place of the current bar and leaves
// the queue as it was. With one bar shown and one waiting, the count stays at 1, and the waiting
// one follows when the replacement is hidden.
TEST_F(OverlayTest, ASnackBarThatReplacesTheOneShownComesAtOnceAheadOfThoseWaiting) {
    SnackBarMessenger* messenger = SnackBarMessenger::of(pageField);
    showSnackBar(pageField, QStringLiteral("Kaydedildi"));
    QPointer<SnackBar> first = messenger->current();
    showSnackBar(pageField, QStringLiteral("Silindi"));
    ASSERT_EQ(messenger->waiting(), 1);
    messenger->replaceCurrent(SnackBarRequest{
        QStringLiteral("İndirme bağlantısı açılamadı."), {}, std::chrono::milliseconds(4000), {}});
    ASSERT_NE(messenger->current(), nullptr);
    // If the replaced bar is already deleted, the QPointer gives null. The comparison still holds
    // then, since current() was found to be non-null just before.
    EXPECT_NE(messenger->current(), first.data());
    EXPECT_EQ(messenger->current()->message(), "İndirme bağlantısı açılamadı.");
    EXPECT_EQ(messenger->current()->timedDuration(), std::chrono::milliseconds(4000));
    // The one that waited still follows.
    EXPECT_EQ(messenger->waiting(), 1);
    messenger->hideCurrent();
    ASSERT_NE(messenger->current(), nullptr);
    EXPECT_EQ(messenger->current()->message(), "Silindi");
    messenger->clear();
}

// A lookup from an overlay's content cannot rely on parents alone, because the overlay is a child
// of the window and not of the page it was opened from. It goes on from the anchor while that
// lives, and from the host window once it is gone.
TEST_F(OverlayTest, AnOverlayWhoseAnchorWentLooksUpFromItsHost) {
    auto* navigator = new platform::Navigator(&window);
    window.layout()->addWidget(navigator);
    auto* page = new QWidget;
    auto* anchor = new QPushButton(QStringLiteral("Bildirimler"), page);
    (void)navigator->push(page);
    auto* content = new QLabel(QStringLiteral("Bildirim merkezi"));
    AppBottomSheet* sheet = AppBottomSheet::show(anchor, content);
    // The navigator is a child of the window beside the sheet, not above it, so it can be found
    // solely by way of the anchor.
    EXPECT_EQ(platform::Navigator::maybeOf(content), navigator);
    // No events are processed between this and the lookups below, so the sheet and its content
    // still exist although their anchor is gone.
    delete anchor;
    // Not the dead anchor: the host, which has no navigator above it.
    EXPECT_EQ(platform::Navigator::maybeOf(content), nullptr);
    EXPECT_EQ(AppOverlay::hostFor(content), &window);
    sheet->close();
    EXPECT_EQ(awaitText(sheet), std::nullopt);
    delete navigator;
}

// Three inputs flip the switch on, off and on again, with one signal each, hence the count of 3.
// Once disabled, a click leaves it on.
TEST(ToggleSwitchTest, FlipsByClickSpaceAndEnter) {
    ToggleSwitch toggle;
    // A click without a position lands in the widget's centre, so the switch gets its natural size
    // first.
    toggle.resize(toggle.sizeHint());
    toggle.show();
    QSignalSpy toggled(&toggle, &ToggleSwitch::toggled);
    QTest::mouseClick(&toggle, Qt::LeftButton);
    EXPECT_TRUE(toggle.isChecked());
    QTest::keyClick(&toggle, Qt::Key_Space);
    EXPECT_FALSE(toggle.isChecked());
    QTest::keyClick(&toggle, Qt::Key_Return);
    EXPECT_TRUE(toggle.isChecked());
    EXPECT_EQ(toggled.count(), 3);
    toggle.setEnabled(false);
    QTest::mouseClick(&toggle, Qt::LeftButton);
    EXPECT_TRUE(toggle.isChecked());
}

// The animation depends on two conditions at once, being visible and having no known value, and
// follows a change of either. Setting 0.4 stops it, clearing the value starts it again, and hiding
// stops it.
TEST(CircularProgressTest, SpinsOnlyWhileShownAndNotWithAKnownValue) {
    CircularProgressIndicator indicator;
    EXPECT_FALSE(indicator.isAnimating());
    indicator.show();
    EXPECT_TRUE(indicator.isAnimating());
    indicator.setValue(0.4);
    EXPECT_FALSE(indicator.isAnimating());
    indicator.setValue(std::nullopt);
    EXPECT_TRUE(indicator.isAnimating());
    indicator.hide();
    EXPECT_FALSE(indicator.isAnimating());
}

namespace {

// A Qt message handler is a plain function and cannot capture anything, so the lines it records go
// into a global that the test clears before use.
QStringList g_debugLines;
void recordDebug(QtMsgType, const QMessageLogContext&, const QString& message) {
    g_debugLines.append(message);
}

// `leftAlone` is set when the action finds its screen gone after the wait.
QCoro::Task<void> failingAction(QObject* screen, bool* touched, bool* leftAlone = nullptr) {
    // The guard is made before the wait, while the screen surely exists. After the wait it is the
    // guard that is asked, as the raw pointer may be dangling by then.
    ScreenGuard guard(screen);
    // Hands control back to the event loop, so the caller can destroy the screen while the action
    // is suspended.
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    if (!guard) {
        if (leftAlone)
            *leftAlone = true;
        co_return;
    }
    *touched = true;
    // Carries the "Exception: " prefix on purpose, so that the logged line also shows that it was
    // stripped.
    throw std::runtime_error("Exception: Sunucuya ulaşılamadı.");
}

}  // namespace

// The prefix is removed once and just at the very start: doubled, one of the two stays, and in the
// middle of a sentence it is left as it is.
TEST(ScreenGuardTest, ErrorTextDropsOnlyALeadingExceptionPrefix) {
    const struct {
        const char* thrown;
        const char* shown;
    } cases[] = {
        {"Exception: Sunucuya ulaşılamadı.", "Sunucuya ulaşılamadı."},
        {"Kayıt başarısız. Exception: ayrıntı", "Kayıt başarısız. Exception: ayrıntı"},
        {"Exception: Exception: iki kez", "Exception: iki kez"},
        {"Ağ hatası", "Ağ hatası"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorText(std::make_exception_ptr(std::runtime_error(c.thrown))),
                  QString::fromUtf8(c.shown));
    }
}

// Runs the same action twice. The first time its screen is destroyed during the wait, and it ends
// without touching anything; the second time the screen lives on, the action throws, and the error
// ends up as a log line with the given prefix instead of escaping into the event loop.
TEST(ScreenGuardTest, AClosedScreenIsLeftAloneAndFailuresNeverReachTheLoop) {
    bool touched = false;
    bool leftAlone = false;
    auto screen = std::make_unique<QWidget>();
    runDetached(failingAction(screen.get(), &touched, &leftAlone),
                QStringLiteral("Quote save failed: "));
    screen.reset();  // closed while the action waits
    ASSERT_TRUE(test::waitUntil([&] { return leftAlone; }));
    EXPECT_FALSE(touched);

    g_debugLines.clear();
    auto previous = qInstallMessageHandler(recordDebug);
    // This widget is not made visible, yet the action goes ahead: what counts for the guard is
    // that the screen exists, not that it can be seen.
    QWidget shown;
    runDetached(failingAction(&shown, &touched), QStringLiteral("Quote save failed: "));
    const bool logged = test::waitUntil([] { return !g_debugLines.isEmpty(); });
    // The previous handler is put back before the first assertion, because a failed ASSERT returns
    // from the test and would leave the recording handler installed for the tests that follow.
    qInstallMessageHandler(previous);
    ASSERT_TRUE(logged);
    EXPECT_TRUE(touched);
    EXPECT_EQ(g_debugLines.first(), "Quote save failed: Sunucuya ulaşılamadı.");
}

// A suspended area keeps its dialogs open but takes them out of play: they are hidden, do not
// count as topmost, and block neither focus nor shortcuts. Resuming shows them again in their old
// order, so the one opened last is on top.
TEST_F(OverlayTest, OverlaysOfASuspendedAreaHideAndComeBackAndHoldNoFocusMeanwhile) {
    auto* area = new QWidget(&window);
    auto* field = new QLineEdit(area);
    window.layout()->addWidget(area);
    area->show();
    QPointer<AppDialog> open =
        showAlertDialog(field, QStringLiteral("Açık"), QString(), deleteActions());
    ASSERT_TRUE(open->isVisible());
    EXPECT_EQ(open->anchor(), field);

    // Suspension goes by the anchor. The dialog is a child of the window, not of this area, but it
    // was opened from a field inside the area.
    AppOverlay::setSuspended(area, true);
    EXPECT_FALSE(open->isVisible());
    // Opened meanwhile: hidden from the start.
    QPointer<AppDialog> later =
        showAlertDialog(field, QStringLiteral("Sonra"), QString(), deleteActions());
    EXPECT_FALSE(later->isVisible());
    // Neither holds the focus or the keys of the page.
    EXPECT_EQ(AppOverlay::topmost(), nullptr);
    pageField->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(pageField->hasFocus());
    QTest::keyClick(pageField, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(shortcutRuns, 1);
    // Outside the area, overlays show as usual.
    QPointer<AppDialog> outside =
        showAlertDialog(pageField, QStringLiteral("Dışarıda"), QString(), deleteActions());
    EXPECT_TRUE(outside->isVisible());
    EXPECT_EQ(AppOverlay::topmost(), outside.data());
    outside->close();

    AppOverlay::setSuspended(area, false);
    EXPECT_TRUE(open->isVisible());
    EXPECT_TRUE(later->isVisible());
    EXPECT_EQ(AppOverlay::topmost(), later.data());
    later->close();
    open->close();
}

// What a suspended area says is held out of sight and comes when the area
// shows again, as it would have come in order; a spinner of work under way
// does not come back (that work may have ended meanwhile).
TEST_F(OverlayTest, MessagesOfASuspendedAreaWaitUntilItShowsAgain) {
    auto* area = new QWidget(&window);
    auto* field = new QLineEdit(area);
    window.layout()->addWidget(area);
    area->show();
    SnackBarMessenger* shown = SnackBarMessenger::of(&window);
    ASSERT_EQ(SnackBarMessenger::of(field), shown);

    // From here on a lookup from inside the area gives a messenger of its own that merely
    // collects, while the rest of the window keeps the one that shows.
    AppOverlay::setSuspended(area, true);
    SnackBarMessenger* held = SnackBarMessenger::of(field);
    ASSERT_NE(held, nullptr);
    EXPECT_NE(held, shown);
    EXPECT_EQ(SnackBarMessenger::of(pageField), shown);
    // A save: its progress, then its outcome in place of it.
    SnackBarRequest progress;
    progress.message = QStringLiteral("Kaydediliyor…");
    progress.progress = true;
    progress.duration = std::chrono::seconds(120);
    // Though nothing is on screen, the first message held counts as the current one, so
    // hideCurrent removes this progress message and the queue is empty again.
    held->show(progress);
    held->hideCurrent();
    showSnackBar(field, QStringLiteral("Değişiklik kaydedilemedi."));
    // Work still running when the area shows again.
    held->show(progress);
    // Another failure replaces the one shown, as it would on screen.
    showSnackBar(field, QStringLiteral("Silindi"));
    EXPECT_EQ(shown->current(), nullptr);
    EXPECT_EQ(held->current(), nullptr);
    EXPECT_EQ(held->waiting(), 3);
    // Takes the place of the first message held, the failed save, so the count stays at 3: this
    // one, the spinner and "Silindi".
    held->replaceCurrent(SnackBarRequest{QStringLiteral("PDF oluşturulamadı."), {}, {}, {}});
    EXPECT_EQ(held->waiting(), 3);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.findChildren<SnackBar*>().size(), 0);

    // Resuming the area and handing over its messages are separate calls. The handover passes on
    // two of the three, as the spinner is dropped.
    AppOverlay::setSuspended(area, false);
    SnackBarMessenger::releaseHeld(area);
    EXPECT_EQ(SnackBarMessenger::of(field), shown);
    QStringList said;
    // Hiding a bar brings up the next one, so the loop reads the whole queue in order and ends
    // when nothing is left to show.
    while (shown->current()) {
        EXPECT_TRUE(shown->current()->isVisible());
        said << shown->current()->message();
        shown->hideCurrent();
    }
    EXPECT_EQ(said, (QStringList{"PDF oluşturulamadı.", "Silindi"}));
    // Nothing is held twice.
    SnackBarMessenger::releaseHeld(area);
    EXPECT_EQ(shown->current(), nullptr);
}

// What an overlay was opened from is gone (its page closed, the session
// ended): whether hidden or shown, it closes without a result, and nothing
// of it points at the dead widget meanwhile.
TEST_F(OverlayTest, AnOverlayWhoseAnchorGoesClosesWithoutAResult) {
    // The first dialog's anchor sits in an area that is suspended later, so this dialog is hidden
    // when its anchor dies. The second one's anchor is on a page that stays visible, which covers
    // the other half of the rule.
    auto* area = new QWidget(&window);
    auto* field = new QLineEdit(area);
    QPointer<AppDialog> hidden =
        showAlertDialog(field, QStringLiteral("Gizli"), QString(), deleteActions());
    auto* shownPage = new QWidget(&window);
    window.layout()->addWidget(shownPage);
    auto* shownField = new QLineEdit(shownPage);
    shownPage->show();
    shownField->setFocus();
    QPointer<AppDialog> shown =
        showAlertDialog(shownField, QStringLiteral("Açık"), QString(), deleteActions());
    // A dialog opened from the shown one's content goes with it.
    QPointer<AppDialog> nested =
        showAlertDialog(shown->panel(), QStringLiteral("İç içe"), QString(), deleteActions());
    AppOverlay::setSuspended(area, true);

    // Takes the field, the hidden dialog's anchor, with it. Awaiting through the QPointer needs
    // the dialog object to be still there, closed but not yet deleted.
    delete area;
    EXPECT_EQ(awaitText(hidden), std::nullopt);

    ASSERT_TRUE(shown->isVisible());
    ASSERT_TRUE(nested->isVisible());
    // Starts a chain: the page takes the field, which closes the dialog opened from it, and that
    // in turn closes the nested one, whose anchor is that dialog's panel.
    delete shownPage;
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->anchor(), nullptr);
    // The anchor is also kept as a dynamic property. An invalid value means the property has been
    // removed, so a lookup through it cannot reach the deleted field.
    EXPECT_FALSE(shown->property("dorvaneAnchor").isValid());
    EXPECT_EQ(awaitText(shown), std::nullopt);
    EXPECT_EQ(awaitText(nested), std::nullopt);
    // The dialogs delete themselves some time after closing, so their pointers are waited on
    // rather than checked at once.
    EXPECT_TRUE(test::waitUntil([&] { return shown.isNull() && nested.isNull(); }));
    EXPECT_EQ(AppOverlay::topmost(), nullptr);
}
