#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "app/app.h"
#include "app/core/domain/quote.h"
#include "app/core/services/preferences_controller.h"
#include "app/core/services/providers.h"
#include "app/features/quotes/data/quote_repository.h"
#include "app/features/quotes/presentation/quote_detail_screen.h"
#include "platform/router/router.h"
#include "tests/app/features/auth/screen_driver.h"
#include "tests/support/app_world.h"

using namespace dorvane;
using namespace dorvane::app;

namespace {

// Every label text shown under `root`, joined.
QString shownTexts(const QWidget* root) {
    QStringList texts;
    if (!root)
        return {};
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (label->isVisible())
            texts << label->text();
    }
    return texts.join(QLatin1Char('\n'));
}

class AccountSwitchTest : public ::testing::Test {
protected:
    void SetUp() override { world = std::make_unique<test::AppWorld>(); }
    void TearDown() override {
        world->stop();
        world.reset();
    }

    // A quote of the signed-in member's organisation, for a customer whose
    // name only that organisation knows.
    Quote addQuote(const QString& customerName) {
        Quote quote;
        quote.organizationId = world->organizationId();
        quote.number = QStringLiteral("QT-2025-00042");
        quote.customerId = QStringLiteral("customer-a");
        quote.customerName = customerName;
        quote.title = QStringLiteral("Kazan dairesi yenileme");
        quote.currency = QStringLiteral("TRY");
        quote.issueDate = QDateTime::currentDateTime();
        quote.validUntil = quote.issueDate.addDays(14);
        quote.status = QuoteStatus::draft;
        quote.items = {QuoteItem{QStringLiteral("line-1"), QStringLiteral("Kombi bakımı"),
                                 QString(), 1000, QStringLiteral("adet"), 250000,
                                 DiscountType::none, 0, 2000}};
        quote.totals = QuoteTotals{250000, 0, 50000, 300000};
        quote.id = test::await(QuoteRepository(world->db()).create(quote, world->uid()));
        return quote;
    }

    std::unique_ptr<test::AppWorld> world;
};

}  // namespace

// A shared desk: the first member leaves a quote open and signs out (the
// lock screen's forgotten-PIN way, or the settings); the next person signs
// in on the sign-in screen the route now shows. What they see must be their
// own, never the quote the first member left open.
TEST_F(AccountSwitchTest, TheNextPersonSigningInNeverSeesTheQuoteThePreviousOneLeftOpen) {
    // The second person, with an organisation of their own.
    world->signUpVerified(QStringLiteral("bora@example.com"));
    OrganizationRepository::NewOrganization other;
    other.name = QStringLiteral("Bora Elektrik");
    other.contactName = QStringLiteral("Bora Kaya");
    other.email = QStringLiteral("bora@example.com");
    other.countryCode = QStringLiteral("TR");
    other.currency = QStringLiteral("TRY");
    const QString otherOrganization = world->createOrganization(other);
    test::await(world->auth().signOut());

    // The first member, with a quote for a customer of theirs.
    world->signInMember(QStringLiteral("ayse@example.com"));
    const QString secretCustomer = QStringLiteral("Gizli Müşteri Holding");
    const Quote quote = addQuote(secretCustomer);
    world->start(QStringLiteral("/quotes"));
    ASSERT_TRUE(test::waitUntil([&] {
        const auto organization = world->container().read(organizationProvider).valueOrNull();
        return organization && *organization;
    }));
    world->router().push(QStringLiteral("/quotes/detail"), quote);
    auto* detail = world->waitFor<QuoteDetailScreen>(QStringLiteral("QuoteDetailScreen"));
    ASSERT_TRUE(detail);
    ASSERT_TRUE(test::waitUntil([&] { return shownTexts(detail).contains(secretCustomer); }));

    // Signed out: the sign-in screen, at the same route.
    test::await(world->auth().signOut());
    QWidget* signIn = world->waitFor(QStringLiteral("AuthScreen"));
    ASSERT_TRUE(signIn);

    // The next person signs in there.
    test::typeInto(signIn, QStringLiteral("auth-email"), QStringLiteral("bora@example.com"));
    test::typeInto(signIn, QStringLiteral("auth-password"), test::kAppWorldPassword);
    test::click(signIn, QStringLiteral("auth-submit"));
    ASSERT_TRUE(test::waitUntil([&] {
        const auto organization = world->container().read(organizationProvider).valueOrNull();
        return organization && *organization && (*organization)->id == otherOrganization;
    }));
    // Whatever the gate settles on once the new organisation is there.
    ASSERT_TRUE(test::waitUntil([&] {
        return world->visible(QStringLiteral("QuoteDetailScreen")) != nullptr ||
               world->router().location() == QStringLiteral("/dashboard");
    }));
    // A late rebuild would show within a few turns.
    QTest::qWait(300);

    EXPECT_EQ(world->visible(QStringLiteral("QuoteDetailScreen")), nullptr)
        << "route: " << world->router().location().toStdString();
    const QString shown = shownTexts(&world->app());
    EXPECT_FALSE(shown.isEmpty()) << "nothing shown to check";
    EXPECT_FALSE(shown.contains(secretCustomer));
}

