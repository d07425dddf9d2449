/*
 * Looks for cut-off texts in the price reminder list, its editor and the dashboard card when the
 * window is 440 px wide. Reminders with long German names are stored first, then the app starts at
 * a fixed Berlin time and is switched to the language under test. Each test waits for all three
 * reminders and lets the layout settle before it measures, then saves a screenshot named after the
 * language.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QTimeZone>

#include "app/app.h"
#include "app/core/services/clock.h"
#include "app/features/dashboard/presentation/dashboard_price_reminders_card.h"
#include "app/features/price_reminders/data/firestore_price_reminder_repository.h"
#include "app/features/price_reminders/presentation/price_reminders_screen.h"
#include "app/features/price_reminders/presentation/reminder_editor.h"
#include "tests/support/app_world.h"
#include "tests/support/narrow_layout_check.h"

using namespace dorvane;
using namespace dorvane::app;
using test::AppWorld;

namespace {

const QTimeZone kBerlin(QByteArrayLiteral("Europe/Berlin"));
// Built from kBerlin, which has to stay above it, since constants in one file are initialised in
// the order they are written.
const QDateTime kNow(QDate(2025, 5, 20), QTime(10, 0), kBerlin);

// The reminder screens on a 440 px wide window, in each language.
class PriceRemindersNarrowTest : public ::testing::TestWithParam<const char*> {
protected:
    // Runs before the app starts, so the reminders are already stored when a screen first loads
    // them.
    void SetUp() override {
        world = std::make_unique<AppWorld>();
        organizationId = world->signInMember();
        FirestorePriceReminderRepository repository(world->db());
        // Counted from 20 May 10:00, the due times are 19 May 04:00, 21 May 12:00 and 29 May
        // 10:00: one overdue, one for the next day and one further off. The second has no
        // customer, which covers a row without that text.
        const struct {
            const char* title;
            const char* customer;
            PriceReminderPriority priority;
            int dueInHours;
        } rows[] = {
            {"Heizungswartung Mehrfamilienhaus Hauptstraße", "Schreinerei Müller & Söhne GmbH",
             PriceReminderPriority::urgent, -30},
            {"Dachrinnenreinigung", "", PriceReminderPriority::high, 26},
            {"Badsanierung komplett", "Baugenossenschaft", PriceReminderPriority::normal, 24 * 9},
        };
        for (const auto& row : rows) {
            PriceReminder r;
            r.organizationId = organizationId;
            r.title = QString::fromUtf8(row.title);
            r.customerName = QString::fromUtf8(row.customer);
            r.priority = row.priority;
            r.dueDate = kNow.addSecs(qint64(row.dueInHours) * 3600);
            r.notes = QStringLiteral("Zwei Etagen, Zugang über den Hof.");
            test::await(repository.save(r, world->uid()));
        }
    }
    void TearDown() override { world->stop(); }

    // The language is set before the window is narrowed and the layout settled, because its texts
    // decide how much room is needed.
    void startAt(const QString& location) {
        world->start(location, {clockProvider.overrideWithValue(AppClock::fixed(kNow, kBerlin))},
                     QSize(440, 900));
        world->setLanguage(QString::fromLatin1(GetParam()));
        world->narrowWindow(440);
        test::settleLayout(&world->app());
    }

    std::unique_ptr<AppWorld> world;
    QString organizationId;
};

}  // namespace

TEST_P(PriceRemindersNarrowTest, NothingOfTheListOrTheEditorIsCut) {
    startAt(QStringLiteral("/price-reminders"));
    auto* screen = world->waitFor<PriceRemindersScreen>(QStringLiteral("PriceRemindersScreen"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return screen->cards().size() == 3; }));
    // The cards may have arrived after startAt settled the layout, so it is settled again before
    // measuring.
    test::settleLayout(&world->app());
    // Comparing with an empty list makes a failure print the texts that were cut.
    EXPECT_EQ(test::cutTexts(&world->app()), QStringList());
    world->screenshot(QStringLiteral("price-reminders-440-") + GetParam());

    test::clickShown(world->visible(QStringLiteral("price-reminder-add")));
    auto* editor = world->waitFor<ReminderEditor>(QStringLiteral("price-reminder-editor"));
    ASSERT_NE(editor, nullptr);
    test::settleLayout(&world->app());
    // Only the editor is measured this time; the list was checked before it opened.
    EXPECT_EQ(test::cutTexts(editor), QStringList());
    world->screenshot(QStringLiteral("price-reminder-editor-440-") + GetParam());
}

TEST_P(PriceRemindersNarrowTest, NothingOfTheDashboardCardIsCut) {
    startAt(QStringLiteral("/dashboard"));
    auto* card =
        world->waitFor<DashboardPriceRemindersCard>(QStringLiteral("dashboard-price-reminders"));
    ASSERT_NE(card, nullptr);
    // Measuring before the three rows are there would pass on a card that is still empty.
    ASSERT_TRUE(test::waitUntil([&] { return card->rows().size() == 3; }));
    test::settleLayout(&world->app());
    EXPECT_EQ(test::cutTexts(card), QStringList());
    test::saveScreenshot(card, QStringLiteral("dashboard-reminders-card-440-") + GetParam());
}

// Each of the two tests runs once per language, six runs in all. The value is both the language
// set in startAt and the end of the screenshot's name, as in price-reminders-440-de.
INSTANTIATE_TEST_SUITE_P(Languages, PriceRemindersNarrowTest, ::testing::Values("de", "tr", "en"));
