/*
 * Supplies interface texts through static functions, so callers need no object and no set-up.
 * QStringLiteral keeps the characters in the program's read-only data, and a call makes a QString
 * that points at them without copying. mailNotOpened is the one function that takes a value and
 * joins its text at run time. The form checks answer some of these texts as field errors,
 * SaveFeedback picks between two failure texts, and the template groups take their headings here.
 * A text that states a number therefore has to agree with the check or list behind it.
 */
#pragma once

#include <QString>

namespace dorvane::app {

// The texts of the settings' dialogs, sheets and messages, of the logo and
// stamp or signature flows and of the PDF design picker. They are Turkish in
// every language of the program.
struct SettingsTexts {
    // Messages of every settings write.
    static QString saved() { return QStringLiteral("Değişiklikler kaydedildi."); }
    // SaveFeedback::failureText answers this for a null error and for every type other than
    // CompanyAssetUploadException.
    static QString saveFailed() {
        return QStringLiteral(
            "Değişiklik kaydedilemedi. İnternet bağlantınızı kontrol edip tekrar deneyin.");
    }
    // Chosen for CompanyAssetUploadException. It asks for a plainer or smaller picture, where the
    // general text suggests checking the connection and trying again.
    static QString logoTooLargeForFallback() {
        // Adjacent literals are joined with nothing between them, so the space before the closing
        // quote keeps the words apart. The other split texts rely on the same space.
        return QStringLiteral(
            "Logo güvenli yedekleme sınırını aşıyor. Daha sade veya küçük bir görsel seçip tekrar "
            "deneyin.");
    }
    // settings_validation::required answers this for an absent text and for one made of blanks
    // alone.
    static QString required() { return QStringLiteral("Bu alan zorunludur."); }
    static QString organizationLoading() { return QStringLiteral("Firma bilgileri yükleniyor."); }
    static QString linkNotOpened() { return QStringLiteral("Bağlantı açılamadı."); }
    static QString noSession() { return QStringLiteral("Oturum bulunamadı."); }

    // Form dialogs.
    static QString cancel() { return QStringLiteral("Vazgeç"); }
    static QString save() { return QStringLiteral("Kaydet"); }

    static QString companyTitle() { return QStringLiteral("Firma bilgileri"); }
    static QString companySubtitle() {
        return QStringLiteral("Tekliflerde ve çalışma alanında görünen kurumsal bilgiler.");
    }
    static QString companyName() { return QStringLiteral("Firma adı"); }
    static QString contactName() { return QStringLiteral("Yetkili kişi"); }
    static QString phone() { return QStringLiteral("Telefon"); }
    static QString companyAddress() { return QStringLiteral("Firma adresi"); }

    static QString profileTitle() { return QStringLiteral("Profilim"); }
    static QString displayName() { return QStringLiteral("Ad soyad"); }

    static QString taxTitle() { return QStringLiteral("Vergi ayarları"); }
    // The wording promises the rate as a default for new product and quote lines; applying it to
    // existing lines would make this text false.
    static QString taxSubtitle() {
        return QStringLiteral("Yeni ürün ve teklif kalemlerinde kullanılacak varsayılan oran.");
    }
    static QString taxRate() { return QStringLiteral("Varsayılan KDV oranı"); }
    // Both ends are valid: "0" and "100" pass, while "-1", "101" and text that is not a number
    // bring this message. The limits are repeated in rateInRange and must change together with it.
    static QString taxRateInvalid() { return QStringLiteral("0 ile 100 arasında bir oran girin."); }

    static QString quoteTitle() { return QStringLiteral("Teklif varsayılanları"); }
    static QString quoteSubtitle() {
        return QStringLiteral("Yeni teklif ekranına otomatik getirilecek değerleri yönetin.");
    }
    static QString quotePrefix() { return QStringLiteral("Teklif numarası öneki"); }
    // The length is taken after trimming, so ten letters with spaces around them still pass. The
    // limits 1 and 10 are written again in settings_validation::quotePrefix.
    static QString quotePrefixInvalid() {
        return QStringLiteral("1–10 karakterlik bir önek girin.");
    }
    static QString validity() { return QStringLiteral("Varsayılan geçerlilik"); }
    // Also answered for text that is not a whole number, since validityDays has a single message
    // for every refusal. The limits repeat those in validityDaysValue.
    static QString validityInvalid() { return QStringLiteral("1 ile 365 arasında bir gün girin."); }
    static QString days() { return QStringLiteral("gün"); }
    static QString paymentTerms() { return QStringLiteral("Ödeme koşulları"); }
    static QString defaultNote() { return QStringLiteral("Varsayılan not"); }

