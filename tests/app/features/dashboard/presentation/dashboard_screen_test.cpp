#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "app/app.h"
#include "app/core/design_system/components/app_avatar.h"
#include "app/core/design_system/components/app_badge.h"
#include "app/core/design_system/components/app_button.h"
#include "app/core/design_system/components/app_empty_state.h"
#include "app/core/design_system/components/quote_status_badge.h"
#include "app/core/design_system/clamped_text.h"
#include "app/core/design_system/controlled_check_box.h"
#include "app/core/design_system/segmented_control.h"
#include "app/core/services/clock.h"
#include "app/core/services/providers.h"
#include "app/features/dashboard/presentation/dashboard_expirations_section.h"
#include "app/features/dashboard/presentation/dashboard_header.h"
#include "app/features/dashboard/presentation/dashboard_insights_section.h"
#include "app/features/dashboard/presentation/dashboard_overview.h"
#include "app/features/dashboard/presentation/dashboard_performance_card.h"
#include "app/features/dashboard/presentation/dashboard_price_reminders_card.h"
#include "app/features/dashboard/presentation/dashboard_screen.h"
#include "app/features/dashboard/presentation/dashboard_style.h"
#include "app/features/dashboard/presentation/quick_actions.h"
#include "app/features/dashboard/presentation/recent_quote_tile.h"
#include "app/features/dashboard/presentation/recent_quotes_list.h"
#include "app/features/dashboard/presentation/service_workspace_card.h"
#include "app/features/price_reminders/data/firestore_price_reminder_repository.h"
#include "app/features/quotes/data/quote_repository.h"
#include "app/features/service_forms/data/service_form_repository.h"
#include "platform/firestore/firestore.h"
#include "platform/router/router.h"
#include "tests/app/features/dashboard/dashboard_fixture.h"
#include "tests/support/app_world.h"
#include "tests/support/debug_log.h"
#include "tests/support/firestore_faults.h"

using namespace dorvane;
using namespace dorvane::app;
using test::AppWorld;
using test::at;
using test::kIstanbul;
using S = QuoteStatus;

