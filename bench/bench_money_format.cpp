// Lists show one formatted amount per row; formatting must stay cheap when a
// list of a few hundred quotes is drawn again.
#include <benchmark/benchmark.h>

#include "app/core/money/money.h"

using dorvane::app::Money;

static void BM_FormatSameLocaleAndCurrency(benchmark::State& state) {
    qint64 minor = 123456;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            Money{minor++, QStringLiteral("TRY")}.format(QStringLiteral("tr_TR")));
    }
}
BENCHMARK(BM_FormatSameLocaleAndCurrency);

static void BM_FormatAlternatingCurrencies(benchmark::State& state) {
    const QString codes[] = {QStringLiteral("TRY"), QStringLiteral("USD"), QStringLiteral("EUR")};
    qint64 i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Money{i, codes[i % 3]}.format(QStringLiteral("de")));
        ++i;
    }
}
BENCHMARK(BM_FormatAlternatingCurrencies);

static void BM_ParseMajor(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Money::parseMajor(QStringLiteral(" 1234,56 ")));
    }
}
BENCHMARK(BM_ParseMajor);

BENCHMARK_MAIN();
