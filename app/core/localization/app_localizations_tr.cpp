/*
 * Gives the Turkish texts as a table that the base class searches by message key.
 * lookupAppLocalizations builds the instance together with the other two sets, whichever language
 * is asked for first, and returns it for the language code "tr". Changing a wording means editing
 * one row here; adding a message also takes a key in the message list and a row in the other two
 * tables.
 */
#include "app/core/localization/app_localizations.h"

namespace dorvane::app {

// The base class stores the name by value but the table by reference. Passing a temporary table
// instead of the one table() owns would leave that reference dangling once the constructor had
// finished.
AppLocalizationsTr::AppLocalizationsTr() : AppLocalizations(QStringLiteral("tr"), table()) {}

// Being public and static, the table can also be read without an instance, for example to compare
// its keys with AppLocalizations::keys().
const AppLocalizations::Table& AppLocalizationsTr::table() {
    // Turkish has a dotted and a dotless i, and they are different letters: "İptal" and "Firma
    // adı" must keep theirs. The badges are therefore best left stored in capitals, because
    // QString::toUpper() ignores the language and would turn "yeni" into "YENI" instead of "YENİ".
    // These letters lie outside ASCII, so the file has to stay UTF-8. "Firma adı" appears under
    // two keys, one for company setup and one for settings, and each row is changed separately.
    static const Table texts{
        // Shell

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
        {QStringLiteral("companySetupTitle"), QStringLiteral("Firmanızı oluşturun")},
        {QStringLiteral("companySetupName"), QStringLiteral("Firma adı")},
        {QStringLiteral("companySetupContact"), QStringLiteral("Yetkili kişi")},
        {QStringLiteral("companySetupPhone"), QStringLiteral("Telefon")},
        {QStringLiteral("companySetupAddress"), QStringLiteral("Adres")},
        {QStringLiteral("companySetupCountry"), QStringLiteral("Ülke")},
        {QStringLiteral("companySetupCurrency"), QStringLiteral("Para birimi")},
        {QStringLiteral("companySetupSave"), QStringLiteral("Kaydet ve devam et")},
        {QStringLiteral("companySetupRequired"), QStringLiteral("Bu alan zorunludur")},

        // Settings
        {QStringLiteral("settingsTitle"), QStringLiteral("Ayarlar")},
        {QStringLiteral("settingsSubtitle"),
         QStringLiteral("İşletme, görünüm, hesap ve uygulama tercihlerinizi yönetin.")},
        {QStringLiteral("settingsSectionBusiness"), QStringLiteral("İşletme")},
        {QStringLiteral("settingsCompanyName"), QStringLiteral("Firma adı")},
        {QStringLiteral("settingsCompanyLogo"), QStringLiteral("Firma logosu")},
        {QStringLiteral("settingsSignature"), QStringLiteral("Kaşe / İmza")},
        {QStringLiteral("settingsPriceReminders"), QStringLiteral("Fiyat Verilecekler")},
        {QStringLiteral("settingsTaxes"), QStringLiteral("Vergiler")},
        {QStringLiteral("settingsQuoteSettings"), QStringLiteral("Teklif ayarları")},
        {QStringLiteral("settingsBadgeReady"), QStringLiteral("HAZIR")},
        {QStringLiteral("settingsBadgeNew"), QStringLiteral("YENİ")},
        {QStringLiteral("settingsSectionAppearance"), QStringLiteral("Görünüm")},
        {QStringLiteral("settingsLanguage"), QStringLiteral("Dil")},
        {QStringLiteral("settingsTheme"), QStringLiteral("Tema")},
        {QStringLiteral("settingsThemeSystem"), QStringLiteral("Sistem")},
        {QStringLiteral("settingsThemeLight"), QStringLiteral("Açık")},
        {QStringLiteral("settingsThemeDark"), QStringLiteral("Koyu")},
        {QStringLiteral("settingsPdfDesign"), QStringLiteral("PDF tasarımı")},
        {QStringLiteral("settingsSectionAccount"), QStringLiteral("Hesap")},
        {QStringLiteral("settingsProfile"), QStringLiteral("Profil")},
        {QStringLiteral("settingsNotifications"), QStringLiteral("Bildirimler")},
        {QStringLiteral("settingsSectionSupport"), QStringLiteral("Destek")},
        {QStringLiteral("settingsHelp"), QStringLiteral("Yardım")},
        {QStringLiteral("settingsPrivacy"), QStringLiteral("Gizlilik politikası")},
        {QStringLiteral("settingsTerms"), QStringLiteral("Kullanım şartları")},
        {QStringLiteral("settingsSectionMore"), QStringLiteral("Diğer işlemler")},
        {QStringLiteral("settingsSignOut"), QStringLiteral("Çıkış yap")},
        {QStringLiteral("settingsDeleteAccount"), QStringLiteral("Hesabı sil")},
        {QStringLiteral("settingsDeleteCancel"), QStringLiteral("İptal")},
        {QStringLiteral("settingsCloseTooltip"), QStringLiteral("Kapat")},

        // Console
    };
    // Later calls skip the initialiser and come straight here, so asking for the table again costs
    // no rebuilding.
    return texts;
}

}  // namespace dorvane::app
