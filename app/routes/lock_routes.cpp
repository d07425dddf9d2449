// The app lock screens' builders; see route_screens.h.

#include "app/routes/route_screens.h"

#include <QVBoxLayout>

namespace dorvane::app {

namespace {

// PLACEHOLDER for the app lock until it arrives: shows its child at once.
class PlaceholderAppLockGate : public QWidget {
public:
    explicit PlaceholderAppLockGate(const WidgetFactory& child) {
        setObjectName(QStringLiteral("AppLockGate"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        if (QWidget* content = child ? child() : nullptr)
            layout->addWidget(content);
    }
};

}  // namespace

QWidget* buildAppLockGate(WidgetFactory child) {
    return new PlaceholderAppLockGate(child);
}

}  // namespace dorvane::app
