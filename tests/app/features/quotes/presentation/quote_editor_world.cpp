/*
 * Drives the quote editor for tests: it seeds records through the repositories, starts the app,
 * pushes the editor and reads back what was stored. SetUp signs a member in and leaves the app
 * stopped, so a test can seed data or change `now` before startApp. Members that reach the window,
 * router or editor need startApp first, while the record and document helpers use only `db`, `uid`
 * and `organizationId`. The editor's result travels from the router's push through a kept future
 * to closedWith. Steps that depend on the event loop poll with waitUntil instead of assuming the
 * interface has caught up.
 */
#include "tests/app/features/quotes/presentation/quote_editor_world.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimeZone>

#include "app/app.h"
#include "app/app_routes.h"
#include "app/core/data/organization_repository.h"
#include "app/core/design_system/app_overlay.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/pdf/pdf_asset_fonts.h"
#include "app/core/services/clock.h"
#include "app/core/services/preferences_controller.h"
#include "app/core/services/providers.h"
#include "app/core/theme/app_page_transitions.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_typography.h"
#include "app/core/theme/theme_mode.h"
#include "app/features/customers/application/customers_providers.h"
#include "app/features/customers/data/customer_repository.h"
#include "app/features/products/application/products_providers.h"
#include "app/features/products/data/product_repository.h"
#include "app/features/quotes/application/quotes_providers.h"
#include "app/features/quotes/presentation/quote_editor_screen.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"
#include "platform/state/provider_container.h"

