/*
 * Checks the rules behind the settings forms without opening a page. The first three tests feed
 * typed text to the validators and to the functions that turn it into stored values, so that a
 * text is refused with a message exactly when it yields no value. The SaveFeedback test follows
 * one write from its start to its success or failure and compares the message, its kind and how
 * long it stays. The last test covers what the language and theme choices show when preferences
 * are missing, empty or set to something not on offer. Most tests walk a table of cases, with
 * SCOPED_TRACE naming the failing row.
 */
#include <gtest/gtest.h>

#include "app/core/services/app_preferences.h"
#include "app/features/company/data/company_asset_upload_exception.h"
#include "app/features/settings/domain/save_feedback.h"
#include "app/features/settings/domain/settings_choices.h"
#include "app/features/settings/domain/settings_validation.h"
#include "platform/async/with_timeout.h"
#include "platform/cloud/cloud_exception.h"

using namespace dorvane;
using namespace dorvane::app;
using namespace std::chrono_literals;
namespace v = settings_validation;

namespace {

// The messages are compared in full, so a change of wording in the validators has to be made here
// as well.
const QString kRateMessage = QStringLiteral("0 ile 100 arasında bir oran girin.");
const QString kPrefixMessage = QStringLiteral("1–10 karakterlik bir önek girin.");
const QString kDaysMessage = QStringLiteral("1 ile 365 arasında bir gün girin.");

}  // namespace

// The rate is held in hundredths of a percent: "18,5" and "18.5" both give 1850. Comma and point
// are equal, and blanks around the number are dropped.
TEST(SettingsValidation, TheTaxRateIsAPlainDecimalFromZeroToAHundred) {
    struct Case {
        const char* text;
        std::optional<qint64> basisPoints;  // none: refused with the rate message
    };
    // Halves round up: "0,125" is 12.5 hundredths and gives 13, "18.555" gives 1856. The range
    // applies to the typed number and not to the rounded one, so "100.001" is refused although it
    // would round to 10000. "-0" passes as zero, while exponents, inner blanks and a percent sign
    // are refused.
    const Case cases[] = {
        {"18,5", 1850},
        {"18.5", 1850},
        {" 18.5 ", 1850},
        {"100", 10000},
        {"0", 0},
        {"0,125", 13},
        {"-0", 0},
        {"+20", 2000},
        {"20.", 2000},
        {".5", 50},
        {"18.555", 1856},
        {"100,5", std::nullopt},
        {"100.001", std::nullopt},
        {"-1", std::nullopt},
        {"-0.01", std::nullopt},
        {"abc", std::nullopt},
        {"NaN", std::nullopt},
        {"inf", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"1e1", std::nullopt},
        {"1.5.2", std::nullopt},
        {"1 8", std::nullopt},
        {"%18", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        // The value and the message are checked on the same text, so the two functions cannot
        // drift apart: a rate without a message, or a refusal without one, fails here.
        EXPECT_EQ(v::taxRateBasisPoints(text), c.basisPoints);
        EXPECT_EQ(v::taxRate(text),
                  c.basisPoints ? std::nullopt : std::optional<QString>(kRateMessage));
    }
}

TEST(SettingsValidation, TheStoredRateRoundTripsThroughItsField) {
    // The field shows at least one decimal and no needless second one: 2000 becomes "20.0", 825
    // becomes "8.25" and 1 becomes "0.01".
    const struct {
        qint64 basisPoints;
        const char* shown;
    } cases[] = {{1850, "18.5"}, {2000, "20.0"},   {1, "0.01"},
                 {0, "0.0"},     {10000, "100.0"}, {825, "8.25"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const QString shown = v::taxRateFieldText(c.basisPoints);
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        // Saved unchanged, the rate stays what it was.
        EXPECT_EQ(v::taxRateBasisPoints(shown), c.basisPoints);
    }
}

TEST(SettingsValidation, PrefixAndValidityDays) {
    // Length counts after trimming, from 1 to 10 characters: ten letters pass and eleven fail.
    // Upper-casing does not follow Turkish rules, so the "i" of "iş" becomes a plain "I" and not
    // "İ".
    const struct {
        const char* text;
        bool valid;
        const char* stored;
    } prefixes[] = {
        {"  abc  ", true, "ABC"},   {"teklif", true, "TEKLIF"},
        {"iş", true, "IŞ"},         {"ABCDEFGHIJ", true, "ABCDEFGHIJ"},
        {"ABCDEFGHIJK", false, ""}, {"", false, ""},
        {"   ", false, ""},
    };
    for (const auto& c : prefixes) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(v::quotePrefix(text),
                  c.valid ? std::nullopt : std::optional<QString>(kPrefixMessage));
        // Only an accepted prefix has a stored form to compare; the empty third column of the
        // refused rows is never read.
        if (c.valid)
            EXPECT_EQ(v::storedQuotePrefix(text), QString::fromUtf8(c.stored));
    }

    // Days are stricter than the rate: "+5" and "30.0" are refused here, while the rate field
    // takes "+20" and "20.". The twenty nines do not fit in a qint64 and must count as refused,
    // not wrap round into some other number.
    const struct {
        const char* text;
        std::optional<qint64> days;
    } validity[] = {{"365", 365},           {"1", 1},
                    {" 30 ", 30},           {"0", std::nullopt},
                    {"366", std::nullopt},  {"30,5", std::nullopt},
                    {"30.0", std::nullopt}, {"+5", std::nullopt},
                    {"-5", std::nullopt},   {"", std::nullopt},
                    {"1e2", std::nullopt},  {"99999999999999999999", std::nullopt}};
    for (const auto& c : validity) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(v::validityDaysValue(text), c.days);
        EXPECT_EQ(v::validityDays(text),
                  c.days ? std::nullopt : std::optional<QString>(kDaysMessage));
    }

    // A missing text and one of nothing but blanks get the same message, while blanks around a
    // real text do no harm.
    EXPECT_EQ(v::required(std::nullopt), QStringLiteral("Bu alan zorunludur."));
    EXPECT_EQ(v::required(QStringLiteral(" \t")), QStringLiteral("Bu alan zorunludur."));
    EXPECT_EQ(v::required(QStringLiteral(" Ali ")), std::nullopt);
}

