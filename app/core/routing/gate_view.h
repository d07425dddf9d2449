#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "app/core/routing/gate_screens.h"

namespace dorvane::platform {
class ProviderWatcher;
}

namespace dorvane::app {

// What a gate shows.
enum class GateOutcome { None, Splash, Onboarding, SignIn, Verification, CompanySetup, Content };

// A view that shows one of several screens, chosen again whenever the
// providers it watches change. The screen of an outcome is made when the
// outcome comes and dropped when another one replaces it (or when its
// content key changes, such as another signed-in user), so what one user
// saw never stays for the next. The route does not change meanwhile.
class GateView : public QWidget {
    Q_OBJECT
public:
    GateOutcome outcome() const { return m_outcome; }
    QWidget* currentView() const { return m_view.data(); }

    // Starts deciding while its window is still hidden (it does by itself
    // once shown), when it is under the app root by now.
    void decideNow();

signals:
    // Another outcome's screen is shown.
    void outcomeChanged(GateOutcome outcome);

protected:
    explicit GateView(GateScreens screens, QWidget* parent = nullptr);

    const GateScreens& screens() const { return m_screens; }

    // Chooses the outcome from the providers, watching them through
    // `watcher`, and calls showOutcome().
    virtual void decide(platform::ProviderWatcher& watcher) = 0;

    // A signed-in outcome passes the user's id as `contentKey`: its screen
    // is made anew for another account signed in without a sign-out between.
    void showOutcome(GateOutcome outcome, const std::function<QWidget*()>& build,
                     const QString& contentKey = QString());
    void showSplash();
    void showSignIn();
    void showVerification(const QString& uid);
    // The step both gates end with, for a signed-in, verified user: the
    // organisation decides between company set-up and `content`.
    void decideOrganization(platform::ProviderWatcher& watcher, const QString& uid,
                            const std::function<QWidget*()>& content);

    bool event(QEvent* event) override;

private:
    void attach();
    void rebuild();

    GateScreens m_screens;
    QPointer<platform::ProviderWatcher> m_watcher;
    QPointer<QWidget> m_view;
    GateOutcome m_outcome = GateOutcome::None;
    QString m_contentKey;
};

}  // namespace dorvane::app
