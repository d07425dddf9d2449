#pragma once

#include <QList>
#include <QString>

#include "app/core/domain/service_form.h"

namespace dorvane::app {

// The query a search text gives: trimmed and lower-cased with the
// language-independent Unicode mapping (a capital I becomes i in every
// language, never the dotless ı).
QString serviceFormSearchQuery(const QString& text);

// Whether the form's number, customer name, title or technician contains
// the query (already made by serviceFormSearchQuery); the empty query
// matches every form.
bool serviceFormMatches(const ServiceForm& form, const QString& query);

// The forms that match, in the list's order.
QList<ServiceForm> filterServiceForms(const QList<ServiceForm>& forms, const QString& query);

}  // namespace dorvane::app
