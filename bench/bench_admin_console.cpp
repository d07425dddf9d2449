// The operators' console works out every figure anew for each snapshot of
// its five lists, at most 500 organisations, 1000 users, 1000 quotes, 1000
// service forms and 250 stored events. One rebuild must stay well inside a
// frame, and so must a keystroke in the organisation search.
#include <benchmark/benchmark.h>

#include <QTimeZone>

#include "app/features/admin/domain/activity_history.h"
#include "app/features/admin/domain/admin_figures.h"
#include "app/features/admin/presentation/organization_table_card.h"
#include "bench/bench_main.h"

using namespace dorvane::app;

namespace {

// Times the console's derived data on generated lists at their limits. fullLists() gives both
// benchmarks the same input, built outside the timed loops. The first benchmark works out figures,
// ranking, filter and activity history anew in each iteration; the second derives the figures once
// and times only the filter and the refill of the table card. The fixed zone and date keep the
// results from shifting with the day of the run.
const QTimeZone kZone(QByteArrayLiteral("Europe/Istanbul"));
const QDate kToday(2026, 3, 15);

// The lists at the console's limits, dated over the last months.
AdminLists fullLists() {
    AdminLists lists;
    const QDateTime start(QDate(2025, 1, 1), QTime(9, 0), kZone);
    for (int i = 0; i < 500; ++i) {
        AdminOrganization o;
        o.id = QStringLiteral("org%1").arg(i);
        o.name = QStringLiteral("Firma %1 Yapı Tesisat").arg(i);
        // Owners exist among the users below: org7 is owned by user7, whose active organisation is
        // org7 too.
        o.ownerId = QStringLiteral("user%1").arg(i);
        o.contactName = QStringLiteral("Yetkili %1").arg(i);
        o.phone = QStringLiteral("+90 212 555 %1").arg(i);
        o.address = QStringLiteral("Cadde %1, İstanbul").arg(i);
        o.countryCode = QStringLiteral("TR");
        o.createdAt = start.addSecs(3600LL * 12 * i);
        lists.organizations << o;
    }
    for (int i = 0; i < 1000; ++i) {
        AdminUserProfile u;
        u.id = QStringLiteral("user%1").arg(i);
        u.email = QStringLiteral("kisi%1@example.com").arg(i);
        u.displayName = QStringLiteral("Kişi %1").arg(i);
        // Wraps at 500, so user7 and user507 share org7: two users for each organisation.
        u.activeOrganizationId = QStringLiteral("org%1").arg(i % 500);
        u.createdAt = start.addSecs(3600LL * 5 * i);
        lists.users << u;
        AdminQuoteSummary q;
        q.id = QStringLiteral("q%1").arg(i);
        // Quotes fall on org0 to org96 only: 1000 = 97 * 10 + 30, so org0 to org29 get 11 and the
        // others 10. The forms spread over 41 organisations in the same way, and org97 onwards has
        // neither.
        q.organizationId = QStringLiteral("org%1").arg(i % 97);
        q.totalMinor = 1000 * i;
        q.status = QStringLiteral("sent");
        q.createdBy = u.id;
        // The latest date in the lists: quote 999 lies 6993 hours after the start, on 19 October
        // 2025, still before kToday.
        q.createdAt = start.addSecs(3600LL * 7 * i);
        lists.quotes << q;
        AdminServiceFormSummary f;
        f.id = QStringLiteral("f%1").arg(i);
        f.organizationId = QStringLiteral("org%1").arg(i % 41);
        f.totalMinor = 500 * i;
        f.createdBy = u.id;
        f.createdAt = start.addSecs(3600LL * 3 * i);
        lists.serviceForms << f;
    }
    for (int i = 0; i < 250; ++i) {
        AdminAuditLog log;
        log.action = QStringLiteral("plan_changed");
        log.organizationId = QStringLiteral("org%1").arg(i);
        log.createdAt = start.addSecs(3600LL * 11 * i);
        lists.auditLogs << log;
    }
    return lists;
}

}  // namespace

// Everything one snapshot costs before anything is drawn.
static void BM_DeriveEverythingAtTheLimits(benchmark::State& state) {
    const AdminLists lists = fullLists();
    for (auto _ : state) {
        // Must come first: the filter below needs its usersById.
        const AdminFigures figures = AdminFigures::derive(lists, kToday, kZone);
        benchmark::DoNotOptimize(rankOrganizations(lists.organizations, figures));
        benchmark::DoNotOptimize(
            filterOrganizations(lists.organizations, QString(), figures.usersById));
        benchmark::DoNotOptimize(buildActivityHistory(
            lists.auditLogs, lists.organizations, lists.users, lists.quotes, lists.serviceForms));
    }
}
BENCHMARK(BM_DeriveEverythingAtTheLimits)->Unit(benchmark::kMillisecond);

// One keystroke: the search over 500 organisations and the table refilled.
static void BM_SearchKeystrokeRefillsTheTable(benchmark::State& state) {
    const AdminLists lists = fullLists();
    const AdminFigures figures = AdminFigures::derive(lists, kToday, kZone);
    OrganizationTableCard card([](const QString&) {});
    card.resize(1000, 800);
    const QString queries[] = {QStringLiteral("firma 1"), QStringLiteral(""),
                               QStringLiteral("kisi4")};
    int i = 0;
    for (auto _ : state) {
        // Rotating the queries gives successive refills different searches. In the generated data
        // "kisi4" occurs only in users' e-mails, which the filter can reach only through
        // usersById.
        card.setOrganizations(
            filterOrganizations(lists.organizations, queries[i++ % 3], figures.usersById), figures,
            kZone);
    }
}
BENCHMARK(BM_SearchKeystrokeRefillsTheTable)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The BENCHMARK lines register both functions before main starts, so none is named here.
    return dorvane::bench::runBenchmarks(argc, argv);
}
