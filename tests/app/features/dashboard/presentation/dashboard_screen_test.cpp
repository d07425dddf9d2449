#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include "app/app.h"
#include "app/core/data/organization_repository.h"
#include "app/core/design_system/clamped_text.h"
#include "app/core/design_system/components/app_avatar.h"
#include "app/core/design_system/components/app_badge.h"
#include "app/core/design_system/components/app_button.h"
#include "app/core/design_system/components/app_empty_state.h"
#include "app/core/design_system/components/app_section_header.h"
#include "app/core/design_system/components/company_logo_image.h"
#include "app/core/design_system/components/quote_status_badge.h"
#include "app/core/design_system/controlled_check_box.h"
#include "app/core/design_system/fit_label.h"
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
#include "app/features/quotes/application/quotes_providers.h"
#include "app/features/quotes/data/quote_repository.h"
#include "app/features/service_forms/data/service_form_repository.h"
#include "app/features/shell/presentation/mobile_navigation.h"
#include "platform/firestore/firestore.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"
#include "tests/app/features/dashboard/dashboard_fixture.h"
#include "tests/support/app_world.h"
#include "tests/support/debug_log.h"
#include "tests/support/firestore_faults.h"
#include "tests/support/privileged_store.h"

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
        if (screen) {
            EXPECT_TRUE(
                test::waitUntil([&] { return screen->view() == DashboardScreen::View::content; }));
        }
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
        addQuote("QT-2025-00029", at(kIstanbul, 2025, 6, 12, 11), 129900, S::draft, "Kaya Mimarlık",
                 kNow.addSecs(-5 * 3600));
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

    QString location() { return world->router().location(); }
    // Back on the dashboard after a pushed page or another destination.
    void back() {
        if (world->router().canPop())
            world->router().pop();
        else
            world->go(QStringLiteral("/dashboard"));
        QCoreApplication::processEvents();
    }
    QCborMap storedReminder(const QString& id) {
        return test::await(world->db().doc(QStringLiteral("priceReminders/") + id).get()).data();
    }
    QStringList reminderTitles(DashboardScreen* screen) {
        QStringList out;
        for (ReminderRow* row : screen->remindersCard()->rows())
            out << row->titleLabel()->fullText();
        return out;
    }
    engine::BinaryMessenger* plugins() { return world->signIn().engine().messenger(); }

    std::unique_ptr<AppWorld> world;
    QString organizationId;
    QString uid;
};

TEST_F(DashboardScreenTest, AnEmptyOrganisationShowsZerosInItsCurrency) {
    DashboardScreen* screen = open();
    ASSERT_TRUE(screen);
    HeroCard* hero = screen->overview()->hero();
    EXPECT_EQ(hero->titleLabel()->text(), "Quote volume this month");
    EXPECT_EQ(hero->amount()->text(), "₺0.00");
    EXPECT_FALSE(hero->trendPill()->isVisible());
    EXPECT_EQ(hero->quotesPill()->text(), "0 Quotes this month");
    EXPECT_EQ(hero->acceptedPill()->text(), "0 Accepted");
    EXPECT_EQ(hero->pendingPill()->text(), "0 Pending");
    MetricTileGrid* tiles = screen->overview()->tiles();
    EXPECT_EQ(tiles->tile(0)->value(), "₺0.00");
    EXPECT_EQ(tiles->tile(1)->value(), "₺0.00");
    EXPECT_EQ(tiles->tile(2)->value(), "%0");
    EXPECT_EQ(tiles->tile(2)->label(), "Acceptance rate");
    DashboardHeader* header = screen->header();
    EXPECT_EQ(header->titleLabel()->text(), "Good morning, Ayşe");
    EXPECT_EQ(header->organizationLabel()->text(), "Today's business summary for Acar Tesisat");
    EXPECT_EQ(header->datePill()->text(), "20 June Friday");
    EXPECT_EQ(header->statusPill()->text(), "You're ready to create your first quote.");
    EXPECT_TRUE(header->logoBox()->showsMark());
    EXPECT_FALSE(header->badge()->isVisible());
    EXPECT_EQ(screen->performanceCard()->volumeLegend()->value(), "₺0.00");
    EXPECT_EQ(screen->performanceCard()->acceptedLegend()->value(), "₺0.00");
    for (const ChartPoint& point : *screen->performanceCard()->chart()->painter().points())
        EXPECT_EQ(point, (ChartPoint{kVolumeLow, kAcceptedLow}));
    EXPECT_EQ(screen->insights()->acceptanceCard()->valueLabel()->text(), "0%");
    EXPECT_EQ(screen->insights()->acceptanceCard()->sentenceLabel()->text(),
              "Your quote acceptance rate is steadily improving this month.");
    EXPECT_EQ(screen->insights()->expiryCard()->valueLabel()->text(), "0");
    EXPECT_FALSE(screen->expirations()->isVisible());
    EXPECT_TRUE(screen->remindersCard()->noneLine()->isVisible());
    EXPECT_TRUE(screen->remindersCard()->rows().isEmpty());
    EXPECT_EQ(screen->serviceCard()->countLabel()->text(),
              "0 forms · document completed work professionally");
    EXPECT_FALSE(screen->serviceCard()->latestRow()->isVisible());

    // The empty recent quotes offer a new quote, pushed over the dashboard.
    AppEmptyState* empty = screen->recentQuotes()->emptyState();
    ASSERT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->findChild<QLabel*>("empty-title")->text(), "No quotes yet");
    click(empty->button());
    EXPECT_EQ(location(), "/quotes/new");
    EXPECT_TRUE(world->router().canPop());
    back();
    EXPECT_EQ(location(), "/dashboard");
}

