/*
 * Gives each section of the admin console its Turkish title, its subtitle and its icon name,
 * through three independent switches, so a new section needs a case in all three.
 */
#include "app/features/admin/domain/admin_section.h"

namespace dorvane::app {

QString adminSectionTitle(AdminSection section) {
    // There is no default label, so a compiler that checks enum switches can warn when a section
    // has no case.
    switch (section) {
        case AdminSection::overview:
            return QStringLiteral("Genel bakış");
        case AdminSection::organizations:
            return QStringLiteral("Firmalar");
        case AdminSection::analytics:
            return QStringLiteral("Kullanım analizi");
        case AdminSection::audit:
            return QStringLiteral("İşlem kayıtları");
    }
    // Reached just by a value outside the cases above, such as one cast from an integer; it gives
    // a null string.
    return {};
}

QString adminSectionSubtitle(AdminSection section) {
    switch (section) {
        case AdminSection::overview:
            return QStringLiteral("Firma büyümesini ve platform hareketini tek bakışta izleyin.");
        case AdminSection::organizations:
            // The adjacent literals join into one string, so the space that ends the first is what
            // separates the words.
            return QStringLiteral(
                "Firma hesaplarını bulun, iletişim ve kullanım bilgilerini "
                "inceleyin.");
        case AdminSection::analytics:
            return QStringLiteral(
                "Teklif ve servis formu kullanımını, işlem hacmini ve dönüşümü analiz edin.");
        case AdminSection::audit:
            return QStringLiteral("Platform işlemlerini ve notlarını zaman sırasıyla takip edin.");
    }
    return {};
}

// These are identifiers, not display text, so they stay as they are when the titles are reworded.
QString adminSectionIcon(AdminSection section) {
    switch (section) {
        case AdminSection::overview:
            return QStringLiteral("dashboard");
        case AdminSection::organizations:
            return QStringLiteral("corporate_fare");
        case AdminSection::analytics:
            return QStringLiteral("analytics");
        case AdminSection::audit:
            return QStringLiteral("history");
    }
    return {};
}

}  // namespace dorvane::app
