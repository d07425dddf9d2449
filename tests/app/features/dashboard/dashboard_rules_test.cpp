#include <gtest/gtest.h>

#include "app/core/localization/app_localizations.h"
#include "app/features/dashboard/domain/dashboard_layout.h"
#include "app/features/dashboard/domain/dashboard_reminders.h"
#include "app/features/dashboard/domain/dashboard_view.h"
#include "app/features/price_reminders/domain/reminder_due.h"
#include "tests/app/features/dashboard/dashboard_fixture.h"

using namespace dorvane;
using namespace dorvane::app;
using test::at;
using test::kBerlin;
using test::kIstanbul;

TEST(DashboardLayoutRules, EachBreakpointFromBothSides) {
    namespace L = dashboard_layout;
    EXPECT_FALSE(L::overviewInTwoRows(979));
    EXPECT_TRUE(L::overviewInTwoRows(980));
    const struct {
        int width;
        int columns;
        double ratio;
    } tiles[] = {{679, 2, 1.15}, {680, 3, 1.5}, {979, 3, 1.5}, {980, 3, 1.28}, {400, 2, 1.15}};
    for (const auto& t : tiles) {
        EXPECT_EQ(L::tileColumns(t.width), t.columns) << t.width;
        EXPECT_DOUBLE_EQ(L::tileAspectRatio(t.width), t.ratio) << t.width;
    }
    EXPECT_EQ(L::actionsPerRow(899), 2);
    EXPECT_EQ(L::actionsPerRow(900), 4);
    EXPECT_EQ(L::actionCardWidth(899), (899 - 12) / 2);
    EXPECT_EQ(L::actionCardWidth(900), (900 - 36) / 4);
    EXPECT_FALSE(L::serviceCardInOneRow(719));
    EXPECT_TRUE(L::serviceCardInOneRow(720));
    EXPECT_TRUE(L::headerPillsStacked(719));
    EXPECT_FALSE(L::headerPillsStacked(720));
    EXPECT_FALSE(L::insightsSideBySide(639));
    EXPECT_TRUE(L::insightsSideBySide(640));
    // Six parts of eleven, after the gap of 16.
    EXPECT_EQ(L::sixOfEleven(1096), 589);
    EXPECT_EQ(L::sixOfEleven(980), 525);
}

namespace {

PriceReminder reminder(const QString& id, const QDateTime& due, bool completed = false) {
    PriceReminder r;
    r.id = id;
    r.title = id;
    r.dueDate = due;
    r.completed = completed;
    return r;
}

}  // namespace

TEST(DashboardReminders, TheFirstThreeOpenRemindersInListOrder) {
    const QDateTime due = at(kIstanbul, 2025, 6, 20);
    const QList<PriceReminder> list = {reminder("u1", due), reminder("done", due, true),
                                       reminder("h1", due), reminder("n1", due),
                                       reminder("n2", due), reminder("done2", due, true)};
    QStringList shown;
    for (const PriceReminder& r : dashboardReminders(list))
        shown << r.id;
    EXPECT_EQ(shown, (QStringList{"u1", "h1", "n1"}));
    EXPECT_TRUE(dashboardReminders({reminder("a", due, true)}).isEmpty());
    EXPECT_TRUE(dashboardReminders({}).isEmpty());
}

