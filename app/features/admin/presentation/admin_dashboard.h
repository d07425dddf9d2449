#pragma once

#include <QPointer>
#include <QWidget>

#include "app/features/admin/domain/admin_figures.h"
#include "app/features/admin/domain/admin_records.h"
#include "app/features/admin/domain/admin_section.h"

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace dorvane::platform {
class PlacedWatcher;
class ProviderWatcher;
}  // namespace dorvane::platform

namespace dorvane::app {

class AdminError;
class AdminHeader;
class AdminSidebar;
class AdminSplash;
class AnalyticsDashboard;
class AuditLogCard;
class InsightRow;
class MetricCard;
class OrganizationTableCard;
class RecentOrganizationsCard;

// The console an admitted operator sees: the platform's organisations,
// users, quotes, service forms and stored events, read live, and every
// figure worked out from them anew for each snapshot, in one of four
// sections. The section and the search text stay while the lists reload,
// and while the gate keeps the console (a token refresh).
class AdminDashboard : public QWidget {
    Q_OBJECT
public:
    enum class View { loading, error, content };

    explicit AdminDashboard(const PlatformAdminAccess& access, QWidget* parent = nullptr);

    // The operator's record changed but still opens the console.
    void setAccess(const PlatformAdminAccess& access);

    AdminSection section() const { return m_section; }
    void setSection(AdminSection section);
    QString searchText() const;
    View view() const { return m_view; }
    bool hasSidebar() const;
    int sidePadding() const { return m_sidePadding; }

    // Subscribes the five lists anew; the access record is not touched.
    void refresh();
    void signOut();
    void backToApp();

    AdminSidebar* sidebar() const { return m_sidebar; }
    AdminHeader* header() const { return m_header; }
    MetricCard* organizationsMetric() const { return m_organizationsMetric; }
    InsightRow* overviewInsights() const { return m_overviewInsights; }
    RecentOrganizationsCard* recentOrganizations() const { return m_recent; }
    OrganizationTableCard* organizationTable() const { return m_organizations; }
    AnalyticsDashboard* analytics() const { return m_analytics; }
    AuditLogCard* auditLog() const { return m_audit; }
    // What the figures were last worked out from.
    const AdminLists& lists() const { return m_lists; }

    static constexpr int kSidebarFrom = 1080;
    static constexpr int kWidePaddingFrom = 600;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild(platform::ProviderWatcher& watcher);
    void showData();
    void showOrganizations();
    void arrange();

    PlatformAdminAccess m_access;
    AdminSection m_section = AdminSection::overview;
    View m_view = View::loading;
    AdminLists m_lists;
    AdminFigures m_figures;
    int m_sidePadding = 24;
    platform::PlacedWatcher* m_placed = nullptr;

    AdminSidebar* m_sidebar;
    QStackedWidget* m_stack;
    AdminSplash* m_splash;
    AdminError* m_error;
    QScrollArea* m_scroll;
    QVBoxLayout* m_content;
    AdminHeader* m_header;
    QWidget* m_overview;
    MetricCard* m_organizationsMetric;
    InsightRow* m_overviewInsights;
    RecentOrganizationsCard* m_recent;
    OrganizationTableCard* m_organizations;
    AnalyticsDashboard* m_analytics;
    AuditLogCard* m_audit;
};

}  // namespace dorvane::app
