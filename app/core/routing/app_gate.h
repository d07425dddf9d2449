#pragma once

#include "app/core/routing/gate_view.h"

namespace dorvane::app {

// The screen at "/", where every start begins: signed out, onboarding on a
// first start and sign-in afterwards; then e-mail verification, company
// set-up, and the dashboard in the shell behind the app lock.
class AppGate : public GateView {
    Q_OBJECT
public:
    explicit AppGate(GateScreens screens, QWidget* parent = nullptr);

protected:
    void decide(platform::ProviderWatcher& watcher) override;
};

}  // namespace dorvane::app
