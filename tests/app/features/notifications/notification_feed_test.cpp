/*
 * Checks how approvals, reminders and quotes become the notification feed: what is left out, in
 * which order the rest stands and where each list is cut. The builder gets the current time as an
 * argument, so the tests use one fixed moment and place their dates around it. Small helpers make
 * the records and reduce the results to ids or titles for comparison.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "app/features/notifications/domain/notification_feed.h"

using namespace dorvane::app;

namespace {

// In UTC, so the time zone of the computer running the tests does not shift the limits.
const QDateTime kNow(QDate(2025, 3, 10), QTime(9, 30), Qt::UTC);

Quote quote(const QString& id, const QDateTime& validUntil,
            QuoteStatus status = QuoteStatus::sent) {
    Quote q;
    q.id = id;
    q.number = QStringLiteral("TKL-") + id;
    q.title = QStringLiteral("İş ") + id;
    q.customerName = QStringLiteral("Acar Ltd");
    q.validUntil = validUntil;
    q.status = status;
    return q;
}

PriceReminder reminder(const QString& title, const QDateTime& due, bool completed = false) {
    PriceReminder r;
    // The title serves as the id too, so a title names one record in the expected lists.
    r.id = title;
    r.title = title;
    r.dueDate = due;
    r.completed = completed;
    return r;
}

QStringList ids(const QList<Quote>& quotes) {
    QStringList out;
    for (const Quote& q : quotes)
        out << q.id;
    return out;
}

QStringList titles(const QList<PriceReminder>& reminders) {
    QStringList out;
    for (const PriceReminder& r : reminders)
        out << r.title;
    return out;
}

}  // namespace

TEST(NotificationFeedTest, AQuoteExpiresSoonWithinEightWholeDaysAfterNowWhateverItsStatus) {
    const qint64 day = 24 * 3600;
    // The limits are exact to the second: the end must lie after now and less than 8 days ahead. 8
    // days minus one second is still 7 whole days and is listed; 8 days is not, and neither is a
    // quote that ends right now.
    const struct {
        qint64 secondsAhead;
        QuoteStatus status;
        bool listed;
    } cases[] = {
        {7 * day + 23 * 3600, QuoteStatus::sent, true},
        {8 * day - 1, QuoteStatus::draft, true},
        {8 * day, QuoteStatus::sent, false},
        {1, QuoteStatus::accepted, true},
        {0, QuoteStatus::sent, false},
        {-3600, QuoteStatus::draft, false},
        {3 * day, QuoteStatus::cancelled, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NotificationFeedBuilder::isExpiringSoon(
                      quote(QStringLiteral("q"), kNow.addSecs(c.secondsAhead), c.status), kNow),
                  c.listed)
            << c.secondsAhead;
    }
    // A time in another zone counts by its moment.
    const QDateTime istanbul = kNow.addDays(7).toOffsetFromUtc(3 * 3600);
    // The same moment written as 12:30 at +03:00 is 09:30 UTC, exactly 7 days ahead. A quote
    // without a valid date, checked next, does not count as expiring.
    EXPECT_TRUE(NotificationFeedBuilder::isExpiringSoon(quote("q", istanbul), kNow));
    EXPECT_FALSE(NotificationFeedBuilder::isExpiringSoon(quote("q", QDateTime()), kNow));
}

TEST(NotificationFeedTest, ListsAtMostFourOfEachKindInTheirOrder) {
    QList<QuoteApproval> approvals;
    for (int i = 1; i <= 6; ++i)
        approvals.append({QStringLiteral("a%1").arg(i), QStringLiteral("q%1").arg(i), {}, {}});
    const QList<PriceReminder> reminders{
        reminder("later", kNow.addDays(3)),    reminder("done", kNow.addDays(-9), true),
        reminder("overdue", kNow.addDays(-2)), reminder("today", kNow.addSecs(60)),
        reminder("same-a", kNow.addDays(5)),   reminder("same-b", kNow.addDays(5)),
        reminder("far", kNow.addDays(40)),
    };
    // In the list's order: the newest issue date first.
    const QList<Quote> quotes{
        quote("q1", kNow.addDays(2)), quote("q2", kNow.addDays(-1)), quote("q3", kNow.addDays(1)),
        quote("q4", kNow.addDays(9)), quote("q5", kNow.addDays(7)),  quote("q6", kNow.addDays(6)),
        quote("q7", kNow.addDays(5)),
    };
    const NotificationFeed feed =
        NotificationFeedBuilder::build(approvals, reminders, quotes, kNow);
    EXPECT_EQ(feed.approvals.size(), 6);  // all count as listed
    EXPECT_EQ(feed.shownApprovals.size(), 4);
    EXPECT_EQ(feed.shownApprovals.last().approvalId, "a4");
    // Completed never; the overdue first; equal due dates keep the list's order.
    EXPECT_EQ(titles(feed.openReminders), QStringList({"overdue", "today", "later", "same-a"}));
    // q2 has expired and q4 is 9 days away. The remaining five keep the list's order, so q7 is cut
    // although it ends before q5 and q6.
    EXPECT_EQ(ids(feed.expiringQuotes), QStringList({"q1", "q3", "q5", "q6"}));
    EXPECT_FALSE(feed.isEmpty());
    EXPECT_TRUE(feed.hasFollowUps());

    // The inputs are not empty, but a completed reminder and an expired quote leave nothing to
    // show.
    const NotificationFeed none = NotificationFeedBuilder::build(
        {}, {reminder("done", kNow, true)}, {quote("old", kNow.addDays(-1))}, kNow);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_FALSE(none.hasFollowUps());
}

TEST(NotificationFeedTest, AnApprovalFindsItsQuoteAmongTheLoadedOnes) {
    const QList<Quote> quotes{quote("q1", kNow), quote("q2", kNow)};
    EXPECT_EQ(NotificationFeedBuilder::quoteForApproval({"a", "q2", {}, {}}, quotes)->id, "q2");
    EXPECT_FALSE(NotificationFeedBuilder::quoteForApproval({"a", "q9", {}, {}}, quotes));
    // An approval with an empty quote id finds nothing, even when a loaded quote has an empty id
    // as well.
    EXPECT_FALSE(NotificationFeedBuilder::quoteForApproval({"a", "", {}, {}}, {quote("", kNow)}));
}
