#include <gtest/gtest.h>

#include <QTest>

#include "app/core/data/stored_value.h"
#include "app/features/admin/domain/admin_section.h"
#include "app/features/admin/presentation/admin_dashboard.h"
#include "app/features/admin/presentation/super_admin_screen.h"
#include "tests/app/features/admin/presentation/console_fixture.h"
#include "tests/support/event_loop_gap.h"

using namespace dorvane;
using namespace dorvane::app;
using test::ConsoleTest;

namespace {

// The longest the UI thread may go without a turn while the console draws a
// section: past this a person sees the window hang.
constexpr qint64 kLongestPauseMs = 500;

QCborValue minutesAgo(int minutes) {
    return stored::timestamp(test::kConsoleNow.addSecs(-60LL * minutes));
}

}  // namespace

// A tenant's organisation name is whatever its owner typed, however long:
// the console must still draw its table without hanging.
TEST_F(ConsoleTest, AnOverlongOrganisationNameDoesNotHangTheTable) {
    const QString huge = QStringLiteral("Uzun Firma Adı ").repeated(25000);  // 375 000 characters
    for (int i = 0; i < 5; ++i) {
        world->privileged().put(
            QStringLiteral("organizations/long-%1").arg(i),
            {{"name", huge}, {"contactName", huge}, {"createdAt", minutesAgo(i)}});
    }
    signInOperator();
    open();
    AdminDashboard* shown = dashboard();
    ASSERT_TRUE(showsContent(shown));
    for (const AdminSection section : {AdminSection::overview, AdminSection::organizations,
                                       AdminSection::analytics, AdminSection::audit}) {
        SCOPED_TRACE(static_cast<int>(section));
        const qint64 gap = test::longestEventLoopGapMs([&] {
            shown->setSection(section);
            shown->repaint();
            QTest::qWait(50);
        });
        EXPECT_LT(gap, kLongestPauseMs) << "drawing the section held the UI thread";
    }
}
