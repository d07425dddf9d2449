#include <gtest/gtest.h>

#include <QCborArray>
#include <QSet>
#include <QTemporaryDir>

#include "app/core/services/analytics_service.h"
#include "app/core/services/providers.h"
#include "app/core/web/web_service.h"
#include "app/features/company/data/company_asset_repository.h"
#include "app/features/company/data/organization_repository.h"
#include "app/features/customers/data/customer_repository.h"
#include "app/features/quotes/data/quote_delivery_service.h"
#include "app/features/quotes/data/quote_repository.h"
#include "app/features/quotes/domain/quote_calculator.h"
#include "app/features/quotes/domain/quote_delivery_result.h"
#include "engine/binary_messenger.h"
#include "engine/event_channel.h"
#include "engine/message_codec.h"
#include "platform/cloud/timestamp.h"
#include "platform/firestore/firestore.h"
#include "platform/state/provider_container.h"
#include "platform/storage/firebase_storage.h"
#include "tests/support/debug_log.h"
#include "tests/support/firestore_faults.h"
#include "tests/support/test_support.h"
#include "tests/support/web_service_stand_in.h"

using namespace dorvane;
using namespace dorvane::app;
using platform::AsyncValue;
using platform::ProviderContainer;

namespace {

const QString kPassword = QStringLiteral("gizli-sifre-1");

// The document database's traffic between the app's client and the plugin,
// passed through as it is, with the live snapshot subscriptions counted on
// the way: what the graph has open at the store.
class SubscriptionCountingRelay {
public:
    explicit SubscriptionCountingRelay(engine::BinaryMessenger* plugins) : m_plugins(plugins) {
        const QString calls = QStringLiteral("dorvane/cloud_firestore");
        const QString snapshots = QStringLiteral("dorvane/cloud_firestore/snapshots");
        const QString events = engine::EventChannel::eventsChannelName(snapshots);
        m_app.setMessageHandler(
            calls, [this, calls](const QByteArray& message, engine::BinaryReply reply) {
                m_plugins->send(calls, message, reply);
            });
        m_app.setMessageHandler(
            snapshots, [this, snapshots](const QByteArray& message, engine::BinaryReply reply) {
                const QCborArray call =
                    engine::MessageCodec::decode(message).value_or(QCborValue()).toArray();
                const qint64 id = call.at(1).toArray().at(0).toInteger();
                if (call.at(0).toString() == QLatin1String("listen"))
                    m_live.insert(id);
                if (call.at(0).toString() == QLatin1String("cancel"))
                    m_live.remove(id);
                m_plugins->send(snapshots, message, reply);
            });
        m_plugins->setMessageHandler(
            events, [this, events](const QByteArray& message, engine::BinaryReply reply) {
                reply(QByteArray());
                m_app.send(events, message);
            });
    }

    engine::BinaryMessenger* messenger() { return &m_app; }
    int liveSubscriptions() const { return m_live.size(); }

private:
    engine::BinaryMessenger m_app;
    engine::BinaryMessenger* m_plugins;
    QSet<qint64> m_live;
};

// The approvals check's timer, fired by the test.
class ManualTimer {
public:
    struct Started {
        std::chrono::milliseconds delay;
        std::function<void()> onFire;
        bool cancelled = false;
    };

    OneShotTimer starter() {
        return [this](std::chrono::milliseconds delay, std::function<void()> onFire) {
            auto started = std::make_shared<Started>(Started{delay, std::move(onFire)});
            m_started.push_back(started);
            if (m_onStart)
                m_onStart();
            return [started] { started->cancelled = true; };
        };
    }
    void onStart(std::function<void()> callback) { m_onStart = std::move(callback); }

    int startedCount() const { return static_cast<int>(m_started.size()); }
    const Started& latest() const { return *m_started.back(); }
    void fireLatest() {
        auto started = m_started.back();
        if (!started->cancelled)
            started->onFire();
    }

private:
    std::vector<std::shared_ptr<Started>> m_started;
    std::function<void()> m_onStart;
};

}  // namespace

