// The service form screens' builders; see route_screens.h.

#include "app/routes/route_screens.h"

#include "app/core/domain/service_form.h"
#include "app/features/service_forms/presentation/service_form_detail_screen.h"
#include "app/features/service_forms/presentation/service_form_editor_screen.h"
#include "app/features/service_forms/presentation/service_forms_screen.h"

namespace dorvane::app {

// Builds the list, editor and detail screens of the service forms, each newly allocated with no
// parent passed, so the caller takes the widget over; the editor accepts an empty optional, the
// detail screen needs a form.
QWidget* buildServiceFormsScreen() {
    return new ServiceFormsScreen();
}

QWidget* buildServiceFormEditorScreen(const std::optional<ServiceForm>& form) {
    return new ServiceFormEditorScreen(form);
}

QWidget* buildServiceFormDetailScreen(const ServiceForm& form) {
    return new ServiceFormDetailScreen(form);
}

}  // namespace dorvane::app
