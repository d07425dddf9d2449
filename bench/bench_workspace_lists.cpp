// The customer list as the user works with it: 100 customers (the most the
// live list holds), one key typed into the search, and one customer changed
// in the store until its row shows the change. A key must stay well inside
// a frame, so filtering shows and hides the rows it has; only a changed list
// makes them anew.
#include <QLineEdit>
#include <QTest>

#include "app/app.h"
#include "app/core/design_system/components/app_record_row.h"
#include "app/core/design_system/components/app_search_bar.h"
#include "app/core/design_system/list_screen_frame.h"
#include "app/features/customers/data/customer_repository.h"
#include "app/features/customers/presentation/customers_screen.h"
#include "bench/bench_main.h"
#include "tests/support/app_world.h"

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

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
