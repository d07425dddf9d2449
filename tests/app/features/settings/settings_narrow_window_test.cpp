/*
 * Opens the settings dialogs one after another in two narrow window widths and measures them: no
 * text may be cut, and both action buttons must lie inside the panel. The page stays open
 * throughout, so each round has to dismiss its dialog before the next row is tapped.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "app/app.h"
#include "app/core/design_system/app_overlay.h"
#include "app/features/settings/presentation/settings_screen.h"
#include "tests/app/features/settings/settings_world.h"
#include "tests/support/narrow_layout_check.h"

using namespace dorvane;
using namespace dorvane::app;
using test::SettingsTest;

namespace {

// Adds nothing to the fixture; it gives these layout tests a suite name of their own.
class SettingsNarrowWindowTest : public SettingsTest {};

}  // namespace

// In a phone-wide window every settings dialog keeps its texts whole and its
// actions inside its panel, so the user can still save or cancel.
TEST_F(SettingsNarrowWindowTest, TheSettingsDialogsKeepTheirButtonsInsideANarrowWindow) {
    ASSERT_NE(open(), nullptr);
    // The layout is measured with the German texts, so their lengths decide whether a dialog fits.
    world->setLanguage(QStringLiteral("de"));

    // Ties a row to the dialog it opens and to that dialog's two buttons; the company and quote
    // rows share one form dialog.
    const struct {
        const char* row;
        const char* dialog;
        const char* buttons[2];
    } cases[] = {
        {"settings-row-company",
         "settings-form-dialog",
         {"settings-form-cancel", "settings-form-save"}},
        {"settings-row-quote-settings",
         "settings-form-dialog",
         {"settings-form-cancel", "settings-form-save"}},
        {"settings-row-notifications",
         "notifications-dialog",
         {"notifications-cancel", "notifications-save"}},
        {"settings-row-help", "help-dialog", {"help-close", "help-ask-support"}},
        {"settings-row-pdf-design", "pdf-template-picker", {"picker-cancel", "picker-use"}},
        {"settings-delete-account",
         "delete-account-dialog",
         {"delete-account-cancel", "delete-account-confirm"}},
    };
    for (const int width : {640, 440}) {
        world->narrowWindow(width);
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 px")
                             .arg(QString::fromLatin1(c.row))
                             .arg(width)
                             .toStdString());
            clearSnacks();
            tap(QString::fromLatin1(c.row));
            AppOverlay* dialog = overlay(QString::fromLatin1(c.dialog));
            ASSERT_NE(dialog, nullptr);
            // The positions and text widths below mean something only once the layout has come to
            // rest.
            test::settleLayout(&world->app());
            world->screenshot(
                QStringLiteral("settings-narrow-%1-%2").arg(QString::fromLatin1(c.row)).arg(width));
            EXPECT_EQ(test::cutTexts(dialog->panel()), QStringList());
            for (const char* name : c.buttons) {
                auto* button = world->visible<QPushButton>(QString::fromLatin1(name));
                ASSERT_NE(button, nullptr) << name;
                // Inside the panel, so a click reaches it.
                const QRect inPanel(button->mapTo(dialog->panel(), QPoint(0, 0)), button->size());
                // mapTo gives the button's corner in the panel's coordinates, and contains()
                // requires the whole button, so one that sticks out partly fails too.
                EXPECT_TRUE(dialog->panel()->rect().contains(inPanel)) << name;
            }
            dialog->dismiss();
            ASSERT_TRUE(overlayGone(QString::fromLatin1(c.dialog)));
        }
    }
}
