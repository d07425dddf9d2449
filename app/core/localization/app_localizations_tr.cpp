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
        {QStringLiteral("priceRemindersTitle"), QStringLiteral("Fiyat Verilecekler")},
        {QStringLiteral("priceRemindersSubtitle"),
         QStringLiteral("Fiyat hazırlamanız gereken işleri not edin, önceliklendirin ve zamanında "
                        "tamamlayın.")},
        {QStringLiteral("priceReminderAdd"), QStringLiteral("Fiyat verilecek iş ekle")},
        {QStringLiteral("priceReminderFilterPending"), QStringLiteral("Bekleyen")},
        {QStringLiteral("priceReminderFilterCompleted"), QStringLiteral("Tamamlanan")},
        {QStringLiteral("priceReminderFilterAll"), QStringLiteral("Tümü")},
        {QStringLiteral("priceReminderTilePending"), QStringLiteral("Bekleyen işler")},
        {QStringLiteral("priceReminderTileCompleted"), QStringLiteral("Tamamlanan")},
        {QStringLiteral("priceReminderTileUrgent"), QStringLiteral("Acil")},
        {QStringLiteral("priceReminderEmptyCompleted"), QStringLiteral("Henüz tamamlanan iş yok")},
        {QStringLiteral("priceReminderEmptyPending"),
         QStringLiteral("Fiyat verilecek iş bulunmuyor")},
        {QStringLiteral("priceReminderEmptyMessage"),
         QStringLiteral("Görüşme sırasında aldığınız notları buraya ekleyin; hiçbir fiyat talebi "
                        "gözden kaçmasın.")},
        {QStringLiteral("priceReminderMenuEdit"), QStringLiteral("Düzenle")},
        {QStringLiteral("priceReminderMenuDelete"), QStringLiteral("Sil")},
        {QStringLiteral("priceReminderDeleteTitle"), QStringLiteral("Notu sil")},
        {QStringLiteral("priceReminderDeleteMessage"),
         QStringLiteral("Bu fiyatlandırma notunu silmek istediğinizden emin misiniz?")},
        {QStringLiteral("priceReminderCancel"), QStringLiteral("İptal")},
        {QStringLiteral("priceReminderError"),
         QStringLiteral("Bir sorun oluştu. Lütfen tekrar deneyin.")},
        {QStringLiteral("priceReminderRetry"), QStringLiteral("Tekrar dene")},
        {QStringLiteral("priceReminderEditorEditTitle"), QStringLiteral("Notu düzenle")},
        {QStringLiteral("priceReminderEditorIntro"),
         QStringLiteral("İşin kapsamını ve hatırlamak istediğiniz ayrıntıları not edin.")},
        {QStringLiteral("priceReminderJobTitle"), QStringLiteral("İş başlığı")},
        {QStringLiteral("priceReminderJobTitleHint"), QStringLiteral("Örn. Yıllık bakım teklifi")},
        {QStringLiteral("priceReminderRequired"), QStringLiteral("Bu alan zorunludur")},
        {QStringLiteral("priceReminderSelectCustomer"), QStringLiteral("Müşteri seçin")},
        {QStringLiteral("priceReminderOptional"), QStringLiteral("İsteğe bağlı")},
        {QStringLiteral("priceReminderCustomerName"), QStringLiteral("Müşteri veya firma")},
        {QStringLiteral("priceReminderNotes"), QStringLiteral("İş açıklaması ve notlar")},
        {QStringLiteral("priceReminderNotesHint"),
         QStringLiteral("Fiyat kapsamı, adetler, özel talepler ve görüşme notları…")},
        {QStringLiteral("priceReminderDueDate"), QStringLiteral("Fiyat verme tarihi")},
        {QStringLiteral("priceReminderPriority"), QStringLiteral("Öncelik")},
        {QStringLiteral("priceReminderSave"), QStringLiteral("Kaydet")},
        {QStringLiteral("priceReminderPickDate"), QStringLiteral("Tamam")},
        {QStringLiteral("priceReminderPriorityNormal"), QStringLiteral("Normal")},
        {QStringLiteral("priceReminderPriorityHigh"), QStringLiteral("Önemli")},
        {QStringLiteral("priceReminderPriorityUrgent"), QStringLiteral("Acil")},
        {QStringLiteral("priceReminderDueOverdue"), QStringLiteral("Gecikti")},
        {QStringLiteral("priceReminderDueToday"), QStringLiteral("Bugün")},
        {QStringLiteral("priceReminderDueTomorrow"), QStringLiteral("Yarın")},

        // Dashboard

        // Company

        // Settings

        // Console
    };
    return texts;
}

}  // namespace dorvane::app
