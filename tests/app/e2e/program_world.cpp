/*
 * Runs the whole app inside the test process on one data folder that outlasts the engines started
 * on it. start() builds an engine, a messenger scope, a view and then the app root, in that order,
 * with overrides that put the clock and two timers in the test's hands; stop() takes them down
 * again, view first. What the app did is read back in two ways: the widgets below the view tell
 * what is shown, and a store opened separately tells what was stored, and keeps working across
 * stop() and restart().
 */
#include "tests/app/e2e/program_world.h"

#include <QCoreApplication>
#include <QTimeZone>

#include "app/app.h"
#include "app/core/routing/app_gate.h"
#include "app/core/services/clock.h"
#include "app/core/theme/app_page_transitions.h"
#include "app/features/auth/application/auth_providers.h"
#include "app/features/quotes/application/quotes_providers.h"
#include "app/main.h"
#include "platform/auth/firebase_auth.h"
#include "platform/firestore/firestore.h"
#include "tests/support/app_world.h"

namespace dorvane::test {

using namespace dorvane::app;

QDateTime ProgramWorld::now() {
    static const QTimeZone istanbul("Europe/Istanbul");
    return QDateTime(QDate(2026, 3, 16), QTime(10, 0), istanbul);
}

ProgramWorld::ProgramWorld() {
    setAssetsPath(binDir() + QStringLiteral("/data/assets"));
    // Pages change at once: a person would not wait for the slide either.
    AppPageTransitionsBuilder::setAnimationsEnabled(false);
}

ProgramWorld::~ProgramWorld() {
    // The engine ends before the store is closed, and m_dataDir, declared first in the class, is
    // destroyed last, so the folder outlives both. The animation switch is static and would
    // otherwise stay off for later tests in the process.
    stop();
    m_store.reset();
    AppPageTransitionsBuilder::setAnimationsEnabled(true);
}

bool ProgramWorld::start() {
    stop();
    m_engine = std::make_unique<TestEngine>();
    m_defaultMessenger = std::make_unique<DefaultMessengerScope>(m_engine->messenger());
    m_view = std::make_unique<QWidget>();
    m_view->setObjectName(QStringLiteral("engine-view"));
    m_view->resize(1280, 720);
    m_view->show();
    // The program's own clients on the engine's messenger, as the start-up
    // makes them; the web service at the stand-in's address.
    std::vector<platform::Override> overrides =
        webServiceOverrides(&cloud::FirebaseAuth::instance(), m_webService.baseUrl());
    overrides.push_back(
        clockProvider.overrideWithValue(AppClock::fixed(now(), QTimeZone("Europe/Istanbul"))));
    overrides.push_back(quoteApprovalsTimerProvider.overrideWithValue(m_approvalsTimer.starter()));
    overrides.push_back(
        verificationCooldownTimerProvider.overrideWithValue(m_cooldownTicker.starter()));
    QWidget* root = await(runMain(m_engine->messenger(), m_view.get(),
                                  cloud::FirebaseOptions::fromBuild(), std::move(overrides)));
    m_app = qobject_cast<DorvaneApp*>(root);
    if (!m_app)
        return false;
    auto* gate = m_app->findChild<AppGate*>();
    // The root exists before the gate has decided, so an outcome of None or Splash keeps the wait
    // going. m_app is a QPointer and turns null if the root is destroyed meanwhile.
    return waitUntil([&] {
        return m_app && m_app->isSettled() && gate && gate->outcome() != GateOutcome::None &&
               gate->outcome() != GateOutcome::Splash;
    });
}

void ProgramWorld::stop() {
    // The widgets go while the messenger and the engine they were built on still exist; what their
    // destruction queued runs before those two end.
    m_view.reset();
    QCoreApplication::processEvents();
    m_defaultMessenger.reset();
    m_engine.reset();
    QCoreApplication::processEvents();
}

bool ProgramWorld::restart() {
    stop();
    return start();
}

PrivilegedStore& ProgramWorld::store() {
    // The store file of the data folder (DORVANE_DATA_DIR), which is the
    // run's own while the world lives.
    if (!m_store)
        m_store = std::make_unique<PrivilegedStore>();
    return *m_store;
}

QList<std::pair<QString, QCborMap>> ProgramWorld::stored(const QString& collection,
                                                         const QString& organizationId) {
    const cloud::QuerySnapshot snapshot =
        await(store()
                  .db()
                  .collection(collection)
                  .where(QStringLiteral("organizationId"), organizationId)
                  .get());
    QList<std::pair<QString, QCborMap>> documents;
    for (const auto& document : snapshot.docs())
        documents.append({document.id(), document.data()});
    return documents;
}

QString ProgramWorld::shownScreen() const {
    if (!m_app)
        return {};
    // Each match overwrites the one before, so with stacked pages the last in findChildren order
    // wins.
    QString shown;
    for (QWidget* w : m_view->findChildren<QWidget*>()) {
        if (w->isVisible() && w->objectName().endsWith(QLatin1String("Screen")))
            shown = w->objectName();
    }
    return shown;
}

QImage ProgramWorld::screenshot(const QString& name) {
    return saveScreenshot(m_view.get(), QStringLiteral("e2e/") + name);
}

}  // namespace dorvane::test
