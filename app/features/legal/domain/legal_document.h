#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace dorvane::app {

// The two documents the legal pages show, in this order.
enum class LegalDocument { privacy, terms };

// "LegalDocument.privacy", "LegalDocument.terms".
QString toString(LegalDocument document);
// The document a route names: "privacy" or "terms".
std::optional<LegalDocument> legalDocumentNamed(const QString& name);

// The document's title: "Gizlilik Politikası", "Kullanım Şartları".
QString legalDocumentTitle(LegalDocument document);
// The date every document shows under its title.
QString legalDocumentUpdatedLine();

struct LegalSection {
    QString title;
    QString body;
};

// The document's sections in order, in Turkish. The privacy policy names
// the support address in its last section.
QList<LegalSection> legalSections(LegalDocument document, const QString& supportEmail);

// A section's heading: its number (the first is 1), a point, a blank and
// its title.
QString legalSectionHeading(int number, const LegalSection& section);

}  // namespace dorvane::app
