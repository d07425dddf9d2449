/*
 * Checks how the quote list is searched, filtered by status and told apart when empty, and how
 * typing is delayed before it becomes a query. The list rules are plain functions run over one
 * shared set of quotes. SearchDebounce gets its timers through a TimerStarter, a function that
 * starts a timer and returns one that cancels it. The tests pass in their own, so they run without
 * waiting and control the exact millisecond of each key and each timer.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <vector>

#include "app/features/quotes/domain/quote_list_rules.h"
#include "app/features/quotes/domain/search_debounce.h"

using namespace dorvane::app;
using namespace std::chrono_literals;

namespace {

// The number doubles as the id, and fields not needed by search or filter keep their defaults.
Quote quote(const char* number, const char* customer, const char* title, QuoteStatus status) {
    Quote q;
    q.id = QString::fromUtf8(number);
    q.number = QString::fromUtf8(number);
    q.customerName = QString::fromUtf8(customer);
    q.title = QString::fromUtf8(title);
    q.status = status;
    return q;
}

QStringList numbers(const QList<Quote>& quotes) {
    QStringList out;
    for (const Quote& q : quotes)
        out << q.number;
    return out;
}

// One quote for each of the seven statuses, so a status filter finds exactly one. Acar appears
// twice in different case, and the numbers span three years, which gives the searches something to
// tell apart.
const QList<Quote> kQuotes = {
    quote("DNV-2025-00001", "Acar Tesisat", "Kombi değişimi", QuoteStatus::draft),
    quote("DNV-2025-00002", "Yıldız Boya", "Cephe boyası", QuoteStatus::sent),
    quote("DNV-2024-00003", "Müller GmbH", "Elektrik panosu", QuoteStatus::viewed),
    quote("DNV-2025-00004", "Deniz Ltd", "Banyo tadilatı", QuoteStatus::accepted),
    quote("DNV-2025-00005", "ACAR İnşaat", "Su kaçağı", QuoteStatus::rejected),
    quote("DNV-2023-00006", "Kaya Yapı", "Çatı onarımı", QuoteStatus::expired),
    quote("DNV-2025-00007", "Ege Market", "Soğuk oda", QuoteStatus::cancelled),
};

// One-shot timers on a clock that moves only when the test says so.
class VirtualTimers {
public:
    // The starter holds a pointer to this object, so the VirtualTimers must outlive whatever
    // starts timers through it. The cancel function shares ownership of its timer and just marks
    // it; advanceTo then passes over it.
    TimerStarter starter() {
        return [this](std::chrono::milliseconds delay, std::function<void()> onFire) {
            auto timer = std::make_shared<Timer>(Timer{m_now + delay, std::move(onFire)});
            m_timers.push_back(timer);
            ++m_started;
            return [timer] { timer->cancelled = true; };
        };
    }
    // Moves the clock to `to`, firing every timer due on the way in order.
    void advanceTo(std::chrono::milliseconds to) {
        // The search begins again after each firing, because a callback may start or cancel timers
        // and so change which one is next.
        for (;;) {
            std::shared_ptr<Timer> next;
            for (const auto& t : m_timers) {
                // With the strict comparison, the timer started first wins when two are due at the
                // same moment.
                if (!t->cancelled && !t->fired && t->due <= to && (!next || t->due < next->due))
                    next = t;
            }
            if (!next)
                break;
            // The clock is set before the callback runs, so a callback that asks for the time sees
            // its own due time and not the target. Marking the timer as fired first keeps it from
            // being picked again.
            m_now = next->due;
            next->fired = true;
            next->onFire();
        }
        // The rest of the way holds no timers. Callers pass rising times, since nothing here stops
        // the clock from going back.
        m_now = to;
    }
    std::chrono::milliseconds now() const { return m_now; }
    int started() const { return m_started; }

private:
    struct Timer {
        std::chrono::milliseconds due;
        std::function<void()> onFire;
        bool cancelled = false;
        bool fired = false;
    };
    std::vector<std::shared_ptr<Timer>> m_timers;
    std::chrono::milliseconds m_now{0};
    int m_started = 0;
};

TEST(QuoteListRules, SearchMatchesNumberCustomerAndTitleIgnoringCaseAndSurroundingSpaces) {
    struct Case {
        const char* typed;
        QStringList expected;
    };
    const Case cases[] = {
        {"", numbers(kQuotes)},
        {"    ", numbers(kQuotes)},
        // Anywhere in the number: every quote of that year.
        {"2025",
         {"DNV-2025-00001", "DNV-2025-00002", "DNV-2025-00004", "DNV-2025-00005",
          "DNV-2025-00007"}},
        {"dnv-2024", {"DNV-2024-00003"}},
        {"  00006 ", {"DNV-2023-00006"}},
        // The customer, whatever its case.
        {"acar", {"DNV-2025-00001", "DNV-2025-00005"}},
        {"MÜLLER", {"DNV-2024-00003"}},
        {"gmbh", {"DNV-2024-00003"}},
        // The title.
        {"BOYA", {"DNV-2025-00002"}},
        {"tadilat", {"DNV-2025-00004"}},
        {"soğuk", {"DNV-2025-00007"}},
        // Not a field at all: none.
        {"2026", {}},
        {"acar tesisat kombi", {}},
    };
    for (const Case& c : cases) {
        // The typed text goes through quoteListQuery first, which trims and lower-cases it;
        // filterQuotes expects that form. Each field is searched by itself, so a text running from
        // the customer into the title finds nothing.
        const QString query = quoteListQuery(QString::fromUtf8(c.typed));
        EXPECT_EQ(numbers(filterQuotes(kQuotes, query, std::nullopt)), c.expected) << c.typed;
    }
}

TEST(QuoteListRules, EachStatusChipListsItsStatusOnlyAndAllListsEveryStatus) {
    // Stops the test on another size, since the loop below uses the table's rows as indexes into
    // the filters. The order is checked too: all, draft, sent, accepted, rejected. Viewed, expired
    // and cancelled quotes have no chip and appear under all.
    ASSERT_EQ(kQuoteStatusFilters.size(), 5u);
    struct Case {
        std::optional<QuoteStatus> filter;
        QStringList expected;
    };
    const Case cases[] = {
        {std::nullopt, numbers(kQuotes)},
        {QuoteStatus::draft, {"DNV-2025-00001"}},
        {QuoteStatus::sent, {"DNV-2025-00002"}},
        // Viewed quotes are not accepted ones.
        {QuoteStatus::accepted, {"DNV-2025-00004"}},
        {QuoteStatus::rejected, {"DNV-2025-00005"}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(kQuoteStatusFilters[i], cases[i].filter) << i;
        EXPECT_EQ(numbers(filterQuotes(kQuotes, QString(), cases[i].filter)), cases[i].expected)
            << i;
    }
    // The search and the chip both apply.
    EXPECT_EQ(numbers(filterQuotes(kQuotes, QStringLiteral("acar"), QuoteStatus::rejected)),
              (QStringList{"DNV-2025-00005"}));
    EXPECT_TRUE(filterQuotes(kQuotes, QStringLiteral("kombi"), QuoteStatus::sent).isEmpty());
}

// The full list decides first: if it is empty there are no quotes, and if just the filtered one is
// empty there are no matches. This lets the screen show different messages for the two.
TEST(QuoteListRules, AnEmptyListAndAListEmptiedByTheSearchAreToldApart) {
    const QList<Quote> none;
    EXPECT_EQ(quoteListContent(none, none), QuoteListContent::noQuotes);
    EXPECT_EQ(quoteListContent(kQuotes, filterQuotes(kQuotes, QStringLiteral("zzz"), {})),
              QuoteListContent::noMatches);
    EXPECT_EQ(quoteListContent(
                  kQuotes, filterQuotes(kQuotes, QStringLiteral("acar"), QuoteStatus::accepted)),
              QuoteListContent::noMatches);
    EXPECT_EQ(quoteListContent(kQuotes, kQuotes), QuoteListContent::tiles);
}

TEST(SearchDebounce, TheQueryFollows300MsAfterTheLastKeyOnly) {
    struct Input {
        int atMs;
        const char* text;
    };
    struct Applied {
        int atMs;
        QString query;
        bool operator==(const Applied&) const = default;
    };
    struct Case {
        const char* name;
        std::vector<Input> inputs;
        int until;
        std::vector<Applied> expected;
    };
    // Each key cancels the pending timer and starts a new one of 300 ms. In the second row the
    // last gap is 530 - 240 = 290 ms, so nothing fires until 530 + 300 = 830.
    const Case cases[] = {
        {"one key", {{0, "A"}}, 1000, {{300, "a"}}},
        {"typing within 300 ms changes the list once",
         {{0, "a"}, {120, "ac"}, {240, "aca"}, {530, "acar"}},
         2000,
         {{830, "acar"}}},
        {"a pause of exactly 300 ms applies",
         {{0, "a"}, {300, "ab"}},
         1000,
         {{300, "a"}, {600, "ab"}}},
        {"299 ms is too short", {{0, "a"}, {299, "ab"}}, 1000, {{599, "ab"}}},
        {"spaces count as no query",
         {{0, "  Acar  "}, {400, "   "}},
         1000,
         {{300, "acar"}, {700, ""}}},
        {"nothing yet before 300 ms", {{0, "x"}}, 299, {}},
    };
    for (const Case& c : cases) {
        VirtualTimers timers;
        std::vector<Applied> applied;
        SearchDebounce debounce(timers.starter(), [&](const QString& query) {
            applied.push_back({int(timers.now().count()), query});
        });
        for (const Input& input : c.inputs) {
            // The clock moves before the key arrives, so a timer due at that very moment fires
            // first. That is why a pause of exactly 300 ms applies the first text, and 299 ms does
            // not.
            timers.advanceTo(std::chrono::milliseconds(input.atMs));
            debounce.input(QString::fromUtf8(input.text));
        }
        timers.advanceTo(std::chrono::milliseconds(c.until));
        EXPECT_EQ(applied, c.expected) << c.name;
        // One timer is started for each key, so none is left out or started twice.
        EXPECT_EQ(timers.started(), int(c.inputs.size())) << c.name;
        // The last row expects no query, and calling back() on an empty vector is undefined.
        if (!c.expected.empty()) {
            EXPECT_EQ(debounce.query(), c.expected.back().query) << c.name;
        }
    }
}

TEST(SearchDebounce, ATimerThatFiresAfterTheDebounceIsGoneOrCancelledDoesNothing) {
    std::vector<std::function<void()>> fires;
    int cancels = 0;
    // This starter keeps every callback and counts cancellations without stopping anything. It
    // imitates a timer whose callback is already on its way when it is cancelled.
    TimerStarter keepAll = [&](std::chrono::milliseconds, std::function<void()> onFire) {
        fires.push_back(std::move(onFire));
        return std::function<void()>([&] { ++cancels; });
    };
    int heard = 0;
    {
        // The inner block ends the debounce's life while its second timer is pending; the list of
        // callbacks lives on outside.
        SearchDebounce debounce(keepAll, [&](const QString&) { ++heard; });
        debounce.input(QStringLiteral("a"));
        debounce.input(QStringLiteral("ab"));
        EXPECT_EQ(cancels, 1);
        // The first timer fires late, after it was cancelled: nothing.
        fires[0]();
        EXPECT_EQ(heard, 0);
        // The late call must not use up the second timer's wait either: that one is still pending
        // and the query is unchanged.
        EXPECT_TRUE(debounce.isPending());
        EXPECT_EQ(debounce.query(), "");
    }
    // Gone with its timer pending: the timer is cancelled, and a late fire
    // reaches nothing.
    EXPECT_EQ(cancels, 2);
    // The callback runs after its debounce was destroyed, so it has to notice this without
    // touching the object.
    fires[1]();
    EXPECT_EQ(heard, 0);
}

}  // namespace
