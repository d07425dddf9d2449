/*
 * Holds the wording in one place as static functions without state. PinEntry takes its titles and
 * errors from here, securityRows() the texts of its rows, and the lock screen its bottom button
 * and the sign-out question. Texts about biometrics take the device's label and set it into the
 * sentence; the others are fixed.
 */
#pragma once

#include <QString>

namespace dorvane::app {

// The texts of the lock screen and the security settings. They are Turkish
// in every language of the program.
struct LockTexts {
    // The lock screen.
    static QString unlockTitle() { return QStringLiteral("Uygulama Kilidi"); }
    static QString unlockSubtitle() {
        return QStringLiteral("Teklif ve müşteri verilerinize erişmek için PIN kodunuzu girin");
    }
    static QString setupTitle() { return QStringLiteral("Yeni PIN Kodu Belirleyin"); }
    // The digit count is written into the words here, in confirmSubtitle() and in
    // changePinSubtitle(); it has to agree with PinEntry::kLength, which is 4.
    static QString setupSubtitle() {
        return QStringLiteral("Dorvane için 4 haneli bir güvenlik kodu oluşturun");
    }
    static QString confirmTitle() { return QStringLiteral("PIN Kodunu Onaylayın"); }
    static QString confirmSubtitle() {
        return QStringLiteral("Lütfen belirlediğiniz 4 haneli PIN kodunu tekrar girin");
    }
    // Set by PinEntry::rejectPin() when four digits were checked and are not the PIN.
    static QString wrongPin() { return QStringLiteral("Hatalı PIN kodu"); }
    // Shown after a second entry that differs from the first; by then the set-up is back at its
    // first entry, so trying again means typing the PIN twice.
    static QString pinMismatch() {
        return QStringLiteral("PIN kodları eşleşmedi. Tekrar deneyin.");
    }
    // Serves both as the button that leaves the set-up and as the answer that keeps the person
    // signed in.
    static QString cancel() { return QStringLiteral("Vazgeç"); }
    // Names the sign-out as well as the forgotten PIN, since pressing the button leads to the
    // sign-out question.
    static QString forgotPin() { return QStringLiteral("PIN Kodunu Unuttum · Çıkış Yap"); }

    // The forgotten-PIN question.
    static QString signOutTitle() { return QStringLiteral("Çıkış Yapılsın mı?"); }
    static QString signOutMessage() {
        return QStringLiteral(
            "PIN kodunuzu unuttuysanız hesabınızdan çıkış yapıp e-posta ve şifrenizle tekrar giriş "
            "yapabilirsiniz.");
    }
    static QString signOut() { return QStringLiteral("Çıkış Yap"); }
    // The sign-out did not happen, so the lock stays as it is.
    static QString signOutFailed() { return QStringLiteral("Çıkış yapılamadı. Tekrar deneyin."); }
    // Signed out, but the lock could not be switched off; the person signs
    // in again and tries once more.
    static QString lockNotCleared() {
        return QStringLiteral("Uygulama kilidi kapatılamadı. Tekrar giriş yapıp deneyin.");
    }

    // The security settings.
    static QString securityAppBarTitle() { return QStringLiteral("Güvenlik & Kilit"); }
    static QString securityTitle() { return QStringLiteral("Uygulama Güvenliği"); }
    static QString securityLead() {
        return QStringLiteral(
            "Teklifleriniz, müşteri bilgileriniz ve firma kaşeniz için ekstra PIN ve biyometrik "
            "kilit katmanı.");
    }
    static QString lockSettingsSection() { return QStringLiteral("Kilit Ayarları"); }
    static QString pinLockTitle() { return QStringLiteral("PIN ile Uygulama Kilidi"); }
    static QString pinLockOn() { return QStringLiteral("Aktif (Uygulama açılışında PIN sorulur)"); }
    static QString pinLockOff() { return QStringLiteral("Kapalı (Doğrudan açılır)"); }
    // The label comes first and is used unchanged: "Face ID" gives "Face ID ile Aç".
    static QString biometricsTitle(const QString& label) {
        return label + QStringLiteral(" ile Aç");
    }
    // The blanks around the label come from the two literals: "Face ID" gives "PIN yazmadan Face
    // ID ile anında kilit açın".
    static QString biometricsSubtitle(const QString& label) {
        return QStringLiteral("PIN yazmadan ") + label + QStringLiteral(" ile anında kilit açın");
    }
    static QString changePinTitle() { return QStringLiteral("PIN Kodunu Değiştir"); }
    static QString changePinSubtitle() {
        return QStringLiteral("Mevcut 4 haneli PIN kodunuzu güncelleyin");
    }
    static QString biometricsQuestionTitle(const QString& label) {
        return label + QStringLiteral(" Etkinleştirilsin mi?");
    }
    static QString biometricsQuestionMessage(const QString& label) {
        return QStringLiteral("Uygulama kilidini PIN yerine ") + label +
               QStringLiteral(" ile daha hızlı açmak ister misiniz?");
    }
    static QString pinOnly() { return QStringLiteral("Yalnızca PIN"); }
    static QString enableBiometrics() { return QStringLiteral("Evet, Etkinleştir"); }
    static QString disableTitle() { return QStringLiteral("Uygulama Kilidi Kaldırılsın mı?"); }
    static QString disableMessage() {
        return QStringLiteral(
            "Uygulama kilidini devre dışı bıraktığınızda PIN kodunuz silinecek ve uygulama "
            "doğrudan açılacaktır.");
    }
    static QString disable() { return QStringLiteral("Devre Dışı Bırak"); }
    static QString pinChanged() { return QStringLiteral("PIN kodunuz başarıyla güncellendi."); }
};

}  // namespace dorvane::app
