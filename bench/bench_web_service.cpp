// The web clients' work on the UI thread: reading the largest reply they
// accept (a long list, and one object of many keys), encoding a delivery
// form with a large PDF, and the longest time the event loop went without a
// turn while such a reply arrived from the loopback stand-in, or while the
// client reported every approval of it as read.

#include <benchmark/benchmark.h>

#include <QCborMap>

#include "app/core/web/web_service.h"
#include "app/features/quotes/data/quote_delivery_service.h"
#include "app/features/quotes/domain/quote_approval.h"
#include "bench/bench_main.h"
#include "platform/http/http_client.h"
#include "platform/http/json.h"
#include "platform/http/multipart_form.h"
#include "tests/support/event_loop_gap.h"
#include "tests/support/sign_in_world.h"
#include "tests/support/test_support.h"
#include "tests/support/web_service_stand_in.h"

using namespace dorvane;

namespace {

// An approvals reply just below the 4 MiB cap.
QByteArray largestApprovalsReply() {
    QByteArray body = "{\"approvals\":[";
    const QByteArray entry =
        R"({"approvalId":"a%1","quoteId":"quote-%1","quoteNumber":"QT-2025-%1","customerName":"Yıldız Yapı Ltd. Şti.","approvedAt":"2025-03-01T21:00:00.000Z"})";
    for (int i = 0; body.size() < 4 * 1024 * 1024 - 300; ++i) {
        if (i > 0)
            body.append(',');
        body.append(QString::fromUtf8(entry).arg(i).toUtf8());
    }
    body.append("]}");
    return body;
}

void BM_ReadLargestApprovalsReply(benchmark::State& state) {
    const QByteArray body = largestApprovalsReply();
    qint64 count = 0;
    for (auto _ : state) {
        const auto value = platform::http::parseJson(body);
        for (const QCborValue& entry :
             value->toMap().value(QStringLiteral("approvals")).toArray()) {
            benchmark::DoNotOptimize(app::QuoteApproval::fromJson(entry.toMap()));
            ++count;
        }
    }
    state.SetBytesProcessed(state.iterations() * body.size());
    state.counters["approvals"] = static_cast<double>(count / state.iterations());
}
BENCHMARK(BM_ReadLargestApprovalsReply)->Unit(benchmark::kMillisecond);

// A reply of one object with `keys` members (a verbose or hostile service):
// `{"draft":{"title":"Boya","extra0":1,...}}`, or as many keys as fit below
// the 4 MiB cap when `keys` is 0.
QByteArray replyWithManyKeys(qint64 keys) {
    QByteArray body = R"({"draft":{"title":"Boya")";
    const qint64 limit = 4 * 1024 * 1024 - 100;
    for (qint64 i = 0; keys == 0 ? body.size() < limit : i < keys; ++i)
        body += R"(,"extra)" + QByteArray::number(i) + R"(":1)";
    body += "}}";
    return body;
}

void BM_ReadReplyWithManyKeys(benchmark::State& state) {
    const QByteArray body = replyWithManyKeys(state.range(0));
    qint64 keys = 0;
    for (auto _ : state) {
        const auto value = platform::http::parseJson(body);
        const QCborMap draft = value->toMap().value(QStringLiteral("draft")).toMap();
        benchmark::DoNotOptimize(draft.value(QStringLiteral("title")));
        keys = draft.size();
    }
    state.SetBytesProcessed(state.iterations() * body.size());
    state.counters["keys"] = static_cast<double>(keys);
    state.counters["bytes"] = static_cast<double>(body.size());
}
// 60,000 keys (0.9 MiB), and as many as the largest accepted reply holds.
BENCHMARK(BM_ReadReplyWithManyKeys)->Arg(60000)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_EncodeDeliveryFormWithLargePdf(benchmark::State& state) {
    const QByteArray pdf(8 * 1024 * 1024, 'p');
    for (auto _ : state) {
        platform::http::MultipartForm form;
        for (const char* name :
             {"quoteId", "organizationId", "companyName", "quoteNumber", "quoteTitle",
              "customerName", "customerEmail", "formattedTotal", "issueDate", "validUntil"})
            form.addField(QString::fromLatin1(name), QStringLiteral("value"));
        form.addFile(QStringLiteral("pdf"), QStringLiteral("QT-2025-00042.pdf"), "application/pdf",
                     pdf);
        benchmark::DoNotOptimize(form.encode());
    }
    state.SetBytesProcessed(state.iterations() * pdf.size());
}
BENCHMARK(BM_EncodeDeliveryFormWithLargePdf)->Unit(benchmark::kMillisecond);

// The longest the event loop went without a turn while the client received
// the largest accepted reply.
void BM_UiThreadGapWhileALargeReplyArrives(benchmark::State& state) {
    test::WebServiceStandIn server;
    test::StandInReply large = test::StandInReply::json(200, largestApprovalsReply());
    // Uncompressed: the stand-in's compression would measure the server.
    large.contentType = "application/octet-stream";
    server.respond("quote-approvals/large", large);
    platform::http::HttpClient client;
    platform::http::HttpRequest request;
    request.url = QUrl(server.baseUrl() + "/api/v1/quote-approvals/large");
    qint64 worstGapMs = 0;
    for (auto _ : state) {
        worstGapMs = std::max(worstGapMs, test::longestEventLoopGapMs([&] {
                                  benchmark::DoNotOptimize(test::await(client.send(request)));
                              }));
    }
    state.counters["worst_ui_gap_ms"] = static_cast<double>(worstGapMs);
}
BENCHMARK(BM_UiThreadGapWhileALargeReplyArrives)->Unit(benchmark::kMillisecond)->Iterations(10);

// The longest the event loop went without a turn while the client reported
// every approval of the largest accepted reply as read.
void BM_UiThreadGapWhileMarkingTheLargestReplyRead(benchmark::State& state) {
    test::SignInWorld world;
    test::await(world.auth().createUserWithEmailAndPassword(QStringLiteral("usta@example.com"),
                                                            QStringLiteral("gizli-sifre-1")));
    test::WebServiceStandIn server;
    server.respond("quote-approvals/read", test::StandInReply::json(200, "{}"));
    QList<app::QuoteApproval> approvals;
    for (const QCborValue& entry : platform::http::parseJson(largestApprovalsReply())
                                       ->toMap()
                                       .value(QStringLiteral("approvals"))
                                       .toArray())
        approvals.append(app::QuoteApproval::fromJson(entry.toMap()));
    const app::QuoteDeliveryService service(
        app::WebService(&world.auth(), platform::http::HttpClient(), server.baseUrl()));
    qint64 worstGapMs = 0;
    for (auto _ : state) {
        worstGapMs = std::max(worstGapMs, test::longestEventLoopGapMs([&] {
                                  test::await(service.markApprovalsRead(approvals));
                              }));
    }
    state.counters["approvals"] = static_cast<double>(approvals.size());
    state.counters["worst_ui_gap_ms"] = static_cast<double>(worstGapMs);
}
BENCHMARK(BM_UiThreadGapWhileMarkingTheLargestReplyRead)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
