/*
 * Holds the shell's fixed list of destinations and answers, by index, which path, label, icon and
 * floating button belong to each. The mobile variants override a few entries and otherwise fall
 * back to the shared label or icon. Service-form labels are chosen here by language, while the
 * others come from the localized texts. The layout choice depends only on the window size, and the
 * functions keep no changing state.
 */
#include "app/features/shell/domain/shell_destinations.h"

#include "app/core/localization/app_localizations.h"
#include "app/core/localization/reader_case.h"
#include "app/core/services/preferences_controller.h"
#include "app/core/theme/app_breakpoints.h"

namespace dorvane::app {

namespace {

const QString kProductName = QStringLiteral("Dorvane");

bool isTurkish(const QLocale& locale) {
    return currentLanguageCode(locale) == QLatin1String("tr");
}

}  // namespace

// Built once on first use and returned by reference. Each entry's index must equal its position,
// because lookups go by position while the label switch and the index constants go by number.
const QList<ShellDestination>& shellDestinations() {
    // The icon font has one style per icon; selection shows by colour.
    static const QList<ShellDestination> destinations{
        {0, QStringLiteral("/dashboard"), QStringLiteral("space_dashboard"),
         QStringLiteral("space_dashboard")},
        {1, QStringLiteral("/quotes"), QStringLiteral("description"),
         QStringLiteral("description")},
        {2, QStringLiteral("/service-forms"), QStringLiteral("business"),
         QStringLiteral("business")},
        {3, QStringLiteral("/customers"), QStringLiteral("group"), QStringLiteral("group")},
        {4, QStringLiteral("/products"), QStringLiteral("inventory_2"),
         QStringLiteral("inventory_2")},
        {5, QStringLiteral("/settings"), QStringLiteral("settings"), QStringLiteral("settings")},
    };
    return destinations;
}

QString shellDestinationPath(int index) {
    // An index outside the list, such as -1 or 6, gives the first entry's path, "/dashboard".
    return shellDestinations().value(index, shellDestinations().first()).path;
}

// The cases must stay in step with the order of shellDestinations. The default covers 5 and also
// any index outside the list.
QString shellDestinationLabel(const AppLocalizations& texts, const QLocale& locale, int index) {
    switch (index) {
        case 0:
            return texts.shellDashboard();
        case 1:
            return texts.shellQuotes();
        case 2:
            return serviceLabel(locale);
        case 3:
            return texts.shellCustomers();
        case 4:
            return texts.shellProducts();
        default:
            return texts.shellSettings();
    }
}

QString mobileDestinationLabel(const AppLocalizations& texts, const QLocale& locale, int index) {
    if (index == kShellServiceFormsIndex)
        return serviceLabel(locale, true);
    if (index == kShellSettingsIndex)
        return texts.shellMore();
    return shellDestinationLabel(texts, locale, index);
}

QString mobileDestinationIcon(int index) {
    // Only the icon differs on the mobile bar; the index still stands for the settings.
    if (index == kShellSettingsIndex)
        return QStringLiteral("grid_view");
    return shellDestinations().value(index, shellDestinations().first()).icon;
}

QString serviceLabel(const QLocale& locale, bool shortForm) {
    if (isTurkish(locale))
        return shortForm ? QStringLiteral("Servis") : QStringLiteral("Servis Formları");
    return shortForm ? QStringLiteral("Service") : QStringLiteral("Service Forms");
}

QString newServiceLabel(const QLocale& locale) {
    return isTurkish(locale) ? QStringLiteral("Yeni Servis Formu")
                             : QStringLiteral("New Service Form");
}

QString shellSearchHint(const AppLocalizations& texts) {
    return texts.shellQuotes() + QStringLiteral(", ") + texts.shellCustomers() +
           QStringLiteral(", ") + texts.shellProducts() + QStringLiteral("...");
}

// The desktop question comes first, so a short window becomes MobileShort only once the desktop
// shell has been ruled out.
ShellLayout chooseShellLayout(const QSizeF& size) {
    if (AppBreakpoints::useDesktopShell(size)) {
        return AppBreakpoints::useExpandedDesktopShell(size) ? ShellLayout::DesktopExpanded
                                                             : ShellLayout::DesktopCompact;
    }
    return AppBreakpoints::isShortWindow(size) ? ShellLayout::MobileShort : ShellLayout::Mobile;
}

// Every index other than the settings and the service forms offers a new quote, including the
// dashboard.
ShellFabAction shellFabAction(int index) {
    if (index == kShellSettingsIndex)
        return ShellFabAction::None;
    if (index == kShellServiceFormsIndex)
        return ShellFabAction::NewServiceForm;
    return ShellFabAction::NewQuote;
}

QString shellAvatarInitial(const QString& personName, const QLocale& locale) {
    // Trimming first keeps a leading space from becoming the initial and lets a name of spaces
    // alone count as blank.
    const QString trimmed = personName.trimmed();
    return readerInitial(trimmed.isEmpty() ? kProductName : trimmed, locale);
}

QString shellBadgeText(int approvalsCount) {
    return approvalsCount > 0 ? QString::number(approvalsCount) : QString();
}

}  // namespace dorvane::app
