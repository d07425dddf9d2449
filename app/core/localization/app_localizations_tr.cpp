#include "app/core/localization/app_localizations.h"

namespace dorvane::app {

AppLocalizationsTr::AppLocalizationsTr() : AppLocalizations(QStringLiteral("tr"), table()) {}

const AppLocalizations::Table& AppLocalizationsTr::table() {
    static const Table texts{
        // Shell
        {QStringLiteral("shellDashboard"), QStringLiteral("Ana Sayfa")},
        {QStringLiteral("shellQuotes"), QStringLiteral("Teklifler")},
        {QStringLiteral("shellCustomers"), QStringLiteral("Müşteriler")},
        {QStringLiteral("shellProducts"), QStringLiteral("Ürünler")},
        {QStringLiteral("shellSettings"), QStringLiteral("Ayarlar")},
        {QStringLiteral("shellMore"), QStringLiteral("Daha Fazla")},
        {QStringLiteral("shellNewQuote"), QStringLiteral("Yeni teklif")},
        {QStringLiteral("shellBusiness"), QStringLiteral("İşletme")},
        {QStringLiteral("shellNotifications"), QStringLiteral("Bildirimler")},
        {QStringLiteral("shellProfile"), QStringLiteral("Profil")},
        {QStringLiteral("shellCancel"), QStringLiteral("İptal")},

        // Auth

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
