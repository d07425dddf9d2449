#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "app/core/theme/color_scheme.h"
#include "app/features/shell/domain/shell_destinations.h"

namespace dorvane::platform {
class NavigationShell;
class ProviderWatcher;
}  // namespace dorvane::platform

namespace dorvane::app {

class AppOverlay;
class DesktopSidebar;
class DesktopTopBar;
class MobileNavigation;
class ShellFab;

// What the shell opens that belongs to other parts of the app; the app's
// routes hand it in.
struct ShellHooks {
    // Opens the notifications sheet over `context` (the shell, for its
    // top bar's bell).
    std::function<void(QWidget* context)> showNotifications;
};

// The frame around the section shown: a sidebar and a top bar on the
// desktop, a bottom bar and a floating button on small spaces, chosen from
// the space the shell is given. The child (the section's screen) is moved
// between the layouts, never made again, so it keeps its state.
class AppShellBody : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kDefaultWorkspaceName = "Dorvane Workspace";
    static constexpr const char* kDefaultPersonName = "Dorvane";

    // Without `onSelect`, choosing destination i replaces the location
    // with its path.
    AppShellBody(QWidget* child, int currentIndex, std::function<void(int)> onSelect,
                 ShellHooks hooks, QWidget* parent = nullptr);
    ~AppShellBody() override;

    QWidget* child() const { return m_child.data(); }
    int currentIndex() const { return m_index; }
    void setCurrentIndex(int index);
    ShellLayout shellLayout() const { return m_layout; }

    // What the desktop layout shows from the providers.
    int approvalsCount() const { return m_approvalsCount; }
    QString workspaceName() const;
    QString organizationName() const { return m_organizationName; }
    QString personName() const;

    // The actions it hands down.
    void select(int index);
    void newQuote();
    void newServiceForm();
    void openSettings();
    AppOverlay* openCommandPalette();

    // The shell picks its layout from the room it is given, so the layout
    // shown now must not hold the window at its width: a window made
    // narrower has to reach the shell for it to change to the small layout.
    QSize minimumSizeHint() const override { return QSize(0, 0); }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void attach();
    void watchProviders();
    void buildFrame(ShellLayout layout);
    void placeFab();
    void push(const QString& location);

    QPointer<QWidget> m_child;
    int m_index;
    std::function<void(int)> m_onSelect;
    ShellHooks m_hooks;
    QPointer<platform::ProviderWatcher> m_watcher;

    bool m_built = false;
    ShellLayout m_layout = ShellLayout::DesktopExpanded;
    QLocale m_builtLocale;
    Brightness m_builtBrightness = Brightness::Light;
    QWidget* m_frame = nullptr;
    QWidget* m_content = nullptr;
    DesktopSidebar* m_sidebar = nullptr;
    DesktopTopBar* m_topBar = nullptr;
    MobileNavigation* m_mobileBar = nullptr;
    ShellFab* m_fab = nullptr;

    int m_approvalsCount = 0;
    bool m_hasOrganization = false;
    QString m_organizationName;
    bool m_hasIdentity = false;
    QString m_personName;
};

// The routed shell: an AppShellBody around the router's navigation shell,
// whose branch it follows. Choosing the section shown returns it to its
// first page; another section reappears with the page it last showed.
class AppShell : public QWidget {
    Q_OBJECT
public:
    AppShell(platform::NavigationShell* shell, ShellHooks hooks, QWidget* parent = nullptr);

    AppShellBody* body() const { return m_body; }

private:
    AppShellBody* m_body;
};

}  // namespace dorvane::app
