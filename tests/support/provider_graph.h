#pragma once

// The provider graph over the real document store and sign-in plugin in a
// temporary folder, with the web service played on 127.0.0.1: the fixture
// of the tests of the shared providers and of each feature's own.

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "app/core/domain/quote.h"
#include "app/features/quotes/application/quotes_providers.h"
#include "engine/binary_messenger.h"
#include "platform/auth/firebase_auth.h"
#include "platform/state/async_value.h"
#include "platform/state/provider_container.h"
#include "tests/support/privileged_store.h"
#include "tests/support/test_support.h"
#include "tests/support/web_service_stand_in.h"

namespace dorvane::cloud {
class FirebaseFirestore;
class FirebaseStorage;
}  // namespace dorvane::cloud

namespace dorvane::test {

inline const QString kGraphPassword = QStringLiteral("gizli-sifre-1");

// The document database's traffic between the app's client and the plugin,
// passed through as it is, with the live snapshot subscriptions counted on
// the way: what the graph has open at the store.
class SubscriptionCountingRelay {
public:
    explicit SubscriptionCountingRelay(engine::BinaryMessenger* plugins);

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

    app::OneShotTimer starter();
    void onStart(std::function<void()> callback) { m_onStart = std::move(callback); }

    int startedCount() const { return static_cast<int>(m_started.size()); }
    const Started& latest() const { return *m_started.back(); }
    void fireLatest();

private:
    std::vector<std::shared_ptr<Started>> m_started;
    std::function<void()> m_onStart;
};

// The real graph over the real document store and sign-in plugin in a
// temporary folder, with the web service played on 127.0.0.1.
class ProviderGraphTest : public ::testing::Test {
protected:
    ProviderGraphTest();
    ~ProviderGraphTest() override;

    void SetUp() override;
    void TearDown() override;

    platform::ProviderContainer& makeContainer(std::vector<platform::Override> more = {});

    // Watches the organisation, the identity and the five lists, as the
    // shell's screens do.
    void watchEverything();

    QString signUp(const QString& email);
    QString createOrganization(const QString& uid, const QString& name, const QString& contactName);
    // Written by the graph's repository as the signed-in account, or, given
    // `through`, by another client of the store (such as the privileged
    // handle, for an organisation the signed-in account is no member of).
    app::Quote addQuote(const QString& organizationId, const QString& uid, const QString& number,
                        app::QuoteStatus status = app::QuoteStatus::draft,
                        cloud::FirebaseFirestore* through = nullptr);

    template <typename T>
    static bool isData(const platform::AsyncValue<T>& value, const T& expected) {
        return value.status() == platform::AsyncValue<T>::Status::Data &&
               *value.valueOrNull() == expected;
    }
    template <typename P>
    bool listIsEmptyData(const P& provider) {
        const auto state = container->read(provider);
        return state.status() == decltype(state)::Status::Data && state.valueOrNull()->isEmpty();
    }
    bool everyListIsEmpty();
    QStringList quoteNumbers();
    app::QuoteStatus storedStatus(const QString& quoteId);
    int eventCount(const QString& quoteId);

    QTemporaryDir m_dir;
    std::unique_ptr<TestEngine> engine;
    std::unique_ptr<SubscriptionCountingRelay> relay;
    std::unique_ptr<cloud::FirebaseAuth> auth;
    std::unique_ptr<cloud::FirebaseFirestore> db;
    std::unique_ptr<cloud::FirebaseStorage> storage;
    // The store without its access rules: data no signed-in member could
    // write (operator records, other organisations, malformed documents).
    std::unique_ptr<PrivilegedStore> privileged;
    std::unique_ptr<WebServiceStandIn> webService;
    ManualTimer timer;
    std::unique_ptr<platform::ProviderContainer> container;
    std::vector<platform::ProviderSubscription> watched;
};

}  // namespace dorvane::test
