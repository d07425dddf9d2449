#include "app/features/company/domain/company_setup_rules.h"

#include "platform/cloud/cloud_exception.h"

namespace dorvane::app::company_setup {

const QList<Choice>& countryChoices() {
    static const QList<Choice> choices{
        {QStringLiteral("TR"), QStringLiteral("Türkiye")},
        {QStringLiteral("US"), QStringLiteral("United States")},
        {QStringLiteral("DE"), QStringLiteral("Deutschland")},
        {QStringLiteral("GB"), QStringLiteral("United Kingdom")},
    };
    return choices;
}

const QStringList& currencyChoices() {
    static const QStringList codes{
        QStringLiteral("TRY"), QStringLiteral("USD"), QStringLiteral("EUR"),
        QStringLiteral("GBP"), QStringLiteral("AED"), QStringLiteral("SAR"),
        QStringLiteral("CAD"), QStringLiteral("AUD"), QStringLiteral("CHF")};
    return codes;
}

QString contactName(const QString& typedContact, const std::optional<QString>& displayName,
                    const std::optional<QString>& email) {
    const QString typed = typedContact.trimmed();
    if (!typed.isEmpty())
        return typed;
    if (displayName && !displayName->trimmed().isEmpty())
        return displayName->trimmed();
    if (email) {
        const qsizetype at = email->indexOf(QLatin1Char('@'));
        return at < 0 ? *email : email->left(at);
    }
    return QStringLiteral("Firma yetkilisi");
}

QString failureMessage(const std::exception_ptr& error) {
    const QString general =
        QStringLiteral("Firma kaydedilirken bir hata oluştu. Lütfen tekrar deneyin.");
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const cloud::CloudException& e) {
        if (e.code() == QLatin1String("permission-denied"))
            return QStringLiteral("Firma kaydedilemedi. Bilgileri kontrol edip tekrar deneyin.");
        if (e.code() == QLatin1String("unavailable"))
            return QStringLiteral(
                "Sunucuya ulaşılamıyor. Bağlantınızı kontrol edip tekrar deneyin.");
        return general;
    } catch (...) {
    }
    return general;
}

}  // namespace dorvane::app::company_setup
