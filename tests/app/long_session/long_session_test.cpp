// The program left open all day: the same walk through the main screens,
// their sheets and dialogs, the theme and the language, again and again.
// What one walk makes has to go again once it is left, or a day of walks
// fills the memory: after a few walks to warm the caches, every further
// walk must end with the same live objects, timers and store listeners as
// the one before it.

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QGesture>
#include <QMap>
#include <QTest>

#include "app/app.h"
#include "app/core/design_system/app_overlay.h"
#include "app/core/domain/customer.h"
#include "app/core/domain/quote.h"
#include "app/core/domain/service_form.h"
#include "app/core/services/providers.h"
#include "app/core/theme/theme_mode.h"
#include "app/features/customers/data/customer_repository.h"
#include "app/features/price_reminders/data/firestore_price_reminder_repository.h"
#include "app/features/price_reminders/domain/price_reminder.h"
#include "app/features/products/data/product_repository.h"
#include "app/features/products/domain/product.h"
#include "app/features/quotes/data/quote_repository.h"
#include "app/features/quotes/domain/quote_calculator.h"
#include "app/features/service_forms/data/service_form_repository.h"
#include "platform/firestore/firebase_firestore.h"
#include "platform/router/router.h"
#include "tests/support/app_world.h"
#include "tests/support/provider_graph.h"

using namespace dorvane;
using namespace dorvane::app;

namespace {

// What is alive at one moment, by what the app keeps.
struct LiveCounts {
    int widgets = 0;
    int objects = 0;
    int timers = 0;
    int storeListeners = 0;
    QMap<QString, int> byClass;

