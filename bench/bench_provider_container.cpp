// A change of the signed-in user or of the organisation is brought through
// the whole provider graph in one pass on the UI thread: every live list is
// closed and computed again, and every screen that watches one hears of it.
// That pass must stay well inside a frame, and grow only linearly with the
// number of providers that depend on the change.
#include <QString>
#include <memory>
#include <vector>

#include "bench/bench_main.h"
#include "platform/async/stream.h"
#include "platform/state/notifier_provider.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

using namespace dorvane;
using platform::Notifier;
using platform::NotifierProvider;
using platform::Provider;
using platform::ProviderContainer;
using platform::ProviderSubscription;
using platform::Ref;
using platform::Stream;
using platform::StreamProvider;
using platform::StreamSink;

namespace {

class Source : public Notifier<int> {
public:
    Source() : Notifier<int>(0) {}
    void set(int value) { setState(value); }
};

const NotifierProvider<Source, int> sourceProvider(QStringLiteral("source"),
                                                   [](Ref) { return std::make_unique<Source>(); });

// As the lists do without an organisation: one value, delivered while
// subscribing.
Stream<QList<int>> listOf(int size) {
    return Stream<QList<int>>([size](StreamSink<QList<int>> sink) -> Stream<QList<int>>::Teardown {
        QList<int> values(size);
        for (int i = 0; i < size; ++i)
            values[i] = i;
        sink.add(values);
        return {};
    });
}

// `width` chains of: a plain value derived from the source (like the user
// id), a live list on it, and a plain value derived from the list (like a
// screen's filtered rows), each end watched by a listener.
struct Graph {
    explicit Graph(int width) {
        for (int i = 0; i < width; ++i) {
            const QString n = QString::number(i);
            auto& id = ids.emplace_back(std::make_unique<Provider<int>>(
                "id" + n, [](Ref ref) { return ref.watch(sourceProvider) + 1; }));
            const Provider<int>* idp = id.get();
            auto& list = lists.emplace_back(std::make_unique<StreamProvider<QList<int>>>(
                "list" + n, [idp](Ref ref) { return listOf(ref.watch(*idp) % 50); }));
            const StreamProvider<QList<int>>* listp = list.get();
            rows.emplace_back(std::make_unique<Provider<qsizetype>>("rows" + n, [listp](Ref ref) {
                return ref.watch(*listp).valueOrNull().value_or(QList<int>()).size();
            }));
        }
    }

    std::vector<std::unique_ptr<Provider<int>>> ids;
    std::vector<std::unique_ptr<StreamProvider<QList<int>>>> lists;
    std::vector<std::unique_ptr<Provider<qsizetype>>> rows;
};

void BM_ChangeReachesEveryDependentInOnePass(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    Graph graph(width);
    ProviderContainer container;
    std::vector<ProviderSubscription> screens;
    qint64 heard = 0;
    for (const auto& rows : graph.rows)
        screens.push_back(container.listen(*rows, [&heard] { ++heard; }));
    Source& source = container.notifier(sourceProvider);

    int value = 0;
    for (auto _ : state)
        source.set(++value);

    if (heard != static_cast<qint64>(state.iterations()) * width)
        state.SkipWithError("a screen missed a change");
    state.SetItemsProcessed(state.iterations() * width);
}
BENCHMARK(BM_ChangeReachesEveryDependentInOnePass)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace

int main(int argc, char** argv) {
    return dorvane::bench::runBenchmarks(argc, argv);
}
