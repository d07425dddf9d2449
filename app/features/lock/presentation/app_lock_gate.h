#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/features/lock/domain/away_time_rule.h"
#include "platform/system/app_lifecycle.h"

class QStackedLayout;

namespace dorvane::platform {
class PlacedWatcher;
class ProviderWatcher;
}  // namespace dorvane::platform

namespace dorvane::app {

class AppLockScreen;

// Stands in front of everything a signed-in member of an organisation
// sees. While the lock settings are read it shows the splash (nothing of
// the content is drawn before it is known whether the program is locked);
// then its child while the program is open, and the lock screen while it is
// locked. Coming back to the foreground after two or more whole seconds
// away (minimised or hidden) locks the program again.
//
// The child is made when it is first shown. While the program is locked it
// is kept, hidden, with whatever is being typed in it, and the dialogs
// opened from it are hidden too; they come back as they were when the lock
// opens.
class AppLockGate : public QWidget {
    Q_OBJECT
public:
    enum class View { none, splash, lock, content };

    explicit AppLockGate(std::function<QWidget*()> child, QWidget* parent = nullptr);
    ~AppLockGate() override;

    View view() const { return m_view; }
    // The child, once made.
    QWidget* content() const { return m_content.data(); }
    AppLockScreen* lockScreen() const;

    // The program's lifecycle changed: remembers when it went away and locks
    // on its return after long enough.
    void didChangeAppLifecycleState(platform::AppLifecycleState state);

private:
    void decide(platform::ProviderWatcher& watcher);
    void showView(View view);

    std::function<QWidget*()> m_child;
    QStackedLayout* m_stack;
    platform::PlacedWatcher* m_watch;
    std::optional<AwayTimeRule> m_away;
    QPointer<QWidget> m_splash;
    QPointer<QWidget> m_content;
    QPointer<AppLockScreen> m_lockScreen;
    View m_view = View::none;
};

}  // namespace dorvane::app
