/*
 * Checks the rules a reminder list is shown by: filtering and counting, the label and colour of
 * each priority, and the wording of how soon a reminder is due. The list test first sorts with
 * compareReminders, then requires filterReminders to keep that order. The due tests run on a fixed
 * AppClock, whose zone defines the calendar day, and check both the category from reminderDue and
 * the text from dueLabel. Label texts are looked up per language, so the same dates can be
 * compared in Turkish, English and German.
 */
#include <gtest/gtest.h>

#include <QTimeZone>
#include <algorithm>

#include "app/core/localization/app_localizations.h"
#include "app/features/price_reminders/domain/price_reminder_repository.h"
#include "app/features/price_reminders/domain/reminder_due.h"
#include "app/features/price_reminders/domain/reminder_list.h"

using namespace dorvane::app;

namespace {

using P = PriceReminderPriority;

// The two zones serve different cases: Istanbul for days that differ from the UTC day, Berlin for
// nights on which the clocks change.
const QTimeZone kIstanbul(QByteArrayLiteral("Europe/Istanbul"));
const QTimeZone kBerlin(QByteArrayLiteral("Europe/Berlin"));

QDateTime at(const QTimeZone& zone, int y, int m, int d, int h, int min = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min), zone);
}

// The title doubles as the id, so each reminder in a list has its own id as long as the titles
// differ.
PriceReminder reminder(const QString& title, P priority, const QDateTime& due,
                       bool completed = false) {
    PriceReminder r;
    r.id = title;
    r.title = title;
    r.priority = priority;
    r.dueDate = due;
    r.completed = completed;
    return r;
}

QStringList titles(const QList<PriceReminder>& list) {
    QStringList out;
    for (const PriceReminder& r : list)
        out << r.title;
    return out;
}

// The store's order of the list, then the three filters over it.
TEST(ReminderListTest, FiltersKeepTheStoresOrderAndCountsCoverTheWholeList) {
    // One fixed moment for the whole list, so the order and the counts do not depend on when the
    // test runs.
    const QDateTime now = at(kIstanbul, 2025, 5, 20, 10);
    QList<PriceReminder> list{
        reminder("done urgent", P::urgent, now.addDays(1), true),
        reminder("normal today", P::normal, now.addSecs(3600)),
        reminder("high overdue", P::high, now.addDays(-2)),
        reminder("urgent next week", P::urgent, now.addDays(7)),
        reminder("urgent tomorrow", P::urgent, now.addDays(1)),
        reminder("done normal", P::normal, now.addDays(-9), true),
    };
    // Puts the list in the order the filters will receive. Of the open ones, both urgent reminders
    // come first, then the high one although it is overdue, then the normal one.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return compareReminders(a, b) < 0; });

    const struct {
        ReminderFilter filter;
        QStringList shown;
    } cases[] = {
        {ReminderFilter::pending,
         {"urgent tomorrow", "urgent next week", "high overdue", "normal today"}},
        {ReminderFilter::completed, {"done urgent", "done normal"}},
        {ReminderFilter::all,
         {"urgent tomorrow", "urgent next week", "high overdue", "normal today", "done urgent",
          "done normal"}},
    };
    // The filter is printed as its number, since a failure would otherwise not show which case it
    // belongs to.
    for (const auto& c : cases)
        EXPECT_EQ(titles(filterReminders(list, c.filter)), c.shown) << int(c.filter);

    // A completed urgent reminder counts as completed, not as urgent.
    EXPECT_EQ(countReminders(list), (ReminderCounts{4, 2, 2}));
    // An empty list gives zeros, not a failure.
    EXPECT_EQ(countReminders({}), (ReminderCounts{0, 0, 0}));
}

TEST(ReminderListTest, PriorityLabelsAndColours) {
    const struct {
        P priority;
        const char* tr;
        const char* en;
        const char* de;
        QRgb color;
    } cases[] = {{P::normal, "Normal", "Normal", "Normal", 0x0E7490},
                 {P::high, "Önemli", "Important", "Wichtig", 0xB54708},
                 {P::urgent, "Acil", "Urgent", "Dringend", 0xB42318}};
    for (const auto& c : cases) {
        // The expected texts go through fromUtf8 because some hold letters outside ASCII, such as
        // the first letter of the Turkish label for high.
        EXPECT_EQ(priorityLabel(lookupAppLocalizations(QLocale(QLocale::Turkish)), c.priority),
                  QString::fromUtf8(c.tr));
        EXPECT_EQ(priorityLabel(lookupAppLocalizations(QLocale(QLocale::English)), c.priority),
                  QString::fromUtf8(c.en));
        EXPECT_EQ(priorityLabel(lookupAppLocalizations(QLocale(QLocale::German)), c.priority),
                  QString::fromUtf8(c.de));
        // QColor ignores the alpha part of a QRgb and makes the colour opaque, so six hex digits
        // are enough here.
        EXPECT_EQ(priorityColor(c.priority), QColor(c.color));
    }
}