// The real graph over the real document store and sign-in plugin in a
// temporary folder, with the web service played on 127.0.0.1.
class ProviderGraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("DORVANE_DATA_DIR", m_dir.path().toUtf8());
        engine = std::make_unique<test::TestEngine>();
        relay = std::make_unique<SubscriptionCountingRelay>(engine->messenger());
        auth = std::make_unique<cloud::FirebaseAuth>(engine->messenger());
        test::await(auth->initialize());
        db = std::make_unique<cloud::FirebaseFirestore>(relay->messenger());
        storage = std::make_unique<cloud::FirebaseStorage>(engine->messenger());
        webService = std::make_unique<test::WebServiceStandIn>();
    }

    void TearDown() override {
        container.reset();
        webService.reset();
        storage.reset();
        db.reset();
        auth.reset();
        relay.reset();
        engine.reset();
        qunsetenv("DORVANE_DATA_DIR");
    }

    ProviderContainer& makeContainer(std::vector<platform::Override> more = {}) {
        std::vector<platform::Override> overrides{
            firestoreProvider.overrideWithValue(db.get()),
            firebaseAuthProvider.overrideWithValue(auth.get()),
            firebaseStorageProvider.overrideWithValue(storage.get()),
            quoteDeliveryServiceProvider.overrideWithValue(std::make_shared<QuoteDeliveryService>(
                WebService(auth.get(), platform::http::HttpClient(), webService->baseUrl()))),
            quoteApprovalsTimerProvider.overrideWithValue(timer.starter()),
        };
        for (auto& o : more)
            overrides.push_back(std::move(o));
        container = std::make_unique<ProviderContainer>(std::move(overrides));
        return *container;
    }

    // Watches the organisation, the identity and the five lists, as the
    // shell's screens do.
    void watchEverything() {
        auto ignore = [] {};
        watched.push_back(container->listen(organizationProvider, ignore));
        watched.push_back(container->listen(currentUserIdentityProvider, ignore));
        watched.push_back(container->listen(quotesProvider, ignore));
        watched.push_back(container->listen(customersProvider, ignore));
        watched.push_back(container->listen(productsProvider, ignore));
        watched.push_back(container->listen(serviceFormsProvider, ignore));
        watched.push_back(container->listen(priceRemindersProvider, ignore));
    }

    QString signUp(const QString& email) {
        const auto credential = test::await(auth->createUserWithEmailAndPassword(email, kPassword));
        const QString uid = credential.user->uid;
        EXPECT_TRUE(test::waitUntil([&] { return container->read(currentUserIdProvider) == uid; }));
        return uid;
    }

    QString createOrganization(const QString& uid, const QString& name,
                               const QString& contactName) {
        OrganizationRepository::NewOrganization details;
        details.name = name;
        details.contactName = contactName;
        details.countryCode = QStringLiteral("TR");
        details.currency = QStringLiteral("TRY");
        details.userId = uid;
        const QString id =
            test::await(container->read(organizationRepositoryProvider)->create(details));
        // As company set-up does: the chain is followed anew.
        container->invalidate(organizationProvider);
        EXPECT_TRUE(test::waitUntil([&] {
            const auto organization = container->read(organizationProvider).valueOrNull();
            return organization && *organization && (*organization)->id == id;
        }));
        return id;
    }

    Quote addQuote(const QString& organizationId, const QString& uid, const QString& number,
                   QuoteStatus status = QuoteStatus::draft) {
        Quote quote;
        quote.organizationId = organizationId;
        quote.number = number;
        quote.customerName = QStringLiteral("Acar Ltd");
        quote.title = QStringLiteral("Boya");
        quote.currency = QStringLiteral("TRY");
        quote.issueDate = QDateTime(QDate(2025, 3, 1), QTime(10, 0));
        quote.validUntil = quote.issueDate.addDays(14);
        quote.items = {QuoteItem{QuoteItem::newId(), "Boya", "", 1000, "m2", 5000,
                                 DiscountType::none, 0, 2000}};
        quote.totals = QuoteCalculator::calculate(quote.items);
        const auto repository = container->read(quoteRepositoryProvider);
        quote.id = test::await(repository->create(quote, uid));
        if (status != QuoteStatus::draft) {
            test::await(repository->updateStatus(quote, status, uid));
            quote.status = status;
        }
        return quote;
    }

    template <typename T>
    static bool isData(const AsyncValue<T>& value, const T& expected) {
        return value.status() == AsyncValue<T>::Status::Data && *value.valueOrNull() == expected;
    }
    template <typename P>
    bool listIsEmptyData(const P& provider) {
        const auto state = container->read(provider);
        return state.status() == decltype(state)::Status::Data && state.valueOrNull()->isEmpty();
    }
    bool everyListIsEmpty() {
        return listIsEmptyData(quotesProvider) && listIsEmptyData(customersProvider) &&
               listIsEmptyData(productsProvider) && listIsEmptyData(serviceFormsProvider) &&
               listIsEmptyData(priceRemindersProvider);
    }
    QStringList quoteNumbers() {
        QStringList numbers;
        for (const Quote& q :
             container->read(quotesProvider).valueOrNull().value_or(QList<Quote>())) {
            numbers << q.number;
        }
        return numbers;
    }
    QuoteStatus storedStatus(const QString& quoteId) {
        const auto snapshot = test::await(db->doc(QStringLiteral("quotes/") + quoteId).get());
        return snapshot.data().value(QStringLiteral("status")).toString() ==
                       QLatin1String("accepted")
                   ? QuoteStatus::accepted
                   : QuoteStatus::draft;
    }
    int eventCount(const QString& quoteId) {
        return static_cast<int>(
            test::await(db->collection(QStringLiteral("quotes/%1/events").arg(quoteId)).get())
                .size());
    }

    QTemporaryDir m_dir;
    std::unique_ptr<test::TestEngine> engine;
    std::unique_ptr<SubscriptionCountingRelay> relay;
    std::unique_ptr<cloud::FirebaseAuth> auth;
    std::unique_ptr<cloud::FirebaseFirestore> db;
    std::unique_ptr<cloud::FirebaseStorage> storage;
    std::unique_ptr<test::WebServiceStandIn> webService;
    ManualTimer timer;
    std::unique_ptr<ProviderContainer> container;
    std::vector<platform::ProviderSubscription> watched;
};

