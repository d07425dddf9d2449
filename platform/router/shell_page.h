#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/router/router.h"

namespace dorvane::platform {

// The page of a shell route in the root navigator: the shell's view, and
// the branch state that outlives the navigation shell when the view drops
// it (the shell is then made anew at the branch last shown).
class ShellPage : public QWidget {
    Q_OBJECT
public:
    ShellPage(Router* router, int shellIndex, const StatefulShellRoute& route, int branch,
              const RouteState& state);

    int shellIndex() const { return m_shellIndex; }
    int currentBranch() const { return m_branch; }

    // The live navigation shell, made (hidden, inside this page) when there
    // is none.
    NavigationShell* navigationShell();
    NavigationShell* liveShell() const { return m_shell.data(); }

    // Shows branch `index`; with `reset`, its first page alone.
    void goToBranch(int index, bool reset);
    Future<std::any> pushOnBranch(int index, QWidget* page, const QString& location);

    QString currentLocation() const;

private:
    friend class NavigationShell;
    QWidget* buildBranchRoot(int index);
    void branchShown(int index);

    QPointer<Router> m_router;
    int m_shellIndex;
    const StatefulShellRoute& m_route;
    int m_branch;
    QPointer<NavigationShell> m_shell;
};

}  // namespace dorvane::platform