TEST_F(DashboardScreenTest, AFilledMonthShowsItsFiguresListsAndTrend) {
    fill();
    DashboardScreen* screen = open();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(test::waitUntil([&] { return screen->recentQuotes()->tiles().size() == 5; }));
    ASSERT_TRUE(test::waitUntil([&] {
        return screen->serviceCard()->latestRow()->titleLabel()->fullText() == "Kombi bakımı";
    }));
    HeroCard* hero = screen->overview()->hero();
    // June: 18,500 + 4,725 + 1,299 + 9,600 + 2,150; May: 14,000 + 10,000.
    EXPECT_EQ(hero->amount()->text(), "₺36,274.00");
    EXPECT_TRUE(hero->trendPill()->isVisible());
    EXPECT_EQ(hero->trendPill()->text(), "+51.1% from last month");
    EXPECT_EQ(hero->quotesPill()->text(), "5 Quotes this month");
    EXPECT_EQ(hero->acceptedPill()->text(), "1 Accepted");
    EXPECT_EQ(hero->pendingPill()->text(), "3 Pending");
    MetricTileGrid* tiles = screen->overview()->tiles();
    EXPECT_EQ(tiles->tile(0)->value(), "₺18,500.00");
    EXPECT_EQ(tiles->tile(1)->value(), "₺15,624.00");
    EXPECT_EQ(tiles->tile(2)->value(), "%20");
    EXPECT_EQ(screen->header()->statusPill()->text(),
              "3 of your quotes are waiting for a customer response.");

    // Seven quotes: the five newest, four dividers.
    const QList<RecentQuoteTile*> recent = screen->recentQuotes()->tiles();
    EXPECT_EQ(screen->recentQuotes()->dividerCount(), 4);
    EXPECT_FALSE(screen->recentQuotes()->emptyState()->isVisible());
    EXPECT_EQ(recent[0]->customerLabel()->fullText(), "Baran Yapı");
    EXPECT_EQ(recent[0]->detailLabel()->fullText(), "QT-2025-00031 · Jun 18");
    EXPECT_EQ(recent[0]->totalLabel()->text(), "₺18,500.00");
    EXPECT_EQ(recent[0]->statusBadge()->status(), S::accepted);
    EXPECT_EQ(recent[4]->customerLabel()->fullText(), "Yıldız Cafe");

    // Open quotes ending within 14 days, in list order: the accepted and the
    // rejected ones are left out, one that ended 5 hours ago has 0 days.
    QStringList customers;
    QStringList badges;
    for (ExpirationRow* row : screen->expirations()->rows()) {
        customers << row->customerLabel()->fullText();
        badges << row->badge()->label();
    }
    EXPECT_EQ(customers, (QStringList{"Deniz Otel", "Kaya Mimarlık", "Mavi Ofis"}));
    EXPECT_EQ(badges, (QStringList{"9 days left", "0 days left", "12 days left"}));
    EXPECT_EQ(screen->expirations()->dividerCount(), 2);
    EXPECT_EQ(screen->expirations()->rows()[0]->detailLabel()->fullText(),
              "QT-2025-00030 · Jun 29");
    // Every quote of the list counts, accepted and rejected ones too.
    EXPECT_EQ(screen->insights()->expiryCard()->valueLabel()->text(), "5");
    EXPECT_EQ(screen->insights()->acceptanceCard()->valueLabel()->text(), "20%");

    EXPECT_EQ(screen->serviceCard()->countLabel()->text(),
              "2 forms · document completed work professionally");
    EXPECT_EQ(screen->serviceCard()->latestRow()->subtitleLabel()->fullText(),
              "Deniz Otel · Jun 19, 2025");
    EXPECT_EQ(screen->performanceCard()->volumeLegend()->value(), "₺36,274.00");
    EXPECT_EQ(screen->performanceCard()->acceptedLegend()->value(), "₺18,500.00");
}

// The range changes the curves, not the legend; the choice stays while the
// dashboard does, also through a change of language.
TEST_F(DashboardScreenTest, TheRangeRedrawsTheChartAndKeepsTheLegend) {
    fill();
    DashboardScreen* screen = open();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(test::waitUntil([&] { return screen->recentQuotes()->tiles().size() == 5; }));
    DashboardPerformanceCard* card = screen->performanceCard();
    EXPECT_EQ(card->range(), PerformanceRange::days30);
    EXPECT_EQ(card->rangeControl()->selectedIndex(), 1);
    const ChartPoints month = card->chart()->painter().points();
    const int repaints = card->chart()->repaintRequests();
    click(card->rangeControl()->segment(0));
    EXPECT_EQ(card->range(), PerformanceRange::days7);
    const ChartPoints week = card->chart()->painter().points();
    EXPECT_NE(*week, *month);
    EXPECT_EQ(card->chart()->repaintRequests(), repaints + 1);
    EXPECT_EQ(card->volumeLegend()->value(), "₺36,274.00");
    EXPECT_EQ(card->acceptedLegend()->value(), "₺18,500.00");
    // The last seven days, a day a bucket from 13 June 10:00: 18 June
    // (accepted, the largest) and 16 June (sent).
    const QList<ChartPoint>& points = *week;
    EXPECT_DOUBLE_EQ(points[5].volume, kVolumeHigh);
    EXPECT_DOUBLE_EQ(points[5].accepted, kAcceptedHigh);
    EXPECT_DOUBLE_EQ(points[2].volume,
                     kVolumeLow + (kVolumeHigh - kVolumeLow) * 472500.0 / 1850000.0);
    EXPECT_DOUBLE_EQ(points[2].accepted, kAcceptedLow);
    for (int i : {0, 1, 3, 4, 6})
        EXPECT_EQ(points[i], (ChartPoint{kVolumeLow, kAcceptedLow})) << i;

    world->setLanguage(QStringLiteral("de"));
    card = screen->performanceCard();
    EXPECT_EQ(card->range(), PerformanceRange::days7);
    EXPECT_EQ(card->rangeControl()->selectedIndex(), 0);
    EXPECT_EQ(card->rangeControl()->segment(0)->text(), "7 Tage");
    EXPECT_EQ(*card->chart()->painter().points(), *week);
}