TEST_F(ProviderGraphTest, SignedOutEveryListIsEmptyAtOnceAndNothingIsQueried) {
    makeContainer();
    watchEverything();
    ASSERT_TRUE(test::waitUntil([&] { return container->read(authStateProvider).hasValue(); }));

    // In the same pass that brought the signed-out state.
    EXPECT_TRUE(isData(container->read(organizationProvider), std::optional<Organization>()));
    EXPECT_TRUE(everyListIsEmpty());
    EXPECT_EQ(container->read(currentUserIdProvider), std::nullopt);
    EXPECT_EQ(container->read(currentUserIdentityProvider), std::nullopt);
    EXPECT_EQ(relay->liveSubscriptions(), 0);

    auto approvals = container->listen(quoteApprovalsProvider, [] {});
    EXPECT_TRUE(isData(container->read(quoteApprovalsProvider), QList<QuoteApproval>()));
    EXPECT_EQ(timer.startedCount(), 0);
    EXPECT_EQ(webService->count("quote-approvals"), 0);
}

TEST_F(ProviderGraphTest, TheListsFollowTheSignedInUsersOrganisation) {
    makeContainer();
    watchEverything();
    const QString uid = signUp(QStringLiteral("ayse@example.com"));

    // No organisation yet: nothing, and the lists stay empty.
    ASSERT_TRUE(test::waitUntil([&] {
        return isData(container->read(organizationProvider), std::optional<Organization>());
    }));
    EXPECT_TRUE(everyListIsEmpty());
    EXPECT_EQ(
        container->read(currentUserIdentityProvider),
        (std::optional<UserIdentity>(UserIdentity{QString(), QStringLiteral("ayse@example.com")})));

    const QString orgId =
        createOrganization(uid, QStringLiteral("Acar Yapı"), QStringLiteral("  Mehmet Kaya  "));
    addQuote(orgId, uid, QStringLiteral("QT-2025-00001"));
    Customer customer;
    customer.organizationId = orgId;
    customer.name = QStringLiteral("Deniz Boya");
    test::await(container->read(customerRepositoryProvider)->save(customer, uid));

    ASSERT_TRUE(test::waitUntil([&] { return quoteNumbers() == QStringList{"QT-2025-00001"}; }));
    ASSERT_TRUE(test::waitUntil([&] {
        const auto customers = container->read(customersProvider).valueOrNull();
        return customers && customers->size() == 1 && customers->first().name == "Deniz Boya";
    }));
    EXPECT_EQ(container->read(currentUserIdentityProvider)->name, "Mehmet Kaya");
    EXPECT_GT(relay->liveSubscriptions(), 5) << "the organisation and its five lists are followed";

    // Signing out: the same pass empties everything, and every query closes.
    test::await(auth->signOut());
    ASSERT_TRUE(
        test::waitUntil([&] { return container->read(currentUserIdProvider) == std::nullopt; }));
    EXPECT_TRUE(isData(container->read(organizationProvider), std::optional<Organization>()));
    EXPECT_TRUE(everyListIsEmpty());
    EXPECT_EQ(container->read(currentUserIdentityProvider), std::nullopt);
    EXPECT_TRUE(test::waitUntil([&] { return relay->liveSubscriptions() == 0; }));
}

