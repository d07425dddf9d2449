/*
 * Joins the app's providers to clients of a test engine and offers steps that prepare and inspect
 * their data. `SetUp` makes the clients; a test then calls `makeContainer`, which has to come
 * before the helpers that read `container`. Document traffic goes from `db` through the relay to
 * the plugins, and snapshot events come back the same way, while sign-in and storage use the
 * engine's messenger directly. `signUp` and `createOrganization` wait until the graph shows their
 * result, so the next step can build on it.
 */
#include "tests/support/provider_graph.h"

#include <QCborArray>

#include "app/core/data/organization_repository.h"
#include "app/core/services/providers.h"
#include "app/features/customers/application/customers_providers.h"
#include "app/features/price_reminders/application/price_reminders_providers.h"
#include "app/features/products/application/products_providers.h"
#include "app/features/quotes/data/quote_repository.h"
#include "app/features/quotes/domain/quote_calculator.h"
#include "app/features/service_forms/application/service_forms_providers.h"
#include "engine/event_channel.h"
#include "engine/message_codec.h"
#include "platform/firestore/firestore.h"
#include "platform/storage/firebase_storage.h"
#include "tests/support/app_world.h"

namespace dorvane::test {

using namespace dorvane::app;
using platform::ProviderContainer;

SubscriptionCountingRelay::SubscriptionCountingRelay(engine::BinaryMessenger* plugins)
    : m_plugins(plugins) {
    const QString calls = QStringLiteral("dorvane/cloud_firestore");
    const QString snapshots = QStringLiteral("dorvane/cloud_firestore/snapshots");
    const QString events = engine::EventChannel::eventsChannelName(snapshots);
    m_app.setMessageHandler(calls,
                            [this, calls](const QByteArray& message, engine::BinaryReply reply) {
                                m_plugins->send(calls, message, reply);
                            });
    m_app.setMessageHandler(
        snapshots, [this, snapshots](const QByteArray& message, engine::BinaryReply reply) {
            // A call is read as a method name and its arguments: `["listen", [7]]` adds 7 to
            // `m_live` and `["cancel", [7]]` takes it out. A message that cannot be decoded
            // becomes an empty array, matches neither name and is still passed on.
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
            // The event is acknowledged here, so the plugin's side does not wait for the app's
            // client.
            reply(QByteArray());
            m_app.send(events, message);
        });
}

OneShotTimer ManualTimer::starter() {
    return [this](std::chrono::milliseconds delay, std::function<void()> onFire) {
        // Shared with the returned cancel function, so cancelling still reaches the record after
        // `m_started` has grown. The starter keeps `this`, so the timer must outlive a container
        // that uses it.
        auto started = std::make_shared<Started>(Started{delay, std::move(onFire)});
        m_started.push_back(started);
        // Called once the record is stored, so `latest()` already gives the new start.
        if (m_onStart)
            m_onStart();
        return [started] { started->cancelled = true; };
    };
}

void ManualTimer::fireLatest() {
    // The copied pointer keeps the record alive while `onFire` runs, even if that starts another
    // timer. At least one timer must have been started; when the latest is cancelled, no earlier
    // one fires in its place.
    auto started = m_started.back();
    if (!started->cancelled)
        started->onFire();
}

ProviderGraphTest::ProviderGraphTest() = default;
ProviderGraphTest::~ProviderGraphTest() = default;

void ProviderGraphTest::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    // Set before the engine and the privileged store are made, so that both work on the temporary
    // folder.
    qputenv("DORVANE_DATA_DIR", m_dir.path().toUtf8());
    engine = std::make_unique<TestEngine>();
    relay = std::make_unique<SubscriptionCountingRelay>(engine->messenger());
    auth = std::make_unique<cloud::FirebaseAuth>(engine->messenger());
    await(auth->initialize());
    db = std::make_unique<cloud::FirebaseFirestore>(relay->messenger());
    storage = std::make_unique<cloud::FirebaseStorage>(engine->messenger());
    privileged = std::make_unique<PrivilegedStore>();
    webService = std::make_unique<WebServiceStandIn>();
}

void ProviderGraphTest::TearDown() {
    // Users go before what they use: the container's overrides hold bare pointers to the clients,
    // and the clients rest on the messengers of the relay and the engine.
    container.reset();
    webService.reset();
    privileged.reset();
    storage.reset();
    db.reset();
    auth.reset();
    relay.reset();
    engine.reset();
    qunsetenv("DORVANE_DATA_DIR");
}

