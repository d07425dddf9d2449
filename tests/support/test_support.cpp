/*
 * Bridges plain test code and the event loop: waitUntil polls a condition while events run, and
 * await blocks on a coroutine through a nested loop. The rest sets up an engine with its plugins,
 * the default messenger and the paths of the build.
 */
#include "tests/support/test_support.h"

#include <QThread>

#include "engine/engine.h"
#include "host/register_native_plugins.h"
#include "platform/channels/channel_client.h"

namespace dorvane::test {

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        // Checked only after done() has answered false, so even a timeout of zero asks once.
        if (timer.elapsed() > timeout.count())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
}

namespace detail {
QCoro::Task<void> captureVoid(QCoro::Task<void> task, std::exception_ptr& error, bool& done,
                              QEventLoop& loop) {
    try {
        co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
    loop.quit();
}
}  // namespace detail

void await(QCoro::Task<void>&& task) {
    QEventLoop loop;
    std::exception_ptr error;
    bool done = false;
    auto runner = detail::captureVoid(std::move(task), error, done, loop);
    // A task that never suspends has already called quit() on a loop not yet running, which has no
    // effect; exec() would then wait for ever.
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
}

TestEngine::TestEngine()
    : m_engine(std::make_unique<engine::Engine>(engine::EngineProject(binDir() + "/data"))) {
    host::RegisterNativePlugins(m_engine.get());
}

TestEngine::~TestEngine() = default;

engine::BinaryMessenger* TestEngine::messenger() const {
    return m_engine->messenger();
}

DefaultMessengerScope::DefaultMessengerScope(engine::BinaryMessenger* messenger) {
    platform::setDefaultMessenger(messenger);
}

DefaultMessengerScope::~DefaultMessengerScope() {
    // Leaves no default messenger, not the earlier one, so these scopes do not nest.
    platform::setDefaultMessenger(nullptr);
}

QString binDir() {
    return QString::fromUtf8(DORVANE_BIN_DIR);
}

QString fixturesDir() {
    return QString::fromUtf8(DORVANE_TEST_FIXTURES_DIR);
}

QString buildFixturesDir() {
    return binDir() + QStringLiteral("/../tests/fixtures");
}

}  // namespace dorvane::test