// Due labels count calendar days on the local calendar, so the day the
// clocks go forward (23 hours) or back (25 hours) is still one day.
TEST(DashboardReminders, DueLabelsCountCalendarDaysAlsoOnClockChanges) {
    const AppLocalizationsEn en;
    const AppLocalizationsTr tr;
    const AppLocalizationsDe de;
    const struct {
        const char* name;
        QTimeZone zone;
        QDateTime now;
        QDateTime due;
        const char* en;
    } cases[] = {
        {"yesterday", kIstanbul, at(kIstanbul, 2025, 6, 20, 0, 10),
         at(kIstanbul, 2025, 6, 19, 23, 50), "Overdue"},
        {"earlier today", kIstanbul, at(kIstanbul, 2025, 6, 20, 15),
         at(kIstanbul, 2025, 6, 20, 0, 1), "Today"},
        {"later today", kIstanbul, at(kIstanbul, 2025, 6, 20, 9),
         at(kIstanbul, 2025, 6, 20, 23, 59), "Today"},
        {"tomorrow", kIstanbul, at(kIstanbul, 2025, 6, 20, 23, 59),
         at(kIstanbul, 2025, 6, 21, 0, 1), "Tomorrow"},
        {"two days", kIstanbul, at(kIstanbul, 2025, 6, 20, 9), at(kIstanbul, 2025, 6, 22, 9),
         "Jun 22"},
        // 30 March has 23 hours in Berlin: midnight to midnight is not 24 h.
        {"spring, tomorrow", kBerlin, at(kBerlin, 2025, 3, 30, 0, 30),
         at(kBerlin, 2025, 3, 31, 0, 10), "Tomorrow"},
        {"spring, two days", kBerlin, at(kBerlin, 2025, 3, 30, 0, 30),
         at(kBerlin, 2025, 4, 1, 0, 10), "Apr 1"},
        // 26 October has 25 hours.
        {"autumn, today", kBerlin, at(kBerlin, 2025, 10, 26, 0, 30),
         at(kBerlin, 2025, 10, 26, 23, 30), "Today"},
        {"autumn, tomorrow", kBerlin, at(kBerlin, 2025, 10, 26, 23, 30),
         at(kBerlin, 2025, 10, 27, 0, 5), "Tomorrow"},
        {"autumn, overdue", kBerlin, at(kBerlin, 2025, 10, 27, 0, 5),
         at(kBerlin, 2025, 10, 26, 23, 55), "Overdue"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AppClock clock = AppClock::fixed(c.now, c.zone);
        EXPECT_EQ(dueLabel(en, c.due, clock, "en"), c.en);
    }
    const AppClock clock = AppClock::fixed(at(kIstanbul, 2025, 6, 20, 9), kIstanbul);
    EXPECT_EQ(dueLabel(tr, at(kIstanbul, 2025, 6, 19), clock, "tr"), "Gecikti");
    EXPECT_EQ(dueLabel(tr, at(kIstanbul, 2025, 6, 20), clock, "tr"), "Bugün");
    EXPECT_EQ(dueLabel(de, at(kIstanbul, 2025, 6, 21), clock, "de"), "Morgen");
    EXPECT_EQ(dueLabel(de, at(kIstanbul, 2025, 6, 24), clock, "de"), "24. Juni");
    EXPECT_EQ(dueLabel(tr, at(kIstanbul, 2025, 6, 24), clock, "tr"), "24 Haz");
}

TEST(DashboardView, WhatTheQuoteListsStateShows) {
    using V = DashboardView;
    using Value = platform::AsyncValue<QList<Quote>>;
    const Value data = Value::data({});
    const Value failed = Value::error(std::make_exception_ptr(std::runtime_error("unavailable")));
    const struct {
        const char* name;
        Value state;
        bool sameOrganization;
        V view;
    } cases[] = {
        {"first subscription", Value::loading(), true, V::skeleton},
        {"a list", data, false, V::content},
        {"a failure", failed, true, V::error},
        {"a failure after a list", failed.withPreviousData(data), true, V::error},
        {"retry after a failure", failed.toLoading(false), true, V::error},
        {"refresh after a list", data.toLoading(false), false, V::content},
        {"same organisation, new subscription", data.toLoading(true), true, V::content},
        {"another organisation", data.toLoading(true), false, V::skeleton},
        {"new subscription after a failure", failed.toLoading(true), true, V::skeleton},
        // A failure that followed a list keeps that list's data, but its
        // figures left the page with the failure and stay away.
        {"retry after a failure that followed a list",
         failed.withPreviousData(data).toLoading(false), true, V::error},
        {"retry after a failure that followed a list, whatever the organisation",
         failed.withPreviousData(data).toLoading(false), false, V::error},
        {"same organisation, new subscription after a failure that followed a list",
         failed.withPreviousData(data).toLoading(true), true, V::error},
        {"another organisation after a failure that followed a list",
         failed.withPreviousData(data).toLoading(true), false, V::skeleton},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dashboardViewFor(c.state, c.sameOrganization), c.view) << c.name;
}