    bool operator==(const LiveCounts& o) const {
        return widgets == o.widgets && objects == o.objects && timers == o.timers &&
               storeListeners == o.storeListeners;
    }
};

void countTree(QObject* object, LiveCounts& counts) {
    // The toolkit keeps a gesture per scrolling widget that an event reached
    // and deletes those of closed widgets at the next gesture event: its
    // own cache, which comes and goes with the pointer, not with the walks.
    if (qobject_cast<QGesture*>(object))
        return;
    ++counts.objects;
    ++counts.byClass[QString::fromLatin1(object->metaObject()->className())];
    counts.timers +=
        static_cast<int>(QAbstractEventDispatcher::instance()->registeredTimers(object).size());
    for (QObject* child : object->children())
        countTree(child, counts);
}

LiveCounts liveCounts(const test::SubscriptionCountingRelay& relay) {
    LiveCounts counts;
    counts.widgets = static_cast<int>(QApplication::allWidgets().size());
    // Every widget lies under a top-level one; the objects under the
    // application are its own and those given to it for the whole run.
    for (QWidget* top : QApplication::topLevelWidgets())
        countTree(top, counts);
    for (QObject* child : qApp->children())
        countTree(child, counts);
    counts.storeListeners = relay.liveSubscriptions();
    return counts;
}

// "QLabel +3, AppCard -1": the classes whose count changed.
std::string difference(const LiveCounts& before, const LiveCounts& after) {
    QStringList classes = before.byClass.keys() + after.byClass.keys();
    classes.removeDuplicates();
    classes.sort();
    QStringList changed;
    for (const QString& name : std::as_const(classes)) {
        const int delta = after.byClass.value(name) - before.byClass.value(name);
        if (delta != 0)
            changed << name + (delta > 0 ? QStringLiteral(" +") : QStringLiteral(" ")) +
                           QString::number(delta);
    }
    return QStringLiteral(
               "widgets %1 -> %2, objects %3 -> %4, timers %5 -> %6, store "
               "listeners %7 -> %8; %9")
        .arg(before.widgets)
        .arg(after.widgets)
        .arg(before.objects)
        .arg(after.objects)
        .arg(before.timers)
        .arg(after.timers)
        .arg(before.storeListeners)
        .arg(after.storeListeners)
        .arg(changed.join(QStringLiteral(", ")))
        .toStdString();
}

class LongSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        organizationId = world.signInMember();
        uid = world.uid();
        seed();
        // The app reaches the store through a relay that counts its live
        // listeners.
        relay =
            std::make_unique<test::SubscriptionCountingRelay>(world.signIn().engine().messenger());
        db = std::make_unique<cloud::FirebaseFirestore>(relay->messenger());
        // The sheets' analytics and the shown images reach the engine's plugins.
        world.useAsDefaultMessenger();
        world.start(QStringLiteral("/dashboard"), {firestoreProvider.overrideWithValue(db.get())});
        world.setLanguage(QStringLiteral("tr"));
        world.setTheme(ThemeMode::Light);
        ASSERT_NE(world.waitFor(QStringLiteral("DashboardScreen")), nullptr);
    }

    void TearDown() override { world.stop(); }

    // One record of each kind, so that every list shows a row to open.
    void seed() {
        Customer customer;
        customer.organizationId = organizationId;
        customer.name = QStringLiteral("Yılmaz İnşaat");
        customer.email = QStringLiteral("info@yilmaz.example");
        customer.id = test::await(CustomerRepository(world.db()).save(customer, uid));

        Product product;
        product.organizationId = organizationId;
        product.name = QStringLiteral("Kombi bakımı");
        product.unitPriceMinor = 150000;
        product.currency = QStringLiteral("TRY");
        test::await(ProductRepository(world.db()).save(product, uid));

        const QDateTime issued = QDateTime::currentDateTime();
        const QList<QuoteItem> items{QuoteItem{QuoteItem::newId(), QStringLiteral("Kombi bakımı"),
                                               QString(), 1000, QStringLiteral("adet"), 150000,
                                               DiscountType::none, 0, 2000}};
        Quote quote;
        quote.organizationId = organizationId;
        quote.customerId = customer.id;
        quote.customerName = customer.name;
        quote.number = QStringLiteral("TKL-2025-001");
        quote.title = QStringLiteral("Yıllık bakım");
        quote.currency = QStringLiteral("TRY");
        quote.issueDate = issued;
        quote.validUntil = issued.addDays(14);
        quote.items = items;
        quote.totals = QuoteCalculator::calculate(items);
        test::await(QuoteRepository(world.db()).create(quote, uid));

        ServiceForm form;
        form.organizationId = organizationId;
        form.number = QStringLiteral("SF-2025-001");
        form.customerId = customer.id;
        form.customerName = customer.name;
        form.serviceDate = issued;
        form.title = QStringLiteral("Kombi bakımı");
        form.items = items;
        form.currency = QStringLiteral("TRY");
        form.totals = QuoteCalculator::calculate(items);
        test::await(ServiceFormRepository(world.db()).create(form, uid));

        PriceReminder reminder;
        reminder.id = QStringLiteral("reminder-1");
        reminder.organizationId = organizationId;
        reminder.title = QStringLiteral("Bakır fiyatı");
        reminder.priority = PriceReminderPriority::high;
        reminder.dueDate = issued.addDays(2);
        test::await(FirestorePriceReminderRepository(world.db()).save(reminder, uid));
    }

    // The shown widget, waited for; fails the walk when it does not come.
    QWidget* shown(const char* objectName) {
        QWidget* widget = world.waitFor(QString::fromLatin1(objectName));
        EXPECT_NE(widget, nullptr) << objectName << " did not show";
        return widget;
    }
    bool click(const char* objectName) {
        QWidget* widget = shown(objectName);
        if (widget)
            test::clickShown(widget);
        return widget != nullptr;
    }
    bool noOverlay() {
        return test::waitUntil([] { return AppOverlay::topmost() == nullptr; });
    }
    // Opens an overlay with `button` and leaves it with Esc once it shows.
    void openAndDismiss(const char* button) {
        if (!click(button))
            return;
        AppOverlay* overlay = nullptr;
        EXPECT_TRUE(test::waitUntil([&] {
            overlay = AppOverlay::topmost();
            return overlay && overlay->isVisible();
        })) << button
            << " opened nothing";
        if (!overlay)
            return;
        QTest::keyClick(overlay, Qt::Key_Escape);
        EXPECT_TRUE(noOverlay()) << button << ": it stayed open";
    }
    // Opens a page with `button`, waits for `page` and goes back.
    void openAndGoBack(const char* button, const char* page) {
        if (!click(button) || !shown(page))
            return;
        world.router().pop();
        EXPECT_TRUE(test::waitUntil([&] {
            return world.visible(QString::fromLatin1(page)) == nullptr;
        })) << page
            << " stayed";
    }
    void goTo(const char* location, const char* screen) {
        world.go(QString::fromLatin1(location));
        shown(screen);
    }

    // One walk of a working day: every section, a record's page, the
    // sheets and dialogs people open most, the theme and the language.
    void walk() {
        goTo("/dashboard", "DashboardScreen");
        openAndDismiss("shell-notifications-button");
        openAndDismiss("shell-search-field");

        goTo("/quotes", "QuotesScreen");
        openAndGoBack("quote-tile", "QuoteDetailScreen");
        openAndGoBack("quotes-new-quote", "QuoteEditorScreen");

        goTo("/customers", "CustomersScreen");
        openAndDismiss("list-add");
        openAndGoBack("customer-row", "CustomerDetailScreen");

        goTo("/products", "ProductsScreen");
        openAndDismiss("list-add");

        goTo("/service-forms", "ServiceFormsScreen");
        openAndGoBack("service-form-tile-card", "ServiceFormDetailScreen");
        openAndGoBack("new-service-form", "ServiceFormEditorScreen");

        goTo("/price-reminders", "PriceRemindersScreen");
        openAndDismiss("price-reminder-add");

        goTo("/settings", "SettingsScreen");
        openAndDismiss("settings-row-company");
        openAndGoBack("settings-row-security", "SecuritySettingsScreen");

        world.setTheme(ThemeMode::Dark);
        world.setLanguage(QStringLiteral("de"));
        world.setTheme(ThemeMode::Light);
        world.setLanguage(QStringLiteral("tr"));
        goTo("/dashboard", "DashboardScreen");
    }

    // Lets what the walk left behind finish: queued calls, timers due now,
    // and the deletions that the program's event loop would run.
    void settle() {
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(20);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // The relay and its client go after the world, whose engine the relay
    // has handed the store's events to.
    std::unique_ptr<test::SubscriptionCountingRelay> relay;
    std::unique_ptr<cloud::FirebaseFirestore> db;
    test::AppWorld world;
    QString organizationId;
    QString uid;
};

TEST_F(LongSessionTest, WalkingTheScreensAgainAndAgainLeavesNothingBehind) {
    // The first walks fill what is made once: fonts, icons, cached providers.
    constexpr int kWarmUp = 3;
    constexpr int kMeasured = 3;
    for (int i = 0; i < kWarmUp; ++i) {
        walk();
        ASSERT_FALSE(HasFailure()) << "warm-up walk " << i + 1 << " was not completed";
    }
    settle();
    LiveCounts before = liveCounts(*relay);
    for (int i = 0; i < kMeasured; ++i) {
        walk();
        ASSERT_FALSE(HasFailure()) << "walk " << i + 1 << " was not completed";
        settle();
        const LiveCounts after = liveCounts(*relay);
        ASSERT_TRUE(after == before) << "walk " << i + 1 << " left " << difference(before, after);
        before = after;
    }
}

}  // namespace
