#pragma once

#include <qcorotask.h>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/core/domain/organization.h"
#include "app/core/routing/gate_screens.h"
#include "app/core/services/app_preferences.h"

class QComboBox;
class QScrollArea;

namespace dorvane::platform {
class PlacedWatcher;
class ProviderContainer;
}  // namespace dorvane::platform

namespace dorvane::app {

class SettingsRow;

// The pages the settings open that belong to other features; the route
// hands them in.
struct SettingsLinks {
    WidgetFactory securitySettings;
    // Used where no router is present; with one, "/price-reminders" is pushed.
    WidgetFactory priceReminders;
};

// The settings page: every setting of the organisation, the account and the
// program in five sections of rows, each starting its action. It keeps no
// state of its own: what it shows comes from the preferences, the active
// organisation and the app lock, and every change goes through a
// repository or controller whose new value redraws it.
class SettingsScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 840;
    static constexpr int kMessageMs = 4000;

    using OrganizationAction = std::function<QCoro::Task<void>(QWidget*, Organization)>;

    explicit SettingsScreen(SettingsLinks links = {}, QWidget* parent = nullptr);

    // Runs the action with the organisation; while none is available it
    // says that the company details are loading and does nothing else.
    void withOrganization(const OrganizationAction& action);
    // Opens the address in the desktop's browser; says so when it cannot.
    QCoro::Task<void> openUrl(QUrl url);
    void openPriceReminders();
    void openSecuritySettings();
    // Asks, then has the web service delete the account.
    QCoro::Task<void> confirmDeletion();

    const std::optional<Organization>& organization() const { return m_organization; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void build();
    void refresh();
    void message(const QString& text, const QString& objectName);
    platform::ProviderContainer* container() const;
    QWidget* section(const QString& title, const QString& icon, QList<QWidget*> rows);
    SettingsRow* orgRow(const char* name, const QString& icon, const QString& title,
                        const OrganizationAction& action);
    QComboBox* languageBox();
    QComboBox* themeBox();

    SettingsLinks m_links;
    platform::PlacedWatcher* m_watch = nullptr;
    QScrollArea* m_scroll;
    QPointer<QWidget> m_content;
    std::optional<AppPreferences> m_preferences;
    std::optional<Organization> m_organization;
    bool m_lockEnabled = false;
    bool m_rebuildPending = false;

    // The parts that follow the watched values.
    SettingsRow* m_logoRow = nullptr;
    SettingsRow* m_signatureRow = nullptr;
    SettingsRow* m_securityRow = nullptr;
    QComboBox* m_language = nullptr;
    QComboBox* m_theme = nullptr;
};

}  // namespace dorvane::app