TEST_F(ProviderGraphTest, SigningInAsAnotherUserSwitchesToTheirOrganisation) {
    makeContainer();
    watchEverything();
    const QString first = signUp(QStringLiteral("ayse@example.com"));
    const QString firstOrg = createOrganization(first, QStringLiteral("Acar Yapı"), QString());
    addQuote(firstOrg, first, QStringLiteral("ACR-1"));
    ASSERT_TRUE(test::waitUntil([&] { return quoteNumbers() == QStringList{"ACR-1"}; }));

    test::await(auth->signOut());
    const QString second = signUp(QStringLiteral("veli@example.com"));
    const QString secondOrg =
        createOrganization(second, QStringLiteral("Veli Elektrik"), QString());
    addQuote(secondOrg, second, QStringLiteral("VEL-1"));
    ASSERT_TRUE(test::waitUntil([&] { return quoteNumbers() == QStringList{"VEL-1"}; }));

    // The first organisation's list is no longer followed.
    addQuote(firstOrg, first, QStringLiteral("ACR-2"));
    addQuote(secondOrg, second, QStringLiteral("VEL-2"));
    ASSERT_TRUE(test::waitUntil([&] { return quoteNumbers().size() == 2; }));
    QStringList numbers = quoteNumbers();
    numbers.sort();
    EXPECT_EQ(numbers, (QStringList{"VEL-1", "VEL-2"}));
}

TEST_F(ProviderGraphTest, TheIdentityNameFollowsTheContactNameElseTheDisplayName) {
    makeContainer();
    watchEverything();
    const QString uid = signUp(QStringLiteral("ayse@example.com"));
    const QString orgId = createOrganization(uid, QStringLiteral("Acar Yapı"), QString());
    const auto organizations = container->read(organizationRepositoryProvider);

    const struct {
        const char* contactName;
        const char* displayName;
        const char* shown;
    } cases[] = {
        {"  Mehmet Kaya  ", " Ayşe ", "Mehmet Kaya"},
        {"   ", " Ayşe ", " Ayşe "},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        test::await(auth->updateDisplayName(c.displayName));
        test::await(
            organizations->updateOrganization(orgId, QCborMap{{"contactName", c.contactName}}));
        EXPECT_TRUE(test::waitUntil([&] {
            const auto identity = container->read(currentUserIdentityProvider);
            return identity && identity->name == c.shown;
        })) << c.contactName
            << "|" << c.displayName;
        EXPECT_EQ(container->read(currentUserIdentityProvider)->email, "ayse@example.com");
    }
}

TEST_F(ProviderGraphTest, AFailingOrganisationStreamFailsTheListsAndTheIdentity) {
    makeContainer();
    const QString uid = signUp(QStringLiteral("ayse@example.com"));
    test::injectFirestoreFault(engine->messenger(),
                               {.operation = "listen",
                                .path = "users",
                                .code = "permission-denied",
                                .message = "Missing or insufficient permissions."});
    watchEverything();

    ASSERT_TRUE(test::waitUntil([&] { return container->read(organizationProvider).hasError(); }));
    EXPECT_EQ(container->read(quotesProvider).status(), AsyncValue<QList<Quote>>::Status::Error);
    EXPECT_EQ(container->read(priceRemindersProvider).status(),
              AsyncValue<QList<PriceReminder>>::Status::Error);
    EXPECT_THROW(container->read(currentUserIdentityProvider), cloud::CloudException);
    EXPECT_EQ(container->read(currentUserIdProvider), uid) << "the user is still known";

    // A retry subscribes again.
    container->invalidate(organizationProvider);
    ASSERT_TRUE(test::waitUntil([&] {
        return isData(container->read(organizationProvider), std::optional<Organization>());
    }));
    EXPECT_TRUE(everyListIsEmpty());
}

