/*
 * Builds the world in which the quote screen tests run: a signed-in member, the app root and the
 * document store behind it. SetUp signs the member in without starting the app, so records can be
 * added before or after startApp opens a route. The clock, the analytics and the search pause are
 * replaced by objects the fixture holds, which lets a test steer time and typing delays. Writes go
 * through the app's repositories and are awaited, while the stored documents are read back through
 * privileged access, apart from what the screens show.
 */
#include "tests/app/features/quotes/presentation/quote_screens_world.h"

#include <QScrollArea>
#include <QTest>
#include <QTimeZone>

#include "app/app.h"
#include "app/core/design_system/app_overlay.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/pdf/pdf_asset_fonts.h"
#include "app/core/services/analytics_service.h"
#include "app/core/services/clock.h"
#include "app/core/services/one_shot_timer.h"
#include "app/core/services/providers.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_mode.h"
#include "app/features/customers/application/customers_providers.h"
#include "app/features/customers/data/customer_repository.h"
#include "app/features/quotes/application/quotes_providers.h"
#include "app/features/quotes/data/quote_repository.h"
#include "app/features/quotes/presentation/quote_detail_screen.h"
#include "app/features/quotes/presentation/quotes_screen.h"
#include "platform/router/router.h"

namespace dorvane::test {

using namespace dorvane::app;

void QuoteScreensTest::SetUpTestSuite() {
    PdfAssetFonts::setAssetsFolder(binDir() + QStringLiteral("/data/assets"));
}

// The ids of the organisation and the user are taken here because addCustomer and addQuote stamp
// them on their records, also when the app has not been started yet.
void QuoteScreensTest::SetUp() {
    // Monday, 2 June 2025, 10:30 in Istanbul.
    now = QDateTime(QDate(2025, 6, 2), QTime(10, 30), QTimeZone("Europe/Istanbul"));
    world = std::make_unique<AppWorld>();
    organizationId = world->signInMember(QStringLiteral("derya@example.com"));
    uid = world->uid();
}

void QuoteScreensTest::TearDown() {
    // The order matters: the app stops first, then the messenger scope goes, and the world last,
    // since the scope was made from the messenger of the world's sign-in engine.
    world->stop();
    m_messengerScope.reset();
    world.reset();
}

// The ASSERT macros return from this function only. A failed start is recorded as a fatal failure,
// but the calling helper or test goes on, so callers check the screen they get.
void QuoteScreensTest::startApp(const QString& location, const QString& language, QSize size) {
    std::vector<platform::Override> overrides;
    overrides.push_back(
        analyticsServiceProvider.overrideWithValue(std::shared_ptr<AnalyticsService>(analytics)));
    // The clock reads the member `now` at each call, so a test that changes `now` moves the app's
    // time without a restart.
    overrides.push_back(clockProvider.overrideWithValue(
        AppClock{[this] { return now; }, QTimeZone("Europe/Istanbul")}));
    overrides.push_back(oneShotTimerProvider.overrideWithValue(searchTimer.starter()));
    // The PDF hand-off and the share sheet speak to the engine's plugins.
    m_messengerScope.reset();
    // The old scope is reset before this assignment; otherwise the new one would be constructed
    // while the old one still existed, and the old one would be destroyed after it.
    m_messengerScope =
        std::make_unique<DefaultMessengerScope>(world->signIn().engine().messenger());
    world->start(location, std::move(overrides), size);
    world->app().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&world->app()));
    world->setLanguage(language);
    world->setTheme(ThemeMode::Light);
    // Two conditions in one: the outer optional is filled once the provider has a value, and the
    // inner one tells whether that value holds an organisation.
    ASSERT_TRUE(waitUntil([&] {
        const auto organization = world->container().read(organizationProvider).valueOrNull();
        return organization && *organization;
    }));
}

QuotesScreen* QuoteScreensTest::openList(const QString& language, QSize size) {
    startApp(QStringLiteral("/quotes"), language, size);
    return world->waitFor<QuotesScreen>(QStringLiteral("QuotesScreen"));
}

QuoteDetailScreen* QuoteScreensTest::openDetail(const Quote& quote, const QString& language,
                                                QSize size) {
    // When the app already runs, it is kept as it is and `language` and `size` have no effect.
    if (!world->isRunning())
        startApp(QStringLiteral("/quotes"), language, size);
    // Opened once the customers are known, as a user who taps a quote does.
    EXPECT_TRUE(waitUntil(
        [&] { return world->container().read(customersProvider).valueOrNull().has_value(); }));
    world->router().push(QStringLiteral("/quotes/detail"), quote);
    QuoteDetailScreen* screen =
        world->waitFor<QuoteDetailScreen>(QStringLiteral("QuoteDetailScreen"));
    // Its page is made once the organisation and the customers have come.
    EXPECT_TRUE(waitUntil(
        [&] { return screen && screen->findChild<QWidget*>(QStringLiteral("quote-hero")); }));
    return screen;
}

