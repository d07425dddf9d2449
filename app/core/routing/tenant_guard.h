#pragma once

#include <functional>

#include "app/core/routing/gate_view.h"

namespace dorvane::app {

// Guards a screen that needs a signed-in, verified user with an
// organisation: until then it shows sign-in (never onboarding), the
// verification or the company set-up in the screen's place.
class TenantGuard : public GateView {
    Q_OBJECT
public:
    // `child` makes the guarded screen when every condition holds.
    TenantGuard(GateScreens screens, std::function<QWidget*()> child, QWidget* parent = nullptr);

protected:
    void decide(platform::ProviderWatcher& watcher) override;

private:
    std::function<QWidget*()> m_child;
};

}  // namespace dorvane::app
