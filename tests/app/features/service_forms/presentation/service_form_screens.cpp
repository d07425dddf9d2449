/*
 * Builds and drives the app for widget tests of the service-form screens. SetUp() creates a fresh
 * world, start() runs the app in it with the test's own clock, timers and analytics, and stop() or
 * TearDown() ends it. signInMember() must come before the helpers that store or list records,
 * because they read the uid and organizationId it leaves behind. Records are written and read
 * directly in the store, while the input helpers send Qt events to widgets and the wait helpers
 * poll until the live app has caught up.
 */
#include "tests/app/features/service_forms/presentation/service_form_screens.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "app/app.h"
#include "app/app_routes.h"
#include "app/core/data/organization_repository.h"
#include "app/core/design_system/app_overlay.h"
#include "app/core/design_system/components/app_form_field.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/pdf/pdf_asset_fonts.h"
#include "app/core/services/clock.h"
#include "app/core/services/one_shot_timer.h"
#include "app/core/services/preferences_controller.h"
#include "app/core/services/providers.h"
#include "app/core/theme/theme_mode.h"
#include "app/core/web/web_service.h"
#include "app/features/customers/application/customers_providers.h"
#include "app/features/customers/data/customer_repository.h"
#include "app/features/products/application/products_providers.h"
#include "app/features/products/data/product_repository.h"
#include "app/features/quotes/application/quotes_providers.h"
#include "app/features/quotes/data/quote_delivery_service.h"
#include "app/features/quotes/domain/quote_calculator.h"
#include "app/features/service_forms/application/service_forms_providers.h"
#include "app/features/service_forms/data/service_form_repository.h"
#include "platform/firestore/firestore.h"
#include "platform/state/provider_container.h"
#include "platform/storage/firebase_storage.h"