namespace {

// Friday, 20 June 2025, 10:00 in Istanbul.
const QDateTime kNow = at(kIstanbul, 2025, 6, 20, 10);

void click(QWidget* widget) {
    ASSERT_TRUE(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

class DashboardScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<AppWorld>();
        organizationId = world->signInMember();
        uid = world->uid();
    }

    void TearDown() override {
        world->stop();
        test::clearFirestoreFaults(world->signIn().engine().messenger());
    }

    DashboardScreen* open(QSize size = QSize(1280, 720),
                         const QString& language = QStringLiteral("en")) {
        world->start(QStringLiteral("/dashboard"),
                     {clockProvider.overrideWithValue(AppClock::fixed(kNow, kIstanbul))}, size);
        world->setLanguage(language);
        auto* screen = world->waitFor<DashboardScreen>(QStringLiteral("DashboardScreen"));
        if (screen)
            EXPECT_TRUE(test::waitUntil(
                [&] { return screen->view() == DashboardScreen::View::content; }));
        return screen;
    }

    QString addQuote(const QString& number, const QDateTime& issued, qint64 totalMinor,
                     S status = S::draft, const QString& customer = QStringLiteral("Baran Yapı"),
                     std::optional<QDateTime> validUntil = std::nullopt,
                     const QString& currency = QStringLiteral("TRY")) {
        Quote q = test::quote(number, issued, totalMinor, status, currency,
                              validUntil.value_or(issued.addDays(60)));
        q.organizationId = organizationId;
        q.number = number;
        q.customerName = customer;
        return test::await(QuoteRepository(world->db()).create(q, uid));
    }

    QString addServiceForm(const QString& title, const QDateTime& date,
                           const QString& customer = QStringLiteral("Deniz Otel")) {
        ServiceForm form;
        form.organizationId = organizationId;
        form.number = QStringLiteral("SRV-2025-00001");
        form.title = title;
        form.customerName = customer;
        form.serviceDate = date;
        return test::await(ServiceFormRepository(world->db()).create(form, uid));
    }

    PriceReminder addReminder(const QString& id, const QString& title,
                              PriceReminderPriority priority, const QDateTime& due,
                              bool completed = false, const QString& customer = QString()) {
        PriceReminder r;
        r.id = id;
        r.organizationId = organizationId;
        r.title = title;
        r.priority = priority;
        r.dueDate = due;
        r.completed = completed;
        r.customerName = customer;
        test::await(FirestorePriceReminderRepository(world->db()).save(r, uid));
        return r;
    }

    // A month with a bit of everything, and the month before.
    void fill() {
        addQuote("QT-2025-00031", at(kIstanbul, 2025, 6, 18, 14), 1850000, S::accepted,
                 "Baran Yapı", kNow.addDays(3));
        addQuote("QT-2025-00030", at(kIstanbul, 2025, 6, 16, 9), 472500, S::sent, "Deniz Otel",
                 kNow.addDays(9));
        addQuote("QT-2025-00029", at(kIstanbul, 2025, 6, 12, 11), 129900, S::draft,
                 "Kaya Mimarlık", kNow.addSecs(-5 * 3600));
        addQuote("QT-2025-00028", at(kIstanbul, 2025, 6, 5, 16), 960000, S::viewed, "Ege Market",
                 kNow.addDays(20));
        addQuote("QT-2025-00027", at(kIstanbul, 2025, 6, 1, 0, 30), 215000, S::rejected,
                 "Yıldız Cafe", kNow.addDays(2));
        addQuote("QT-2025-00026", at(kIstanbul, 2025, 5, 31, 23, 30), 1400000, S::accepted,
                 "Su Apartmanı", kNow.addDays(-11));
        addQuote("QT-2025-00025", at(kIstanbul, 2025, 5, 20, 10), 1000000, S::sent, "Mavi Ofis",
                 kNow.addDays(12));
        addServiceForm(QStringLiteral("Kombi bakımı"), at(kIstanbul, 2025, 6, 19, 15));
        addServiceForm(QStringLiteral("Klima montajı"), at(kIstanbul, 2025, 6, 10, 15));
        addReminder("r1", "Çatı aktarma teklifi", PriceReminderPriority::urgent,
                    at(kIstanbul, 2025, 6, 19, 9), false, "Baran Yapı");
        addReminder("r2", "Kombi değişimi", PriceReminderPriority::high,
                    at(kIstanbul, 2025, 6, 20, 17));
        addReminder("r3", "Cephe boyası", PriceReminderPriority::normal,
                    at(kIstanbul, 2025, 6, 21, 9), false, "Ege Market");
        addReminder("r4", "Bahçe sulama", PriceReminderPriority::normal,
                    at(kIstanbul, 2025, 6, 27, 9));
    }

    std::unique_ptr<AppWorld> world;
    QString organizationId;
    QString uid;
};

TEST_F(DashboardScreenTest, WritesScreenshotsOfAnEmptyAndAFilledDashboard) {
    DashboardScreen* screen = open(QSize(1280, 2300));
    ASSERT_TRUE(screen);
    world->screenshots(QStringLiteral("dashboard-empty"), {}, {"tr", "en", "de"});
    fill();
    ASSERT_TRUE(test::waitUntil([&] { return screen->recentQuotes()->tiles().size() == 5; }));
    ASSERT_TRUE(test::waitUntil([&] { return screen->remindersCard()->rows().size() == 3; }));
    world->screenshots(QStringLiteral("dashboard-filled"), {}, {"tr", "en", "de"});
    screen = open(QSize(760, 2900));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(test::waitUntil([&] { return screen->recentQuotes()->tiles().size() == 5; }));
    world->screenshots(QStringLiteral("dashboard-narrow"));
    screen = open(QSize(1280, 720));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(test::waitUntil([&] { return screen->recentQuotes()->tiles().size() == 5; }));
    world->screenshots(QStringLiteral("dashboard-window"));
}

}  // namespace