TEST_F(DashboardScreenTest, TheRemindersCardShowsThreeOpenRemindersAndTicksThemThroughTheStore) {
    using P = PriceReminderPriority;
    addReminder("n1", "Bahçe sulama", P::normal, at(kIstanbul, 2025, 6, 19, 9));
    addReminder("u1", "Çatı aktarma", P::urgent, at(kIstanbul, 2025, 6, 23, 9), false,
                "Baran Yapı");
    addReminder("h1", "Kombi değişimi", P::high, at(kIstanbul, 2025, 6, 21, 8));
    addReminder("u2", "Cephe boyası", P::urgent, at(kIstanbul, 2025, 6, 20, 22));
    addReminder("done", "Eski iş", P::urgent, at(kIstanbul, 2025, 6, 1), true);
    addReminder("n2", "Boya", P::normal, at(kIstanbul, 2025, 6, 30, 9));
    DashboardScreen* screen = open();
    ASSERT_TRUE(screen);
    // The store's order: urgent, high, normal, then by due date.
    ASSERT_TRUE(test::waitUntil([&] {
        return reminderTitles(screen) ==
               QStringList{"Cephe boyası", "Çatı aktarma", "Kombi değişimi"};
    }));
    const QList<ReminderRow*> rows = screen->remindersCard()->rows();
    QStringList dues;
    for (ReminderRow* row : rows)
        dues << row->dueBadge()->label();
    EXPECT_EQ(dues, (QStringList{"Today", "Jun 23", "Tomorrow"}));
    // The badge takes the priority's colour; the bar too.
    EXPECT_EQ(rows[0]->dueBadge()->foreground(), QColor(0xB4, 0x23, 0x18));
    EXPECT_EQ(rows[2]->dueBadge()->foreground(), QColor(0xB5, 0x47, 0x08));
    EXPECT_FALSE(rows[0]->customerLabel()->isVisible());
    EXPECT_EQ(rows[1]->customerLabel()->fullText(), "Baran Yapı");
    EXPECT_FALSE(screen->remindersCard()->noneLine()->isVisible());

    // Ticking goes to the store; the next list brings the next reminder.
    ControlledCheckBox* box = rows[0]->checkBox();
    click(box);
    EXPECT_FALSE(box->isChecked());
    ASSERT_TRUE(test::waitUntil([&] {
        return reminderTitles(screen) ==
               QStringList{"Çatı aktarma", "Kombi değişimi", "Bahçe sulama"};
    }));
    EXPECT_EQ(storedReminder("u2").value("completed"), QCborValue(true));
    EXPECT_FALSE(storedReminder("u2").value("completedAt").isNull());

    // A failed tick shows nothing and leaves one debug line.
    {
        test::DebugLogCapture log;
        test::injectFirestoreFault(
            plugins(),
            {.operation = "commit", .path = "priceReminders/u1", .code = "permission-denied"});
        click(screen->remindersCard()->rows()[0]->checkBox());
        const QString line = QStringLiteral("Changing the price reminder's completion failed: ");
        ASSERT_TRUE(test::waitUntil([&] { return !log.linesStartingWith(line).isEmpty(); }));
        QTest::qWait(50);
        EXPECT_EQ(log.linesStartingWith(line).size(), 1);
        EXPECT_TRUE(log.linesStartingWith(line).first().contains("permission-denied"));
        EXPECT_EQ(storedReminder("u1").value("completed"), QCborValue(false));
        EXPECT_EQ(reminderTitles(screen),
                  (QStringList{"Çatı aktarma", "Kombi değişimi", "Bahçe sulama"}));
    }

    // Both buttons open the notebook over the dashboard.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             screen->remindersCard()->addButton(), screen->remindersCard()->openButton()}) {
        click(button);
        EXPECT_EQ(location(), "/price-reminders");
        EXPECT_TRUE(world->router().canPop());
        back();
        EXPECT_EQ(location(), "/dashboard");
    }
}

TEST_F(DashboardScreenTest, OnlyCompletedRemindersLeaveTheEmptyLineAndAWorkingAddButton) {
    addReminder("done", "Eski iş", PriceReminderPriority::urgent, at(kIstanbul, 2025, 6, 1), true);
    DashboardScreen* screen = open();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->remindersCard()->rows().isEmpty());
    ASSERT_TRUE(screen->remindersCard()->noneLine()->isVisible());
    EXPECT_EQ(screen->remindersCard()
                  ->noneLine()
                  ->findChild<QLabel*>("dashboard-reminders-none-text")
                  ->text(),
              "No jobs waiting for pricing");
    click(screen->remindersCard()->addButton());
    EXPECT_EQ(location(), "/price-reminders");
}

