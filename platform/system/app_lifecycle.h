#pragma once

#include <QObject>

namespace dorvane::platform {

// Where the program stands towards the person at the desktop.
//
// On the desktop the program is `hidden` while its window is minimised or
// hidden, `inactive` while the window shows but another program has the
// focus, and `resumed` while it shows with the focus. `paused` (a program
// sent to the background by the system) has no meaning of its own here and
// is never reported by the desktop; `detached` is a program without a view.
enum class AppLifecycleState { resumed, inactive, hidden, paused, detached };

// Reports the changes of the program's lifecycle state. The process's own
// instance follows the program's windows; one made by a caller reports only
// what it is told, which lets tests play the window.
class AppLifecycle : public QObject {
    Q_OBJECT
public:
    explicit AppLifecycle(AppLifecycleState initial = AppLifecycleState::resumed,
                          QObject* parent = nullptr);

    // The program's windows as the desktop shows them, made on first use.
    static AppLifecycle& instance();

    AppLifecycleState state() const { return m_state; }

    // Makes `state` the current one; a change is announced, a repeat is not.
    void report(AppLifecycleState state);

    // The state of a program whose windows are `shown` (some window is
    // visible and not minimised) while the desktop gives it `applicationState`.
    static AppLifecycleState fromDesktop(bool shown, Qt::ApplicationState applicationState);

signals:
    void stateChanged(AppLifecycleState state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followDesktop();
    void readDesktop();

    AppLifecycleState m_state;
};

}  // namespace dorvane::platform
