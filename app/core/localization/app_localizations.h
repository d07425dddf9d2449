#pragma once

#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

#include "app/core/localization/app_messages.h"

class QWidget;

namespace dorvane::app {

// The text set of one language: one text per message of the application.
// A message with values gives its pattern; the caller fills it with arg().
class AppLocalizations {
public:
    using Table = QHash<QString, QString>;

    virtual ~AppLocalizations() = default;
    AppLocalizations(const AppLocalizations&) = delete;
    AppLocalizations& operator=(const AppLocalizations&) = delete;

    // The set of the language the screen tree of `widget` speaks (the app
    // root's locale, which its children inherit).
    static const AppLocalizations& of(const QWidget* widget);

    const QString& localeName() const { return m_localeName; }  // "tr", "en" or "de"
    // The text of a message; a key outside the list is a programming error.
    QString text(const QString& key) const;

#define DORVANE_MESSAGE_ACCESSOR(name)      \
    QString name() const {                  \
        return text(QStringLiteral(#name)); \
    }
    DORVANE_APP_MESSAGES(DORVANE_MESSAGE_ACCESSOR)
#undef DORVANE_MESSAGE_ACCESSOR

    // Every message key, in the order of the list.
    static const QStringList& keys();

protected:
    AppLocalizations(QString localeName, const Table& table)
        : m_localeName(std::move(localeName)), m_table(table) {}

private:
    QString m_localeName;
    const Table& m_table;
};

class AppLocalizationsTr : public AppLocalizations {
public:
    AppLocalizationsTr();
    static const Table& table();
};

class AppLocalizationsEn : public AppLocalizations {
public:
    AppLocalizationsEn();
    static const Table& table();
};

class AppLocalizationsDe : public AppLocalizations {
public:
    AppLocalizationsDe();
    static const Table& table();
};

// Raised for a locale whose language has no text set.
class UnsupportedLocaleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text set of the locale's language in its current form ("de", "en" or
// "tr"); any other language raises UnsupportedLocaleError.
const AppLocalizations& lookupAppLocalizations(const QLocale& locale);

// How the toolkit loads the text sets.
class AppLocalizationsDelegate {
public:
    // True when the locale's language in its current form is "de", "en" or
    // "tr"; country and script do not matter.
    static bool isSupported(const QLocale& locale);
    // The set at once: the sets are fixed tables.
    static const AppLocalizations& load(const QLocale& locale) {
        return lookupAppLocalizations(locale);
    }
    // The sets never change while the program runs.
    static bool shouldReload() { return false; }
};

// The supported locales in the order offered to the toolkit: English,
// Turkish, German. The first is the fallback.
const QList<QLocale>& supportedLocales();

// The language the application uses: the stored one when there is one,
// else the first of the platform's preferred languages (BCP 47 names, most
// preferred first) that is supported, else English.
QLocale resolveAppLocale(const std::optional<QLocale>& stored,
                         const QStringList& platformLanguages);

// Puts the toolkit's own texts (standard buttons, dialogs, context menus)
// into the language of `locale`, from Qt's translation catalogues. English
// needs none. Answers whether the language is now in place.
bool installToolkitTranslations(const QLocale& locale);

}  // namespace dorvane::app
