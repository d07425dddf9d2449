// Time to a finished PDF as a screen waits for it: a quote of 20 and of 300
// lines in each of the nine designs, and a service form, from the call to the
// bytes (the fonts already loaded, as after the first PDF of a session).
// Medians of repeated runs are reported. The time is wall time (the work
// runs on the writer's thread while the UI thread waits); "cpu_ms" is the
// processor time of the whole process per document, which a busy machine
// does not inflate the way it inflates wall time.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <ctime>

#include "app/core/pdf/pdf_asset_fonts.h"
#include "app/core/pdf/pdf_quote_service.h"
#include "app/core/pdf/pdf_service_form_service.h"
#include "app/features/company/domain/organization.h"
#include "app/features/customers/domain/customer.h"
#include "app/features/quotes/domain/quote.h"
#include "app/features/service_forms/domain/service_form.h"
#include "app/main.h"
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
    for (auto _ : state) benchmark::DoNotOptimize(build());
    state.counters["cpu_ms"] = benchmark::Counter((processCpuMs() - start) / double(state.iterations()));
}

QString logoAddress() {
    QImage image(240, 120, QImage::Format_ARGB32);
    image.fill(QColor(0x12, 0x30, 0x47));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

Organization organization() {
    Organization o;
    o.name = QStringLiteral("Öztürk Yapı Ltd. Şti.");
    o.contactName = QStringLiteral("Çağrı Öztürk");
    o.phone = QStringLiteral("+90 532 111 22 33");
    o.address = QStringLiteral("Bağdat Cad. No: 12, Kadıköy, İstanbul");
    o.logoUrl = logoAddress();
    o.signatureUrl = o.logoUrl;
    return o;
}

QList<QuoteItem> items(int count) {
    QList<QuoteItem> list;
    for (int i = 1; i <= count; ++i) {
        QuoteItem item;
        item.name = QStringLiteral("Seramik döşeme ve derz dolgusu %1").arg(i);
        if (i % 3 == 0) item.description = QStringLiteral("Zemin hazırlığı, yapıştırıcı ve derz dahil; ").repeated(3);
        item.quantityMilli = 1500 + i;
        item.unit = QStringLiteral("m²");
        item.unitPriceMinor = 12345 + i;
        item.taxBasisPoints = 2000;
        list << item;
    }
    return list;
}

Quote quote(int lines) {
    Quote q;
    q.number = QStringLiteral("DNV-2025-0042");
    q.title = QStringLiteral("Banyo ve mutfak tadilatı");
    q.currency = QStringLiteral("TRY");
    q.issueDate = QDateTime(QDate(2025, 3, 12), QTime(10, 0));
    q.validUntil = q.issueDate.addDays(14);
    q.items = items(lines);
    q.totals = {1234567, 12345, 244444, 1466666};
    q.notes = QStringLiteral("İş bitiminde teslim edilir. ").repeated(10);
    q.paymentTerms = QStringLiteral("Yarısı peşin, kalanı teslimde.");
    return q;
}

Customer customer() {
    Customer c;
    c.name = QStringLiteral("Yılmaz İnşaat");
    c.contactName = QStringLiteral("Ayşe Yılmaz");
    c.email = QStringLiteral("ayse@example.com");
    return c;
}

void BM_QuotePdf(benchmark::State& state) {
    const PdfQuoteTemplate design = PdfQuoteTemplate::values()[state.range(0)];
    const Quote q = quote(int(state.range(1)));
    const Organization o = organization();
    const Customer c = customer();
    measure(state, [&] { return test::await(PdfQuoteService::generate(c, true, QStringLiteral("tr_TR"), o, q, design)); });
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
    ServiceForm f;
    f.number = QStringLiteral("SRV-2025-00007");
    f.title = QStringLiteral("Kombi arızası");
    f.serviceDate = QDateTime(QDate(2025, 3, 12), QTime(10, 0));
    f.technicianName = QStringLiteral("Mehmet Usta");
    f.workPerformed = QStringLiteral("Pompa değiştirildi, sistem test edildi. ").repeated(20);
    f.items = items(int(state.range(0)));
    f.currency = QStringLiteral("TRY");
    const Organization o = organization();
    const Customer c = customer();
    measure(state, [&] { return test::await(PdfServiceFormService::generate(c, f, true, QStringLiteral("tr_TR"), o)); });
}
BENCHMARK(BM_ServiceFormPdf)->Arg(20)->Arg(300)->ArgName("lines")->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setAssetsPath(test::binDir() + QStringLiteral("/data/assets"));
    test::await(PdfAssetFonts::load());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