QuoteDetailScreen* QuoteScreensTest::detail() const {
    return world->visible<QuoteDetailScreen>(QStringLiteral("QuoteDetailScreen"));
}

Customer QuoteScreensTest::addCustomer(const QString& name, const QString& email,
                                       const QString& contact) {
    Customer customer;
    customer.organizationId = organizationId;
    customer.name = name;
    customer.email = email;
    customer.contactName = contact;
    customer.id = await(CustomerRepository(world->db()).save(customer, uid));
    return customer;
}

void QuoteScreensTest::saveCustomer(const Customer& customer) {
    await(CustomerRepository(world->db()).save(customer, uid));
}

Quote QuoteScreensTest::addQuote(const QString& number, const QString& customerName,
                                 QuoteStatus status, int daysAgo, const QString& customerId,
                                 qint64 totalMinor, const QString& title) {
    Quote quote;
    quote.organizationId = organizationId;
    quote.number = number;
    // Without a customer id the quote gets one made from its number, such as
    // customer-of-DNV-2025-00006. No customer record is written for it here.
    quote.customerId = customerId.isEmpty() ? QStringLiteral("customer-of-") + number : customerId;
    quote.customerName = customerName;
    quote.title = title;
    quote.currency = QStringLiteral("TRY");
    // Dates count from the fixture's `now`. With daysAgo 40 the issue date is 23 April 2025 and
    // the validity ends on 7 May, already past on 2 June.
    quote.issueDate = now.addDays(-daysAgo);
    quote.validUntil = quote.issueDate.addDays(14);
    quote.status = status;
    quote.items = {QuoteItem{QStringLiteral("line-1"), QStringLiteral("Kombi bakımı"),
                             QStringLiteral("Yıllık bakım ve temizlik"), 1500,
                             QStringLiteral("saat"), 1999, DiscountType::none, 0, 2000}};
    // The totals are set from `totalMinor` and not worked out from the line above, so a test can
    // pick any amount to display.
    quote.totals = QuoteTotals{totalMinor, 0, 0, totalMinor};
    quote.id = await(QuoteRepository(world->db()).create(quote, uid));
    return quote;
}

void QuoteScreensTest::waitForQuotes(int count) {
    // The count must match exactly; a list that holds more records than `count` fails the wait
    // just as a shorter one does.
    ASSERT_TRUE(waitUntil([&] {
        const auto quotes = world->container().read(quotesProvider).valueOrNull();
        return quotes && quotes->size() == count;
    }));
}

void QuoteScreensTest::waitForCustomers(int count) {
    ASSERT_TRUE(waitUntil([&] {
        const auto customers = world->container().read(customersProvider).valueOrNull();
        return customers && customers->size() == count;
    }));
}

QCborMap QuoteScreensTest::storedQuote(const QString& id) {
    return world->privileged().read(QStringLiteral("quotes/") + id);
}

QList<QCborMap> QuoteScreensTest::storedEvents(const QString& quoteId) {
    QList<QCborMap> events;
    const auto snapshot = await(
        world->privileged().db().collection(QStringLiteral("quotes/%1/events").arg(quoteId)).get());
    for (const auto& doc : snapshot.docs())
        events.append(doc.data());
    return events;
}

void QuoteScreensTest::click(QWidget* widget) {
    clickShown(widget);
}

AppOverlay* QuoteScreensTest::waitForOverlay(const QString& objectName) const {
    return waitForTopOverlay(objectName);
}

bool QuoteScreensTest::noOverlay() const {
    return waitForNoOverlay();
}

// Renders the parent of the detail column straight into an image of its full size, so parts
// scrolled out of view are included. The light theme is set again at the end, as startApp left it.
void QuoteScreensTest::screenshotPages(const QString& name) {
    for (const ThemeMode mode : {ThemeMode::Light, ThemeMode::Dark}) {
        world->setTheme(mode);
        QCoreApplication::processEvents();
        QuoteDetailScreen* screen = detail();
        ASSERT_TRUE(screen);
        QWidget* page =
            screen->findChild<QWidget*>(QStringLiteral("detail-column"))->parentWidget();
        QImage image(page->size(), QImage::Format_ARGB32);
        // A new QImage has undefined pixels, so the theme's background is laid down before the
        // page is drawn over it.
        image.fill(AppTheme::current().palette.background);
        page->render(&image);
        const QString file =
            QStringLiteral("%1/%2-page-%3.png")
                .arg(screenshotsDir(), name,
                     mode == ThemeMode::Dark ? QStringLiteral("dark") : QStringLiteral("light"));
        EXPECT_TRUE(image.save(file)) << file.toStdString();
    }
    world->setTheme(ThemeMode::Light);
}

SnackBar* QuoteScreensTest::snackBar() const {
    // The app is asked for only while it runs, so a test may call this at any time and gets null
    // when there is no app.
    return world->isRunning() ? SnackBarMessenger::of(&world->app())->current() : nullptr;
}

QString QuoteScreensTest::snackBarText() const {
    SnackBar* bar = snackBar();
    return bar ? bar->message() : QString();
}

}  // namespace dorvane::test
