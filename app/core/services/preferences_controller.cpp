/*
 * Loads the stored preferences into a published state and keeps store and state in step. build
 * must have obtained the store before a setter can write; a setter then awaits its write and
 * publishes a copy of the current state with one field replaced. As these coroutines can outlive
 * the notifier, a guarded pointer is taken before the wait and tested after it.
 */
#include "app/core/services/preferences_controller.h"

#include <QDebug>
#include <QPointer>

#include "app/core/errors/app_errors.h"
#include "platform/preferences/preferences_store.h"

namespace dorvane::app {

QString currentLanguageCode(const QLocale& locale) {
    // QLocale reads deprecated codes as the language they stand for
    // ("iw" is Hebrew), so its code is already the current one ("he").
    return QLocale::languageToCode(locale.language());
}

QCoro::Task<AppPreferences> PreferencesController::build(platform::Ref) {
    QPointer<PreferencesController> self(this);
    platform::PreferencesStore* store = co_await platform::PreferencesStore::instance();
    // The notifier may have been destroyed during the wait, so no member may be touched before
    // this test.
    if (!self)
        throw platform::ProviderStateError("The preferences controller is gone.");
    m_store = store;

    AppPreferences preferences;
    if (auto code = store->getString(localeKey()))
        preferences.locale = QLocale(*code);
    preferences.onboardingComplete = store->getBool(onboardingCompleteKey()).value_or(false);
    // A text that names no mode cannot come from this program; it reads as
    // the default.
    if (auto name = store->getString(themeModeKey())) {
        preferences.themeMode = themeModeFromName(*name).value_or(ThemeMode::System);
    }
    preferences.defaultTaxBasisPoints = store->getInt(defaultTaxBasisPointsKey()).value_or(2000);
    co_return preferences;
}

// m_store is null until build gets past its await, so a setter called earlier fails here before
// anything is written.
platform::PreferencesStore& PreferencesController::store() const {
    if (!m_store)
        throw StateError(QStringLiteral("Tercihler henüz yüklenmedi."));
    return *m_store;
}

void PreferencesController::publish(const AppPreferences::Changes& changes) {
    // Read after the write has finished, so a change that another setter published meanwhile is
    // kept. With no value yet, the defaults serve as the base.
    const auto current = state().valueOrNull();
    setState(platform::AsyncValue<AppPreferences>::data(
        current.value_or(AppPreferences()).copyWith(changes)));
}

QCoro::Task<void> PreferencesController::setThemeMode(ThemeMode mode) {
    QPointer<PreferencesController> self(this);
    co_await store().setString(themeModeKey(), themeModeName(mode));
    if (self)
        self->publish({.themeMode = mode});
}

QCoro::Task<void> PreferencesController::setLocale(QLocale locale) {
    QPointer<PreferencesController> self(this);
    // For de_AT the store receives "de", so the country lasts only until the next load.
    co_await store().setString(localeKey(), currentLanguageCode(locale));
    if (self)
        self->publish({.locale = locale});
}

QCoro::Task<void> PreferencesController::setDefaultTaxBasisPoints(qint64 basisPoints) {
    QPointer<PreferencesController> self(this);
    co_await store().setInt(defaultTaxBasisPointsKey(), basisPoints);
    if (self)
        self->publish({.defaultTaxBasisPoints = basisPoints});
}

QCoro::Task<void> PreferencesController::completeOnboarding() {
    QPointer<PreferencesController> self(this);
    try {
        co_await store().setBool(onboardingCompleteKey(), true);
    } catch (const std::exception& error) {
        qDebug().noquote() << "Onboarding completion could not be stored: " +
                                  QString::fromUtf8(error.what());
    }
    if (self)
        self->publish({.onboardingComplete = true});
}

}  // namespace dorvane::app
