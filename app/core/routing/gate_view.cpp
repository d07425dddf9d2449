#include "app/core/routing/gate_view.h"

#include <QDebug>
#include <QEvent>
#include <QVBoxLayout>

#include "app/core/design_system/screen_guard.h"
#include "app/core/routing/splash.h"
#include "app/core/services/providers.h"
#include "platform/state/provider_scope.h"
#include "platform/state/provider_watcher.h"

namespace dorvane::app {

GateView::GateView(GateScreens screens, QWidget* parent)
    : QWidget(parent), m_screens(std::move(screens)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    attach();
}

bool GateView::event(QEvent* event) {
    // A gate is usually made before it is placed under the app root; it
    // finds the provider container once it is.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        attach();
    return QWidget::event(event);
}

void GateView::decideNow() {
    attach();
}

void GateView::attach() {
    if (m_watcher)
        return;
    platform::ProviderContainer* container = platform::ProviderScope::containerOf(this);
    if (!container)
        return;
    m_watcher = new platform::ProviderWatcher(*container, this, [this] { rebuild(); });
    m_watcher->rebuild();
}

void GateView::rebuild() {
    try {
        decide(*m_watcher);
    } catch (...) {
        // A provider that fails when read must not take the window down; the
        // gate keeps what it shows.
        qWarning().noquote() << "Gate could not decide:" << errorText(std::current_exception());
    }
}

void GateView::showOutcome(GateOutcome outcome, const std::function<QWidget*()>& build,
                           const QString& contentKey) {
    if (outcome == m_outcome && contentKey == m_contentKey && m_view)
        return;
    m_outcome = outcome;
    m_contentKey = contentKey;
    QWidget* next = build();
    if (m_view) {
        layout()->removeWidget(m_view);
        m_view->hide();
        m_view->deleteLater();
    }
    m_view = next;
    if (next) {
        layout()->addWidget(next);
        next->show();
    }
    emit outcomeChanged(outcome);
}

void GateView::showSplash() {
    showOutcome(GateOutcome::Splash, [] { return new Splash; });
}

void GateView::showVerification(const QString& uid) {
    showOutcome(GateOutcome::Verification, m_screens.emailVerification, uid);
}

void GateView::showSignIn() {
    showOutcome(GateOutcome::SignIn, m_screens.signIn);
}

void GateView::decideOrganization(platform::ProviderWatcher& watcher, const QString& uid,
                                  const std::function<QWidget*()>& content) {
    // The previous result stays while the organisation reloads (after a
    // change of the user's profile or token); the first load shows the
    // splash. A failing organisation stream counts as no organisation.
    const auto organization = watcher.watch(organizationProvider);
    platform::WhenOptions keepPrevious;
    keepPrevious.skipLoadingOnReload = true;
    organization.when(
        [&](const std::optional<Organization>& org) {
            if (org) {
                showOutcome(GateOutcome::Content, content, uid);
            } else {
                showOutcome(GateOutcome::CompanySetup, m_screens.companySetup, uid);
            }
        },
        [&](std::exception_ptr) {
            showOutcome(GateOutcome::CompanySetup, m_screens.companySetup, uid);
        },
        [&] { showSplash(); }, keepPrevious);
}

}  // namespace dorvane::app