TEST_F(ProviderGraphTest, TheApprovalsCheckAcceptsTheQuotesItFindsAndSkipsTheRest) {
    makeContainer();
    watchEverything();
    const QString uid = signUp(QStringLiteral("ayse@example.com"));
    const QString orgId = createOrganization(uid, QStringLiteral("Acar Yapı"), QString());
    const Quote draft = addQuote(orgId, uid, QStringLiteral("QT-1"));
    const Quote sent = addQuote(orgId, uid, QStringLiteral("QT-2"), QuoteStatus::sent);
    const Quote accepted = addQuote(orgId, uid, QStringLiteral("QT-3"), QuoteStatus::accepted);
    ASSERT_TRUE(test::waitUntil([&] { return quoteNumbers().size() == 3; }));
    const int acceptedEvents = eventCount(accepted.id);

    webService->respond("quote-approvals",
                        test::StandInReply::json(200, QStringLiteral(R"({"approvals":[
        {"approvalId":"a1","quoteId":"%1","approvedAt":"2025-03-02T08:00:00Z"},
        {"approvalId":"a2","quoteId":"not-among-the-newest","approvedAt":"2025-03-02T08:00:00Z"},
        {"approvalId":"a3","quoteId":"%2","approvedAt":"2025-03-02T08:00:00Z"},
        {"approvalId":"a4","quoteId":"%3","approvedAt":"2025-03-02T08:00:00Z"}]})")
                                                          .arg(draft.id, accepted.id, sent.id)
                                                          .toUtf8()));
    // The timer is armed before the web call goes out.
    int requestsWhenArmed = -1;
    timer.onStart([&] { requestsWhenArmed = webService->count("quote-approvals"); });
    auto bell = container->listen(quoteApprovalsProvider, [] {});

    ASSERT_TRUE(
        test::waitUntil([&] { return container->read(quoteApprovalsProvider).hasValue(); }));
    const QList<QuoteApproval> approvals = *container->read(quoteApprovalsProvider).valueOrNull();
    ASSERT_EQ(approvals.size(), 4) << "every approval is yielded, found or not";
    EXPECT_EQ(approvals[1].quoteId, "not-among-the-newest");
    EXPECT_EQ(storedStatus(draft.id), QuoteStatus::accepted);
    EXPECT_EQ(storedStatus(sent.id), QuoteStatus::accepted);
    EXPECT_EQ(eventCount(draft.id), 2) << "created, then accepted";
    EXPECT_EQ(eventCount(accepted.id), acceptedEvents) << "an accepted quote is not written again";
    EXPECT_EQ(timer.startedCount(), 1);
    EXPECT_EQ(requestsWhenArmed, 0);
    EXPECT_EQ(timer.latest().delay, std::chrono::seconds(60));
}