namespace dorvane::test {

using namespace dorvane::app;

// The report is appended before the coroutine first suspends, so it is in the list as soon as the
// call returns. A call without parameters is kept with an empty set.
QCoro::Task<void> RecordingAnalytics::event(QString name,
                                            std::optional<AnalyticsParameters> parameters) {
    reports.append(Report{name, parameters.value_or(AnalyticsParameters())});
    co_return;
}

QStringList RecordingAnalytics::names() const {
    QStringList all;
    for (const Report& report : reports)
        all << report.name;
    return all;
}

ServiceFormScreenTest::ServiceFormScreenTest() = default;
ServiceFormScreenTest::~ServiceFormScreenTest() = default;

// Runs once before the first test of the suite. The asset folder is static state, so it outlives
// the worlds that single tests build and drop.
void ServiceFormScreenTest::SetUpTestSuite() {
    PdfAssetFonts::setAssetsFolder(binDir() + QStringLiteral("/data/assets"));
}

// The world comes first because the store, the web service and the messenger are all taken from
// it. The app is not running after this; each test picks its locale, theme and size through
// start().
void ServiceFormScreenTest::SetUp() {
    world = std::make_unique<AppWorld>();
    db = &world->db();
    webService = &world->webService();
    // The PDF hand-off and the share sheet go through the default messenger.
    m_messenger = std::make_unique<DefaultMessengerScope>(messenger());
    desktop = std::make_unique<DesktopPrograms>(
        QStringList{QStringLiteral("xdg-open"), QStringLiteral("xdg-email")});
    analytics = std::make_shared<RecordingAnalytics>();
}

// Undoes SetUp() in reverse: the app stops while the scripts and the messenger are still there,
// and the messenger scope ends before the world that owns the messenger. The borrowed pointers are
// cleared before the world goes. A test may call this and SetUp() itself to get an empty store
// midway.
void ServiceFormScreenTest::TearDown() {
    stop();
    desktop.reset();
    m_messenger.reset();
    webService = nullptr;
    db = nullptr;
    world.reset();
}

// Any plugin of the world would lead to an engine; this takes the one of the sign-in plugin.
// SetUp() relies on it, so the world must exist, but the app need not be started.
engine::BinaryMessenger* ServiceFormScreenTest::messenger() {
    return world->signIn().engine().messenger();
}

// Expects SetUp() to have run. The theme is remembered in the fixture as well as given to the app,
// because the screenshot names are built from it.
void ServiceFormScreenTest::start(const QLocale& locale, bool darkTheme, QSize size) {
    dark = darkTheme;
    // Reads the fixture's time at each call instead of copying it, so a test that changes now
    // moves the time of the running app too.
    const LocalClock clock = [this] { return now; };
    cloud::FirebaseFirestore* store = db;
    // These replace providers for this start only. The vector is moved into the world, so a later
    // start() builds its own set, with the same analytics recorder and timers.
    std::vector<platform::Override> overrides{
        oneShotTimerProvider.overrideWithValue(timers.starter()),
        clockProvider.overrideWithValue(AppClock{clock, zone}),
        analyticsServiceProvider.overrideWithValue(
            std::static_pointer_cast<AnalyticsService>(analytics)),
        // New numbers take their year from the same clock.
        serviceFormRepositoryProvider.overrideWith([store, clock](platform::Ref) {
            // Without the clock given here the year in a number such as SRV-2026-00001 would not
            // follow the fixture's date.
            return std::make_shared<ServiceFormRepository>(*store, clock);
        }),
    };
    // Not the dashboard, which follows the service forms itself: each test
    // opens the screen that first asks for them.
    world->start(QStringLiteral("/customers"), std::move(overrides), size);
    world->setLanguage(currentLanguageCode(locale));
    world->setTheme(darkTheme ? ThemeMode::Dark : ThemeMode::Light);
    // Snack bars stay until the test has read them.
    SnackBarMessenger::of(&world->app())->setDisplayDuration(std::chrono::minutes(10));
}

void ServiceFormScreenTest::stop() {
    // The world is null before SetUp() and after TearDown(), and then there is nothing to stop.
    if (world)
        world->stop();
}

platform::ProviderContainer& ServiceFormScreenTest::container() {
    return world->container();
}

QWidget* ServiceFormScreenTest::topLevel() const {
    return &world->app();
}

// Leaves the user id and the organisation id in the fixture, where the storing helpers pick them
// up. The contact name matters to the tests: a new form shows it as its technician.
QString ServiceFormScreenTest::signInMember() {
    uid = world->signUpVerified(QStringLiteral("mehmet@acar.example"));
    OrganizationRepository::NewOrganization details;
    details.name = QStringLiteral("Acar Tesisat");
    details.contactName = QStringLiteral("Mehmet Acar");
    details.countryCode = QStringLiteral("TR");
    details.currency = QStringLiteral("TRY");
    details.email = QStringLiteral("mehmet@acar.example");
    details.phone = QStringLiteral("+90 212 555 01 01");
    organizationId = world->createOrganization(details);
    return uid;
}

// Writes through the repository, past the customer dialog, and blocks until the save is done. The
// answered id is what storeForm() takes as its customerId. The e-mail is empty unless given, while
// the other contact details are fixed.
QString ServiceFormScreenTest::addCustomer(const QString& name, const QString& email) {
    Customer customer;
    customer.organizationId = organizationId;
    customer.name = name;
    customer.contactName = QStringLiteral("Ayşe Yılmaz");
    customer.email = email;
    customer.phone = QStringLiteral("+90 216 555 02 02");
    customer.address = QStringLiteral("Kadıköy, İstanbul");
    return await(CustomerRepository(*db).save(customer, uid));
}

// Price and tax are whole numbers: 15000 stands for 150.00 TRY and 2000 basis points for 20 %. The
// description is derived from the name, so products with different names also differ there.
void ServiceFormScreenTest::addProduct(const QString& name, qint64 priceMinor,
                                       qint64 taxBasisPoints, bool active,
                                       const QString& category) {
    Product product;
    product.organizationId = organizationId;
    product.name = name;
    product.category = category;
    product.description = name + QStringLiteral(" açıklaması");
    product.unit = QStringLiteral("saat");
    product.unitPriceMinor = priceMinor;
    product.currency = QStringLiteral("TRY");
    product.taxBasisPoints = taxBasisPoints;
    product.active = active;
    await(ProductRepository(*db).save(product, uid));
}

ServiceForm ServiceFormScreenTest::storeForm(const QString& number, const QString& customerId,
                                             const QString& customerName, ServiceFormStatus status,
                                             const QDateTime& serviceDate) {
    ServiceForm form;
    form.organizationId = organizationId;
    form.number = number;
    form.customerId = customerId;
    form.customerName = customerName;
    form.serviceDate = serviceDate;
    form.title = QStringLiteral("Kombi bakımı");
    form.technicianName = QStringLiteral("Mehmet Acar");
    form.equipment = QStringLiteral("Vaillant ecoTEC");
    form.faultDescription = QStringLiteral("Basınç düşüyor.");
    form.workPerformed = QStringLiteral("Genleşme tankı değiştirildi, sistem test edildi.");
    form.items = {QuoteItem{QuoteItem::newId(), QStringLiteral("Genleşme tankı"), QString(), 1500,
                            QStringLiteral("adet"), 333, DiscountType::none, 0, 2000}};
    form.currency = QStringLiteral("TRY");
    // Calculated from the line above, so the stored totals agree with the items. A change to the
    // items needs no change here.
    form.totals = QuoteCalculator::calculate(form.items);
    // Set on its own and not derived from the totals: 125050 is 1,250.50 TRY.
    form.receivedAmountMinor = 125050;
    form.notes = QStringLiteral("Bir yıl garanti.");
    form.customerApprovalName = QString();
    form.status = status;
    // The id is known only once the store has created the document. Putting it into the local form
    // lets a test hand the result straight to the detail route.
    form.id = await(ServiceFormRepository(*db).create(form, uid));
    return form;
}

QCborMap ServiceFormScreenTest::storedForm(const QString& id) {
    const auto snapshot = await(db->doc(QStringLiteral("serviceForms/") + id).get());
    // A missing document gives an empty map, so a test can check a deletion with isEmpty().
    return snapshot.exists() ? snapshot.data() : QCborMap();
}

// Returns the documents of the signed-in organisation only. The query asks for no order, so tests
// should not rely on one.
QList<QCborMap> ServiceFormScreenTest::storedForms() {
    QList<QCborMap> forms;
    const auto snapshot = await(db->collection(QStringLiteral("serviceForms"))
                                    .where(QStringLiteral("organizationId"), organizationId)
                                    .get());
    for (const auto& document : snapshot.docs())
        forms.append(document.data());
    return forms;
}

void ServiceFormScreenTest::waitForCustomers(int count) {
    // The subscription keeps the provider listened to for the whole wait; the callback is empty
    // because the loop below reads the value itself.
    auto subscription = container().listen(customersProvider, [] {});
    EXPECT_TRUE(waitUntil([&] {
        const auto customers = container().read(customersProvider).valueOrNull();
        // No value yet counts as not ready. The size must match exactly, so a list that is already
        // longer runs into the timeout.
        return customers && customers->size() == count;
    }));
}

AppFormField* ServiceFormScreenTest::field(QWidget* within, const QString& key) {
    // The field's editor carries the key; the field around it key-field.
    return within->findChild<AppFormField*>(key + QStringLiteral("-field"));
}

// Requires the surrounding form field as well as the editor, where typeInto() needs only the
// editor. A failed assertion leaves this helper but not the calling test.
void ServiceFormScreenTest::type(QWidget* within, const QString& key, const QString& text) {
    AppFormField* target = field(within, key);
    ASSERT_NE(target, nullptr) << key.toStdString();
    typeInto(within, key, text);
}

void ServiceFormScreenTest::typeInto(QWidget* within, const QString& key, const QString& text) {
    QWidget* input = nullptr;
    for (QWidget* candidate : within->findChildren<QWidget*>(key)) {
        // Other widgets can share the object name, so only real text editors are accepted. If
        // several match, the last one found is used.
        if (qobject_cast<QLineEdit*>(candidate) || qobject_cast<QPlainTextEdit*>(candidate))
            input = candidate;
    }
    ASSERT_NE(input, nullptr) << key.toStdString();
    input->setFocus();
    // Selecting everything and pressing Delete clears the old text first. Otherwise typing 400
    // into a field that holds 360.00 would add to it instead of replacing it.
    if (auto* line = qobject_cast<QLineEdit*>(input))
        line->selectAll();
    else
        static_cast<QPlainTextEdit*>(input)->selectAll();
    QTest::keyClick(input, Qt::Key_Delete);
    // Key by key as a keyboard sends them; QTest's own clicks know only
    // Latin-1 characters, and Turkish needs more.
    for (const QChar c : text) {
        // The key code is 0 and the text alone carries the character, which is what the editors
        // insert. sendEvent() delivers at once, so the events can live on the stack.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(input, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(input, &release);
    }
}

// Checks first what a user would need, a button that can be seen and pressed, and names the widget
// if it cannot. A null from a failed lookup ends here as a test failure instead of a crash.
void ServiceFormScreenTest::click(QWidget* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

AppOverlay* ServiceFormScreenTest::waitForDialog(const QString& name) {
    const auto isIt = [&] {
        AppOverlay* overlay = AppOverlay::topmost();
        return overlay && overlay->objectName() == name;
    };
    // Null after the timeout, also when a dialog of another name stays on top.
    return waitUntil(isIt) ? AppOverlay::topmost() : nullptr;
}

QString ServiceFormScreenTest::snackBarText() {
    SnackBar* current = SnackBarMessenger::of(&world->app())->current();
    return current ? current->message() : QString();
}

void ServiceFormScreenTest::waitForSnackBar(const QString& text) {
    EXPECT_TRUE(waitUntil([&] { return snackBarText() == text; }))
        << "snack bar shows: " << snackBarText().toStdString();
}

void ServiceFormScreenTest::screenshot(const QString& name) {
    const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
    world->screenshot(QStringLiteral("service-forms-%1-%2").arg(name, theme));
}

}  // namespace dorvane::test
