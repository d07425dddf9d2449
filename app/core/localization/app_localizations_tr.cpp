#include "app/core/localization/app_localizations.h"

namespace dorvane::app {

AppLocalizationsTr::AppLocalizationsTr() : AppLocalizations(QStringLiteral("tr"), table()) {}

const AppLocalizations::Table& AppLocalizationsTr::table() {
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
        {QStringLiteral("quoteEditorNewTitle"), QStringLiteral("Yeni teklif")},
        {QStringLiteral("quoteEditorEdit"), QStringLiteral("Düzenle")},
        {QStringLiteral("quoteEditorSaveDraft"), QStringLiteral("Taslağı kaydet")},
        {QStringLiteral("quoteEditorSave"), QStringLiteral("Kaydet")},
        {QStringLiteral("quoteEditorCancel"), QStringLiteral("İptal")},
        {QStringLiteral("quoteEditorOk"), QStringLiteral("Tamam")},
        {QStringLiteral("quoteEditorBack"), QStringLiteral("Geri")},
        {QStringLiteral("quoteEditorCustomers"), QStringLiteral("Müşteriler")},
        {QStringLiteral("quoteEditorFieldRequired"), QStringLiteral("Bu alan zorunludur")},
        {QStringLiteral("quoteEditorSelectCustomer"), QStringLiteral("Müşteri seçin")},
        {QStringLiteral("quoteEditorQuoteDetails"), QStringLiteral("Teklif bilgileri")},
        {QStringLiteral("quoteEditorQuoteTitle"), QStringLiteral("Teklif başlığı")},
        {QStringLiteral("quoteEditorValidityTitle"), QStringLiteral("Teklif geçerlilik süresi")},
        {QStringLiteral("quoteEditorValiditySubtitle"),
         QStringLiteral("Müşterinizin teklifi hangi tarihe kadar kabul edebileceğini belirleyin.")},
        {QStringLiteral("quoteEditorValidityDays"), QStringLiteral("%1 gün")},
        {QStringLiteral("quoteEditorValidUntilCaption"), QStringLiteral("Geçerlilik tarihi")},
        {QStringLiteral("quoteEditorValidUntilSummary"),
         QStringLiteral("%1 tarihine kadar geçerli")},
        {QStringLiteral("quoteEditorCustomDate"), QStringLiteral("Özel tarih")},
        {QStringLiteral("quoteEditorItems"), QStringLiteral("Kalemler")},
        {QStringLiteral("quoteEditorAddLine"), QStringLiteral("Satır ekle")},
        {QStringLiteral("quoteEditorNoItems"), QStringLiteral("Henüz ürün veya hizmetiniz yok")},
        {QStringLiteral("quoteEditorTax"), QStringLiteral("Vergi")},
        {QStringLiteral("quoteEditorTaxRate"), QStringLiteral("Vergi oranı")},
        {QStringLiteral("quoteEditorTaxSubtitle"),
         QStringLiteral("Firma varsayılanını kullanın veya bu teklife özel oran girin. Oranı kalem "
                        "bazında da değiştirebilirsiniz.")},
        {QStringLiteral("quoteEditorApplyToAll"), QStringLiteral("Tüm kalemlere uygula")},
        {QStringLiteral("quoteEditorNotes"), QStringLiteral("Notlar")},
        {QStringLiteral("quoteEditorPaymentTerms"), QStringLiteral("Ödeme koşulları")},
        {QStringLiteral("quoteEditorSignatureTitle"), QStringLiteral("Kaşe / İmza")},
        {QStringLiteral("quoteEditorSignatureLine"),
         QStringLiteral(
             "Ayarlardan yüklediğiniz kaşe veya imza teklif PDF’sinde otomatik gösterilir.")},
        {QStringLiteral("quoteEditorAdd"), QStringLiteral("Ekle")},
        {QStringLiteral("quoteEditorSummary"), QStringLiteral("Özet")},
        {QStringLiteral("quoteEditorSubtotal"), QStringLiteral("Ara toplam")},
        {QStringLiteral("quoteEditorDiscount"), QStringLiteral("İskonto")},
        {QStringLiteral("quoteEditorTotal"), QStringLiteral("Genel toplam")},
        {QStringLiteral("quoteEditorCreatePdf"), QStringLiteral("PDF oluştur")},
        {QStringLiteral("quoteEditorSaveFailed"),
         QStringLiteral("Bir sorun oluştu. Lütfen tekrar deneyin.")},
        {QStringLiteral("quoteEditorPdfFailed"),
         QStringLiteral("PDF oluşturulamadı. Lütfen tekrar deneyin.")},
        {QStringLiteral("quoteEditorChooseFromCatalogue"), QStringLiteral("Katalogdan seç")},
        {QStringLiteral("quoteEditorCatalogueSubtitle"),
         QStringLiteral("Teklif kalemlerini tek dokunuşla eklemek için kataloğunuzu oluşturun.")},
        {QStringLiteral("quoteEditorAddCustomItem"), QStringLiteral("Özel kalem ekle")},
        {QStringLiteral("quoteEditorCustomItemSubtitle"),
         QStringLiteral("Katalogda olmayan ürün veya hizmeti bu teklife özel ekleyin.")},
        {QStringLiteral("quoteEditorCatalogue"), QStringLiteral("Katalog")},
        {QStringLiteral("quoteEditorProducts"), QStringLiteral("Ürünler")},
        {QStringLiteral("quoteEditorName"), QStringLiteral("Ad")},
        {QStringLiteral("quoteEditorDescription"), QStringLiteral("Açıklama")},
        {QStringLiteral("quoteEditorQuantity"), QStringLiteral("Miktar")},
        {QStringLiteral("quoteEditorUnit"), QStringLiteral("Birim")},
        {QStringLiteral("quoteEditorUnitPrice"), QStringLiteral("Birim fiyat")},
        {QStringLiteral("quoteEditorDefaultUnit"), QStringLiteral("adet")},
        {QStringLiteral("quoteEditorCustomerCount"), QStringLiteral("%1 Müşteriler")},
        {QStringLiteral("quoteEditorAddCustomer"), QStringLiteral("Müşteri ekle")},
        {QStringLiteral("quoteEditorSearchCustomers"),
         QStringLiteral("Müşteri, yetkili veya e-posta ara")},
        {QStringLiteral("quoteEditorNoCustomers"), QStringLiteral("Henüz müşteriniz yok")},
        {QStringLiteral("quoteEditorNoCustomersMessage"),
         QStringLiteral("İlk müşterinizi ekleyerek profesyonel teklifler oluşturmaya başlayın.")},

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
