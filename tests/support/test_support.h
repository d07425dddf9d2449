#pragma once

#include <qcorotask.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

// Texts in failure messages as text, not as bytes.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace dorvane::engine {
class Engine;
class BinaryMessenger;
}  // namespace dorvane::engine

namespace dorvane::test {

// Processes events until `done` answers true or the time runs out; answers
// whether it became true.
bool waitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

namespace detail {
// QCoro::waitFor never returns when the task throws; this catches the
// exception inside the coroutine so the loop always ends.
template <typename T>
QCoro::Task<void> capture(QCoro::Task<T> task, std::optional<T>& value, std::exception_ptr& error,
                          bool& done, QEventLoop& loop) {
    try {
        value.emplace(co_await std::move(task));
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
    loop.quit();
}
QCoro::Task<void> captureVoid(QCoro::Task<void> task, std::exception_ptr& error, bool& done,
                              QEventLoop& loop);
}  // namespace detail

// Runs an awaitable task to its end on this thread's event loop and returns
// its result (or rethrows its exception).
template <typename T>
T await(QCoro::Task<T>&& task) {
    QEventLoop loop;
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
    auto runner = detail::capture(std::move(task), value, error, done, loop);
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    return std::move(*value);
}
void await(QCoro::Task<void>&& task);

// A headless engine with the host's ten plugins registered, the way the host
// registers them: tests reach the plugins through its real messenger.
class TestEngine {
public:
    TestEngine();
    ~TestEngine();

    engine::Engine* engine() const { return m_engine.get(); }
    engine::BinaryMessenger* messenger() const;

private:
    std::unique_ptr<engine::Engine> m_engine;
};

// Makes `messenger` the one that the app's clients use by default (as the
// program's entry does with its engine's) while it lives.
class DefaultMessengerScope {
public:
    explicit DefaultMessengerScope(engine::BinaryMessenger* messenger);
    ~DefaultMessengerScope();
    DefaultMessengerScope(const DefaultMessengerScope&) = delete;
    DefaultMessengerScope& operator=(const DefaultMessengerScope&) = delete;
};

// Paths of the build that tests use.
QString binDir();            // bin/: dorvane, the engine and plugin libraries
QString fixturesDir();       // tests/fixtures in the source tree
QString buildFixturesDir();  // tests/fixtures in the build tree (fake_app.so)

}  // namespace dorvane::test