// Pages on top are pushed (back returns to the dashboard); the shell's
// destinations replace the location.
TEST_F(DashboardScreenTest, ActionsPushPagesOrGoToDestinations) {
    addServiceForm(QStringLiteral("Kombi bakımı"), at(kIstanbul, 2025, 6, 19, 15));
    DashboardScreen* screen = open();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(test::waitUntil([&] { return screen->serviceCard()->latestRow()->isVisible(); }));
    const struct {
        const char* name;
        std::function<QWidget*(DashboardScreen*)> control;
        const char* location;
        bool pushed;
    } cases[] = {
        {"new quote", [](DashboardScreen* s) { return s->quickActions()->cards()[0]; },
         "/quotes/new", true},
        {"new service form", [](DashboardScreen* s) { return s->quickActions()->cards()[1]; },
         "/service-forms/new", true},
        {"customers", [](DashboardScreen* s) { return s->quickActions()->cards()[2]; },
         "/customers", false},
        {"products", [](DashboardScreen* s) { return s->quickActions()->cards()[3]; }, "/products",
         false},
        {"quotes", [](DashboardScreen* s) { return s->quickActions()->cards()[4]; }, "/quotes",
         false},
        {"create service form", [](DashboardScreen* s) { return s->serviceCard()->createButton(); },
         "/service-forms/new", true},
        {"all service forms", [](DashboardScreen* s) { return s->serviceCard()->viewAllButton(); },
         "/service-forms", false},
        {"newest service form opens the list",
         [](DashboardScreen* s) { return s->serviceCard()->latestRow(); }, "/service-forms", false},
        {"all quotes", [](DashboardScreen* s) { return s->recentHeader()->action(); }, "/quotes",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen = world->waitFor<DashboardScreen>(QStringLiteral("DashboardScreen"));
        ASSERT_TRUE(screen);
        QWidget* control = c.control(screen);
        screen->scrollArea()->ensureWidgetVisible(control);
        click(control);
        EXPECT_EQ(location(), c.location);
        EXPECT_EQ(world->router().canPop(), c.pushed);
        back();
        ASSERT_EQ(location(), "/dashboard");
    }
    // The quick actions' texts, in the order of the grid.
    QStringList titles;
    for (DashboardActionCard* card : screen->quickActions()->cards())
        titles << card->title();
    EXPECT_EQ(titles, (QStringList{"New quote", "New service form", "Add customer",
                                   "Add product/service", "Quotes"}));
    EXPECT_TRUE(screen->quickActions()->cards()[0]->isHighlighted());
    EXPECT_TRUE(screen->quickActions()->cards()[1]->isHighlighted());
    EXPECT_FALSE(screen->quickActions()->cards()[2]->isHighlighted());
}

TEST_F(DashboardScreenTest, ServiceFormTextsAreTurkishOrEnglishAndTheRestFollowsTheLanguage) {
    DashboardScreen* screen = open(QSize(1280, 720), QStringLiteral("de"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->quickActions()->cards()[0]->title(), "Neues Angebot");
    EXPECT_EQ(screen->quickActions()->cards()[1]->title(), "New service form");
    EXPECT_EQ(screen->quickActions()->cards()[1]->description(),
              "Document completed work and customer approval.");
    EXPECT_EQ(screen->serviceCard()->titleLabel()->text(), "Service forms");
    EXPECT_EQ(screen->serviceCard()->createButton()->label(), "Create service form");
    EXPECT_EQ(screen->header()->titleLabel()->text(), "Guten Morgen, Ayşe");
    EXPECT_EQ(screen->header()->datePill()->text(), "20 Juni Freitag");
    world->setLanguage(QStringLiteral("tr"));
    screen = world->waitFor<DashboardScreen>(QStringLiteral("DashboardScreen"));
    EXPECT_EQ(screen->quickActions()->cards()[1]->title(), "Yeni servis formu");
    EXPECT_EQ(screen->serviceCard()->titleLabel()->text(), "Servis formları");
    EXPECT_EQ(screen->serviceCard()->countLabel()->text(),
              "0 form · tamamlanan işleriniz için profesyonel belge hazırlayın");
    EXPECT_EQ(screen->overview()->hero()->amount()->text(), "₺0,00");
    EXPECT_EQ(screen->remindersCard()->openButton()->text(), "Not defterini aç");

    // A dashboard made anew is placed in the Turkish app and speaks it.
    world->go(QStringLiteral("/quotes"));
    world->go(QStringLiteral("/dashboard"));
    screen = world->waitFor<DashboardScreen>(QStringLiteral("DashboardScreen"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->quickActions()->cards()[0]->title(), "Yeni teklif");
    EXPECT_EQ(screen->recentHeader()->findChild<QLabel*>("section-title")->text(), "Son teklifler");
    EXPECT_EQ(screen->header()->notificationsButton()->toolTip(), "Bildirimler");
}

TEST_F(DashboardScreenTest, AFailedQuoteListShowsTheErrorUntilARetryDelivers) {
    test::injectFirestoreFault(plugins(),
                               {.operation = "listen", .path = "quotes", .code = "unavailable"});
    world->start(QStringLiteral("/dashboard"),
                 {clockProvider.overrideWithValue(AppClock::fixed(kNow, kIstanbul))});
    world->setLanguage(QStringLiteral("en"));
    auto* screen = world->waitFor<DashboardScreen>(QStringLiteral("DashboardScreen"));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(test::waitUntil([&] { return screen->view() == DashboardScreen::View::error; }));
    AppEmptyState* error = screen->errorState();
    ASSERT_TRUE(error->isVisible());
    EXPECT_EQ(error->findChild<QLabel*>("empty-title")->text(),
              "Something went wrong. Please try again.");
    EXPECT_EQ(error->button()->label(), "Retry");
    addQuote("QT-2025-00001", at(kIstanbul, 2025, 6, 2), 5000, S::sent);
    click(error->button());
    ASSERT_TRUE(test::waitUntil([&] { return screen->view() == DashboardScreen::View::content; }));
    EXPECT_EQ(screen->overview()->hero()->amount()->text(), "₺50.00");
}

// Where the curve's colour was drawn, by column: the first and the last
// column holding it, or (-1, -1).
std::pair<int, int> drawnColumns(const QImage& image, const QColor& color) {
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() > 128 && pixel.red() > 128 && pixel.green() < 100) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

// Buckets that are not known leave their stretch of the chart empty; a
// known one with no known neighbour still shows, as a dot.
TEST(PerformanceChartPainting, BucketsThatAreNotKnownAreNotDrawn) {
    const QColor red(220, 0, 0);
    const QSizeF size(600, 160);
    const auto draw = [&](const QList<ChartPoint>& points) {
        QImage image(size.toSize(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter canvas(&image);
        PerformanceChartPainter(std::make_shared<const QList<ChartPoint>>(points), red,
                                Qt::transparent, Qt::transparent)
            .paint(canvas, size);
        canvas.end();
        return drawnColumns(image, red);
    };
    const ChartPoint unknown{kVolumeLow, kAcceptedLow, false};
    const ChartPoint known{0.5, 0.2};
    // Seven known points run from the left edge to the right one.
    const auto [allFirst, allLast] = draw(QList<ChartPoint>(7, known));
    EXPECT_LE(allFirst, 1);
    EXPECT_GE(allLast, 598);
    // Known from bucket 5 (at 500 of 600) on: nothing to its left.
    const auto [lateFirst, lateLast] =
        draw({unknown, unknown, unknown, unknown, unknown, known, known});
    EXPECT_GE(lateFirst, 497);
    EXPECT_LE(lateFirst, 500);
    EXPECT_GE(lateLast, 598);
    // Only the last bucket: a dot at the right edge.
    const auto [dotFirst, dotLast] =
        draw({unknown, unknown, unknown, unknown, unknown, unknown, known});
    EXPECT_GE(dotFirst, 597);
    EXPECT_GE(dotLast, 599);
    // None known: the grid alone.
    EXPECT_EQ(draw(QList<ChartPoint>(7, unknown)), std::make_pair(-1, -1));
}

// A list that failed after it had delivered keeps its data, but the page
// showed the error in its place: a retry keeps showing the error while the
// new subscription loads, and the old figures never come back on the way.
TEST_F(DashboardScreenTest, ARetryAfterAFailedListKeepsTheErrorUntilItAnswers) {
    const QString id = addQuote("QT-2025-00001", at(kIstanbul, 2025, 6, 2), 5000, S::sent);
    DashboardScreen* screen = open();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(
        test::waitUntil([&] { return screen->overview()->hero()->amount()->text() == "₺50.00"; }));

    // The stored quote turns unreadable (an amount written as a real number).
    const QString path = QStringLiteral("quotes/") + id;
    const QCborMap stored = world->privileged().read(path);
    ASSERT_FALSE(stored.isEmpty());
    QCborMap broken = stored;
    broken.insert(QStringLiteral("totalMinor"), 5000.5);
    world->privileged().put(path, broken);
    ASSERT_TRUE(test::waitUntil([&] { return screen->view() == DashboardScreen::View::error; }));

    QList<DashboardScreen::View> seen;
    auto* stack = screen->findChild<QStackedWidget*>();
    ASSERT_TRUE(stack);
    QObject::connect(stack, &QStackedWidget::currentChanged, screen,
                     [&] { seen << screen->view(); });
    using Status = platform::AsyncValue<QList<Quote>>::Status;
    QList<Status> states;
    platform::ProviderSubscription listening = world->container().listen(
        quotesProvider, [&] { states << world->container().read(quotesProvider).status(); });
    click(screen->errorState()->button());
    // The same document fails the new subscription too.
    ASSERT_TRUE(test::waitUntil(
        [&] { return states.contains(Status::Loading) && states.last() == Status::Error; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->view(), DashboardScreen::View::error);
    EXPECT_TRUE(screen->errorState()->isVisible());
    EXPECT_FALSE(seen.contains(DashboardScreen::View::content))
        << "the figures of the failed list came back while the retry was loading";

    // Mended, the next retry brings the list.
    world->privileged().put(path, stored);
    if (screen->view() == DashboardScreen::View::error)
        click(screen->errorState()->button());
    ASSERT_TRUE(test::waitUntil([&] { return screen->view() == DashboardScreen::View::content; }));
    EXPECT_EQ(screen->overview()->hero()->amount()->text(), "₺50.00");
}

// The list holds the newest quotes only. 20 quotes this month and 60 last
// month: the list holds 30 of last month's, so the change from last month
// (-66.7 %) cannot be worked out from it and the pill is left out. The
// chart draws only the buckets the list holds whole.
TEST_F(DashboardScreenTest, FiguresBeyondTheListAreLeftOutNotGuessed) {
    for (int i = 0; i < 20; ++i) {
        addQuote(QStringLiteral("QT-J-%1").arg(i), at(kIstanbul, 2025, 6, 1 + i % 19, 9), 10000,
                 S::sent);
    }
    // Two a day from 1 to 30 May: the newest 30 are those from 16 May on.
    for (int i = 0; i < 60; ++i) {
        addQuote(QStringLiteral("QT-M-%1").arg(i), at(kIstanbul, 2025, 5, 1 + i % 30, 9), 10000,
                 S::sent);
    }
    DashboardScreen* screen = open();
    ASSERT_TRUE(screen);
    HeroCard* hero = screen->overview()->hero();
    ASSERT_TRUE(
        test::waitUntil([&] { return hero->quotesPill()->text() == "20 Quotes this month"; }));
    EXPECT_EQ(hero->amount()->text(), "₺2,000.00");
    EXPECT_FALSE(hero->trendPill()->isVisible());

    // 30 days from 21 May lie inside the list: every bucket is drawn. Six
    // months from 20 December reach before 16 May in all but the last.
    DashboardPerformanceCard* card = screen->performanceCard();
    for (const ChartPoint& point : *card->chart()->painter().points())
        EXPECT_TRUE(point.known);
    click(card->rangeControl()->segment(2));
    const QList<ChartPoint> halfYear = *card->chart()->painter().points();
    for (int i = 0; i < kChartBuckets; ++i)
        EXPECT_EQ(halfYear[i].known, i == kChartBuckets - 1) << "bucket " << i;
    screen->scrollArea()->ensureWidgetVisible(card);
    world->screenshots(QStringLiteral("dashboard-chart-part-of-the-range"));
}

// Saving a setting rewrites the organisation document; the lists follow it
// with new subscriptions, and the dashboard keeps its figures meanwhile.
TEST_F(DashboardScreenTest, AChangedOrganisationDocumentDoesNotFlashTheSkeleton) {
    fill();
    DashboardScreen* screen = open();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(test::waitUntil([&] { return screen->recentQuotes()->tiles().size() == 5; }));
    QList<DashboardScreen::View> seen;
    auto* stack = screen->findChild<QStackedWidget*>();
    ASSERT_TRUE(stack);
    QObject::connect(stack, &QStackedWidget::currentChanged, screen,
                     [&] { seen << screen->view(); });
    test::await(OrganizationRepository(world->db())
                    .updateOrganization(organizationId,
                                        QCborMap{{QStringLiteral("name"), "Acar Tesisat Ltd"},
                                                 {QStringLiteral("currency"), "EUR"}}));
    ASSERT_TRUE(test::waitUntil([&] {
        return screen->header()->organizationLabel()->text() ==
               "Today's business summary for Acar Tesisat Ltd";
    }));
    // Shown in EUR now: no quote of the list is in EUR.
    ASSERT_TRUE(
        test::waitUntil([&] { return screen->overview()->hero()->amount()->text() == "€0.00"; }));
    EXPECT_EQ(screen->overview()->hero()->quotesPill()->text(), "5 Quotes this month");
    QTest::qWait(50);
    EXPECT_FALSE(seen.contains(DashboardScreen::View::skeleton));
    EXPECT_EQ(screen->view(), DashboardScreen::View::content);
}

TEST_F(DashboardScreenTest, TheBellCountsApprovalsAndIsWiredByTheRoute) {
    world->webService().respond("quote-approvals", test::StandInReply::json(200, R"({"approvals":[
            {"approvalId":"a1","quoteId":"q1","approvedAt":"2025-06-19T08:00:00Z"},
            {"approvalId":"a2","quoteId":"q2","approvedAt":"2025-06-19T09:00:00Z"}]})"));
    DashboardScreen* screen = open();
    ASSERT_TRUE(screen);
    QLabel* badge = screen->header()->badge();
    ASSERT_TRUE(test::waitUntil([&] { return badge->isVisible(); }));
    EXPECT_EQ(badge->text(), "2");
    EXPECT_EQ(screen->header()->notificationsButton()->toolTip(), "Notifications");

    // The route hands the bell the notifications sheet of the shell.
    ASSERT_TRUE(screen->header()->notificationsButton()->isEnabled());
    click(screen->header()->notificationsButton());
    EXPECT_TRUE(world->waitFor(QStringLiteral("NotificationsSheet")));

    // A bell given a link opens it over the header; without one it is off.
    QWidget* context = nullptr;
    DashboardLinks links;
    links.openNotifications = [&](QWidget* w) { context = w; };
    DashboardScreen standalone(links);
    click(standalone.header()->notificationsButton());
    EXPECT_EQ(context, standalone.header());
    DashboardScreen unlinked;
    EXPECT_FALSE(unlinked.header()->notificationsButton()->isEnabled());
}

// Without a router the dashboard pushes the pages it is given on its own
// navigator.
TEST_F(DashboardScreenTest, WithoutARouterThePagesArePushedDirectly) {
    platform::Navigator navigator;
    DashboardLinks links;
    const auto page = [](const char* name) {
        return [name] {
            auto* label = new QLabel(QString::fromLatin1(name));
            label->setObjectName(QString::fromLatin1(name));
            return static_cast<QWidget*>(label);
        };
    };
    links.newQuotePage = page("new-quote-page");
    links.newServiceFormPage = page("new-service-form-page");
    links.priceRemindersPage = page("price-reminders-page");
    auto* screen = new DashboardScreen(links);
    navigator.push(screen);
    const struct {
        std::function<void()> open;
        const char* page;
    } cases[] = {{[&] { screen->openNewQuote(); }, "new-quote-page"},
                 {[&] { screen->openNewService(); }, "new-service-form-page"},
                 {[&] { screen->openPriceReminders(); }, "price-reminders-page"}};
    for (const auto& c : cases) {
        c.open();
        ASSERT_EQ(navigator.depth(), 2);
        EXPECT_EQ(navigator.currentPage()->objectName(), c.page);
        navigator.pop();
        ASSERT_TRUE(test::waitUntil([&] { return navigator.depth() == 1; }));
    }
    // Destinations need the router; without one nothing happens.
    screen->goTo(QStringLiteral("/quotes"));
    EXPECT_EQ(navigator.depth(), 1);
}

// Each part lays itself out by the width it is given; the checks resize a
// part and read its children's places at once, before the page lays it
// out again.
TEST_F(DashboardScreenTest, EachPartChangesItsLayoutAtItsBreakpoint) {
    fill();
    DashboardScreen* screen = open();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(test::waitUntil([&] { return screen->remindersCard()->rows().size() == 3; }));
    const auto fit = [](QWidget* part, int width) {
        part->resize(width, part->heightForWidth(width));
    };

    DashboardOverview* overview = screen->overview();
    fit(overview, 979);
    EXPECT_FALSE(overview->isInTwoRows());
    EXPECT_EQ(overview->header()->geometry().width(), 979);
    EXPECT_EQ(overview->remindersCard()->x(), 0);
    EXPECT_EQ(overview->remindersCard()->y(), overview->header()->geometry().bottom() + 1 + 24);
    EXPECT_EQ(overview->hero()->y(), overview->remindersCard()->geometry().bottom() + 1 + 16);
    EXPECT_EQ(overview->tiles()->y(), overview->hero()->geometry().bottom() + 1 + 16);
    fit(overview, 980);
    EXPECT_TRUE(overview->isInTwoRows());
    // Six parts of 964 and five, 16 apart.
    EXPECT_EQ(overview->header()->geometry(), QRect(0, 0, 525, overview->header()->height()));
    EXPECT_EQ(overview->remindersCard()->geometry().left(), 541);
    EXPECT_EQ(overview->remindersCard()->width(), 439);
    EXPECT_EQ(overview->remindersCard()->y(), 0);
    const int secondRow =
        qMax(overview->header()->height(), overview->remindersCard()->height()) + 16;
    EXPECT_EQ(overview->hero()->geometry(), QRect(0, secondRow, 439, overview->hero()->height()));
    EXPECT_EQ(overview->tiles()->geometry().topLeft(), QPoint(455, secondRow));
    EXPECT_EQ(overview->tiles()->width(), 525);

    // Tiles: two columns at 1.15 below 680, three at 1.5 up to 979, at 1.28
    // from 980 (in the second row's six parts).
    const struct {
        int overviewWidth;
        int columns;
        double ratio;
    } tileCases[] = {{679, 2, 1.15}, {680, 3, 1.5}, {979, 3, 1.5}, {980, 3, 1.28}};
    for (const auto& c : tileCases) {
        SCOPED_TRACE(c.overviewWidth);
        fit(overview, c.overviewWidth);
        MetricTileGrid* grid = overview->tiles();
        EXPECT_EQ(grid->columns(), c.columns);
        const QRect first = grid->tile(0)->geometry();
        const QRect third = grid->tile(2)->geometry();
        EXPECT_NEAR(first.width() / static_cast<double>(first.height()), c.ratio, 0.02);
        EXPECT_EQ(third.y() > 0, c.columns == 2);
        EXPECT_EQ(grid->tile(1)->x() - first.right() - 1, 12);
    }

    QuickActions* actions = screen->quickActions();
    fit(actions, 899);
    EXPECT_EQ(actions->cards()[1]->y(), 0);
    EXPECT_GT(actions->cards()[2]->y(), 0);
    EXPECT_EQ(actions->cards()[0]->width(), (899 - 12) / 2);
    fit(actions, 900);
    EXPECT_EQ(actions->cards()[3]->y(), 0);
    EXPECT_EQ(actions->cards()[4]->y(), actions->cards()[0]->height() + 12);
    EXPECT_EQ(actions->cards()[0]->width(), (900 - 36) / 4);

    // The card's content is its width less 20 on each side.
    ServiceWorkspaceCard* service = screen->serviceCard();
    fit(service, 759);
    EXPECT_FALSE(service->buttonsBeside());
    EXPECT_GT(service->createButton()->parentWidget()->y(), service->titleLabel()->y());
    fit(service, 760);
    EXPECT_TRUE(service->buttonsBeside());

    DashboardInsightsSection* insights = screen->insights();
    fit(insights, 639);
    EXPECT_FALSE(insights->sideBySide());
    EXPECT_EQ(insights->expiryCard()->y(), insights->acceptanceCard()->height() + 12);
    EXPECT_EQ(insights->acceptanceCard()->width(), 639);
    fit(insights, 640);
    EXPECT_TRUE(insights->sideBySide());
    EXPECT_EQ(insights->expiryCard()->y(), 0);
    EXPECT_EQ(insights->acceptanceCard()->width(), (640 - 12) / 2);

    HeaderPills* pills = screen->header()->pills();
    fit(pills, 719);
    EXPECT_TRUE(pills->isStacked());
    EXPECT_EQ(screen->header()->datePill()->width(), 719);
    EXPECT_EQ(screen->header()->statusPill()->width(), 719);
    fit(pills, 720);
    EXPECT_FALSE(pills->isStacked());
    EXPECT_EQ(screen->header()->statusPill()->y(), 0);
    EXPECT_LT(screen->header()->datePill()->width(), 300);
}

// A quick action's title is never cut: it wraps into as many lines as it
// needs, and the cards of a row share the height of the tallest. In the
// standard window the German and English product titles take two lines.
TEST_F(DashboardScreenTest, QuickActionTitlesWrapWholeAndARowKeepsOneHeight) {
    DashboardScreen* screen = open();
    ASSERT_TRUE(screen);
    const QFontMetrics titleFont(dashboardFont(14, 700));
    // Beside the icon box (padding 14, box 44, gap 10) and before the
    // arrow (gap 6, arrow 18, padding 14).
    const auto textWidth = [](DashboardActionCard* card) {
        return card->width() - (14 + 44 + 10) - (6 + 18 + 14);
    };
    const struct {
        const char* name;
        int width;  // of the quick actions; 0 for the standard window
    } widths[] = {{"window", 0}, {"900", 900}, {"899", 899}, {"520", 520}};
    for (const char* language : {"tr", "en", "de"}) {
        world->setLanguage(QString::fromLatin1(language));
        for (const auto& w : widths) {
            SCOPED_TRACE(std::string(language) + " at " + w.name);
            world->narrowWindow(1280);
            screen = world->waitFor<DashboardScreen>(QStringLiteral("DashboardScreen"));
            ASSERT_TRUE(screen);
            QuickActions* actions = screen->quickActions();
            if (w.width > 0) {
                ASSERT_TRUE(world->fitWidth(actions, w.width));
            }
            const QList<DashboardActionCard*>& cards = actions->cards();
            for (DashboardActionCard* card : cards) {
                SCOPED_TRACE(card->title().toStdString());
                const QStringList lines = card->shownTitle();
                EXPECT_EQ(lines.join(QString()), card->title());
                for (const QString& line : lines)
                    EXPECT_LE(titleFont.horizontalAdvance(line.trimmed()), textWidth(card));
                EXPECT_GE(card->height(), card->cardHeight(card->width()));
                for (DashboardActionCard* other : cards) {
                    if (other->y() == card->y()) {
                        EXPECT_EQ(other->height(), card->height());
                    }
                }
            }
            // Rows follow each other 12 apart, each as tall as its cards.
            const int secondRow = cards[0]->height() + 12;
            EXPECT_EQ(cards[4]->y(),
                      actions->width() >= 900 ? secondRow : secondRow + cards[2]->height() + 12);
            if (w.width == 0 && QByteArray(language) != "tr") {
                EXPECT_GE(cards[3]->shownTitle().size(), 2);
            }
            for (const ThemeMode mode : {ThemeMode::Light, ThemeMode::Dark}) {
                world->setTheme(mode);
                test::saveScreenshot(screen->quickActions(),
                                     QStringLiteral("dashboard-quick-actions-%1-%2-%3")
                                         .arg(QString::fromLatin1(w.name),
                                              mode == ThemeMode::Dark ? QStringLiteral("dark")
                                                                      : QStringLiteral("light"),
                                              QString::fromLatin1(language)));
            }
        }
    }
}

TEST_F(DashboardScreenTest, TheHeaderShowsTheStoredLogoOrTheMark) {
    QBuffer png;
    QImage image(64, 32, QImage::Format_ARGB32);
    image.fill(QColor(0x0E, 0x74, 0x90));
    image.save(&png, "PNG");
    const QString logo = QStringLiteral("data:image/png;base64,") + png.data().toBase64();
    DashboardScreen* screen = open();
    ASSERT_TRUE(screen);
    DashboardLogoBox* box = screen->header()->logoBox();
    EXPECT_TRUE(box->showsMark());
    EXPECT_EQ(box->objectName(), "dashboard-company-logo");
    test::await(
        OrganizationRepository(world->db())
            .updateOrganization(organizationId, QCborMap{{QStringLiteral("logoUrl"), logo}}));
    ASSERT_TRUE(test::waitUntil([&] { return !box->showsMark(); }));
    // The route hands the dashboard the company's logo view.
    auto* image_ = qobject_cast<CompanyLogoImage*>(box->logo());
    ASSERT_TRUE(image_);
    ASSERT_TRUE(test::waitUntil([&] { return image_->state() == CompanyLogoImage::State::shown; }));
    world->screenshots(QStringLiteral("dashboard-header-logo"));

    // An address that does not decode shows the broken-image icon.
    test::await(OrganizationRepository(world->db())
                    .updateOrganization(organizationId,
                                        QCborMap{{QStringLiteral("logoUrl"),
                                                  QStringLiteral("data:image/png;base64,AAAA")}}));
    ASSERT_TRUE(test::waitUntil([&] {
        auto* shown = qobject_cast<CompanyLogoImage*>(box->logo());
        return shown && shown->state() == CompanyLogoImage::State::failed;
    }));
    test::await(OrganizationRepository(world->db())
                    .updateOrganization(organizationId, QCborMap{{QStringLiteral("logoUrl"), ""}}));
    ASSERT_TRUE(test::waitUntil([&] { return box->showsMark(); }));
    EXPECT_FALSE(box->logo());
}

TEST_F(DashboardScreenTest, WritesScreenshotsOfAnEmptyAndAFilledDashboard) {
    DashboardScreen* screen = open(QSize(1280, 3000));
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

// Opened on a fresh start in a narrow window, without a relayout first:
// the header card holds its whole status line, and the shell's floating
// button stands inside the window.
TEST_F(DashboardScreenTest, ANarrowWindowOpenedFreshShowsTheWholeHeaderAndNewQuote) {
    DashboardScreen* screen = open(QSize(640, 900));
    ASSERT_TRUE(screen);
    test::settleLayout(&world->app());

    DashboardHeader* header = screen->header();
    PersonalizationPill* status = header->statusPill();
    EXPECT_EQ(status->text(), QStringLiteral("You're ready to create your first quote."));
    // Nothing of the line is cut off by the card or the row of pills.
    EXPECT_EQ(status->visibleRegion(), QRegion(status->rect()))
        << "shown: " << status->visibleRegion().boundingRect().height() << " of "
        << status->height() << " px";

    QWidget* fab = world->app().findChild<QWidget*>(QString::fromLatin1(ShellFab::kTag));
    ASSERT_TRUE(fab);
    EXPECT_TRUE(fab->isVisible());
    const QRect button(fab->mapTo(&world->app(), QPoint(0, 0)), fab->size());
    EXPECT_TRUE(world->app().rect().contains(button))
        << "the button stands at " << button.x() << "," << button.y();
}

}  // namespace