ProviderContainer& ProviderGraphTest::makeContainer(std::vector<platform::Override> more) {
    // The providers that call the web service, at the stand-in.
    std::vector<platform::Override> overrides =
        webServiceOverrides(auth.get(), webService->baseUrl());
    overrides.push_back(firestoreProvider.overrideWithValue(db.get()));
    overrides.push_back(firebaseAuthProvider.overrideWithValue(auth.get()));
    overrides.push_back(firebaseStorageProvider.overrideWithValue(storage.get()));
    overrides.push_back(quoteApprovalsTimerProvider.overrideWithValue(timer.starter()));
    for (auto& o : more)
        overrides.push_back(std::move(o));
    // A second call replaces the container, and the reference given by the first is then no longer
    // valid.
    container = std::make_unique<ProviderContainer>(std::move(overrides));
    return *container;
}

void ProviderGraphTest::watchEverything() {
    auto ignore = [] {};
    watched.push_back(container->listen(organizationProvider, ignore));
    watched.push_back(container->listen(currentUserIdentityProvider, ignore));
    watched.push_back(container->listen(quotesProvider, ignore));
    watched.push_back(container->listen(customersProvider, ignore));
    watched.push_back(container->listen(productsProvider, ignore));
    watched.push_back(container->listen(serviceFormsProvider, ignore));
    watched.push_back(container->listen(priceRemindersProvider, ignore));
}

QString ProviderGraphTest::signUp(const QString& email) {
    const auto credential = await(auth->createUserWithEmailAndPassword(email, kGraphPassword));
    const QString uid = credential.user->uid;
    // The sign-in call can end before the graph has taken in the new account, so its id is awaited
    // there too.
    EXPECT_TRUE(waitUntil([&] { return container->read(currentUserIdProvider) == uid; }));
    return uid;
}

QString ProviderGraphTest::createOrganization(const QString& uid, const QString& name,
                                              const QString& contactName) {
    OrganizationRepository::NewOrganization details;
    details.name = name;
    details.contactName = contactName;
    details.countryCode = QStringLiteral("TR");
    details.currency = QStringLiteral("TRY");
    details.userId = uid;
    const QString id = await(container->read(organizationRepositoryProvider)->create(details));
    // As company set-up does: the chain is followed anew.
    container->invalidate(organizationProvider);
    EXPECT_TRUE(waitUntil([&] {
        // There are two levels to look through: no value yet, and a value that holds no
        // organisation.
        const auto organization = container->read(organizationProvider).valueOrNull();
        return organization && *organization && (*organization)->id == id;
    }));
    return id;
}

Quote ProviderGraphTest::addQuote(const QString& organizationId, const QString& uid,
                                  const QString& number, QuoteStatus status,
                                  cloud::FirebaseFirestore* through) {
    Quote quote;
    quote.organizationId = organizationId;
    quote.number = number;
    quote.customerName = QStringLiteral("Acar Ltd");
    quote.title = QStringLiteral("Boya");
    quote.currency = QStringLiteral("TRY");
    quote.issueDate = QDateTime(QDate(2025, 3, 1), QTime(10, 0));
    quote.validUntil = quote.issueDate.addDays(14);
    quote.items = {
        QuoteItem{QuoteItem::newId(), "Boya", "", 1000, "m2", 5000, DiscountType::none, 0, 2000}};
    quote.totals = QuoteCalculator::calculate(quote.items);
    const auto repository = through ? std::make_shared<QuoteRepository>(*through)
                                    : container->read(quoteRepositoryProvider);
    quote.id = await(repository->create(quote, uid));
    // `create` comes first because `updateStatus` is given the quote with its new id. The local
    // status changes only after that call is done.
    if (status != QuoteStatus::draft) {
        await(repository->updateStatus(quote, status, uid));
        quote.status = status;
    }
    return quote;
}

bool ProviderGraphTest::everyListIsEmpty() {
    // A list that is still loading or has failed does not count as empty.
    return listIsEmptyData(quotesProvider) && listIsEmptyData(customersProvider) &&
           listIsEmptyData(productsProvider) && listIsEmptyData(serviceFormsProvider) &&
           listIsEmptyData(priceRemindersProvider);
}

QStringList ProviderGraphTest::quoteNumbers() {
    QStringList numbers;
    // A list without a value gives no numbers, just as an empty one does; `everyListIsEmpty` tells
    // the two apart.
    for (const Quote& q : container->read(quotesProvider).valueOrNull().value_or(QList<Quote>()))
        numbers << q.number;
    return numbers;
}

QuoteStatus ProviderGraphTest::storedStatus(const QString& quoteId) {
    // Only accepted is told apart: another stored status, or a missing one, comes back as draft.
    const auto snapshot = await(db->doc(QStringLiteral("quotes/") + quoteId).get());
    return snapshot.data().value(QStringLiteral("status")).toString() == QLatin1String("accepted")
               ? QuoteStatus::accepted
               : QuoteStatus::draft;
}

int ProviderGraphTest::eventCount(const QString& quoteId) {
    return static_cast<int>(
        await(db->collection(QStringLiteral("quotes/%1/events").arg(quoteId)).get()).size());
}

}  // namespace dorvane::test