TEST_F(ProviderGraphTest, AFailedApprovalsCheckGivesAnEmptyListOneDebugLineAndRunsAgainOnTheTimer) {
    makeContainer();
    watchEverything();
    const QString uid = signUp(QStringLiteral("ayse@example.com"));
    const QString orgId = createOrganization(uid, QStringLiteral("Acar Yapı"), QString());
    const Quote first = addQuote(orgId, uid, QStringLiteral("QT-1"));
    const Quote second = addQuote(orgId, uid, QStringLiteral("QT-2"));
    ASSERT_TRUE(test::waitUntil([&] { return quoteNumbers().size() == 2; }));
    const QByteArray bothApproved = QStringLiteral(R"({"approvals":[
        {"approvalId":"a1","quoteId":"%1","approvedAt":"2025-03-02T08:00:00Z"},
        {"approvalId":"a2","quoteId":"%2","approvedAt":"2025-03-02T08:00:00Z"}]})")
                                        .arg(first.id, second.id)
                                        .toUtf8();

    // Each run after the first is the one the previous run's timer starts.
    const struct {
        const char* failure;
        test::StandInReply reply;
        bool refuseSecondWrite;
    } cases[] = {
        {"a reply that cannot be read",  // an entry without its date
         test::StandInReply::json(200, R"({"approvals":[{"approvalId":"a1","quoteId":"q1"}]})"),
         false},
        {"a refused status write", test::StandInReply::json(200, bothApproved), true},
    };
    std::optional<platform::ProviderSubscription> bell;  // watches from the first run to the end
    int runs = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure);
        webService->respond("quote-approvals", c.reply);
        if (c.refuseSecondWrite) {
            test::injectFirestoreFault(engine->messenger(),
                                       {.operation = "commit",
                                        .path = "quotes/" + second.id,
                                        .code = "permission-denied",
                                        .message = "Missing or insufficient permissions."});
        }
        std::optional<test::DebugLogCapture> debug(std::in_place);
        if (runs == 0) {
            bell.emplace(container->listen(quoteApprovalsProvider, [] {}));
        } else {
            timer.fireLatest();
        }
        ++runs;
        const bool settled = test::waitUntil([&] {
            return webService->count("quote-approvals") == runs &&
                   !container->read(quoteApprovalsProvider).isLoading();
        });
        const QStringList lines = debug->lines();
        debug.reset();
        ASSERT_TRUE(settled);

        EXPECT_TRUE(isData(container->read(quoteApprovalsProvider), QList<QuoteApproval>()));
        const QStringList skipped = lines.filter("Quote approvals check");
        ASSERT_EQ(skipped.size(), 1);
        EXPECT_TRUE(skipped[0].startsWith("Quote approvals check skipped: "))
            << skipped[0].toStdString();
        EXPECT_EQ(timer.startedCount(), runs) << "every run arms the timer, also a failed one";
        EXPECT_EQ(timer.latest().delay, std::chrono::seconds(60));
    }
    EXPECT_EQ(storedStatus(first.id), QuoteStatus::accepted)
        << "a write made before the failure stays";
    EXPECT_EQ(storedStatus(second.id), QuoteStatus::draft);

    // The next run succeeds; the old result stays on show while it runs.
    webService->respond("quote-approvals", test::StandInReply::json(200, bothApproved));
    timer.fireLatest();
    EXPECT_TRUE(container->read(quoteApprovalsProvider).isRefreshing());
    ASSERT_TRUE(
        test::waitUntil([&] { return !container->read(quoteApprovalsProvider).isLoading(); }));
    ASSERT_EQ(container->read(quoteApprovalsProvider).valueOrNull()->size(), 2);
    EXPECT_EQ(storedStatus(second.id), QuoteStatus::accepted);
    EXPECT_EQ(timer.startedCount(), runs + 1);
}

TEST_F(ProviderGraphTest, SigningOutDiscardsAWaitingApprovalsCheckAndItsTimer) {
    makeContainer();
    signUp(QStringLiteral("ayse@example.com"));
    webService->respond("quote-approvals", test::StandInReply::silent());
    auto bell = container->listen(quoteApprovalsProvider, [] {});
    ASSERT_TRUE(webService->waitForRequests("quote-approvals"));
    ASSERT_EQ(timer.startedCount(), 1);

    test::await(auth->signOut());
    ASSERT_TRUE(
        test::waitUntil([&] { return container->read(currentUserIdProvider) == std::nullopt; }));
    EXPECT_TRUE(isData(container->read(quoteApprovalsProvider), QList<QuoteApproval>()));
    EXPECT_TRUE(timer.latest().cancelled);
    EXPECT_EQ(timer.startedCount(), 1) << "no timer without a user";
}

TEST_F(ProviderGraphTest, WithoutACloudAppNothingIsReportedOrChecked) {
    makeContainer({cloudAppAvailableProvider.overrideWithValue(false)});
    watchEverything();
    const QString uid = signUp(QStringLiteral("ayse@example.com"));
    const QString orgId = createOrganization(uid, QStringLiteral("Acar Yapı"), QString());

    EXPECT_EQ(container->read(analyticsServiceProvider), NoopAnalyticsService::instance());
    EXPECT_TRUE(listIsEmptyData(serviceFormsProvider));
    auto bell = container->listen(quoteApprovalsProvider, [] {});
    EXPECT_TRUE(isData(container->read(quoteApprovalsProvider), QList<QuoteApproval>()));
    EXPECT_EQ(timer.startedCount(), 0);

    ProviderContainer withCloud({firestoreProvider.overrideWithValue(db.get()),
                                 firebaseAuthProvider.overrideWithValue(auth.get())});
    EXPECT_NE(std::dynamic_pointer_cast<FirebaseAnalyticsService>(
                  withCloud.read(analyticsServiceProvider)),
              nullptr);
}