    // Notification preferences.
    static QString notificationsTitle() { return QStringLiteral("Bildirim tercihleri"); }
    static QString emailNotifications() { return QStringLiteral("E-posta bildirimleri"); }
    static QString emailNotificationsHint() {
        return QStringLiteral("Hesap ve teklif hareketleri.");
    }
    static QString reminderNotifications() { return QStringLiteral("Fiyat hatırlatıcıları"); }
    static QString reminderNotificationsHint() {
        return QStringLiteral("Yaklaşan fiyatlandırma işleri.");
    }

    // Help.
    static QString helpTitle() { return QStringLiteral("Yardım merkezi"); }
    static QString helpLead() {
        return QStringLiteral(
            "Dorvane destek ekibi hesabınız ve tekliflerinizle ilgili sorularınızda yanınızda.");
    }
    static QString helpResponseTime() {
        return QStringLiteral("Genellikle bir iş günü içinde yanıtlanır.");
    }
    static QString close() { return QStringLiteral("Kapat"); }
    static QString askSupport() { return QStringLiteral("Destek iste"); }
    static QString supportSubject() { return QStringLiteral("Dorvane Destek Talebi"); }
    // Joins the parts with + and not with arg(), so a percent sign in the address has no special
    // meaning. The spaces around the address belong to the two literals: "X" gives "… açılamadı. X
    // adresine yazabilirsiniz."
    static QString mailNotOpened(const QString& address) {
        return QStringLiteral("E-posta uygulaması açılamadı. ") + address +
               QStringLiteral(" adresine yazabilirsiniz.");
    }

    // Account deletion.
    static QString deletionContent() {
        // States two conditions along with the warning: the company's data goes when the user is
        // its sole owner, and a company with other users needs its ownership handed over first.
        // The text has to follow the deletion rules if they change.
        return QStringLiteral(
            "Hesabınız, kişisel bilgileriniz ve tek sahibi olduğunuz firmanın teklifleri, servis "
            "formları, müşterileri ve görselleri kalıcı olarak silinir. Başka kullanıcıların "
            "bulunduğu firmada önce sahipliği devretmeniz gerekir.");
    }
    // Speaks of a request received and a deletion still under way, so it fits the moment of
    // acceptance, not the end of the work.
    static QString deletionRequested() {
        return QStringLiteral(
            "Silme talebiniz alındı. Hesabınız ve ilgili veriler güvenli şekilde siliniyor.");
    }
    // Advises signing in again before another try, unlike saveFailed, which points to the
    // connection.
    static QString deletionFailed() {
        return QStringLiteral("Hesap silinemedi. Tekrar giriş yapıp deneyin.");
    }

    // The security row, Turkish like the page it opens.
    static QString securityRow() { return QStringLiteral("Güvenlik & Kilit"); }
    static QString securityOn() { return QStringLiteral("AÇIK"); }

