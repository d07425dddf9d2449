#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

class QStackedLayout;

namespace dorvane::platform {

class Navigator;
class ShellPage;

// The router's indexed shell: one navigator per branch, all alive while the
// shell is, of which the current branch's is shown. Each branch keeps its
// own page stack; a branch's first page is built when it is first shown.
class NavigationShell : public QWidget {
    Q_OBJECT
public:
    int currentIndex() const { return m_currentIndex; }
    int branchCount() const { return static_cast<int>(m_navigators.size()); }
    Navigator* branchNavigator(int index) const;

    // Shows branch `index` with the page it last showed, or, when
    // `initialLocation` is true, with its first page alone.
    void goBranch(int index, bool initialLocation = false);

signals:
    void currentIndexChanged(int index);

private:
    friend class ShellPage;
    NavigationShell(ShellPage* page, int branchCount, int initialIndex);

    void showBranch(int index);

    QPointer<ShellPage> m_page;
    QStackedLayout* m_layout;
    std::vector<Navigator*> m_navigators;
    int m_currentIndex = 0;
};

}  // namespace dorvane::platform
