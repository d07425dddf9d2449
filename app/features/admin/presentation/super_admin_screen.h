#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "app/features/admin/domain/admin_gate.h"

namespace dorvane::platform {
class PlacedWatcher;
class ProviderWatcher;
}  // namespace dorvane::platform

namespace dorvane::app {

// The console's entry, at a route no screen links to. It follows the
// sign-in state and the operator's access record and shows, in its place,
// its own sign-in form, the program's e-mail verification screen, a
// waiting page, the refusal or the console. Access comes from the record
// alone: signing in grants nothing, and a record revoked while the console
// is open replaces it with the refusal. Turkish only.
class SuperAdminScreen : public QWidget {
    Q_OBJECT
public:
    // `emailVerification` makes the program's verification screen.
    explicit SuperAdminScreen(std::function<QWidget*()> emailVerification,
                              QWidget* parent = nullptr);

    AdminGateView view() const { return m_view; }
    QWidget* currentView() const { return m_current.data(); }

signals:
    void viewChanged(AdminGateView view);

private:
    void decide(platform::ProviderWatcher& watcher);
    void show(AdminGateView view, const QString& uid, const std::function<QWidget*()>& build);

    std::function<QWidget*()> m_emailVerification;
    platform::PlacedWatcher* m_placed = nullptr;
    QPointer<QWidget> m_current;
    AdminGateView m_view = AdminGateView::signIn;
    QString m_uid;
    bool m_shown = false;
};

}  // namespace dorvane::app