namespace dorvane::test {

using namespace dorvane::app;

// Appends before it completes and never suspends, so a report is in `events` as soon as the
// coroutine body has run.
QCoro::Task<void> RecordingAnalytics::event(QString name,
                                            std::optional<AnalyticsParameters> parameters) {
    events.append({std::move(name), std::move(parameters)});
    co_return;
}

// Returns copies in the order they were recorded; the list is empty when nothing by that name was
// reported.
QList<RecordingAnalytics::Event> RecordingAnalytics::named(const QString& name) const {
    QList<Event> found;
    for (const Event& e : events) {
        if (e.name == name)
            found.append(e);
    }
    return found;
}

void QuoteEditorWorld::SetUpTestSuite() {
    PdfAssetFonts::setAssetsFolder(binDir() + QStringLiteral("/data/assets"));
}

// The fixed start is 10:30 in Istanbul, which is 07:30 UTC, so the calendar day is the same in
// both zones.
void QuoteEditorWorld::SetUp() {
    now = QDateTime(QDate(2025, 6, 2), QTime(10, 30), QTimeZone("Europe/Istanbul"));
    world = std::make_unique<AppWorld>();
    // Both pointers are borrowed from the world and dangle once TearDown resets it.
    db = &world->db();
    storage = &world->storage();
    organizationId = world->signInMember(QStringLiteral("derya@example.com"));
    uid = world->uid();
}

// The app stops first, while the messenger is still in place. The scope goes next because it was
// built on the messenger of an engine reached through the world, and the world goes last.
void QuoteEditorWorld::TearDown() {
    world->stop();
    m_messengerScope.reset();
    world.reset();
}

void QuoteEditorWorld::startApp(const QString& language, bool dark) {
    const QDateTime fixed = now;
    std::vector<platform::Override> overrides;
    overrides.push_back(
        analyticsServiceProvider.overrideWithValue(std::shared_ptr<AnalyticsService>(analytics)));
    // The clock reads `now` through `this` on each call, so a test that assigns a new `now` moves
    // the running app's time without a restart.
    overrides.push_back(clockProvider.overrideWithValue(
        AppClock{[this] { return now; }, QTimeZone("Europe/Istanbul")}));
    m_messengerScope.reset();  // its end clears the default: before the next one
    m_messengerScope =
        std::make_unique<DefaultMessengerScope>(world->signIn().engine().messenger());
    world->start(QStringLiteral("/dashboard"), std::move(overrides), QSize(1280, 900));
    app()->activateWindow();
    // A failed ASSERT returns only from this helper, so the test body carries on unless it checks
    // for a fatal failure itself.
    ASSERT_TRUE(QTest::qWaitForWindowActive(app()));
    world->setLanguage(language);
    world->setTheme(dark ? ThemeMode::Dark : ThemeMode::Light);
    // The editor is opened by a signed-in member of the organisation.
    ASSERT_TRUE(waitUntil([&] {
        // Two checks: the provider has delivered a value, and that value really holds an
        // organisation.
        const auto organization = world->container().read(organizationProvider).valueOrNull();
        return organization && *organization;
    }));
    Q_UNUSED(fixed);
}

DorvaneApp* QuoteEditorWorld::app() const {
    return world && world->isRunning() ? &world->app() : nullptr;
}

platform::Router* QuoteEditorWorld::router() const {
    return world && world->isRunning() ? &world->router() : nullptr;
}

// Forgets the previous editor's cached result before pushing, or closedWith would answer for the
// old one. A timeout is reported with EXPECT because ASSERT cannot be used in a function that
// returns a value; the returned pointer may then be null.
QuoteEditorScreen* QuoteEditorWorld::openEditor(std::optional<Quote> quote) {
    auto* screen = new QuoteEditorScreen(std::move(quote), links);
    m_closedValue.reset();
    m_editor = screen;
    m_result = router()->view()->push(screen);
    EXPECT_TRUE(waitUntil([&] { return editor() && editor()->state() && editor()->isVisible(); }));
    return editor();
}

// The pushed screen is preferred even while hidden. Once it is deleted the QPointer turns null and
// the search for a visible editor takes over.
QuoteEditorScreen* QuoteEditorWorld::editor() const {
    if (m_editor)
        return m_editor;
    // One opened by a route: the one shown.
    if (app()) {
        for (QuoteEditorScreen* screen : app()->findChildren<QuoteEditorScreen*>()) {
            if (screen->isVisible())
                return screen;
        }
    }
    return nullptr;
}

// Tracks only editors pushed by openEditor; it is false before the first one, and an editor opened
// by a route does not change it.
bool QuoteEditorWorld::editorClosed() const {
    return m_result && m_result->isDone();
}

// Gives nothing in three cases: no editor was pushed, it did not close in time, or it closed with
// something other than a Quote. The result is taken from the future once and cached, so repeated
// calls agree.
std::optional<Quote> QuoteEditorWorld::closedWith() {
    if (!m_closedValue) {
        if (!m_result || !waitUntil([&] { return m_result->isDone(); }))
            return std::nullopt;
        m_closedValue = m_result->await_resume();
    }
    // The pointer form of any_cast yields null for an empty or different value, where the
    // reference form would throw.
    if (const Quote* quote = std::any_cast<Quote>(&*m_closedValue))
        return *quote;
    return std::nullopt;
}

Customer QuoteEditorWorld::addCustomer(const QString& name, const QString& contact,
                                       const QString& email, const QString& phone) {
    Customer customer;
    customer.organizationId = organizationId;
    customer.name = name;
    customer.contactName = contact;
    customer.email = email;
    customer.phone = phone;
    customer.id = await(CustomerRepository(*db).save(customer, uid));
    return customer;
}

Product QuoteEditorWorld::addProduct(const QString& name, qint64 priceMinor, qint64 taxBasisPoints,
                                     const QString& description, const QString& unit) {
    Product product;
    product.organizationId = organizationId;
    product.name = name;
    product.description = description;
    product.unit = unit;
    product.unitPriceMinor = priceMinor;
    product.currency = QStringLiteral("TRY");
    product.taxBasisPoints = taxBasisPoints;
    await(ProductRepository(*db).save(product, uid));
    return product;
}

void QuoteEditorWorld::updateOrganization(const QCborMap& fields) {
    await(OrganizationRepository(*db).updateOrganization(organizationId, fields));
}

// Both counts must match exactly and are totals, not additions: after two addCustomer calls and
// one addProduct in a fresh world, pass 2 and 1.
void QuoteEditorWorld::waitForLists(int customers, int products) {
    ASSERT_TRUE(waitUntil([&] {
        const auto c = world->container().read(customersProvider).valueOrNull();
        const auto p = world->container().read(productsProvider).valueOrNull();
        return c && c->size() == customers && p && p->size() == products;
    }));
}

// The query sets no explicit order, so pick quotes by content and not by index.
QList<Quote> QuoteEditorWorld::storedQuotes() {
    const auto snapshot = await(db->collection(QStringLiteral("quotes"))
                                    .where(QStringLiteral("organizationId"), organizationId)
                                    .get());
    QList<Quote> quotes;
    for (const auto& doc : snapshot.docs())
        quotes.append(Quote::fromMap(doc.id(), doc.data()));
    return quotes;
}

// Skips Quote::fromMap, so a test sees the fields exactly as stored.
QCborMap QuoteEditorWorld::storedQuoteMap(const QString& id) {
    return await(db->doc(QStringLiteral("quotes/") + id).get()).data();
}

QList<QCborMap> QuoteEditorWorld::storedEvents(const QString& quoteId) {
    QList<QCborMap> events;
    const auto snapshot =
        await(db->collection(QStringLiteral("quotes/%1/events").arg(quoteId)).get());
    for (const auto& doc : snapshot.docs())
        events.append(doc.data());
    return events;
}

QCborMap QuoteEditorWorld::organizationDocument() {
    return await(db->doc(QStringLiteral("organizations/") + organizationId).get()).data();
}

// Types at the field's current cursor without focusing or clearing it; typeInto does both first.
void QuoteEditorWorld::typeText(QWidget* field, const QString& text) {
    for (const QChar c : text) {
        // In "aş" the a is 0x61 and goes as a key click, while ş is 0x15F and takes the other
        // branch.
        if (c.unicode() < 0x80) {
            QTest::keyClick(field, static_cast<char>(c.unicode()));
        } else {
            // Letters beyond ASCII arrive as text, as an input method sends them.
            QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

// Replaces the content through key events because setText would not emit textEdited. An empty
// `text` just clears the field.
void QuoteEditorWorld::typeInto(QLineEdit* field, const QString& text) {
    ASSERT_NE(field, nullptr);
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    typeText(field, text);
}

// A separate overload, since the nearest class shared with QLineEdit is QWidget, which has no
// selectAll.
void QuoteEditorWorld::typeInto(QPlainTextEdit* field, const QString& text) {
    ASSERT_NE(field, nullptr);
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    typeText(field, text);
}

// `found` is refreshed on every poll and checked again by name after the wait, so a different
// overlay on top gives null. Visibility is not rechecked: after a timeout, a hidden overlay of the
// right name is still returned.
AppOverlay* waitForTopOverlay(const QString& objectName) {
    AppOverlay* found = nullptr;
    waitUntil([&] {
        found = AppOverlay::topmost();
        return found && found->objectName() == objectName && found->isVisible();
    });
    return found && found->objectName() == objectName ? found : nullptr;
}

bool waitForNoOverlay() {
    const bool closed = waitUntil([] { return AppOverlay::topmost() == nullptr; });
    // The result arrives on the next turn, and the awaiting screen resumes then.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    return closed;
}

void QuoteEditorWorld::click(QWidget* widget) {
    clickShown(widget);
}

AppOverlay* QuoteEditorWorld::waitForOverlay(const QString& objectName) const {
    return waitForTopOverlay(objectName);
}

bool QuoteEditorWorld::noOverlay() const {
    return waitForNoOverlay();
}

// An empty string means no bar is showing.
QString QuoteEditorWorld::snackBarText() const {
    SnackBar* bar = SnackBarMessenger::of(app())->current();
    return bar ? bar->message() : QString();
}

void QuoteEditorWorld::screenshot(const QString& name) {
    world->screenshot(QStringLiteral("quote-editor-") + name);
}

void QuoteEditorWorld::screenshotPage(const QString& name) {
    const QString folder = screenshotsDir();
    ASSERT_NE(editor(), nullptr);
    // Lets pending layout work run before the page's size is read.
    QCoreApplication::processEvents();
    // The whole scrolling page, below the fold too.
    QWidget* page = editor()->column()->parentWidget();
    QImage image(page->size(), QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so areas the page leaves unpainted would otherwise
    // show garbage.
    image.fill(AppTheme::current().palette.background);
    page->render(&image);
    EXPECT_TRUE(image.save(folder + QStringLiteral("/quote-editor-%1-page.png").arg(name)));
}

}  // namespace dorvane::test
