#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "app/core/data/stored_value.h"
#include "app/features/admin/domain/admin_section.h"
#include "app/features/admin/presentation/admin_dashboard.h"
#include "app/features/admin/presentation/organization_table_card.h"
#include "app/features/admin/presentation/super_admin_screen.h"
#include "platform/firestore/firestore.h"
#include "tests/app/features/admin/presentation/console_fixture.h"
#include "tests/support/event_loop_gap.h"

using namespace dorvane;
using namespace dorvane::app;
using test::ConsoleTest;

namespace {

// The longest the UI thread may go without a turn while the console takes
// in a snapshot, a keystroke or draws a section: past this a person sees the
// window hang.
constexpr qint64 kLongestPauseMs = 500;

QCborValue minutesAgo(int minutes) {
    return stored::timestamp(test::kConsoleNow.addSecs(-60LL * minutes));
}

// The console's windows filled: 500 organisations, 1000 users, 1000
// quotes, 1000 service forms and 250 stored events.
void putFullPlatform(cloud::FirebaseFirestore& db) {
    auto commitAll = [&](const QString& collection, int count,
                         const std::function<QCborMap(int)>& make) {
        for (int from = 0; from < count; from += 250) {
            auto batch = db.batch();
            for (int i = from; i < qMin(count, from + 250); ++i)
                batch.set(db.collection(collection).doc(QStringLiteral("%1-%2").arg(collection).arg(i)),
                          make(i));
            test::await(batch.commit());
        }
    };
    commitAll("organizations", 500, [](int i) {
        return QCborMap{{"name", QStringLiteral("Firma %1").arg(i)},
                        {"ownerId", QStringLiteral("users-%1").arg(i)},
                        {"contactName", QStringLiteral("Yetkili %1").arg(i)},
                        {"phone", "+90 212 555 01 02"},
                        {"address", "Bağdat Cad. 12, Kadıköy, İstanbul"},
                        {"countryCode", "TR"},
                        {"currency", "TRY"},
                        {"createdAt", minutesAgo(i * 7)}};
    });
    commitAll("users", 1000, [](int i) {
        return QCborMap{{"email", QStringLiteral("kisi%1@example.com").arg(i)},
                        {"displayName", QStringLiteral("Kişi %1").arg(i)},
                        {"activeOrganizationId", QStringLiteral("organizations-%1").arg(i % 500)},
                        {"createdAt", minutesAgo(i * 5)}};
    });
    commitAll("quotes", 1000, [](int i) {
        return QCborMap{{"organizationId", QStringLiteral("organizations-%1").arg(i % 500)},
                        {"totalMinor", 150000 + i},
                        {"status", "sent"},
                        {"createdBy", QStringLiteral("users-%1").arg(i)},
                        {"createdAt", minutesAgo(i * 3)}};
    });
    commitAll("serviceForms", 1000, [](int i) {
        return QCborMap{{"organizationId", QStringLiteral("organizations-%1").arg(i % 500)},
                        {"totalMinor", 90000 + i},
                        {"status", "completed"},
                        {"createdBy", QStringLiteral("users-%1").arg(i)},
                        {"createdAt", minutesAgo(i * 2)}};
    });
    commitAll("adminAuditLogs", 250, [](int i) {
        return QCborMap{{"actorId", QStringLiteral("users-%1").arg(i)},
                        {"organizationId", QStringLiteral("organizations-%1").arg(i)},
                        {"action", "plan_changed"},
                        {"status", "active"},
                        {"note", "Plan değişti."},
                        {"createdAt", minutesAgo(i)}};
    });
}

}  // namespace

// A full platform: a change anywhere, or a letter typed into the search,
// is taken in without the window hanging, in every section.
TEST_F(ConsoleTest, AFullPlatformKeepsTheWindowResponsive) {
    putFullPlatform(world->privileged().db());
    signInOperator();
    open();
    AdminDashboard* shown = dashboard();
    ASSERT_TRUE(showsContent(shown));
    ASSERT_EQ(shown->lists().quotes.size(), 1000);

    const AdminSection sections[] = {AdminSection::overview, AdminSection::organizations,
                                     AdminSection::analytics, AdminSection::audit};
    int round = 0;
    for (const AdminSection section : sections) {
        SCOPED_TRACE(static_cast<int>(section));
        shown->setSection(section);
        const qint64 gap = test::longestEventLoopGapMs([&] {
            world->privileged().merge(QStringLiteral("quotes/quotes-0"),
                                      {{"totalMinor", 500000 + ++round}});
            test::waitUntil([&] {
                return shown->view() == AdminDashboard::View::content &&
                       shown->lists().quotes.first().totalMinor == 500000 + round;
            });
        });
        EXPECT_LT(gap, kLongestPauseMs) << "a snapshot of the quotes held the UI thread";
    }

    shown->setSection(AdminSection::organizations);
    QLineEdit* search = shown->organizationTable()->searchField();
    const qint64 typing = test::longestEventLoopGapMs([&] {
        search->setFocus();
        for (const char c : QByteArray("firma 4"))
            QTest::keyClick(search, c);
        QTest::qWait(50);
    });
    EXPECT_LT(typing, kLongestPauseMs) << "a keystroke in the search held the UI thread";
}

// A tenant's organisation name is whatever its owner typed, however long:
// the console must still draw its table without hanging.
TEST_F(ConsoleTest, AnOverlongOrganisationNameDoesNotHangTheTable) {
    const QString huge = QStringLiteral("Uzun Firma Adı ").repeated(25000);  // 375 000 characters
    for (int i = 0; i < 5; ++i) {
        world->privileged().put(QStringLiteral("organizations/long-%1").arg(i),
                                {{"name", huge},
                                 {"contactName", huge},
                                 {"createdAt", minutesAgo(i)}});
    }
    signInOperator();
    open();
    AdminDashboard* shown = dashboard();
    ASSERT_TRUE(showsContent(shown));
    for (const AdminSection section :
         {AdminSection::overview, AdminSection::organizations, AdminSection::analytics,
          AdminSection::audit}) {
        SCOPED_TRACE(static_cast<int>(section));
        const qint64 gap = test::longestEventLoopGapMs([&] {
            shown->setSection(section);
            shown->repaint();
            QTest::qWait(50);
        });
        EXPECT_LT(gap, kLongestPauseMs) << "drawing the section held the UI thread";
    }
}
