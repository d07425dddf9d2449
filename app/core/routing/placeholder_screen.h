#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QPushButton;

namespace dorvane::platform {
class NavigationShell;
}

namespace dorvane::app {

// PLACEHOLDER: stands in for a screen that a later step of the build
// brings, so that its route and its gate already work. It names the screen
// it stands for (also as its object name) and says plainly that it is not
// the real screen.
class PlaceholderScreen : public QWidget {
    Q_OBJECT
public:
    PlaceholderScreen(const QString& screenName, const QString& detail = QString(),
                      QWidget* parent = nullptr);

    const QString& screenName() const { return m_screenName; }

private:
    QString m_screenName;
};

// PLACEHOLDER for the shell's frame (AppShell, AppShellBody): the six
// destinations in a plain rail beside the content, enough to move between
// the sections until the real shell arrives.
class PlaceholderShellFrame : public QWidget {
    Q_OBJECT
public:
    // The destinations' paths, in their order.
    static const QStringList& destinationPaths();

    PlaceholderShellFrame(const QString& frameName, QWidget* content, int currentIndex,
                          std::function<void(int)> onSelect, QWidget* parent = nullptr);

    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index);

private:
    void select(int index);

    int m_currentIndex;
    std::function<void(int)> m_onSelect;
    QList<QPushButton*> m_buttons;
};

}  // namespace dorvane::app
