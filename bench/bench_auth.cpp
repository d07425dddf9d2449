// The sign-in plugin's costs as the UI thread sees them: a password sign-in
// (Argon2id on the plugin's worker), a cached ID token, and the longest time
// the UI thread's event loop went without a turn while a sign-in ran.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "bench/bench_main.h"
#include "platform/auth/firebase_auth.h"
#include "tests/support/event_loop_gap.h"
#include "tests/support/test_support.h"

using namespace dorvane;

namespace {

const QString kEmail = QStringLiteral("bench@example.com");
const QString kPassword = QStringLiteral("bench-password-1");

struct World {
    QTemporaryDir dir;
    std::unique_ptr<test::TestEngine> engine;
    std::unique_ptr<cloud::FirebaseAuth> auth;

    World() {
        qputenv("DORVANE_DATA_DIR", dir.path().toUtf8());
        engine = std::make_unique<test::TestEngine>();
        auth = std::make_unique<cloud::FirebaseAuth>(engine->messenger());
        test::await(auth->initialize());
        test::await(auth->createUserWithEmailAndPassword(kEmail, kPassword));
    }
};

World& world() {
    static World* w = new World;
    return *w;
}

void BM_PasswordSignIn(benchmark::State& state) {
    auto& auth = *world().auth;
    for (auto _ : state) {
        benchmark::DoNotOptimize(test::await(auth.signInWithEmailAndPassword(kEmail, kPassword)));
    }
}
BENCHMARK(BM_PasswordSignIn)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CachedIdToken(benchmark::State& state) {
    auto& auth = *world().auth;
    test::await(auth.signInWithEmailAndPassword(kEmail, kPassword));
    for (auto _ : state) {
        benchmark::DoNotOptimize(test::await(auth.getIdToken()));
    }
}
BENCHMARK(BM_CachedIdToken)->Unit(benchmark::kMicrosecond);

// The UI thread keeps turning while the password is checked: a 1 ms timer
// measures the largest gap between its ticks during each sign-in.
void BM_UiThreadGapDuringSignIn(benchmark::State& state) {
    auto& auth = *world().auth;
    qint64 worstGapMs = 0;
    for (auto _ : state) {
        worstGapMs = std::max(worstGapMs, test::longestEventLoopGapMs([&] {
                                  test::await(auth.signInWithEmailAndPassword(kEmail, kPassword));
                              }));
    }
    state.counters["worst_ui_gap_ms"] = static_cast<double>(worstGapMs);
}
BENCHMARK(BM_UiThreadGapDuringSignIn)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
