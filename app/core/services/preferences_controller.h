#pragma once

#include <qcorotask.h>
#include <QLocale>

#include "app/core/services/app_preferences.h"
#include "platform/state/notifier_provider.h"

namespace dorvane::platform {
class PreferencesStore;
}

namespace dorvane::app {

// Loads the preferences once and offers the setters. Each setter first
// writes its key and waits for the file to be written, then publishes the
// new preferences; when the write fails, the error goes to the caller and
// the published preferences stay as they were.
class PreferencesController : public platform::AsyncNotifier<AppPreferences> {
public:
    // Opens the store and reads the four keys (absent ones give the defaults).
    QCoro::Task<AppPreferences> build(platform::Ref ref) override;

    QCoro::Task<void> setThemeMode(ThemeMode mode);
    // Stores the language code alone, in its current form (deprecated codes
    // give their replacement, "iw" is stored as "he"); publishes `locale`
    // as given.
    QCoro::Task<void> setLocale(QLocale locale);
    QCoro::Task<void> setDefaultTaxBasisPoints(qint64 basisPoints);
    // Publishes the flag even when storing it fails, so that a first-time
    // user is not kept in the onboarding; the failure goes to the debug
    // output, and onboarding shows again at the next start.
    QCoro::Task<void> completeOnboarding();

    // The stored keys.
    static QString localeKey() { return QStringLiteral("locale"); }
    static QString onboardingCompleteKey() { return QStringLiteral("onboardingComplete"); }
    static QString themeModeKey() { return QStringLiteral("themeMode"); }
    static QString defaultTaxBasisPointsKey() { return QStringLiteral("defaultTaxBasisPoints"); }

private:
    platform::PreferencesStore& store() const;
    void publish(const AppPreferences::Changes& changes);

    platform::PreferencesStore* m_store = nullptr;
};

// The local preferences; loading until the store has been read.
inline const platform::AsyncNotifierProvider<PreferencesController, AppPreferences>
    preferencesProvider(QStringLiteral("preferencesProvider"));

// The language code of `locale` as stored and compared: its current form,
// without country or script.
QString currentLanguageCode(const QLocale& locale);

}  // namespace dorvane::app
