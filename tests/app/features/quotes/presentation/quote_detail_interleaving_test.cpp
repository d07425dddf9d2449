// The quote detail when the user does not wait for what they started: a
// late outcome lands on the detail it belongs to, never on the editor opened
// from it meanwhile, and nothing the detail says shows over the lock.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <chrono>

#include "app/core/design_system/app_overlay.h"
#include "app/core/security/app_lock_notifier.h"
#include "app/core/services/providers.h"
#include "app/features/lock/presentation/app_lock_screen.h"
#include "app/features/quotes/presentation/quote_detail_screen.h"
#include "app/features/quotes/presentation/quote_editor_screen.h"
#include "platform/router/router.h"
#include "tests/app/features/quotes/presentation/quote_screens_world.h"
#include "tests/support/firestore_faults.h"

using namespace dorvane;
using namespace dorvane::app;
using namespace std::chrono_literals;

namespace {

class QuoteDetailInterleavingTest : public test::QuoteScreensTest {
protected:
    bool storedDeleted() {
        return !storedQuote(quote.id).value(QStringLiteral("deletedAt")).isNull();
    }
    QuoteEditorScreen* shownEditor() const {
        return world->visible<QuoteEditorScreen>(QStringLiteral("QuoteEditorScreen"));
    }
    std::string location() const { return world->router().location().toStdString(); }

    Quote quote;
};

}  // namespace

TEST_F(QuoteDetailInterleavingTest, TheLockedProgramOffersNoActionOfTheContentsMessages) {
    const Customer customer = addCustomer(QStringLiteral("Adressiz Ltd."));
    quote = addQuote("DNV-2025-00013", "Adressiz Ltd.", QuoteStatus::draft, 0, customer.id);
    ASSERT_TRUE(openDetail(quote));
    waitForCustomers(1);
    AppLockNotifier& lock = world->container().notifier(appLockProvider);
    test::await(lock.setPinAndEnable(QStringLiteral("2468"), false));
    // The customer has no address: the message with the way to the list stays.
    click(find<QPushButton>(QStringLiteral("quote-action-email")));
    ASSERT_TRUE(test::waitUntil([&] { return world->visible(QStringLiteral("quote-no-email")); }));

    lock.lock();
    ASSERT_TRUE(test::waitUntil([&] { return world->visible<AppLockScreen>(QString()); }));
    QTest::qWait(100);
    EXPECT_EQ(world->visible(QStringLiteral("quote-no-email")), nullptr);
    EXPECT_EQ(world->visible<QPushButton>(QStringLiteral("snack-bar-action")), nullptr)
        << "the content's message offers its action over the lock";
}
