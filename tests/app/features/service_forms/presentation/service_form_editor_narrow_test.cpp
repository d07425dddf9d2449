/*
 * Checks that the service form editor fits a window 440 pixels wide when a line has a very long
 * name or a large amount. For each case the test starts the app, opens a new form, adds one line
 * through the item dialog and then measures the resulting tile, the scroll areas and the items
 * total. The cases share one test body, so the fixture is torn down and set up by hand between
 * them.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include "app/core/design_system/fit_label.h"
#include "app/features/service_forms/presentation/service_form_editor_screen.h"
#include "app/features/service_forms/presentation/service_item_dialog.h"
#include "tests/app/features/service_forms/presentation/service_form_screens.h"
#include "tests/support/narrow_layout_check.h"

using namespace dorvane;
using namespace dorvane::app;

namespace {

class ServiceFormEditorNarrow : public test::ServiceFormScreenTest {
protected:
    ServiceFormEditorScreen* openNewEditor() {
        router().go(QStringLiteral("/service-forms"));
        router().push(QStringLiteral("/service-forms/new"));
        return waitForScreen<ServiceFormEditorScreen>();
    }

    // Adds a line the way a user does, through the dialog. A failed ASSERT in here leaves this
    // helper but not the calling test, which carries on and then finds no tile.
    void addLine(ServiceFormEditorScreen* editor, const QString& name, const QString& quantity,
                 const QString& price) {
        click(editor->findChild<QPushButton*>(QStringLiteral("add-service-item")));
        auto* dialog = waitForScreen<ServiceItemDialog>();
        ASSERT_NE(dialog, nullptr);
        type(dialog, QStringLiteral("service-item-name"), name);
        type(dialog, QStringLiteral("service-item-quantity"), quantity);
        type(dialog, QStringLiteral("service-item-price"), price);
        // The dialog may be deleted as it closes. The QPointer turns null in that case, so the
        // wait below accepts either a hidden or a destroyed dialog without touching freed memory.
        QPointer<ServiceItemDialog> alive(dialog);
        click(dialog->findChild<QPushButton*>(QStringLiteral("service-item-add")));
        ASSERT_TRUE(test::waitUntil([&] { return alive.isNull() || !alive->isVisible(); }));
        QApplication::processEvents();
    }

    // Whether `inner` lies across within `outer`, both in window coordinates.
    static bool inside(const QWidget* inner, const QWidget* outer) {
        const int left = inner->mapTo(inner->window(), QPoint(0, 0)).x();
        const int outerLeft = outer->mapTo(outer->window(), QPoint(0, 0)).x();
        // Touching edges count as inside: a widget from 20 to 440 fits a window 440 wide, one from
        // 20 to 441 does not. Height is not looked at.
        return left >= outerLeft && left + inner->width() <= outerLeft + outer->width();
    }
};

}  // namespace

// In the narrowest window a line whose name is one long word (German
// compounds, part numbers) wraps inside it, and a large amount stays whole:
// neither widens the page, and the line's buttons and the items total stay
// in view.
TEST_F(ServiceFormEditorNarrow, ALineTileKeepsItsAmountAndButtonsInsideAt440) {
    // Two cases pair a short name with a large amount, the other two a long name with a small
    // amount, so each strain on the width is tried in both languages.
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
        // Names the case in failure messages and picture files by language, name length and price:
        // "Conta" at 99999.99 gives "de-5-99999.99".
        const QString tag =
            (locale.language() == QLocale::German ? QStringLiteral("de-") : QStringLiteral("tr-")) +
            QString::number(name.size()) + QLatin1Char('-') + price;
        SCOPED_TRACE(tag.toStdString());
        start(locale, false, QSize(440, 900));
        signInMember();
        addCustomer(QStringLiteral("Yılmaz Ltd"));
        ServiceFormEditorScreen* editor = openNewEditor();
        ASSERT_NE(editor, nullptr);
        addLine(editor, name, QStringLiteral("1"), price);
        // The list the app opens on may have widened the window: back to 440.
        editor->window()->resize(440, 900);
        QTest::qWait(50);

        // One line was added, so the first visible tile is the one to measure. On an empty list
        // value(0) gives null, which the assertion catches.
        QWidget* tile =
            test::allVisibleIn<QWidget>(editor, QStringLiteral("service-item-tile")).value(0);
        ASSERT_NE(tile, nullptr);
        // Climbs to the nearest scroll area around the tile and scrolls it into view, with a
        // vertical margin of 200 so that its surroundings are in the picture too.
        for (QWidget* p = tile->parentWidget(); p; p = p->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(p)) {
                scroll->ensureWidgetVisible(tile, 0, 200);
                break;
            }
        }
        QTest::qWait(20);
        screenshot(QStringLiteral("editor-narrow-line-") + tag);

        // Content with a larger minimum width would have pushed the window beyond the size it was
        // given.
        EXPECT_EQ(editor->window()->width(), 440);
        // Content no wider than its viewport needs no sideways scrolling. Areas that are hidden or
        // hold no widget are skipped.
        for (QScrollArea* scroll : editor->findChildren<QScrollArea*>()) {
            if (scroll->isVisible() && scroll->widget())
                EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width());
        }
        const QStringList cut = test::cutTexts(editor);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("; ")).toStdString();
        EXPECT_TRUE(inside(tile, editor->window()));
        auto* amount = tile->findChild<FitLabel*>(QStringLiteral("service-item-tile-amount"));
        // Whole, at its own size.
        EXPECT_TRUE(amount && amount->scale() == 1.0);
        // The label has to hold the full name, so a name shortened to make it fit would fail here.
        EXPECT_EQ(tile->findChild<QLabel*>(QStringLiteral("service-item-tile-name"))->text(), name);
        for (const char* key : {"service-item-edit", "service-item-delete"}) {
            auto* button = tile->findChild<QToolButton*>(QString::fromLatin1(key));
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(inside(button, tile)) << key;
        }
        auto* total =
            test::allVisibleIn<QLabel>(editor, QStringLiteral("service-items-total")).value(0);
        ASSERT_NE(total, nullptr);
        EXPECT_TRUE(inside(total, editor->window()));
        // Gives the next case a new app and store. The order matters: SetUp comes last, so after
        // the final case there is again a fixture for the test framework's own TearDown. A failed
        // assertion returns before this pair and leaves that TearDown to clean up.
        TearDown();
        SetUp();
    }
}
