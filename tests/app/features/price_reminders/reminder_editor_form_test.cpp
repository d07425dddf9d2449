/*
 * Covers the rules behind the reminder editor, apart from any widget: the values it opens with,
 * the link between the customer dropdown and the free name field, the days the date picker offers,
 * and the reminder built on saving. Time is passed in, either as a plain now or as a fixed
 * AppClock with its zone, so the results do not depend on the machine's clock. The date tests use
 * that zone to decide which calendar day it is, and choose moments where another zone or a clock
 * change would give a different answer.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include "app/features/price_reminders/domain/reminder_editor_form.h"

using namespace dorvane::app;

namespace {

// Looked up by IANA id, so the zone data must be available where the tests run; an unknown id
// gives an invalid zone.
const QTimeZone kIstanbul(QByteArrayLiteral("Europe/Istanbul"));
const QTimeZone kBerlin(QByteArrayLiteral("Europe/Berlin"));

Customer customer(const QString& id, const QString& name) {
    Customer c;
    c.id = id;
    c.name = name;
    return c;
}

// A reminder whose id, organisation, completed flag and creation time all differ from those of a
// new one, so a save that loses any of them shows. The dates are fixed, so two calls give equal
// records.
PriceReminder stored() {
    PriceReminder r;
    r.id = QStringLiteral("r1");
    r.organizationId = QStringLiteral("org-old");
    r.title = QStringLiteral("Kombi bakımı");
    r.customerId = QStringLiteral("c2");
    r.customerName = QStringLiteral("Acar Ltd");
    r.notes = QStringLiteral("3 daire");
    r.dueDate = QDateTime(QDate(2025, 6, 1), QTime(9, 0), kIstanbul);
    r.priority = PriceReminderPriority::high;
    r.completed = true;
    r.createdAt = QDateTime(QDate(2025, 5, 1), QTime(8, 0), kIstanbul);
    return r;
}

TEST(ReminderEditorFormTest, ANewReminderIsDueExactly72HoursFromNowAsNormal) {
    const struct {
        const char* name;
        QDateTime now;
    } cases[] = {
        {"plain day", QDateTime(QDate(2025, 5, 20), QTime(10, 15, 30), kIstanbul)},
        // Across the clocks going forward the time of day moves; 72 hours hold.
        {"clock change", QDateTime(QDate(2025, 3, 28), QTime(10, 0), kBerlin)},
    };
    for (const auto& c : cases) {
        const ReminderEditorValues v = initialEditorValues(std::nullopt, {}, c.now);
        // In the Berlin case the clocks go forward on 30 March, so 72 hours after 28 March 10:00
        // is 31 March 11:00. Adding three calendar days would land on 10:00, which is only 71
        // hours away.
        EXPECT_EQ(c.now.secsTo(v.dueDate), 72 * 3600) << c.name;
        EXPECT_EQ(v.priority, PriceReminderPriority::normal);
        EXPECT_TRUE(v.title.isEmpty() && v.customerName.isEmpty() && v.notes.isEmpty() &&
                    v.customerId.isEmpty());
    }
}

TEST(ReminderEditorFormTest, EditingStartsFromTheReminderAndKeepsItsCustomerOnlyWhileOffered) {
    const QDateTime now = QDateTime(QDate(2025, 5, 20), QTime(10, 0), kIstanbul);
    const PriceReminder r = stored();
    // c2 is the customer of the stored reminder and is in the offered list, so its id survives.
    const ReminderEditorValues offered =
        initialEditorValues(r, {customer("c1", "Baran"), customer("c2", "Acar Ltd")}, now);
    EXPECT_EQ(offered, (ReminderEditorValues{"Kombi bakımı", "Acar Ltd", "3 daire", r.dueDate,
                                             PriceReminderPriority::high, "c2"}));
    // The customer is gone: no link, but the name stays.
    const ReminderEditorValues gone = initialEditorValues(r, {customer("c1", "Baran")}, now);
    // An id that is not in the list is dropped, while the name is plain text of the reminder and
    // needs no matching customer.
    EXPECT_EQ(gone.customerId, "");
    EXPECT_EQ(gone.customerName, "Acar Ltd");
}

TEST(ReminderEditorFormTest, CustomersAreOfferedByLowerCasedNameInCodeUnitOrder) {
    // Alpha is passed in before ALPHA and must stay there: both lower-case to the same key, so the
    // sort has to be stable. Comparing the raw names would put ALPHA first, as capital L has a
    // lower code than small l.
    const QList<Customer> sorted =
        sortCustomersByName({customer("1", "beta"), customer("2", "Çelik"), customer("3", "Alpha"),
                             customer("4", "zeta"), customer("5", "ALPHA")});
    QStringList names;
    for (const Customer& c : sorted)
        names << c.name;
    // Equal lower-cased names keep their order; "ç" comes after every ASCII letter.
    EXPECT_EQ(names, (QStringList{"Alpha", "ALPHA", "beta", "zeta", "Çelik"}));
}

// The dropdown and the free name field, step by step: what each step
// leaves in the name field and which customer stays linked.
TEST(ReminderEditorFormTest, CustomerLinkFollowsTheDropdownAndTheNameField) {
    // The second name carries blanks on purpose, to show that it is filled in unchanged but
    // compared without them.
    const QList<Customer> customers{customer("c1", "Acar Ltd"), customer("c2", "  Baran Yapı  ")};
    struct Step {
        enum { choose, type } kind;
        const char* value;
        // No value means that the name field is left alone, as when the first, empty entry is
        // chosen.
        std::optional<QString> fills;  // what choosing puts into the name field
        const char* linked;            // the customer id afterwards
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"choose, then one more letter drops the link",
         {{Step::choose, "c1", QStringLiteral("Acar Ltd"), "c1"},
          {Step::type, "Acar Ltd", std::nullopt, "c1"},
          {Step::type, "Acar Ltdx", std::nullopt, ""}}},
        {"choosing again links and overwrites",
         {{Step::choose, "c1", QStringLiteral("Acar Ltd"), "c1"},
          {Step::type, "Acar", std::nullopt, ""},
          {Step::choose, "c1", QStringLiteral("Acar Ltd"), "c1"}}},
        {"the first entry keeps the name without a link",
         {{Step::choose, "c1", QStringLiteral("Acar Ltd"), "c1"},
          {Step::choose, "", std::nullopt, ""},
          {Step::type, "Acar Ltd!", std::nullopt, ""}}},
        {"a stored name with blanks stays linked when filled in",
         {{Step::choose, "c2", QStringLiteral("  Baran Yapı  "), "c2"},
          {Step::type, "  Baran Yapı  ", std::nullopt, "c2"},
          {Step::type, "Baran Yapı", std::nullopt, "c2"},
          {Step::type, "Baran Yapı A.Ş.", std::nullopt, ""}}},
        {"typing without a link changes nothing", {{Step::type, "Acar Ltd", std::nullopt, ""}}},
    };
    for (const auto& c : cases) {
        // A fresh link for each case, starting without a customer, so no state carries over from
        // one case to the next.
        ReminderCustomerLink link(customers, QString());
        for (const Step& step : c.steps) {
            if (step.kind == Step::choose) {
                // choose only returns the text for the field. A type step with that same text
                // plays the field reporting its new content, and it must not break the link.
                EXPECT_EQ(link.choose(QString::fromUtf8(step.value)), step.fills) << c.name;
            } else {
                // Typing can drop a link but never create one: a name equal to the customer's,
                // blanks at the ends aside, keeps it, and anything else clears it. In the last
                // case the exact name typed without a link still leaves the id empty.
                link.nameChanged(QString::fromUtf8(step.value));
            }
            EXPECT_EQ(link.customerId(), QString::fromLatin1(step.linked))
                << c.name << " after " << step.value;
        }
    }
}

// The last day is counted in days, not in years. From 20 May 2025, 730 days lead to 20 May 2027,
// but from 1 March 2027 they cross 29 February 2028 and end on 28 February 2029.
TEST(ReminderEditorFormTest, ThePickerOffersYesterdayTo730DaysAheadInTheClocksZone) {
    const struct {
        const char* name;
        QDateTime now;
        QTimeZone zone;
        QDate first;
        QDate last;
    } cases[] = {
        {"mid-morning", QDateTime(QDate(2025, 5, 20), QTime(10, 0), kIstanbul), kIstanbul,
         QDate(2025, 5, 19), QDate(2027, 5, 20)},
        // Half past midnight in Istanbul is the evening before in UTC; the
        // range is counted on Istanbul's calendar.
        {"just after midnight", QDateTime(QDate(2025, 5, 20), QTime(0, 30), kIstanbul), kIstanbul,
         QDate(2025, 5, 19), QDate(2027, 5, 20)},
        {"a leap day ahead", QDateTime(QDate(2027, 3, 1), QTime(12, 0), kIstanbul), kIstanbul,
         QDate(2027, 2, 28), QDate(2029, 2, 28)},
    };
    for (const auto& c : cases) {
        // At 00:30 in Istanbul it is 21:30 on 19 May in UTC. Counting in UTC would start the range
        // on 18 May instead of 19 May.
        const AppClock clock = AppClock::fixed(c.now, c.zone);
        const ReminderDateRange range = reminderDueDateRange(clock);
        EXPECT_EQ(range.first, c.first) << c.name;
        EXPECT_EQ(range.last, c.last) << c.name;
        // Both ends belong to the range, and the day beyond each end does not.
        EXPECT_TRUE(range.contains(c.first) && range.contains(c.last));
        EXPECT_FALSE(range.contains(c.first.addDays(-1)) || range.contains(c.last.addDays(1)));
    }
}

TEST(ReminderEditorFormTest, PickedDaysStartAtMidnightAndThePickerStartsInsideTheRange) {
    const AppClock clock =
        AppClock::fixed(QDateTime(QDate(2025, 5, 20), QTime(10, 0), kIstanbul), kIstanbul);
    const ReminderDateRange range = reminderDueDateRange(clock);
    // The picker yields a bare date, and the clock's zone supplies the midnight that turns it into
    // a moment.
    EXPECT_EQ(pickedDueDate(QDate(2025, 6, 1), clock),
              QDateTime(QDate(2025, 6, 1), QTime(0, 0), kIstanbul));
    const struct {
        QDateTime due;
        QDate shown;
    } cases[] = {
        {QDateTime(QDate(2025, 5, 10), QTime(9, 0), kIstanbul), QDate(2025, 5, 19)},
        {QDateTime(QDate(2025, 5, 19), QTime(23, 0), kIstanbul), QDate(2025, 5, 19)},
        {QDateTime(QDate(2025, 7, 4), QTime(9, 0), kIstanbul), QDate(2025, 7, 4)},
        {QDateTime(QDate(2030, 1, 1), QTime(9, 0), kIstanbul), QDate(2027, 5, 20)},
    };
    // A due date outside the range is moved to the nearest end: 10 May 2025 shows as 19 May 2025,
    // and 1 January 2030 as 20 May 2027. A date inside keeps its day and loses its time.
    for (const auto& c : cases)
        EXPECT_EQ(pickerStartDate(c.due, range, clock), c.shown) << c.due.toString().toStdString();
}

TEST(ReminderEditorFormTest, OnlyATitleWithMoreThanBlanksIsValid) {
    // Tabs and line breaks count as blanks too, not just spaces.
    for (const char* invalid : {"", " ", "   \t", "\n"})
        EXPECT_FALSE(isReminderTitleValid(QString::fromLatin1(invalid))) << invalid;
    for (const char* valid : {"a", "  Teklif  "})
        EXPECT_TRUE(isReminderTitleValid(QString::fromLatin1(valid))) << valid;
}

TEST(ReminderEditorFormTest, SaveBuildsTrimmedTextsAndKeepsTheEditedReminderIdentity) {
    const ReminderEditorValues values{"  Çatı teklifi ",
                                      " Acar ",
                                      "\n ölçü al \n",
                                      QDateTime(QDate(2025, 7, 1), QTime(0, 0), kIstanbul),
                                      PriceReminderPriority::urgent,
                                      "c1"};
    const PriceReminder created = buildReminder(std::nullopt, values);
    // A new reminder leaves id, organisation and creation time empty and starts as not completed.
    // The three texts are trimmed, line breaks included.
    EXPECT_EQ(created,
              (PriceReminder{"", "", "Çatı teklifi", "c1", "Acar", "ölçü al", values.dueDate,
                             PriceReminderPriority::urgent, false, std::nullopt}));
    // When editing, the form's values replace the texts, date, priority and customer, while
    // identity, creation time and the completed flag come from the reminder being edited.
    const PriceReminder edited = buildReminder(stored(), values);
    EXPECT_EQ(edited.id, "r1");
    EXPECT_EQ(edited.organizationId, "org-old");
    EXPECT_TRUE(edited.completed);
    EXPECT_EQ(edited.createdAt, stored().createdAt);
    EXPECT_EQ(edited.title, "Çatı teklifi");
}

}  // namespace
