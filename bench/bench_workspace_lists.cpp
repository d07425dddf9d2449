// The workspace lists as the user works with them, over the real store:
//
// - the customer list with 100 customers (the most the live list holds): one
//   key typed into the search, and one customer changed in the store until
//   its row shows the change. A key must stay well inside a frame, so
//   filtering shows and hides the rows it has; only a changed list makes
//   them anew;
// - a quote of 500 lines in the editor (one line deleted, one line's
//   quantity changed) and in its detail page (opened);
// - the price reminders with 2,000 open reminders (the list has no cap),
//   opened.
//
// Beside them, a plain QListWidget with as many rows of text: what Qt itself
// needs to show that many rows.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/app.h"
#include "app/core/design_system/components/app_record_row.h"
#include "app/core/design_system/components/app_search_bar.h"
#include "app/core/design_system/list_screen_frame.h"
#include "app/core/domain/quote.h"
#include "app/features/customers/data/customer_repository.h"
#include "app/features/customers/presentation/customers_screen.h"
#include "app/features/price_reminders/presentation/price_reminders_screen.h"
#include "app/features/quotes/domain/quote_editor_state.h"
#include "app/features/quotes/presentation/quote_editor_components.h"
#include "app/features/quotes/presentation/quote_editor_screen.h"
#include "bench/bench_main.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"
#include "tests/support/app_world.h"
#include "tests/support/event_loop_gap.h"
#include "tests/support/years_of_data.h"

using namespace dorvane;
using namespace dorvane::app;

namespace {

struct CustomerListWorld {
    CustomerListWorld() {
        world.signInMember();
        CustomerRepository repository(world.db());
        for (int i = 0; i < 100; ++i) {
            Customer c{QString(),
                       world.organizationId(),
                       QStringLiteral("Müşteri %1").arg(i, 3, 10, QLatin1Char('0')),
                       QStringLiteral("Ayşe Kaya"),
                       QStringLiteral("ayse%1@acar.com").arg(i),
                       QStringLiteral("0555"),
                       QStringLiteral("Adres"),
                       QStringLiteral("TR"),
                       QString()};
            c.id = test::await(repository.save(c, world.uid()));
            customers.append(c);
        }
        world.start(QStringLiteral("/customers"));
        test::waitUntil([&] {
            return world.allVisible<AppRecordRow>(QStringLiteral("customer-row")).size() == 100;
        });
        screen = world.visible<CustomersScreen>(QStringLiteral("CustomersScreen"));
    }

    test::AppWorld world;
    QList<Customer> customers;
    CustomersScreen* screen = nullptr;
};

void BM_CustomerListSearchKey(benchmark::State& state) {
    CustomerListWorld list;
    QLineEdit* field = list.screen->frame()->searchBar()->field();
    // "Müşteri 00" matches ten rows, "Müşteri 0" a hundred: each key shows
    // or hides ninety of them, and the window is drawn after each (the
    // offscreen platform draws nothing by itself).
    test::typeInto(field, QStringLiteral("Müşteri 0"));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        test::typeInto(field, QStringLiteral("0"));
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(list.world.app().grab());
        QTest::keyClick(field, Qt::Key_Backspace);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(list.world.app().grab());
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_CustomerListSearchKey)->Unit(benchmark::kMillisecond);

// The window drawn once as it is (into a picture): what every change
// shown costs at least.
void BM_CustomerListRepaint(benchmark::State& state) {
    CustomerListWorld list;
    for (auto _ : state)
        benchmark::DoNotOptimize(list.world.app().grab());
}
BENCHMARK(BM_CustomerListRepaint)->Unit(benchmark::kMillisecond);

void BM_CustomerListLiveChange(benchmark::State& state) {
    CustomerListWorld list;
    CustomerRepository repository(list.world.db());
    Customer changed = list.customers.first();
    int round = 0;
    for (auto _ : state) {
        changed.contactName = QStringLiteral("Kişi %1").arg(++round);
        test::await(repository.save(changed, list.world.uid()));
        const QString expected = changed.contactName + QStringLiteral(" • ") + changed.email;
        test::waitUntil([&] {
            const auto rows = list.world.allVisible<AppRecordRow>(QStringLiteral("customer-row"));
            return !rows.isEmpty() && rows.first()->content().subtitle == expected;
        });
    }
}
BENCHMARK(BM_CustomerListLiveChange)->Unit(benchmark::kMillisecond);

// A plain list view of `rows` rows of text, shown and drawn: the floor for
// showing that many rows.
void BM_PlainListShown(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        QListWidget list;
        for (int i = 0; i < rows; ++i)
            list.addItem(QStringLiteral("Satır %1 · Müşteri adı · 12,50 ₺").arg(i));
        list.resize(1280, 900);
        list.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(list.grab());
    }
}
BENCHMARK(BM_PlainListShown)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// Long enough for the slowest of these screens as they once were.
constexpr std::chrono::seconds kPatience(300);

