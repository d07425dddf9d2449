/*
 * Chooses which one of five admin views fills the screen and swaps it when the decision changes.
 * The watcher made in the constructor calls decide, which reads the sign-in state and the access
 * record through it and passes the chosen view and a builder to show. The view, the user id and
 * the widget from the last switch are remembered, so a repeated decision leaves the current widget
 * alone.
 */
#include "app/features/admin/presentation/super_admin_screen.h"

#include <QDebug>
#include <QVBoxLayout>

#include "app/core/design_system/screen_guard.h"
#include "app/core/services/providers.h"
#include "app/features/admin/application/admin_providers.h"
#include "app/features/admin/presentation/admin_dashboard.h"
#include "app/features/admin/presentation/admin_login.h"
#include "app/features/admin/presentation/admin_status_screens.h"
#include "platform/state/placed_watcher.h"
#include "platform/state/provider_watcher.h"

namespace dorvane::app {

SuperAdminScreen::SuperAdminScreen(std::function<QWidget*()> emailVerification, QWidget* parent)
    : QWidget(parent), m_emailVerification(std::move(emailVerification)) {
    setObjectName(QStringLiteral("SuperAdminScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Created after the layout, because decide leads to show, which needs layout() to exist.
    m_placed = new platform::PlacedWatcher(
        this, [this](platform::ProviderWatcher& watcher) { decide(watcher); });
}

void SuperAdminScreen::decide(platform::ProviderWatcher& watcher) {
    AdminGateDecision decision;
    try {
        // The access record is passed as a function, so it is watched only if the gate calls for
        // it.
        decision = decideAdminGate(watcher.watch(authStateProvider),
                                   [&] { return watcher.watch(platformAdminAccessProvider); });
    } catch (...) {
        // Whatever could not be read opens nothing.
        qDebug().noquote() << QStringLiteral("Console gate failed: ") +
                                  errorText(std::current_exception());
        // The empty user id means that repeated failures count as the same view and do not rebuild
        // the refusal.
        decision = AdminGateDecision{AdminGateView::denied, {}, std::nullopt};
    }
    switch (decision.view) {
        case AdminGateView::signIn:
            show(decision.view, {}, [] { return new AdminLogin; });
            break;
        case AdminGateView::verification:
            show(decision.view, decision.uid, m_emailVerification);
            break;
        case AdminGateView::waiting:
            show(decision.view, decision.uid, [] { return new AdminSplash; });
            break;
        case AdminGateView::denied:
            show(decision.view, decision.uid, [] { return new AccessDenied; });
            break;
        case AdminGateView::console: {
            // A console decision must carry an access record; dereferencing an empty optional
            // would be undefined.
            const PlatformAdminAccess access = *decision.access;
            // The same operator keeps the same console (its section and
            // search), e.g. across a token refresh; a new name is shown in
            // place.
            if (m_shown && m_view == AdminGateView::console && m_uid == decision.uid) {
                if (auto* dashboard = qobject_cast<AdminDashboard*>(m_current.data()))
                    dashboard->setAccess(access);
            }
            // For the same operator with a live dashboard this returns early inside show. If the
            // widget is gone, the cast above yields null and a new dashboard is built here.
            show(decision.view, decision.uid, [access] { return new AdminDashboard(access); });
            break;
        }
    }
}

// Replaces the current widget unless view and user id are both unchanged and the widget still
// exists. A different user id alone is enough to rebuild, so one account's widget is not carried
// over to another.
void SuperAdminScreen::show(AdminGateView view, const QString& uid,
                            const std::function<QWidget*()>& build) {
    if (m_shown && view == m_view && uid == m_uid && m_current)
        return;
    m_shown = true;
    m_view = view;
    m_uid = uid;
    // An empty builder, or one that returns null, leaves the screen blank; with m_current null,
    // the next decision tries again.
    QWidget* next = build ? build() : nullptr;
    if (m_current) {
        layout()->removeWidget(m_current);
        m_current->hide();
        // Deletion waits for the event loop, because the switch may have been set off by a signal
        // from the old widget itself. Hiding it first keeps it from being seen meanwhile.
        m_current->deleteLater();
    }
    m_current = next;
    if (next) {
        layout()->addWidget(next);
        next->show();
    }
    // Emitted last, so a receiver that asks for currentView() already gets the new widget.
    emit viewChanged(view);
}

}  // namespace dorvane::app
