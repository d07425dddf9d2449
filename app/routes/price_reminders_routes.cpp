// The price reminder screens' builders; see route_screens.h.

#include "app/routes/route_screens.h"

#include "app/core/routing/placeholder_screen.h"

namespace dorvane::app {

QWidget* buildPriceRemindersScreen() {
    return new PlaceholderScreen(QStringLiteral("PriceRemindersScreen"));
}

}  // namespace dorvane::app
