#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace dorvane::platform {

class ProviderContainer;
class ProviderWatcher;

// The provider watcher of a widget that is made before it is placed under a
// provider scope (a screen handed to a navigator or a gate): it finds the
// container once the widget is placed or shown (at once when it already
// is), then runs `build` with the watcher and runs it again on every change
// of what it watches. Child of the widget: it goes with it.
class PlacedWatcher : public QObject {
public:
    using Build = std::function<void(ProviderWatcher& watcher)>;

    PlacedWatcher(QWidget* widget, Build build);

    // Null until the widget is placed.
    ProviderWatcher* watcher() const { return m_watcher.data(); }
    ProviderContainer* container() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void attach();

    QWidget* m_widget;
    Build m_build;
    QPointer<ProviderWatcher> m_watcher;
};

}  // namespace dorvane::platform
