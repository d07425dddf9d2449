// Time to a finished PDF as a screen waits for it: a quote of 20 and of 300
// lines in each of the nine designs, and a service form, from the call to the
// bytes (the fonts already loaded, as after the first PDF of a session).
// Medians of repeated runs are reported. The time is wall time (the work
// runs on the writer's thread while the UI thread waits); "cpu_ms" is the
// processor time of the whole process per document, which a busy machine
// does not inflate the way it inflates wall time.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <ctime>

#include "app/core/pdf/pdf_asset_fonts.h"
#include "app/core/pdf/pdf_quote_service.h"
#include "app/core/pdf/pdf_service_form_service.h"
#include "tests/support/pdf_samples.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using namespace dorvane::app;

namespace {

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// Runs the build once per iteration and records the process's CPU time.
template <typename Build>
void measure(benchmark::State& state, Build build) {
    const double start = processCpuMs();
    for (auto _ : state)
        benchmark::DoNotOptimize(build());
    state.counters["cpu_ms"] =
        benchmark::Counter((processCpuMs() - start) / double(state.iterations()));
}

Organization organization() {
    Organization o = test::pdfOrganization();
    o.logoUrl = test::pngDataAddress(test::solidPng(240, 120, QColor(0x12, 0x30, 0x47)));
    o.signatureUrl = o.logoUrl;
    return o;
}

QList<QuoteItem> items(int count) {
    QList<QuoteItem> list;
    for (int i = 1; i <= count; ++i) {
        const QString description =
            i % 3 == 0 ? QStringLiteral("Zemin hazırlığı, yapıştırıcı ve derz dahil; ").repeated(3)
                       : QString();
        list << test::pdfItem(QStringLiteral("Seramik döşeme ve derz dolgusu %1").arg(i), 1500 + i,
                              12345 + i, 2000, description, QStringLiteral("m²"));
    }
    return list;
}

Quote quote(int lines) {
    Quote q = test::pdfQuote(items(lines));
    q.totals = {1234567, 12345, 244444, 1466666};
    q.notes = QStringLiteral("İş bitiminde teslim edilir. ").repeated(10);
    q.paymentTerms = QStringLiteral("Yarısı peşin, kalanı teslimde.");
    return q;
}

void BM_QuotePdf(benchmark::State& state) {
    const PdfQuoteTemplate design = PdfQuoteTemplate::values()[state.range(0)];
    const Quote q = quote(int(state.range(1)));
    const Organization o = organization();
    const Customer c = test::pdfCustomer();
    measure(state, [&] {
        return test::await(
            PdfQuoteService::generate(c, true, QStringLiteral("tr_TR"), o, q, design));
    });
    state.SetLabel(design.id().toStdString());
}
BENCHMARK(BM_QuotePdf)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8}, {20, 300}})
    ->ArgNames({"design", "lines"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ServiceFormPdf(benchmark::State& state) {
    ServiceForm f = test::pdfServiceForm(items(int(state.range(0))));
    f.workPerformed = QStringLiteral("Pompa değiştirildi, sistem test edildi. ").repeated(20);
    const Organization o = organization();
    const Customer c = test::pdfCustomer();
    measure(state, [&] {
        return test::await(PdfServiceFormService::generate(c, f, true, QStringLiteral("tr_TR"), o));
    });
}
BENCHMARK(BM_ServiceFormPdf)
    ->Arg(20)
    ->Arg(300)
    ->ArgName("lines")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PdfAssetFonts::setAssetsFolder(test::binDir() + QStringLiteral("/data/assets"));
    test::await(PdfAssetFonts::load());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
