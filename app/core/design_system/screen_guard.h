#pragma once

#include <qcorotask.h>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>

namespace dorvane::app {

// Taken by a screen before an awaited step and asked afterwards: the screen
// may have been closed meanwhile, and then it must not touch itself.
//
//   ScreenGuard guard(this);
//   auto quote = co_await repository.create(...);
//   if (!guard) co_return;
class ScreenGuard {
public:
    explicit ScreenGuard(const QObject* screen) : m_screen(const_cast<QObject*>(screen)) {}

    bool isAlive() const { return !m_screen.isNull(); }
    explicit operator bool() const { return isAlive(); }

private:
    QPointer<QObject> m_screen;
};

// Completes once `screen` is on screen: at once when it is, else when it
// is shown again (the page opened over it closed, its branch was chosen
// again, the lock opened). Answers false when the screen goes meanwhile.
// For the outcome of work that a screen started and the user moved away
// from: it is told on that screen, not over the one the user went to.
QCoro::Task<bool> untilOnScreen(QWidget* screen);

// The text of a failure as a screen shows it: the message it carries, with
// a leading "Exception: " removed.
QString errorText(std::exception_ptr error);

// Runs a component's action (a tap, a press, an edit). A failure that
// escapes it goes to the debug output; Qt's event loop must never see one.
void runAction(const std::function<void()>& action);

// Starts a screen's asynchronous action and lets it run to its end without
// anyone awaiting it. A failure that escapes the action goes to the debug
// output after `failurePrefix`; it never reaches the event loop.
void runDetached(QCoro::Task<void>&& task, QString failurePrefix);

}  // namespace dorvane::app
