/*
 * Turns a locale into one of the three text sets and reads messages out of it. A screen goes
 * through of(), which narrows the widget's locale with resolveAppLocale and passes the result to
 * lookupAppLocalizations; text() then finds the message in that set's table. Qt's own texts take a
 * separate path, where the one installed translator is the shared state.
 */
#include "app/core/localization/app_localizations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>
#include <algorithm>

#include "app/core/services/preferences_controller.h"

namespace dorvane::app {

// A key outside the table stops a debug build at the assertion. With assertions off the key itself
// comes back, so a label would read "settingsTitle" rather than stay blank.
QString AppLocalizations::text(const QString& key) const {
    const auto it = m_table.constFind(key);
    Q_ASSERT_X(it != m_table.constEnd(), "AppLocalizations::text", qPrintable(key));
    return it != m_table.constEnd() ? *it : key;
}

const QStringList& AppLocalizations::keys() {
#define DORVANE_MESSAGE_KEY(name) QStringLiteral(#name),
    static const QStringList list{DORVANE_APP_MESSAGES(DORVANE_MESSAGE_KEY)};
#undef DORVANE_MESSAGE_KEY
    return list;
}

const AppLocalizations& AppLocalizations::of(const QWidget* widget) {
    // Every screen sits below the app root, which speaks a supported
    // language; a widget shown on its own gets the fallback language.
    return lookupAppLocalizations(resolveAppLocale(widget ? widget->locale() : QLocale(), {}));
}

// All three sets are built at the first call and live until the program ends, so a caller may keep
// the reference. A new language needs both a branch here and an entry in supportedLocales().
const AppLocalizations& lookupAppLocalizations(const QLocale& locale) {
    static const AppLocalizationsTr tr;
    static const AppLocalizationsEn en;
    static const AppLocalizationsDe de;
    const QString code = currentLanguageCode(locale);
    if (code == QLatin1String("de"))
        return de;
    if (code == QLatin1String("en"))
        return en;
    if (code == QLatin1String("tr"))
        return tr;
    throw UnsupportedLocaleError(
        QStringLiteral(
            "AppLocalizations.delegate failed to load unsupported locale \"%1\". This is "
            "likely an issue with the localizations generation tool. Please file an "
            "issue with a reproducible sample app and the configuration of the "
            "generator that was used.")
            .arg(locale.name())
            .toStdString());
}

bool AppLocalizationsDelegate::isSupported(const QLocale& locale) {
    const QString code = currentLanguageCode(locale);
    return std::any_of(
        supportedLocales().cbegin(), supportedLocales().cend(),
        [&code](const QLocale& supported) { return currentLanguageCode(supported) == code; });
}

const QList<QLocale>& supportedLocales() {
    static const QList<QLocale> locales{QLocale(QLocale::English), QLocale(QLocale::Turkish),
                                        QLocale(QLocale::German)};
    return locales;
}

// A stored locale replaces the platform list instead of leading it: stored French on a German
// platform gives English. With nothing stored, "fr-FR", "de-AT" skips French and returns the plain
// German entry, not de-AT.
QLocale resolveAppLocale(const std::optional<QLocale>& stored,
                         const QStringList& platformLanguages) {
    QList<QLocale> preferred;
    if (stored) {
        preferred.append(*stored);
    } else {
        for (const QString& name : platformLanguages)
            preferred.append(QLocale(name));
    }
    // The supported locales name no country, so the first preferred
    // language that has a text set decides.
    for (const QLocale& locale : preferred) {
        const QString code = currentLanguageCode(locale);
        for (const QLocale& supported : supportedLocales()) {
            if (currentLanguageCode(supported) == code)
                return supported;
        }
    }
    return supportedLocales().first();
}

// The earlier translator goes first, so when the new catalogue fails to load the previous language
// is already gone and does not linger beside the new one.
bool installToolkitTranslations(const QLocale& locale) {
    static QTranslator* installed = nullptr;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    const QString code = currentLanguageCode(locale);
    if (code == QLatin1String("en"))
        return true;  // Qt's own texts are English
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_") + code,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    // installTranslator takes no ownership; this static pointer holds the translator until the
    // next call deletes it.
    installed = translator.release();
    QCoreApplication::installTranslator(installed);
    return true;
}

}  // namespace dorvane::app
