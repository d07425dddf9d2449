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
        {QStringLiteral("dashboardError"),
         QStringLiteral("Bir sorun oluştu. Lütfen tekrar deneyin.")},
        {QStringLiteral("dashboardRetry"), QStringLiteral("Tekrar dene")},
        {QStringLiteral("dashboardGreetingMorning"), QStringLiteral("Günaydın")},
        {QStringLiteral("dashboardGreetingAfternoon"), QStringLiteral("İyi günler")},
        {QStringLiteral("dashboardGreetingEvening"), QStringLiteral("İyi akşamlar")},
        {QStringLiteral("dashboardGreetingNight"), QStringLiteral("İyi geceler")},
        {QStringLiteral("dashboardOrganizationSummary"),
         QStringLiteral("%1 için bugünün iş özeti")},
        {QStringLiteral("dashboardStatusFirstQuote"),
         QStringLiteral("İlk teklifinizi oluşturmaya hazırsınız.")},
        {QStringLiteral("dashboardStatusPending"),
         QStringLiteral("%1 teklifiniz müşterilerinizden yanıt bekliyor.")},
        {QStringLiteral("dashboardStatusNonePending"),
         QStringLiteral("Harika! Bekleyen teklifiniz bulunmuyor.")},
        {QStringLiteral("dashboardNotifications"), QStringLiteral("Bildirimler")},
        {QStringLiteral("dashboardHeroTitle"), QStringLiteral("Bu ay teklif hacmi")},
        {QStringLiteral("dashboardTrend"), QStringLiteral("Geçen aya göre %1%%2")},
        {QStringLiteral("dashboardQuotesThisMonth"), QStringLiteral("Bu ayki teklifler")},
        {QStringLiteral("dashboardAccepted"), QStringLiteral("Kabul edilen")},
        {QStringLiteral("dashboardPending"), QStringLiteral("Bekleyen")},
        {QStringLiteral("dashboardAcceptanceRate"), QStringLiteral("Kabul oranı")},
        {QStringLiteral("dashboardQuickActions"), QStringLiteral("Hızlı işlemler")},
        {QStringLiteral("dashboardNewQuote"), QStringLiteral("Yeni teklif")},
        {QStringLiteral("dashboardNewQuoteDescription"),
         QStringLiteral("Dakikalar içinde profesyonel bir teklif hazırlayın.")},
        {QStringLiteral("dashboardNewServiceForm"), QStringLiteral("Yeni servis formu")},
        {QStringLiteral("dashboardNewServiceFormDescription"),
         QStringLiteral("Yapılan işi ve müşteri onayını belgeleyin.")},
        {QStringLiteral("dashboardAddCustomer"), QStringLiteral("Müşteri ekle")},
        {QStringLiteral("dashboardAddCustomerDescription"),
         QStringLiteral("Yeni müşteri kaydı oluşturun.")},
        {QStringLiteral("dashboardAddProduct"), QStringLiteral("Ürün/hizmet ekle")},
        {QStringLiteral("dashboardAddProductDescription"),
         QStringLiteral("Kataloğunuza ürün veya hizmet ekleyin.")},
        {QStringLiteral("dashboardQuotes"), QStringLiteral("Teklifler")},
        {QStringLiteral("dashboardQuotesDescription"),
         QStringLiteral("Tüm teklifleri ve durumlarını inceleyin.")},
        {QStringLiteral("dashboardServiceForms"), QStringLiteral("Servis formları")},
        {QStringLiteral("dashboardServiceFormsCount"),
         QStringLiteral("%1 form · tamamlanan işleriniz için profesyonel belge hazırlayın")},
        {QStringLiteral("dashboardCreateServiceForm"), QStringLiteral("Servis formu oluştur")},
        {QStringLiteral("dashboardServiceFormsViewAll"), QStringLiteral("Tümünü gör")},
        {QStringLiteral("dashboardPerformanceTitle"), QStringLiteral("Teklif performansı")},
        {QStringLiteral("dashboardPerformanceSubtitle"),
         QStringLiteral("Tüm tekliflerinizi yönetin ve durumlarını takip edin.")},
        {QStringLiteral("dashboardRange7Days"), QStringLiteral("7 Gün")},
        {QStringLiteral("dashboardRange30Days"), QStringLiteral("30 Gün")},
        {QStringLiteral("dashboardRange6Months"), QStringLiteral("6 Ay")},
        {QStringLiteral("dashboardLegendVolume"), QStringLiteral("Teklif toplamı")},
        {QStringLiteral("dashboardLegendAccepted"), QStringLiteral("Kabul edilen tutar")},
        {QStringLiteral("dashboardInsights"), QStringLiteral("İçgörüler")},
        {QStringLiteral("dashboardInsightAcceptance"),
         QStringLiteral("Bu ay teklif kabul oranınız istikrarlı şekilde yükseliyor.")},
        {QStringLiteral("dashboardInsightExpiry"),
         QStringLiteral("Teklifin geçerlilik süresi yakında doluyor.")},
        {QStringLiteral("dashboardRecentQuotes"), QStringLiteral("Son teklifler")},
        {QStringLiteral("dashboardViewAll"), QStringLiteral("Tümünü gör")},
        {QStringLiteral("dashboardNoQuotesTitle"), QStringLiteral("Henüz teklifiniz yok")},
        {QStringLiteral("dashboardNoQuotesMessage"),
         QStringLiteral("İlk profesyonel teklifinizi dakikalar içinde oluşturun.")},
        {QStringLiteral("dashboardExpirations"), QStringLiteral("Yaklaşan süreler")},
        {QStringLiteral("dashboardDaysLeft"), QStringLiteral("%1 gün kaldı")},
        {QStringLiteral("dashboardRemindersTitle"), QStringLiteral("Fiyat bekleyen işler")},
        {QStringLiteral("dashboardRemindersSubtitle"),
         QStringLiteral("Bugün gözden geçirmeniz gereken fiyat talepleri")},
        {QStringLiteral("dashboardRemindersAdd"), QStringLiteral("Fiyat verilecek iş ekle")},
        {QStringLiteral("dashboardRemindersNone"), QStringLiteral("Fiyat verilecek iş bulunmuyor")},
        {QStringLiteral("dashboardRemindersOpen"), QStringLiteral("Not defterini aç")},

        // Company

        // Settings

        // Console
    };
    return texts;
}

}  // namespace dorvane::app
