/*
 * Checks how company setup picks a contact name, turns a failed save into a message, and offers
 * its country and currency choices in a fixed order. The inputs are plain tables and exceptions
 * built in place, so no database takes part.
 */
#include <gtest/gtest.h>

#include "app/features/company/domain/company_setup_rules.h"
#include "platform/cloud/cloud_exception.h"

using namespace dorvane;
using namespace dorvane::app;

TEST(CompanySetupRules, TheContactNameFallsBackToTheAccountThenTheMailThenAFixedText) {
    // Each source is trimmed before it is judged, so a field of blanks counts as missing and the
    // next source is tried. A mail address gives the part before its first @: "ayse@x@y" yields
    // "ayse", and an address without @ is used whole.
    const struct {
        const char* typed;
        std::optional<QString> displayName;
        std::optional<QString> email;
        const char* contact;
    } cases[] = {
        {"  Ayşe Acar ", QStringLiteral("Hesap Adı"), QStringLiteral("a@b.c"), "Ayşe Acar"},
        {"   ", QStringLiteral(" Hesap Adı "), QStringLiteral("a@b.c"), "Hesap Adı"},
        {"", QStringLiteral("   "), QStringLiteral("ayse.acar@example.com"), "ayse.acar"},
        {"", std::nullopt, QStringLiteral("ayse@x@y"), "ayse"},
        {"", std::nullopt, QStringLiteral("no-at-sign"), "no-at-sign"},
        {"", std::nullopt, std::nullopt, "Firma yetkilisi"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(company_setup::contactName(QString::fromUtf8(c.typed), c.displayName, c.email),
                  QString::fromUtf8(c.contact))
            << c.typed;
    }
}

TEST(CompanySetupRules, FailureMessagesByTheDatabaseCode) {
    // Held as exception_ptr, so one table can mix database failures with a plain runtime_error.
    auto cloud = [](const char* code) {
        return std::make_exception_ptr(cloud::CloudException(
            QStringLiteral("cloud_firestore"), QString::fromLatin1(code), QStringLiteral("x")));
    };
    const QString general =
        QStringLiteral("Firma kaydedilirken bir hata oluştu. Lütfen tekrar deneyin.");
    const struct {
        const char* name;
        std::exception_ptr error;
        QString message;
    } cases[] = {
        {"permission-denied", cloud("permission-denied"),
         QStringLiteral("Firma kaydedilemedi. Bilgileri kontrol edip tekrar deneyin.")},
        {"unavailable", cloud("unavailable"),
         QStringLiteral("Sunucuya ulaşılamıyor. Bağlantınızı kontrol edip tekrar deneyin.")},
        {"aborted", cloud("aborted"), general},
        {"not a database failure", std::make_exception_ptr(std::runtime_error("x")), general},
    };
    // An unlisted code such as "aborted" must give the same general text as an error of a foreign
    // type.
    for (const auto& c : cases)
        EXPECT_EQ(company_setup::failureMessage(c.error), c.message) << c.name;

    // Joining code and label lets one list comparison check both values and their order.
    QStringList codes;
    for (const auto& choice : company_setup::countryChoices())
        codes << choice.code + QLatin1Char(':') + choice.label;
    EXPECT_EQ(codes, (QStringList{QString::fromUtf8("TR:Türkiye"), "US:United States",
                                  "DE:Deutschland", "GB:United Kingdom"}));
    EXPECT_EQ(company_setup::currencyChoices(),
              (QStringList{"TRY", "USD", "EUR", "GBP", "AED", "SAR", "CAD", "AUD", "CHF"}));
}
