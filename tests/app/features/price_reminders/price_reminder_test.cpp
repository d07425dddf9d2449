/*
 * Pins down how a stored map becomes a PriceReminder and how two reminders compare. The fromMap
 * tests separate three outcomes: a missing or null key takes a default, an unknown priority falls
 * back to normal, and a value of the wrong kind throws TypeError. The remaining tests cover
 * copyWith and the ordering of compareReminders, which is used here as the predicate of a sort.
 * Everything runs on values in memory, without a store.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/core/errors/app_errors.h"
#include "app/features/price_reminders/domain/price_reminder.h"
#include "app/features/price_reminders/domain/price_reminder_repository.h"
#include "platform/cloud/timestamp.h"

using namespace dorvane::app;
using dorvane::cloud::Timestamp;

namespace {

// Fixed and in UTC, so the conversion to local time made by fromMap can be told apart from the
// input.
const QDateTime kDue = QDateTime(QDate(2025, 5, 20), QTime(8, 0), Qt::UTC);

TEST(PriceReminderFromMapTest, ReadsEveryStoredField) {
    const QDateTime created = kDue.addDays(-3);
    const PriceReminder reminder = PriceReminder::fromMap(
        "r1", QCborMap{{"organizationId", "o"},
                       {"title", "Fiyat"},
                       {"customerId", "c"},
                       {"customerName", "Acar"},
                       {"notes", "N"},
                       {"dueDate", Timestamp::fromDateTime(kDue).toCbor()},
                       {"priority", "urgent"},
                       {"completed", true},
                       {"completedAt", Timestamp::fromDateTime(kDue).toCbor()},
                       {"createdAt", Timestamp::fromDateTime(created).toCbor()}});
    // The aggregate lists the fields in declaration order and has no place for completedAt: that
    // key is in the map above, but the record keeps only the completed flag.
    EXPECT_EQ(reminder,
              (PriceReminder{"r1", "o", "Fiyat", "c", "Acar", "N", kDue.toLocalTime(),
                             PriceReminderPriority::urgent, true, created.toLocalTime()}));
    // QDateTime equality compares instants, so the check above would also pass for a UTC value.
    // The time spec needs its own check.
    EXPECT_EQ(reminder.dueDate.timeSpec(), Qt::LocalTime);
}

TEST(PriceReminderFromMapTest, MissingKeysNeverFail) {
    // The two clock readings enclose the call, so the default due date can be checked without a
    // fixed clock.
    const QDateTime before = QDateTime::currentDateTime();
    const PriceReminder reminder = PriceReminder::fromMap("r", QCborMap{});
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_EQ(reminder.title, "");
    EXPECT_EQ(reminder.customerId, "");
    EXPECT_EQ(reminder.priority, PriceReminderPriority::normal);
    EXPECT_FALSE(reminder.completed);
    EXPECT_FALSE(reminder.createdAt.has_value());
    // Without a due date the reminder is due when it is read.
    EXPECT_GE(reminder.dueDate, before);
    EXPECT_LE(reminder.dueDate, after);

    // A key that holds null must behave like a missing one, including the due date that falls back
    // to the time of reading.
    const PriceReminder nulls =
        PriceReminder::fromMap("r", QCborMap{{"title", QCborValue(nullptr)},
                                             {"dueDate", QCborValue(nullptr)},
                                             {"createdAt", QCborValue(nullptr)},
                                             {"completed", QCborValue(nullptr)}});
    EXPECT_EQ(nulls.title, "");
    // Only the lower bound is checked here, as the reading named after was taken before this
    // second call.
    EXPECT_GE(nulls.dueDate, before);
    EXPECT_FALSE(nulls.createdAt.has_value());
}

TEST(PriceReminderFromMapTest, DatesAndPriorities) {
    // A stored date and time is taken as it is.
    const QDateTime date(QDate(2024, 1, 2), QTime(3, 4), Qt::UTC);
    EXPECT_EQ(PriceReminder::fromMap("r", QCborMap{{"dueDate", QCborValue(date)}}).dueDate, date);

    // Names compare exactly; anything else is an ordinary reminder.
    const std::pair<QCborValue, PriceReminderPriority> priorities[] = {
        {"high", PriceReminderPriority::high},     {"urgent", PriceReminderPriority::urgent},
        {"URGENT", PriceReminderPriority::normal}, {"High", PriceReminderPriority::normal},
        {"soon", PriceReminderPriority::normal},   {2, PriceReminderPriority::normal},
    };
    // The number 2 also gives normal here, although a number in a text field such as title throws:
    // priority is the lenient field.
    for (const auto& [stored, expected] : priorities) {
        EXPECT_EQ(PriceReminder::fromMap("r", QCborMap{{"priority", stored}}).priority, expected)
            << stored.toDiagnosticNotation().toStdString();
    }
}

// No value is coerced: the number 1 is not true, and neither a date written as text nor a bare
// integer is accepted as a due date.
TEST(PriceReminderFromMapTest, ValuesOfAForeignKindFail) {
    const std::pair<const char*, QCborValue> cases[] = {
        {"title", 1},
        {"notes", false},
        {"completed", "yes"},
        {"completed", 1},
        {"dueDate", "2025-05-20"},
        {"dueDate", 1716192000},
        {"createdAt", "yesterday"},
    };
    for (const auto& [key, value] : cases) {
        EXPECT_THROW(PriceReminder::fromMap("r", QCborMap{{QLatin1String(key), value}}), TypeError)
            << key;
    }
}

TEST(PriceReminderTest, CopyWithReplacesOnlyTheOrganisation) {
    PriceReminder reminder{
        "", "", "T", "c", "C", "N", kDue, PriceReminderPriority::high, false, std::nullopt};
    // Copied before the call with one field changed, so the comparison covers the other nine
    // fields as well.
    PriceReminder expected = reminder;
    expected.organizationId = "org9";
    EXPECT_EQ(reminder.copyWith("org9"), expected);
}

TEST(CompareRemindersTest, OpenFirstThenUrgencyThenDueDate) {
    // Read once and shared by the whole list, so the due dates differ by whole days and not by the
    // time taken to build them.
    const QDateTime now = QDateTime::currentDateTime();
    auto make = [&](const char* title, PriceReminderPriority priority, int dueInDays,
                    bool completed) {
        PriceReminder r;
        r.title = title;
        r.priority = priority;
        r.dueDate = now.addDays(dueInDays);
        r.completed = completed;
        return r;
    };
    using P = PriceReminderPriority;
    // Each key outranks the next. An open normal reminder comes before a completed urgent one, and
    // an urgent one due in 7 days comes before a high one that was due yesterday. The due date
    // decides only within equal completion and priority, as with the normal ones at -30 and 1
    // days.
    const QList<PriceReminder> expected = {
        make("open urgent tomorrow", P::urgent, 1, false),
        make("open urgent next week", P::urgent, 7, false),
        make("open high yesterday", P::high, -1, false),
        make("open normal last month", P::normal, -30, false),
        make("open normal tomorrow", P::normal, 1, false),
        make("done urgent next week", P::urgent, 7, true),
        make("done high tomorrow", P::high, 1, true),
        make("done normal yesterday", P::normal, -1, true),
    };
    // A permutation of all eight entries with none at its final index, so a sort that does nothing
    // cannot pass.
    QList<PriceReminder> shuffled = {expected[5], expected[3], expected[7], expected[0],
                                     expected[6], expected[2], expected[4], expected[1]};
    std::sort(shuffled.begin(), shuffled.end(), [](const PriceReminder& a, const PriceReminder& b) {
        // std::sort needs a strict weak ordering. Testing for less than 0 makes equal reminders
        // compare false both ways, which relies on the 0 checked at the end.
        return compareReminders(a, b) < 0;
    });
    QStringList titles;
    for (const auto& r : shuffled)
        titles << r.title;
    QStringList expectedTitles;
    for (const auto& r : expected)
        expectedTitles << r.title;
    EXPECT_EQ(titles, expectedTitles);
    EXPECT_EQ(compareReminders(expected[0], expected[0]), 0);
}

}  // namespace
