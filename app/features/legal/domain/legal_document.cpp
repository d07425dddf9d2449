/*
 * Supplies the fixed Turkish wording of the two legal documents. A short name is first turned into
 * a LegalDocument, which then selects the title and the list of sections, and
 * legalSectionHeading() numbers a section for display. The functions keep no state and can be
 * called in any order.
 */
#include "app/features/legal/domain/legal_document.h"

namespace dorvane::app {

// Not the inverse of legalDocumentNamed(), which takes "privacy" but not "LegalDocument.privacy".
// Here, as in the title and the sections, a value other than privacy counts as terms, so a new
// document needs its own case in each.
QString toString(LegalDocument document) {
    return document == LegalDocument::privacy ? QStringLiteral("LegalDocument.privacy")
                                              : QStringLiteral("LegalDocument.terms");
}

// The match is exact and case-sensitive: "Privacy" or an empty name gives no document, and the
// caller has to handle that.
std::optional<LegalDocument> legalDocumentNamed(const QString& name) {
    if (name == QLatin1String("privacy"))
        return LegalDocument::privacy;
    if (name == QLatin1String("terms"))
        return LegalDocument::terms;
    return std::nullopt;
}

QString legalDocumentTitle(LegalDocument document) {
    return document == LegalDocument::privacy ? QStringLiteral("Gizlilik Politikası")
                                              : QStringLiteral("Kullanım Şartları");
}

// One line serves both documents, so a change to either text dates both.
QString legalDocumentUpdatedLine() {
    return QStringLiteral("Son güncelleme: 28 Ağustos 2026");
}

// The address goes unchanged into the last privacy section; the terms do not use it.
QList<LegalSection> legalSections(LegalDocument document, const QString& supportEmail) {
    if (document == LegalDocument::privacy) {
        return {
            {QStringLiteral("Toplanan bilgiler"),
             QStringLiteral("Hesap, firma, müşteri, ürün ve teklif oluştururken sağladığınız "
                            "bilgiler ile güvenlik amacıyla oturum, IP ve user-agent kayıtları "
                            "işlenebilir.")},
            {QStringLiteral("Kullanım amaçları"),
             QStringLiteral("Veriler hizmeti sunmak, teklifleri oluşturmak, hesabı korumak, destek "
                            "sağlamak ve yasal yükümlülükleri yerine getirmek amacıyla "
                            "kullanılır.")},
            {QStringLiteral("Veri güvenliği ve saklama"),
             QStringLiteral("Firma verileri çok kiracılı yetkilendirme kurallarıyla ayrılır. "
                            "Teknik ve idari güvenlik önlemleri uygulanır; veriler hizmet ve "
                            "yasal gereklilik süresince saklanır.")},
            {QStringLiteral("Haklarınız"),
             QStringLiteral("Verilerinize erişme, düzeltme, silme veya işleme hakkında bilgi "
                            "isteme taleplerinizi ") +
                 supportEmail + QStringLiteral(" adresine iletebilirsiniz.")},
        };
    }
    return {
        {QStringLiteral("Hizmetin kapsamı"),
         QStringLiteral("Dorvane; firma, müşteri, ürün ve teklif süreçlerini yönetmeye yardımcı "
                        "olan bir yazılım hizmetidir. Oluşturulan ticari içeriğin doğruluğu "
                        "kullanıcıya aittir.")},
        {QStringLiteral("Hesap güvenliği"),
         QStringLiteral("Kullanıcı giriş bilgilerinin gizliliğini korumalı, yetkisiz kullanım "
                        "şüphesinde Dorvane ile iletişime geçmelidir.")},
        {QStringLiteral("Uygun kullanım"),
         QStringLiteral("Hizmet hukuka aykırı, yanıltıcı, zararlı veya başka kullanıcıların "
                        "güvenliğini ihlal eden amaçlarla kullanılamaz.")},
    };
}

// The caller supplies the number: 2 with the second privacy section gives "2. Kullanım amaçları".
// The title is filled in last, so a "%1" inside it would stay as written.
QString legalSectionHeading(int number, const LegalSection& section) {
    return QStringLiteral("%1. %2").arg(number).arg(section.title);
}

}  // namespace dorvane::app
