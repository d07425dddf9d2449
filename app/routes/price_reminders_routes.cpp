// The price reminder screens' builders; see route_screens.h.

#include "app/routes/route_screens.h"

#include "app/features/price_reminders/presentation/price_reminders_screen.h"

namespace dorvane::app {

QWidget* buildPriceRemindersScreen() {
    return new PriceRemindersScreen;
}

}  // namespace dorvane::app