// How soon a reminder is due, on an injected clock and zone: by calendar
// days, also across a clock change, and in the zone's own calendar.
TEST(ReminderDueTest, OverdueTodayTomorrowOrTheDateByCalendarDays) {
    const auto& en = lookupAppLocalizations(QLocale(QLocale::English));
    // The gap in hours misleads in several rows. From 23:59 to 00:00 is one minute, yet the due
    // day is tomorrow, while a reminder due ten hours ago at midnight is still today. From 29
    // March 10:00 to 31 March 08:00 in Berlin is 45 hours, less than two full days, yet two
    // calendar days. From 26 October 01:00 to 27 October 23:00 is 47 hours, yet only one.
    const struct {
        const char* name;
        QDateTime now;
        QTimeZone zone;
        QDateTime due;
        ReminderDue expected;
        const char* label;
    } cases[] = {
        {"earlier today", at(kIstanbul, 2025, 5, 20, 10), kIstanbul, at(kIstanbul, 2025, 5, 20, 0),
         ReminderDue::today, "Today"},
        {"later today", at(kIstanbul, 2025, 5, 20, 10), kIstanbul,
         at(kIstanbul, 2025, 5, 20, 23, 59), ReminderDue::today, "Today"},
        {"yesterday's last minute", at(kIstanbul, 2025, 5, 20, 10), kIstanbul,
         at(kIstanbul, 2025, 5, 19, 23, 59), ReminderDue::overdue, "Overdue"},
        {"long ago", at(kIstanbul, 2025, 5, 20, 10), kIstanbul, at(kIstanbul, 2024, 1, 1, 9),
         ReminderDue::overdue, "Overdue"},
        {"tomorrow's first minute", at(kIstanbul, 2025, 5, 20, 23, 59), kIstanbul,
         at(kIstanbul, 2025, 5, 21, 0), ReminderDue::tomorrow, "Tomorrow"},
        {"in two days", at(kIstanbul, 2025, 5, 20, 10), kIstanbul, at(kIstanbul, 2025, 5, 22, 8),
         ReminderDue::later, "May 22"},
        {"next year, no year shown", at(kIstanbul, 2025, 12, 30, 10), kIstanbul,
         at(kIstanbul, 2026, 1, 2, 8), ReminderDue::later, "Jan 2"},
        // Just after midnight in Istanbul it is still the day before in UTC:
        // the zone's calendar decides.
        {"Istanbul's today is UTC's yesterday", at(kIstanbul, 2025, 5, 20, 0, 30), kIstanbul,
         QDateTime(QDate(2025, 5, 19), QTime(22, 0), QTimeZone::utc()), ReminderDue::today,
         "Today"},
        {"Istanbul's yesterday", at(kIstanbul, 2025, 5, 20, 0, 30), kIstanbul,
         QDateTime(QDate(2025, 5, 19), QTime(20, 0), QTimeZone::utc()), ReminderDue::overdue,
         "Overdue"},
        // The night the clocks go forward is 23 hours long; the day after is
        // still tomorrow and the day before is still gone.
        {"tomorrow across spring forward", at(kBerlin, 2025, 3, 30, 10), kBerlin,
         at(kBerlin, 2025, 3, 31, 9), ReminderDue::tomorrow, "Tomorrow"},
        {"yesterday across spring forward", at(kBerlin, 2025, 3, 31, 10), kBerlin,
         at(kBerlin, 2025, 3, 30, 12), ReminderDue::overdue, "Overdue"},
        {"two days across spring forward", at(kBerlin, 2025, 3, 29, 10), kBerlin,
         at(kBerlin, 2025, 3, 31, 8), ReminderDue::later, "Mar 31"},
        {"tomorrow across fall back", at(kBerlin, 2025, 10, 26, 1), kBerlin,
         at(kBerlin, 2025, 10, 27, 23), ReminderDue::tomorrow, "Tomorrow"},
    };
    for (const auto& c : cases) {
        // The due moment may be given in another zone and is moved to the clock's zone before the
        // days are compared. 22:00 UTC on 19 May is 01:00 on 20 May in Istanbul, so it counts as
        // today; 20:00 UTC is 23:00 on 19 May there, so it is overdue.
        const AppClock clock = AppClock::fixed(c.now, c.zone);
        EXPECT_EQ(reminderDue(c.due, clock), c.expected) << c.name;
        // The first three categories have fixed words, and a later day shows its date without a
        // year, even when it falls in the next one: 2 January 2026 reads as Jan 2.
        EXPECT_EQ(dueLabel(en, c.due, clock, QStringLiteral("en")), QString::fromUtf8(c.label))
            << c.name;
    }
}

TEST(ReminderDueTest, LabelsFollowTheLanguage) {
    const AppClock clock = AppClock::fixed(at(kIstanbul, 2025, 5, 20, 10), kIstanbul);
    const struct {
        QLocale::Language language;
        const char* tag;
        QStringList labels;  // overdue, today, tomorrow, in two days
    } cases[] = {
        {QLocale::Turkish, "tr", {"Gecikti", "Bugün", "Yarın", "22 May"}},
        {QLocale::English, "en", {"Overdue", "Today", "Tomorrow", "May 22"}},
        {QLocale::German, "de", {"Überfällig", "Heute", "Morgen", "22. Mai"}},
    };
    // Taken from the clock, so the offsets below are relative to the same moment that dueLabel
    // compares with. Two days after 20 May gives the 22 May of the last label.
    const QDateTime now = clock.currentTime();
    for (const auto& c : cases) {
        const auto& texts = lookupAppLocalizations(QLocale(c.language));
        const QString tag = QString::fromLatin1(c.tag);
        // The language enters twice: the texts supply the fixed words, and the tag decides how the
        // date is written, with the month first in English and the day first in Turkish and
        // German. Both must name the same language for the labels to match.
        EXPECT_EQ((QStringList{dueLabel(texts, now.addDays(-1), clock, tag),
                               dueLabel(texts, now, clock, tag),
                               dueLabel(texts, now.addDays(1), clock, tag),
                               dueLabel(texts, now.addDays(2), clock, tag)}),
                  c.labels)
            << c.tag;
    }
}

}  // namespace