    // Logo and stamp or signature flows.
    static QString logoTitle() { return QStringLiteral("Firma logosu"); }
    static QString logoLead() {
        return QStringLiteral(
            "Logonuz otomatik yönlendirilir, boş kenarları temizlenir ve tüm teklif şablonlarına "
            "uygun ölçüde hazırlanır.");
    }
    // With DesktopImagePicker the camera choice ends in a PlatformException, as that picker has no
    // camera to open.
    static QString takePhoto() { return QStringLiteral("Fotoğraf çek"); }
    static QString fromGallery() { return QStringLiteral("Galeriden seç"); }
    static QString fromFile() { return QStringLiteral("Dosyadan seç"); }
    static QString removeLogo() { return QStringLiteral("Firma logosunu kaldır"); }
    static QString signatureTitle() { return QStringLiteral("Kaşe / İmza"); }
    // Names two things the logo text does not: the white background is removed, and the result is
    // a transparent PNG. Both lead texts describe the picture processing and must be kept in step
    // with it.
    static QString signatureLead() {
        return QStringLiteral(
            "Fotoğrafın yönü düzeltilir, beyaz zemin ve boş kenarlar temizlenir. Kaşe / imza tüm "
            "teklif şablonlarına uygun şeffaf PNG olarak hazırlanır.");
    }
    static QString removeSignature() { return QStringLiteral("Kaşe / imzayı kaldır"); }
    static QString imageTooLarge() {
        return QStringLiteral("Görsel çok büyük. 20 MB\u2019dan küçük bir dosya seçin.");
    }
    // For a failure while picking, hence the hint about permissions; logoNotPrepared is for a
    // picture that was picked but could not be processed.
    static QString logoPickFailed() {
        return QStringLiteral(
            "Logo seçilemedi. Kamera / fotoğraf iznini kontrol edip tekrar deneyin.");
    }
    static QString signaturePickFailed() {
        return QStringLiteral(
            "Görsel seçilemedi. Kamera / fotoğraf iznini kontrol edip tekrar deneyin.");
    }
    // Lists the formats to try, so it has to match what the logo preparation can read.
    static QString logoNotPrepared() {
        return QStringLiteral("Logo işlenemedi. Net bir PNG, JPG veya WebP görseli seçin.");
    }
    static QString signatureNotPrepared() {
        return QStringLiteral(
            "Görsel işlenemedi. İmzanın net ve aydınlık göründüğü bir fotoğraf seçin.");
    }
    static QString logoUploading() { return QStringLiteral("Firma logosu yükleniyor…"); }
    static QString logoSaved() {
        return QStringLiteral("Firma logosu kaydedildi ve tekliflere eklendi.");
    }
    static QString logoReadyTitle() { return QStringLiteral("Firma logosu hazır"); }
    static QString logoReadyText() {
        return QStringLiteral(
            "Logo, açık ve koyu teklif başlıklarında net görünecek şekilde ölçeklendirildi.");
    }
    static QString signatureReadyTitle() { return QStringLiteral("Kaşe / imza hazır"); }
    static QString signatureReadyText() {
        return QStringLiteral(
            "Arka plan temizlendi, kenarlar kırpıldı ve görsel teklif şablonlarının imza alanına "
            "göre boyutlandırıldı.");
    }
    static QString pickAnother() { return QStringLiteral("Başka görsel seç"); }
    static QString saveAndUse() { return QStringLiteral("Kaydet ve kullan"); }

    // The PDF design picker.
    static QString pickerTitle() { return QStringLiteral("Profesyonel PDF şablonları"); }
    static QString pickerLead() {
        return QStringLiteral("Firmanızın iş koluna ve marka karakterine uygun sunumu seçin.");
    }
    // Tells the user that the choice also reaches PDFs downloaded again, so an older quote can
    // come out in a different design than before.
    static QString pickerNote() {
        return QStringLiteral(
            "Seçim yeni oluşturulan ve tekrar indirilen PDF\u2019lere uygulanır.");
    }
    static QString useTemplate() { return QStringLiteral("Şablonu kullan"); }
    // This title and the sentence after it fill one entry of templateGroups(), as do the two pairs
    // below.
    static QString standardGroupTitle() { return QStringLiteral("Standart tasarım"); }
    static QString standardGroupSentence() {
        return QStringLiteral("Sade ve profesyonel standart teklif düzeni.");
    }
    static QString sectorGroupTitle() { return QStringLiteral("Sektörel tasarımlar"); }
    static QString sectorGroupSentence() {
        return QStringLiteral("İş koluna göre süreç ve kalem anlatımını özelleştirir.");
    }
    static QString corporateGroupTitle() { return QStringLiteral("Kurumsal koleksiyon"); }
    // "Beş" means five, the number of designs in the corporate group of templateGroups():
    // executive, emerald, midnight, blueprint and atelier. Adding or removing one there calls for
    // a new number here.
    static QString corporateGroupSentence() {
        return QStringLiteral("Beş farklı marka karakteri için rafine sunum sistemi.");
    }
};

}  // namespace dorvane::app
