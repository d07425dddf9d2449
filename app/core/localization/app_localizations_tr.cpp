#include "app/core/localization/app_localizations.h"

namespace dorvane::app {

AppLocalizationsTr::AppLocalizationsTr() : AppLocalizations(QStringLiteral("tr"), table()) {}

const AppLocalizations::Table& AppLocalizationsTr::table() {
    static const Table texts{
        // Shell

        // Auth
        {QStringLiteral("authEmailLabel"), QStringLiteral("E-posta")},
        {QStringLiteral("authPasswordLabel"), QStringLiteral("Şifre")},
        {QStringLiteral("authForgotPassword"), QStringLiteral("Şifremi unuttum")},
        {QStringLiteral("authSignIn"), QStringLiteral("Giriş Yap")},
        {QStringLiteral("authCreateAccount"), QStringLiteral("Hesap oluştur")},
        {QStringLiteral("authFieldRequired"), QStringLiteral("Bu alan zorunludur")},
        {QStringLiteral("authGenericError"),
         QStringLiteral("Bir sorun oluştu. Lütfen tekrar deneyin.")},
        {QStringLiteral("onboardingTitle1"), QStringLiteral("Profesyonel Teklifler Oluşturun")},
        {QStringLiteral("onboardingText1"),
         QStringLiteral("Dakikalar içinde markanıza özel fiyat teklifleri hazırlayın.")},
        {QStringLiteral("onboardingTitle2"), QStringLiteral("Müşterilerinizi Yönetin")},
        {QStringLiteral("onboardingText2"),
         QStringLiteral("İletişim bilgilerini ve teklif geçmişini bir arada tutun.")},
        {QStringLiteral("onboardingTitle3"), QStringLiteral("PDF Olarak Paylaşın")},
        {QStringLiteral("onboardingText3"),
         QStringLiteral("Profesyonel belgenizi istediğiniz uygulamayla gönderin.")},
        {QStringLiteral("onboardingTitle4"), QStringLiteral("İşlerinizi Takip Edin")},
        {QStringLiteral("onboardingText4"),
         QStringLiteral("Her teklifi taslaktan kabule kadar takip edin.")},
        {QStringLiteral("onboardingStart"), QStringLiteral("Başla")},

        // Lock

        // Quotes
        {QStringLiteral("quoteStatusDraft"), QStringLiteral("Taslak")},
        {QStringLiteral("quoteStatusSent"), QStringLiteral("Gönderildi")},
        {QStringLiteral("quoteStatusViewed"), QStringLiteral("Görüntülendi")},
        {QStringLiteral("quoteStatusAccepted"), QStringLiteral("Kabul edilen")},
        {QStringLiteral("quoteStatusRejected"), QStringLiteral("Reddedildi")},
        {QStringLiteral("quoteStatusExpired"), QStringLiteral("Süresi doldu")},
        {QStringLiteral("quoteStatusCancelled"), QStringLiteral("İptal edildi")},

        // Service forms

        // Customers

        // Products

        // Price reminders

        // Dashboard

        // Company

        // Settings

        // Console
    };
    return texts;
}

}  // namespace dorvane::app
