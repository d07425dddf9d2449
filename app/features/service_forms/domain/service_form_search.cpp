/*
 * Narrows a list of service forms to a search text. The query must come from
 * serviceFormSearchQuery, because only the fields are lower-cased while matching.
 */
#include "app/features/service_forms/domain/service_form_search.h"

namespace dorvane::app {

QString serviceFormSearchQuery(const QString& text) {
    // QString::toLower maps by Unicode alone, whatever the locale.
    return text.trimmed().toLower();
}

bool serviceFormMatches(const ServiceForm& form, const QString& query) {
    if (query.isEmpty())
        return true;
    // The fields are tried one by one, so a query spanning two of them, such as a number followed
    // by a name, finds nothing.
    for (const QString* field :
         {&form.number, &form.customerName, &form.title, &form.technicianName}) {
        if (field->toLower().contains(query))
            return true;
    }
    return false;
}

QList<ServiceForm> filterServiceForms(const QList<ServiceForm>& forms, const QString& query) {
    QList<ServiceForm> shown;
    for (const ServiceForm& form : forms) {
        if (serviceFormMatches(form, query))
            shown.append(form);
    }
    return shown;
}

}  // namespace dorvane::app