namespace {

// Names every widget of the watched names that is shown while it lives.
class ShownScreens : public QObject {
public:
    explicit ShownScreens(QStringList names) : m_names(std::move(names)) {
        qApp->installEventFilter(this);
    }
    ~ShownScreens() override { qApp->removeEventFilter(this); }
    QStringList seen;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show && m_names.contains(object->objectName()) &&
            (seen.isEmpty() || seen.last() != object->objectName())) {
            seen << object->objectName();
        }
        return false;
    }

private:
    QStringList m_names;
};

}  // namespace

// A member whose organisation exists signs in on the start page: the way
// to the dashboard never passes through company set-up, which is the page
// of accounts without an organisation.
TEST_F(AccountSwitchTest, AMemberSigningInIsNeverShownCompanySetupOnTheWay) {
    world->signInMember(QStringLiteral("ayse@example.com"));
    test::await(world->auth().signOut());
    world->start(QStringLiteral("/"));
    test::await(world->container().notifier(preferencesProvider).completeOnboarding());
    QWidget* signIn = world->waitFor(QStringLiteral("AuthScreen"));
    ASSERT_TRUE(signIn);

    ShownScreens shown({QStringLiteral("CompanySetupScreen"), QStringLiteral("DashboardScreen"),
                        QStringLiteral("AuthScreen"), QStringLiteral("Splash")});
    test::typeInto(signIn, QStringLiteral("auth-email"), QStringLiteral("ayse@example.com"));
    test::typeInto(signIn, QStringLiteral("auth-password"), test::kAppWorldPassword);
    test::click(signIn, QStringLiteral("auth-submit"));
    ASSERT_TRUE(world->waitFor(QStringLiteral("DashboardScreen")))
        << world->router().location().toStdString() << ": "
        << shown.seen.join(QStringLiteral(" -> ")).toStdString();
    QTest::qWait(200);
    EXPECT_FALSE(shown.seen.contains(QStringLiteral("CompanySetupScreen")))
        << shown.seen.join(QStringLiteral(" -> ")).toStdString();
}

// The owner ends someone's membership while they are signed in with the
// dashboard open: what they see of the organisation goes with it.
TEST_F(AccountSwitchTest, AMembershipEndedWhileSignedInTakesTheOrganisationsScreensAway) {
    const QString organization = world->signInMember(QStringLiteral("ayse@example.com"));
    world->start(QStringLiteral("/dashboard"));
    ASSERT_TRUE(world->waitFor(QStringLiteral("DashboardScreen")));

    world->privileged().setMembership(organization, world->uid(), QStringLiteral("removed"));
    EXPECT_TRUE(test::waitUntil(
        [&] { return world->visible(QStringLiteral("DashboardScreen")) == nullptr; }));
    EXPECT_TRUE(world->waitFor(QStringLiteral("CompanySetupScreen")));
}
