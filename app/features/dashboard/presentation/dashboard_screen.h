#pragma once

#include <qcorotask.h>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "app/core/domain/organization.h"
#include "app/core/domain/quote.h"
#include "app/core/domain/service_form.h"
#include "app/core/services/user_identity.h"
#include "app/features/dashboard/domain/dashboard_view.h"
#include "app/features/dashboard/domain/performance_series.h"
#include "app/features/dashboard/presentation/dashboard_links.h"
#include "app/features/price_reminders/domain/price_reminder.h"

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace dorvane::platform {
class PlacedWatcher;
class ProviderContainer;
class ProviderWatcher;
}  // namespace dorvane::platform

namespace dorvane::app {

class AppEmptyState;
class AppSectionHeader;
class DashboardExpirationsSection;
class DashboardHeader;
class DashboardInsightsSection;
class DashboardOverview;
class DashboardPerformanceCard;
class DashboardPriceRemindersCard;
class DashboardSkeleton;
class QuickActions;
class RecentQuotesList;
class ServiceWorkspaceCard;

// The first destination of the shell: the month of the active
// organisation's quotes, the greeting, the open price reminders, quick
// actions, the newest service form, the performance chart, two insights,
// the recent quotes and the quotes about to expire. Every figure is
// computed again from the provider graph's lists on each change, from one
// "now" of the clock; the screen writes nothing but a reminder's
// completion.
class DashboardScreen : public QWidget {
    Q_OBJECT
public:
    using View = DashboardView;

    explicit DashboardScreen(DashboardLinks links = {}, QWidget* parent = nullptr);
    ~DashboardScreen() override;

    // Pushed on top of the dashboard (by route, or as a page without a
    // router), so that going back returns here.
    void openNewQuote();
    void openNewService();
    void openPriceReminders();
    // Replaces the location (a destination of the shell).
    void goTo(const QString& location);

    View view() const { return m_view; }
    PerformanceRange performanceRange() const { return m_range; }

    DashboardSkeleton* skeleton() const { return m_skeleton; }
    AppEmptyState* errorState() const { return m_error; }
    QScrollArea* scrollArea() const { return m_scroll; }
    DashboardOverview* overview() const { return m_overview; }
    DashboardHeader* header() const { return m_header; }
    DashboardPriceRemindersCard* remindersCard() const { return m_reminders; }
    QuickActions* quickActions() const { return m_quickActions; }
    ServiceWorkspaceCard* serviceCard() const { return m_serviceCard; }
    DashboardPerformanceCard* performanceCard() const { return m_performance; }
    DashboardInsightsSection* insights() const { return m_insights; }
    AppSectionHeader* recentHeader() const { return m_recentHeader; }
    RecentQuotesList* recentQuotes() const { return m_recent; }
    DashboardExpirationsSection* expirations() const { return m_expirations; }

protected:
    void changeEvent(QEvent* event) override;

private:
    // What one build shows, as the providers hold it now.
    struct Inputs {
        QList<Quote> quotes;
        QList<ServiceForm> serviceForms;
        std::optional<Organization> organization;
        std::optional<UserIdentity> identity;
        QList<PriceReminder> reminders;
        int approvalsCount = 0;
    };

    void build(platform::ProviderWatcher& watcher);
    void makeContent();
    void makeErrorState();
    void showSkeleton();
    void showError();
    void showData(const Inputs& inputs);
    void push(const QString& location, const std::function<QWidget*()>& page);
    QCoro::Task<void> setReminderCompleted(PriceReminder reminder, bool completed);
    platform::ProviderContainer* container() const;

    DashboardLinks m_links;
    View m_view = View::skeleton;
    PerformanceRange m_range = PerformanceRange::days30;
    std::optional<QString> m_shownOrganizationId;
    std::optional<Inputs> m_lastInputs;
    platform::PlacedWatcher* m_watch = nullptr;

    QStackedWidget* m_stack;
    DashboardSkeleton* m_skeleton;
    QWidget* m_errorPage;
    AppEmptyState* m_error = nullptr;
    QScrollArea* m_scroll;
    QWidget* m_content = nullptr;
    DashboardOverview* m_overview = nullptr;
    DashboardHeader* m_header = nullptr;
    DashboardPriceRemindersCard* m_reminders = nullptr;
    QuickActions* m_quickActions = nullptr;
    ServiceWorkspaceCard* m_serviceCard = nullptr;
    DashboardPerformanceCard* m_performance = nullptr;
    DashboardInsightsSection* m_insights = nullptr;
    AppSectionHeader* m_recentHeader = nullptr;
    RecentQuotesList* m_recent = nullptr;
    DashboardExpirationsSection* m_expirations = nullptr;
    QWidget* m_expirationsSlot = nullptr;
};

}  // namespace dorvane::app