TEST_F(ProviderGraphTest, MarkingApprovalsReadPassesTheServicesFailureOn) {
    makeContainer();
    signUp(QStringLiteral("ayse@example.com"));
    const MarkQuoteApprovalsRead markRead = container->read(markQuoteApprovalsReadProvider);
    const QList<QuoteApproval> approvals{
        {QStringLiteral("a1"), QStringLiteral("q1"), QString(), QString()}};

    webService->respond("quote-approvals/read", test::StandInReply::json(200, "{}"));
    test::await(markRead(approvals));
    ASSERT_EQ(webService->count("quote-approvals/read"), 1);

    webService->respond("quote-approvals/read",
                        test::StandInReply::json(500, R"({"message":"Kaydedilemedi."})"));
    EXPECT_THROW(test::await(markRead(approvals)), QuoteDeliveryException);
}

TEST_F(ProviderGraphTest, TheCompanyAssetRepositoryStoresInTheSharedFileStorage) {
    makeContainer();
    const QByteArray logo = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'x');
    const auto assets = container->read(companyAssetRepositoryProvider);
    EXPECT_EQ(container->read(companyAssetRepositoryProvider), assets) << "made once";

    const QString url = test::await(assets->uploadLogo(logo, QStringLiteral("org42")));
    EXPECT_TRUE(url.startsWith(QStringLiteral("http://127.0.0.1:"))) << url.toStdString();
    const cloud::FullMetadata stored = test::await(
        storage->ref(QStringLiteral("organizations/org42/logos/company-logo.png")).getMetadata());
    EXPECT_EQ(stored.size, logo.size());
}

TEST_F(ProviderGraphTest, ConsoleAccessFollowsTheSignedInUserWhileTheConsoleListsStayOpen) {
    makeContainer();
    auto access = container->listen(platformAdminAccessProvider, [] {});
    ASSERT_TRUE(test::waitUntil([&] { return container->read(authStateProvider).hasValue(); }));
    EXPECT_TRUE(
        isData(container->read(platformAdminAccessProvider), std::optional<PlatformAdminAccess>()));
    EXPECT_EQ(relay->liveSubscriptions(), 0);

    const QString uid = signUp(QStringLiteral("op@example.com"));
    test::await(db->doc(QStringLiteral("platformAdmins/") + uid)
                    .set(QCborMap{{QStringLiteral("active"), true},
                                  {QStringLiteral("role"), "super_admin"}}));
    ASSERT_TRUE(test::waitUntil([&] {
        const auto state = container->read(platformAdminAccessProvider).valueOrNull();
        return state && *state && (*state)->canOpenConsole();
    }));

    // Read once the access test passed: the console's lists, across all
    // organisations, whoever is signed in.
    test::await(
        db->doc(QStringLiteral("organizations/o1"))
            .set(QCborMap{{QStringLiteral("name"), "Acar Yapı"},
                          {QStringLiteral("createdAt"), cloud::Timestamp::now().toCbor()}}));
    auto organizations = container->listen(adminOrganizationsProvider, [] {});
    ASSERT_TRUE(test::waitUntil([&] {
        const auto list = container->read(adminOrganizationsProvider).valueOrNull();
        return list && list->size() == 1 && list->first().name == "Acar Yapı";
    }));

    test::await(auth->signOut());
    ASSERT_TRUE(test::waitUntil([&] {
        return isData(container->read(platformAdminAccessProvider),
                      std::optional<PlatformAdminAccess>());
    }));
    EXPECT_TRUE(test::waitUntil([&] { return relay->liveSubscriptions() == 1; }))
        << "the access query closes, the console's list stays subscribed";
    EXPECT_EQ(container->read(adminOrganizationsProvider).valueOrNull()->size(), 1);
}
