#pragma once

#include <QList>
#include <QLocale>
#include <QString>

namespace dorvane::app {

class AppLocalizations;

// One command of the palette: what it shows and what it does.
struct PaletteCommand {
    enum class Action { NewQuote, NewServiceForm, SelectDestination };
    QString icon;
    QString label;
    Action action;
    int destination = -1;  // for SelectDestination
};

// The eight commands in their fixed order: new quote, new service form,
// then the six destinations.
QList<PaletteCommand> paletteCommands(const AppLocalizations& texts, const QLocale& locale);

// The query of a search text: trimmed at both ends, lower-cased with the
// language-independent mapping.
QString paletteQuery(const QString& text);

// The commands whose lower-cased label contains the query, in their order;
// all of them for an empty query.
QList<PaletteCommand> filterPaletteCommands(const QList<PaletteCommand>& commands,
                                            const QString& query);

}  // namespace dorvane::app
