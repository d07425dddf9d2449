/*
 * Chooses the message for a failed customer save, from either a database code or free error text.
 * Each function tests its known cases in turn and ends in a fallback, so there is a message for
 * every input.
 */
#include "app/features/customers/domain/customer_save_errors.h"

namespace dorvane::app {

namespace {
const QString kConnectionFailed =
    QStringLiteral("Bağlantı kurulamadı. İnternet bağlantınızı kontrol edip tekrar deneyin.");
}  // namespace

QString firebaseSaveError(const QString& code) {
    if (code == QLatin1String("permission-denied"))
        return QStringLiteral(
            "Müşteri kaydı güvenlik doğrulamasından geçmedi. Lütfen tekrar deneyin.");
    if (code == QLatin1String("unavailable"))
        return QStringLiteral("Sunucuya ulaşılamıyor. Bağlantınızı kontrol edip tekrar deneyin.");
    if (code == QLatin1String("unauthenticated"))
        return QStringLiteral("Oturumunuz sona ermiş. Yeniden giriş yapıp tekrar deneyin.");
    // An unknown code is shown to the user: "aborted" appears as "(aborted)" in the message.
    return QStringLiteral("Müşteri kaydedilemedi (%1). Lütfen tekrar deneyin.").arg(code);
}

QString customerSaveError(const QString& errorText, const QString& genericMessage) {
    // Lower-cased once, so the words searched for below must be lower case too. A text with both
    // "permission-denied" and "network" gets the permission message, which is tested first.
    const QString text = errorText.toLower();
    if (text.contains(QLatin1String("permission-denied")))
        return QStringLiteral(
            "Müşteri kaydı için yetkiniz bulunmuyor. Oturumu yenileyip tekrar deneyin.");
    if (text.contains(QLatin1String("unavailable")) || text.contains(QLatin1String("network")))
        return kConnectionFailed;
    return genericMessage;
}

}  // namespace dorvane::app
