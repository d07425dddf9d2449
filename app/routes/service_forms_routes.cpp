// The service form screens' builders; see route_screens.h.

#include "app/routes/route_screens.h"

#include "app/core/domain/service_form.h"
#include "app/core/routing/placeholder_screen.h"

namespace dorvane::app {

QWidget* buildServiceFormsScreen() {
    return new PlaceholderScreen(QStringLiteral("ServiceFormsScreen"));
}

QWidget* buildServiceFormEditorScreen(const std::optional<ServiceForm>& form) {
    return new PlaceholderScreen(QStringLiteral("ServiceFormEditorScreen"),
                                 form ? QStringLiteral("Editing service form %1").arg(form->id)
                                      : QStringLiteral("New service form"));
}

QWidget* buildServiceFormDetailScreen(const ServiceForm& form) {
    return new PlaceholderScreen(QStringLiteral("ServiceFormDetailScreen"),
                                 QStringLiteral("Service form %1").arg(form.id));
}

}  // namespace dorvane::app
