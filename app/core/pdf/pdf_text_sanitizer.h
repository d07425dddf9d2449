#pragma once

#include <QString>

namespace dorvane::app {

struct Customer;
struct Organization;
struct Quote;
struct ServiceForm;

// The only preparation of text for the two PDF fonts: decomposed Turkish and
// Western European letters (as pasted text may carry them) become the
// precomposed letters the fonts draw, and invisible joiners and zero-width
// spaces are removed. Every other character is left as it is.
QString sanitizePdfText(const QString& text);

// Copies of the records to print whose free texts have passed through
// sanitizePdfText; every other field is copied unchanged.
Quote sanitizeQuote(const Quote& quote);
Customer sanitizeCustomer(const Customer& customer);
Organization sanitizeOrganization(const Organization& organization);
ServiceForm sanitizeServiceForm(const ServiceForm& form);

}  // namespace dorvane::app