// What a settings write shows, step by step.
TEST(SaveFeedback, ProgressThenSuccessOrOneOfTwoFailureTexts) {
    // The general text answers both a refusal by the database and a time-out; only
    // CompanyAssetUploadException gets the logo text below.
    const QString general = QStringLiteral(
        "Değişiklik kaydedilemedi. İnternet bağlantınızı kontrol edip tekrar deneyin.");
    const QString logoLimit = QStringLiteral(
        "Logo güvenli yedekleme sınırını aşıyor. Daha sade veya küçük bir görsel seçip tekrar "
        "deneyin.");
    using Kind = SaveMessage::Kind;
    struct Case {
        const char* name;
        // Without a progress text onStart answers nothing, so the first message of such a write is
        // its result.
        std::optional<QString> progress;
        std::exception_ptr failure;  // none: the write succeeds
        // Tells whether the page is still there when the write ends. onStart does not take it, as
        // the progress is shown before that question arises.
        bool pageShown;
        std::optional<SaveMessage> started;
        std::optional<SaveMessage> ended;
    };
    const QString uploading = QStringLiteral("Firma logosu yükleniyor…");
    const QString saved = QStringLiteral("Firma logosu kaydedildi ve tekliflere eklendi.");
    // The time a message stays goes with its kind: 120 s for progress, 4 s for success and 7 s for
    // failure. With the page gone neither success nor failure gives a message, which leaves an
    // earlier progress to its own 120 s.
    const Case cases[] = {
        {"success with progress", uploading, nullptr, true,
         SaveMessage{Kind::progress, uploading, 120s}, SaveMessage{Kind::success, saved, 4s}},
        {"success without progress", std::nullopt, nullptr, true, std::nullopt,
         SaveMessage{Kind::success, saved, 4s}},
        {"page gone: the progress runs out by itself", uploading, nullptr, false,
         SaveMessage{Kind::progress, uploading, 120s}, std::nullopt},
        {"logo too large for the inline fallback", uploading,
         std::make_exception_ptr(CompanyAssetUploadException()), true,
         SaveMessage{Kind::progress, uploading, 120s}, SaveMessage{Kind::failure, logoLimit, 7s}},
        {"a database refusal", std::nullopt,
         std::make_exception_ptr(cloud::CloudException(QStringLiteral("cloud_firestore"),
                                                       QStringLiteral("permission-denied"),
                                                       QStringLiteral("refused"))),
         true, std::nullopt, SaveMessage{Kind::failure, general, 7s}},
        {"a time-out", std::nullopt, std::make_exception_ptr(platform::TimeoutException(15s)), true,
         std::nullopt, SaveMessage{Kind::failure, general, 7s}},
        {"a failure after the page went", std::nullopt,
         std::make_exception_ptr(std::runtime_error("x")), false, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SaveFeedback feedback(c.progress, saved);
        EXPECT_EQ(feedback.onStart(), c.started);
        // A null exception_ptr tests as false, so the rows without a failure take the success
        // path.
        const std::optional<SaveMessage> ended = c.failure
                                                     ? feedback.onFailure(c.failure, c.pageShown)
                                                     : feedback.onSuccess(c.pageShown);
        EXPECT_EQ(ended, c.ended);
    }
    // The default success text.
    EXPECT_EQ(SaveFeedback(std::nullopt, QStringLiteral("Değişiklikler kaydedildi."))
                  .onSuccess(true)
                  ->text,
              QStringLiteral("Değişiklikler kaydedildi."));
}

TEST(SettingsChoices, LanguageAndThemeFollowTheStoredPreferences) {
    // The second argument stands for the language on screen. It is German throughout, so "tr" can
    // only come from the stored preference and "de" only from the fallback.
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(settings_choices::languageValue(std::nullopt, german), "de");
    // Fresh preferences hold no language yet and must give the same result as no preferences at
    // all.
    AppPreferences preferences;
    EXPECT_EQ(settings_choices::languageValue(preferences, german), "de");
    preferences.locale = QLocale(QLocale::Turkish);
    EXPECT_EQ(settings_choices::languageValue(preferences, german), "tr");
    // A stored language the list does not offer shows the one on screen.
    preferences.locale = QLocale(QLocale::French);
    EXPECT_EQ(settings_choices::languageValue(preferences, german), "de");

    // Without preferences the theme is the system's; a stored mode is passed on as it is.
    EXPECT_EQ(settings_choices::themeValue(std::nullopt), ThemeMode::System);
    preferences.themeMode = ThemeMode::Dark;
    EXPECT_EQ(settings_choices::themeValue(preferences), ThemeMode::Dark);

    // A picture address counts without trimming: blanks are a value too.
    EXPECT_FALSE(settings_choices::hasPicture(QString()));
    EXPECT_TRUE(settings_choices::hasPicture(QStringLiteral(" ")));
}
