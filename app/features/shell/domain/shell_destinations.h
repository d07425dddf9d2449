#pragma once

#include <QList>
#include <QLocale>
#include <QSizeF>
#include <QString>

namespace dorvane::app {

class AppLocalizations;

// The six sections of the workspace, in the order every part of the shell
// shows them (sidebar, top-bar title, mobile bar, command palette).
struct ShellDestination {
    int index;
    QString path;
    QString icon;
    QString selectedIcon;
};

inline constexpr int kShellDestinationCount = 6;
inline constexpr int kShellSettingsIndex = 5;
inline constexpr int kShellServiceFormsIndex = 2;

const QList<ShellDestination>& shellDestinations();

// The path of destination `index` (0 to 5).
QString shellDestinationPath(int index);

// The label of destination `index`: the language's texts, except the
// service forms, which know only Turkish and English.
QString shellDestinationLabel(const AppLocalizations& texts, const QLocale& locale, int index);

// The mobile bar's label: the short service-form label at index 2 and
// "More" at index 5, which still leads to the settings.
QString mobileDestinationLabel(const AppLocalizations& texts, const QLocale& locale, int index);
QString mobileDestinationIcon(int index);

// "Servis Formları" for Turkish, "Service Forms" for every other language;
// short: "Servis" / "Service".
QString serviceLabel(const QLocale& locale, bool shortForm = false);
// "Yeni Servis Formu" for Turkish, "New Service Form" otherwise.
QString newServiceLabel(const QLocale& locale);

// The hint of the search fields: the quotes, customers and products labels
// joined by ", " and followed by "...".
QString shellSearchHint(const AppLocalizations& texts);

// The layouts the shell chooses from by the space it is given.
enum class ShellLayout { DesktopExpanded, DesktopCompact, Mobile, MobileShort };

ShellLayout chooseShellLayout(const QSizeF& size);
inline bool isDesktopLayout(ShellLayout layout) {
    return layout == ShellLayout::DesktopExpanded || layout == ShellLayout::DesktopCompact;
}

// What the mobile layout's floating button does at a destination.
enum class ShellFabAction { None, NewQuote, NewServiceForm };
ShellFabAction shellFabAction(int index);

// The letter in the avatar: the first character of the trimmed person name
// in upper case as readers of `locale`'s language write it (Turkish "ismail"
// gives İ), or the product name's first letter when that is blank.
QString shellAvatarInitial(const QString& personName, const QLocale& locale);

// The approvals badge's text: the count in decimal digits; empty (no badge)
// at 0 and below.
QString shellBadgeText(int approvalsCount);

}  // namespace dorvane::app
