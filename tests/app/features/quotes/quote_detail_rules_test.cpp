/*
 * Checks the rules behind the quote detail screen as plain functions: days left, timeline and
 * buttons, customer lookup, share position and share texts. Most cases stand in tables whose rows
 * hold an input and the expected results, and a loop passes each row to the functions under test.
 * The current time is an argument, so one fixed instant serves all date cases and the machine's
 * clock has no influence.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include "app/features/quotes/domain/quote_detail_rules.h"

using namespace dorvane::app;

namespace {

const QTimeZone kIstanbul("Europe/Istanbul");
// A fixed instant with a named zone keeps the results the same on a machine set to another zone.
const QDateTime kNow(QDate(2025, 6, 2), QTime(10, 30), kIstanbul);

// quoteDaysLeft keeps the sign and drops the part of a day, while shownDaysLeft stops at zero: 25
// hours past gives -1 and shows 0, and 23 hours past gives 0 for both.
TEST(QuoteDetailRules, DaysLeftTruncateTowardZeroAndShowNoLessThanZero) {
    struct Case {
        const char* name;
        QDateTime validUntil;
        qint64 days;
        qint64 shown;
    };
    const Case cases[] = {
        {"23 hours ahead", kNow.addSecs(23 * 3600), 0, 0},
        {"25 hours ahead", kNow.addSecs(25 * 3600), 1, 1},
        {"exactly one day", kNow.addDays(1), 1, 1},
        {"one ms short of a day", kNow.addMSecs(24LL * 3600 * 1000 - 1), 0, 0},
        {"now", kNow, 0, 0},
        {"23 hours past", kNow.addSecs(-23 * 3600), 0, 0},
        {"25 hours past", kNow.addSecs(-25 * 3600), -1, 0},
        {"a month past", kNow.addDays(-30), -30, 0},
        {"fourteen days and a bit", kNow.addDays(14).addSecs(3600), 14, 14},
        // The instant counts, whatever zone it is written in.
        {"same instant in UTC", kNow.addSecs(25 * 3600).toUTC(), 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quoteDaysLeft(c.validUntil, kNow), c.days) << c.name;
        EXPECT_EQ(shownDaysLeft(c.validUntil, kNow), c.shown) << c.name;
    }
}

TEST(QuoteDetailRules, TheTimelineAndTheButtonsFollowTheStatus) {
    using S = QuoteTimelineStep;
    struct Case {
        QuoteStatus status;
        QList<S> steps;
        bool editable;
        // No value means that sending leads to no status, as for an accepted quote; a quote that
        // was already sent gives sent again.
        std::optional<QuoteStatus> afterSending;
    };
    const Case cases[] = {
        {QuoteStatus::draft, {S::created}, true, QuoteStatus::sent},
        {QuoteStatus::sent, {S::created, S::sent}, true, QuoteStatus::sent},
        {QuoteStatus::viewed, {S::created, S::sent, S::viewed}, true, QuoteStatus::sent},
        {QuoteStatus::accepted, {S::created, S::sent, S::viewed, S::accepted}, false, std::nullopt},
        {QuoteStatus::rejected, {S::created, S::sent}, false, QuoteStatus::sent},
        {QuoteStatus::expired, {S::created, S::sent}, false, QuoteStatus::sent},
        {QuoteStatus::cancelled, {S::created, S::sent}, false, QuoteStatus::sent},
    };
    for (const Case& c : cases) {
        const QList<QuoteTimelineEntry> entries = quoteTimeline(c.status);
        QList<S> steps;
        for (const QuoteTimelineEntry& e : entries)
            steps << e.step;
        const QString name = quoteStatusName(c.status);
        EXPECT_EQ(steps, c.steps) << name.toStdString();
        // Only an accepted quote's last marker is green.
        for (int i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].highlighted,
                      c.status == QuoteStatus::accepted && i == entries.size() - 1)
                << name.toStdString() << i;
        }
        EXPECT_EQ(canEditQuote(c.status), c.editable) << name.toStdString();
        EXPECT_EQ(statusAfterSending(c.status), c.afterSending) << name.toStdString();
    }
    EXPECT_EQ(quoteTimeline(QuoteStatus::accepted).last().icon, "check");
    EXPECT_EQ(quoteTimeline(QuoteStatus::viewed).last().icon, "visibility");
}

TEST(QuoteDetailRules, TheCustomerIsTheRecordOrOneMadeFromTheQuote) {
    Quote quote;
    quote.customerId = QStringLiteral("c2");
    quote.organizationId = QStringLiteral("org");
    quote.customerName = QStringLiteral("Acar Tesisat (eski ad)");
    // This record stands first in the list with another id, so a lookup by position instead of by
    // customerId would fail.
    Customer first{QStringLiteral("c1"), QStringLiteral("org"), QStringLiteral("Yıldız")};
    Customer record{QStringLiteral("c2"),        QStringLiteral("org"),    QStringLiteral("Acar"),
                    QStringLiteral("Ayşe Acar"), QStringLiteral("a@x.tr"), QStringLiteral("555"),
                    QStringLiteral("İzmir"),     QStringLiteral("DE"),     QStringLiteral("not")};
    EXPECT_EQ(resolveQuoteCustomer(quote, {first, record}), record);

    // With no matching record, id, organisation and name come from the quote, the country is TR
    // and the other fields stay empty. The old name in the quote shows which source was used.
    const Customer placeholder = resolveQuoteCustomer(quote, {first});
    EXPECT_EQ(placeholder, (Customer{QStringLiteral("c2"), QStringLiteral("org"),
                                     QStringLiteral("Acar Tesisat (eski ad)"), QString(), QString(),
                                     QString(), QString(), QStringLiteral("TR"), QString()}));
    EXPECT_EQ(resolveQuoteCustomer(quote, {}), placeholder);
}

// A given rectangle is returned as it is, and a missing or empty one is replaced by a square
// around the window's centre. For 1280 x 720 the centre is 640, 360, and half a pixel less gives
// the corner 639.5, 359.5.
TEST(QuoteDetailRules, ShareAnchorsAtTheScreenOrAOnePixelSquareAtTheWindowCentre) {
    EXPECT_EQ(shareOrigin(QRectF(280, 0, 1000, 720), QSize(1280, 720)), QRectF(280, 0, 1000, 720));
    EXPECT_EQ(shareOrigin(std::nullopt, QSize(1280, 720)), QRectF(639.5, 359.5, 1, 1));
    // The odd height shows that the halves are not rounded: 601 / 2 = 300.5, less 0.5 is 300.
    EXPECT_EQ(shareOrigin(QRectF(0, 0, 0, 0), QSize(800, 601)), QRectF(399.5, 300, 1, 1));
    EXPECT_EQ(shareOrigin(std::nullopt, QSize(1280, 720)).center(), QPointF(640, 360));
}

TEST(QuoteDetailRules, ShareTextsAreTurkishWithTheCompanyAndNumber) {
    EXPECT_EQ(quoteShareTexts(QStringLiteral("Acar Tesisat"), QStringLiteral("DNV-2025-00012")),
              (QuoteShareTexts{
                  QStringLiteral("Acar Tesisat fiyat teklifi DNV-2025-00012"),
                  QStringLiteral("Acar Tesisat tarafından hazırlanan DNV-2025-00012 numaralı "
                                 "fiyat teklifi ektedir."),
                  QStringLiteral("Acar Tesisat – DNV-2025-00012")}));
}

}  // namespace
