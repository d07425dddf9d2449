/*
 * Builds the palette's commands from the localized labels and the shell's destination list, and
 * narrows them by a search text. filterPaletteCommands lower-cases only the labels, so its query
 * must come from paletteQuery.
 */
#include "app/features/shell/domain/command_palette_commands.h"

#include "app/core/localization/app_localizations.h"
#include "app/features/shell/domain/shell_destinations.h"

namespace dorvane::app {

QList<PaletteCommand> paletteCommands(const AppLocalizations& texts, const QLocale& locale) {
    using Action = PaletteCommand::Action;
    QList<PaletteCommand> commands{
        {QStringLiteral("add"), texts.shellNewQuote(), Action::NewQuote},
        {QStringLiteral("business"), newServiceLabel(locale), Action::NewServiceForm},
    };
    // Taken from the shell's own list, so the palette follows its order; the index serves both to
    // find the label and as the target to select.
    for (const ShellDestination& destination : shellDestinations()) {
        commands.append({destination.icon, shellDestinationLabel(texts, locale, destination.index),
                         Action::SelectDestination, destination.index});
    }
    return commands;
}

QString paletteQuery(const QString& text) {
    // QString's case mapping is Unicode's default one, the same in every
    // language (a Turkish "I" becomes "i", not a dotless one).
    return text.trimmed().toLower();
}

QList<PaletteCommand> filterPaletteCommands(const QList<PaletteCommand>& commands,
                                            const QString& query) {
    if (query.isEmpty())
        return commands;
    QList<PaletteCommand> shown;
    for (const PaletteCommand& command : commands) {
        // Matches anywhere in the label: with English labels "form" finds both "New Service Form"
        // and "Service Forms".
        if (command.label.toLower().contains(query))
            shown.append(command);
    }
    return shown;
}

}  // namespace dorvane::app