// A signed-in member's window at the dashboard, with a stored quote of 500
// lines.
struct LongQuoteWorld {
    LongQuoteWorld() {
        world.signInMember();
        quote = test::addLongQuote(world, 500);
        world.start(QStringLiteral("/dashboard"), {}, QSize(1280, 900));
        world.waitFor(QStringLiteral("DashboardScreen"));
    }

    // The editor on the quote, its lines shown.
    QuoteEditorScreen* openEditor() {
        QPointer<QuoteEditorScreen> editor = new QuoteEditorScreen(quote);
        world.router().view()->push(editor.data());
        test::waitUntil(
            [&] {
                return editor && editor->isVisible() &&
                       editor->itemList()->tiles().size() == quote.items.size();
            },
            kPatience);
        QCoreApplication::processEvents();
        return editor;
    }

    test::AppWorld world;
    Quote quote;
};

void BM_LongQuoteEditorOpened(benchmark::State& state) {
    LongQuoteWorld quote;
    for (auto _ : state) {
        quote.openEditor();
        benchmark::DoNotOptimize(quote.world.app().grab());
        state.PauseTiming();
        quote.world.router().view()->pop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LongQuoteEditorOpened)->Unit(benchmark::kMillisecond);

// The last of 500 lines deleted with its button until the window is drawn;
// it is put back (untimed) for the next round.
void BM_LongQuoteEditorLineDeleted(benchmark::State& state) {
    LongQuoteWorld quote;
    QuoteEditorScreen* editor = quote.openEditor();
    for (auto _ : state) {
        const QuoteItem last = editor->state()->items.last();
        editor->itemList()->tiles().last()->deleteButton()->click();
        test::waitUntil([&] { return editor->itemList()->tiles().size() == 499; }, kPatience);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(quote.world.app().grab());
        state.PauseTiming();
        editor->state()->appendItem(last);
        editor->refresh();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LongQuoteEditorLineDeleted)->Unit(benchmark::kMillisecond);

// A new quantity for the first of 500 lines, as the line's edit dialog
// hands it back, until the window is drawn.
void BM_LongQuoteEditorQuantityChanged(benchmark::State& state) {
    LongQuoteWorld quote;
    QuoteEditorScreen* editor = quote.openEditor();
    qint64 quantity = 2000;
    for (auto _ : state) {
        quantity = quantity == 2000 ? 3000 : 2000;
        const QuoteItem& first = editor->state()->items.first();
        editor->state()->replaceItem(0, {quantity, first.unitPriceMinor, first.taxBasisPoints});
        editor->refresh();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(quote.world.app().grab());
    }
}
BENCHMARK(BM_LongQuoteEditorQuantityChanged)->Unit(benchmark::kMillisecond);

// The detail page of the 500-line quote, from the push until it is drawn.
void BM_LongQuoteDetailOpened(benchmark::State& state) {
    LongQuoteWorld quote;
    for (auto _ : state) {
        quote.world.router().push(QStringLiteral("/quotes/detail"), quote.quote);
        test::waitUntil(
            [&] { return quote.world.allVisible(QStringLiteral("quote-item-row")).size() == 500; },
            kPatience);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(quote.world.app().grab());
        state.PauseTiming();
        quote.world.router().pop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LongQuoteDetailOpened)->Unit(benchmark::kMillisecond);

// 2,000 open reminders: from the dashboard to the list drawn with a card
// for each (made over several turns of the event loop).
void BM_PriceRemindersOpened(benchmark::State& state) {
    test::AppWorld world;
    world.signInMember();
    test::addOpenReminders(world, 2000);
    world.start(QStringLiteral("/dashboard"), {}, QSize(1280, 900));
    world.waitFor(QStringLiteral("DashboardScreen"));
    qint64 longestHeldMs = 0;
    for (auto _ : state) {
        const qint64 heldMs = test::longestEventLoopGapMs([&] {
            world.go(QStringLiteral("/price-reminders"));
            // Found once: looking through the window's tens of thousands of
            // widgets on every turn would be most of what is measured.
            QPointer<PriceRemindersScreen> screen;
            test::waitUntil([&] {
                screen =
                    world.visible<PriceRemindersScreen>(QStringLiteral("PriceRemindersScreen"));
                return screen != nullptr;
            });
            test::waitUntil([&] { return screen && screen->cards().size() == 2000; }, kPatience);
            QCoreApplication::processEvents();
            benchmark::DoNotOptimize(world.app().grab());
        });
        longestHeldMs = std::max(longestHeldMs, heldMs);
        state.PauseTiming();
        world.go(QStringLiteral("/dashboard"));
        world.waitFor(QStringLiteral("DashboardScreen"));
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    // The longest the UI thread went without a turn while the list came up.
    state.counters["held_ms"] = static_cast<double>(longestHeldMs);
}
BENCHMARK(BM_PriceRemindersOpened)->Unit(benchmark::kMillisecond);

// 2,000 open reminders shown, then left for the dashboard: from the tap
// until the list is gone (every card deleted) and the window drawn.
void BM_PriceRemindersClosed(benchmark::State& state) {
    test::AppWorld world;
    world.signInMember();
    test::addOpenReminders(world, 2000);
    world.start(QStringLiteral("/dashboard"), {}, QSize(1280, 900));
    world.waitFor(QStringLiteral("DashboardScreen"));
    qint64 widgets = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world.go(QStringLiteral("/price-reminders"));
        QPointer<PriceRemindersScreen> screen;
        test::waitUntil([&] {
            screen = world.visible<PriceRemindersScreen>(QStringLiteral("PriceRemindersScreen"));
            return screen != nullptr;
        });
        test::waitUntil([&] { return screen && screen->cards().size() == 2000; }, kPatience);
        QCoreApplication::processEvents();
        widgets = screen->findChildren<QWidget*>().size();
        state.ResumeTiming();
        world.go(QStringLiteral("/dashboard"));
        // The page goes with the next deferred deletion, as in the program's
        // event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        if (screen)
            state.SkipWithError("the list was not deleted");
        benchmark::DoNotOptimize(world.app().grab());
    }
    state.counters["widgets"] = static_cast<double>(widgets);
}
BENCHMARK(BM_PriceRemindersClosed)->Unit(benchmark::kMillisecond);

// The floor of closing: a plain tree of `widgets` widgets, as many as the
// reminder list holds, in a scroll area (cards of a frame and eight labels),
// shown, then hidden and deleted.
void BM_PlainTreeClosed(benchmark::State& state) {
    const int cards = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto* window = new QWidget;
        auto* outer = new QVBoxLayout(window);
        auto* scroll = new QScrollArea(window);
        scroll->setWidgetResizable(true);
        outer->addWidget(scroll);
        auto* column = new QWidget;
        auto* rows = new QVBoxLayout(column);
        for (int i = 0; i < cards; ++i) {
            auto* card = new QFrame(column);
            auto* inside = new QVBoxLayout(card);
            for (int j = 0; j < 8; ++j)
                inside->addWidget(new QLabel(QStringLiteral("Satır %1 · %2").arg(i).arg(j), card));
            rows->addWidget(card);
        }
        scroll->setWidget(column);
        window->resize(1280, 900);
        window->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        window->hide();
        window->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_PlainTreeClosed)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
