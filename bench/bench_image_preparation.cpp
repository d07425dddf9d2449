// Stored images: the logo and stamp/signature preparation of large photos
// (run in a worker; the longest time the UI thread went without a turn while
// one ran), the cubic fit alone, and a prepared logo stored and read back
// through its download address.

#include <benchmark/benchmark.h>

#include "app/features/company/data/company_asset_repository.h"
#include "app/features/company/data/company_logo_processor.h"
#include "app/features/company/data/signature_image_processor.h"
#include "bench/bench_main.h"
#include "platform/image/image_resample.h"
#include "platform/storage/firebase_storage.h"
#include "tests/support/event_loop_gap.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/storage_test_support.h"
#include "tests/support/test_support.h"

using namespace dorvane;

namespace {

// A phone photo of a logo: a 3000 x 1500 JPEG, dark shapes on white.
QByteArray logoPhoto() {
    static const QByteArray bytes =
        test::encodeImage(test::paperWithMarks(QSize(3000, 1500), Qt::white,
                                               {{QRect(600, 400, 1800, 300), QColor(20, 30, 60)},
                                                {QRect(900, 800, 1200, 200), QColor(200, 40, 40)}}),
                          "jpeg", 90);
    return bytes;
}

// A photographed signature: a 4000 x 3000 JPEG of ink strokes on paper.
QByteArray signaturePhoto() {
    static const QByteArray bytes =
        test::encodeImage(test::paperWithMarks(QSize(4000, 3000), QColor(238, 236, 230),
                                               {{QRect(800, 1300, 2400, 40), QColor(20, 30, 120)},
                                                {QRect(1200, 1200, 40, 400), QColor(20, 30, 120)},
                                                {QRect(2600, 1100, 60, 500), QColor(20, 30, 120)}}),
                          "jpeg", 90);
    return bytes;
}

void BM_PrepareLogoFromLargePhoto(benchmark::State& state) {
    const QByteArray photo = logoPhoto();
    for (auto _ : state)
        benchmark::DoNotOptimize(app::prepareCompanyLogo(photo));
    state.SetBytesProcessed(state.iterations() * photo.size());
}
BENCHMARK(BM_PrepareLogoFromLargePhoto)->Unit(benchmark::kMillisecond);

void BM_PrepareSignatureFromLargePhoto(benchmark::State& state) {
    const QByteArray photo = signaturePhoto();
    for (auto _ : state)
        benchmark::DoNotOptimize(app::prepareSignatureImage(photo));
    state.SetBytesProcessed(state.iterations() * photo.size());
}
BENCHMARK(BM_PrepareSignatureFromLargePhoto)->Unit(benchmark::kMillisecond);

// The signature's cubic fit of a narrow crop: 500 x 100 enlarged to 1080 x 216.
void BM_CubicFitOfANarrowCrop(benchmark::State& state) {
    const QImage crop = test::noiseImage(QSize(500, 100));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            platform::resizeImage(crop, QSize(1080, 216), platform::ResampleFilter::Cubic));
    }
}
BENCHMARK(BM_CubicFitOfANarrowCrop)->Unit(benchmark::kMillisecond);

// The longest the event loop went without a turn while both preparations
// ran through their public entries.
void BM_UiThreadGapWhilePreparing(benchmark::State& state) {
    const QByteArray logo = logoPhoto();
    const QByteArray signature = signaturePhoto();
    qint64 worstGapMs = 0;
    for (auto _ : state) {
        worstGapMs = std::max(
            worstGapMs, test::longestEventLoopGapMs([&] {
                benchmark::DoNotOptimize(test::await(app::CompanyLogoProcessor::prepare(logo)));
                benchmark::DoNotOptimize(
                    test::await(app::SignatureImageProcessor::prepare(signature)));
            }));
    }
    state.counters["worst_ui_gap_ms"] = static_cast<double>(worstGapMs);
}
BENCHMARK(BM_UiThreadGapWhilePreparing)->Unit(benchmark::kMillisecond)->Iterations(5);

// A logo of the largest size the preparation produces (noise, 560 KiB)
// stored through the repository and read back over its download address,
// with the UI thread's longest gap meanwhile.
void BM_StoreLogoAndReadItBack(benchmark::State& state) {
    test::ScopedDataDir dataDir;
    test::TestEngine engine;
    cloud::FirebaseStorage storage(engine.messenger());
    app::CompanyAssetRepository repository(storage);
    QByteArray logo = test::encodeImage(test::noiseImage(QSize(421, 210)), "png");
    logo.resize(560 * 1024);
    qint64 worstGapMs = 0;
    for (auto _ : state) {
        worstGapMs = std::max(worstGapMs, test::longestEventLoopGapMs([&] {
                                  const QString url = test::await(
                                      repository.uploadLogo(logo, QStringLiteral("bench-org")));
                                  benchmark::DoNotOptimize(test::httpGet(url));
                              }));
    }
    state.SetBytesProcessed(state.iterations() * logo.size());
    state.counters["worst_ui_gap_ms"] = static_cast<double>(worstGapMs);
}
BENCHMARK(BM_StoreLogoAndReadItBack)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
