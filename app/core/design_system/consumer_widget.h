#pragma once

#include <QPointer>
#include <QWidget>

namespace dorvane::platform {
class ProviderContainer;
class ProviderWatcher;
}  // namespace dorvane::platform

namespace dorvane::app {

// A screen that shows what the provider graph holds. It is usually made
// before it is placed under the app root, so it finds its container once it
// is (placed or shown); from then on build() runs at once and again after
// every change of a provider it watched during its last run.
class ConsumerWidget : public QWidget {
    Q_OBJECT
public:
    // The container; nullptr until the screen is under the app root.
    platform::ProviderContainer* container() const;
    bool isAttached() const { return !m_watcher.isNull(); }

    // Attaches now when the screen is already under the app root (tests,
    // screens made by hand).
    void attachNow();

protected:
    explicit ConsumerWidget(QWidget* parent = nullptr);

    // Once, on attaching, before the first build.
    virtual void attached(platform::ProviderContainer& container);
    // Shows the current state; what it watches through `watcher` runs it
    // again when it changes. It must not recreate what the user types into.
    virtual void build(platform::ProviderWatcher& watcher) = 0;

    // Runs build() now (after a change of the screen's own state).
    void rebuild();

    bool event(QEvent* event) override;

private:
    void runBuild();

    QPointer<platform::ProviderWatcher> m_watcher;
};

}  // namespace dorvane::app
