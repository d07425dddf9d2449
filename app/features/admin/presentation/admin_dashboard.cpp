/*
 * Builds the operator console and keeps it in step with five provider lists. A watcher calls
 * rebuild(), which picks one of three stacked pages: the splash while a list loads, the error page
 * when one has failed, otherwise the scrolling content. For content, showData() derives the
 * figures from m_lists and hands lists and figures to the cards. Sections differ just in which
 * widget is visible, so switching between them loads nothing. m_lists and m_figures are the shared
 * state; the search handler reads them again without waiting for a new snapshot.
 */
#include "app/features/admin/presentation/admin_dashboard.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/core/data/auth_repository.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/wrap_layout.h"
#include "app/core/services/clock.h"
#include "app/core/services/providers.h"
#include "app/features/admin/application/admin_providers.h"
#include "app/features/admin/domain/activity_history.h"
#include "app/features/admin/domain/admin_formats.h"
#include "app/features/admin/presentation/admin_header.h"
#include "app/features/admin/presentation/admin_sidebar.h"
#include "app/features/admin/presentation/admin_status_screens.h"
#include "app/features/admin/presentation/analytics_dashboard.h"
#include "app/features/admin/presentation/audit_log_card.h"
#include "app/features/admin/presentation/console_cards.h"
#include "app/features/admin/presentation/console_style.h"
#include "app/features/admin/presentation/organization_table_card.h"
#include "app/features/admin/presentation/recent_organizations_card.h"
#include "platform/router/router.h"
#include "platform/state/placed_watcher.h"
#include "platform/state/provider_watcher.h"

namespace dorvane::app {

namespace {

// The repository comes by value, so the coroutine's frame owns a reference until signOut() ends,
// even if the dashboard is destroyed meanwhile.
QCoro::Task<void> signOutWith(std::shared_ptr<AuthRepository> repository) {
    co_await repository->signOut();
}

// The state of one list, as the frame weighs it.
template <typename T>
struct ListState {
    bool loading;
    bool failed;
    QList<T> value;
};

// Watches one provider and flattens its state. The element type is deduced from the value the
// provider holds, so one function serves all five lists. A missing value becomes an empty list;
// the loading and failed flags are what tell it apart from a list that really is empty.
template <typename P>
auto listState(platform::ProviderWatcher& watcher, const P& provider) {
    const auto state = watcher.watch(provider);
    using Value = std::remove_cvref_t<decltype(*state.valueOrNull())>;
    using Status = typename std::remove_cvref_t<decltype(state)>::Status;
    return ListState<typename Value::value_type>{state.isLoading(), state.status() == Status::Error,
                                                 state.valueOrNull().value_or(Value())};
}

}  // namespace

AdminDashboard::AdminDashboard(const PlatformAdminAccess& access, QWidget* parent)
    : QWidget(parent), m_access(access) {
    setObjectName(QStringLiteral("AdminDashboard"));
    applyConsoleStyle(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    m_sidebar = new AdminSidebar(
        access.displayName, m_section, [this](AdminSection s) { setSection(s); },
        [this] { signOut(); }, this);
    row->addWidget(m_sidebar);

    m_stack = new QStackedWidget(this);
    row->addWidget(m_stack, 1);
    m_splash = new AdminSplash(m_stack);
    m_stack->addWidget(m_splash);
    m_error = new AdminError([this] { refresh(); }, m_stack);
    m_stack->addWidget(m_error);

    m_scroll = new QScrollArea(m_stack);
    m_scroll->setObjectName(QStringLiteral("admin-scroll"));
    // The page follows the viewport's width, so there is no sideways scrolling to offer and the
    // horizontal bar is switched off below.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent; setWidget() further down passes it to the scroll area, which then
    // owns it.
    auto* page = new QWidget;
    m_content = new QVBoxLayout(page);
    m_content->setSpacing(24);

    AdminHeader::Actions actions;
    actions.select = [this](AdminSection s) { setSection(s); };
    actions.refresh = [this] { refresh(); };
    actions.backToApp = [this] { backToApp(); };
    actions.signOut = [this] { signOut(); };
    m_header = new AdminHeader(m_section, std::move(actions), page);
    m_content->addWidget(m_header);

    // The overview: the organisations figure, the activity, the newest five.
    m_overview = new QWidget(page);
    m_overview->setObjectName(QStringLiteral("admin-overview"));
    auto* overview = new QVBoxLayout(m_overview);
    overview->setContentsMargins(0, 0, 0, 0);
    overview->setSpacing(20);
    auto* metricRow = new QWidget(m_overview);
    auto* metrics = new WrapLayout(metricRow, 14);
    m_organizationsMetric = new MetricCard(
        QStringLiteral("Toplam firma"), QStringLiteral("apartment"), console::kAccent, metricRow);
    m_organizationsMetric->setObjectName(QStringLiteral("admin-metric-organizations"));
    metrics->addWidget(m_organizationsMetric);
    overview->addWidget(metricRow);
    m_overviewInsights = new InsightRow(m_overview);
    overview->addWidget(m_overviewInsights);
    m_recent = new RecentOrganizationsCard([this] { setSection(AdminSection::organizations); },
                                           m_overview);
    overview->addWidget(m_recent);
    m_content->addWidget(m_overview);

    // The handler ignores the text it is given, because showOrganizations() reads the search field
    // itself. That way a keystroke and a new snapshot filter by the same source.
    m_organizations =
        new OrganizationTableCard([this](const QString&) { showOrganizations(); }, page);
    m_content->addWidget(m_organizations);
    m_analytics = new AnalyticsDashboard(page);
    m_content->addWidget(m_analytics);
    m_audit = new AuditLogCard(page);
    m_content->addWidget(m_audit);
    // Takes up the height left over, so a short section stays at the top instead of being spread
    // out.
    m_content->addStretch(1);
    m_scroll->setWidget(page);
    m_stack->addWidget(m_scroll);
    // Matches m_view, which starts as loading, until the first rebuild() decides otherwise.
    m_stack->setCurrentWidget(m_splash);

    // Needs the sidebar, the header, the four section widgets and the scroll area, so it can't
    // move further up.
    setSection(AdminSection::overview);
    arrange();
    // Comes last because rebuild() writes to nearly every widget made above; whenever its first
    // call arrives, they exist.
    m_placed = new platform::PlacedWatcher(
        this, [this](platform::ProviderWatcher& watcher) { rebuild(watcher); });
}

// The name is the one part of the record shown here, so the lists and the current section are left
// alone.
void AdminDashboard::setAccess(const PlatformAdminAccess& access) {
    m_access = access;
    m_sidebar->setDisplayName(access.displayName);
}

// Hides and shows widgets that stay alive, so each section keeps its contents and the search field
// its text. The scroll position is shared by the four, hence the jump to the top, which also
// happens when the current section is chosen again.
void AdminDashboard::setSection(AdminSection section) {
    m_section = section;
    m_sidebar->setSection(section);
    m_header->setSection(section);
    m_overview->setVisible(section == AdminSection::overview);
    m_organizations->setVisible(section == AdminSection::organizations);
    m_analytics->setVisible(section == AdminSection::analytics);
    m_audit->setVisible(section == AdminSection::audit);
    m_scroll->verticalScrollBar()->setValue(0);
}

QString AdminDashboard::searchText() const {
    return m_organizations->searchField()->text();
}

bool AdminDashboard::hasSidebar() const {
    // isHidden() tells whether the sidebar was itself hidden. isVisible() would also be false
    // while the window is not yet on screen.
    return !m_sidebar->isHidden();
}

void AdminDashboard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

// Compares the whole widget's width, sidebar included, so showing or hiding the sidebar does not
// feed back into the choice. At 1080 there is a sidebar and 24 px padding, at 800 the header's
// menu and 24 px, at 599 the menu and 12 px.
void AdminDashboard::arrange() {
    const int width = this->width();
    const bool wide = width >= kSidebarFrom;
    m_sidebar->setVisible(wide);
    m_header->setMenuShown(!wide);
    m_sidePadding = width < kWidePaddingFrom ? 12 : 24;
    m_content->setContentsMargins(m_sidePadding, 24, m_sidePadding, 40);
}

// Serves both the header's button and the error page's retry. The five go together, since one
// failed list is enough to keep the content away.
void AdminDashboard::refresh() {
    platform::ProviderContainer* container = m_placed->container();
    if (!container)
        return;
    container->invalidate(adminOrganizationsProvider);
    container->invalidate(adminUsersProvider);
    container->invalidate(adminQuotesProvider);
    container->invalidate(adminServiceFormsProvider);
    container->invalidate(adminAuditLogsProvider);
}

void AdminDashboard::signOut() {
    platform::ProviderContainer* container = m_placed->container();
    if (!container)
        return;
    // The gate shows the sign-in form once the account is gone.
    runDetached(signOutWith(container->read(authRepositoryProvider)),
                QStringLiteral("Signing out of the console failed: "));
}

void AdminDashboard::backToApp() {
    if (platform::Router* router = platform::Router::maybeOf(this))
        router->go(QStringLiteral("/"));
}

void AdminDashboard::rebuild(platform::ProviderWatcher& watcher) {
    try {
        // The five are watched before the first check. Returning at the first loading list would
        // leave the later ones unwatched in that run.
        const auto organizations = listState(watcher, adminOrganizationsProvider);
        const auto users = listState(watcher, adminUsersProvider);
        const auto quotes = listState(watcher, adminQuotesProvider);
        const auto forms = listState(watcher, adminServiceFormsProvider);
        const auto logs = listState(watcher, adminAuditLogsProvider);
        // Loading is weighed before failure: if users failed while quotes still load, the splash
        // stays, and the error page appears once nothing is loading.
        if (organizations.loading || users.loading || quotes.loading || forms.loading ||
            logs.loading) {
            m_view = View::loading;
            m_stack->setCurrentWidget(m_splash);
            return;
        }
        if (organizations.failed || users.failed || quotes.failed || forms.failed || logs.failed) {
            m_view = View::error;
            m_stack->setCurrentWidget(m_error);
            return;
        }
        // Replaced in one go, after the five have arrived. During a reload or after a failure
        // lists() still returns the previous snapshot.
        m_lists =
            AdminLists{organizations.value, users.value, quotes.value, forms.value, logs.value};
    } catch (...) {
        // A throw while watching ends on the same page as a failed list, where the operator can
        // retry.
        qDebug().noquote() << QStringLiteral("Showing the console failed: ") +
                                  errorText(std::current_exception());
        m_view = View::error;
        m_stack->setCurrentWidget(m_error);
        return;
    }
    // The cards are filled before the page is raised, so it does not appear with the previous
    // snapshot's values.
    showData();
    m_view = View::content;
    m_stack->setCurrentWidget(m_scroll);
}

void AdminDashboard::showData() {
    const AppClock clock =
        m_placed->container() ? m_placed->container()->read(clockProvider) : AppClock::system();
    // Must come first, as the cards below read m_figures. Today's date and the time zone come from
    // one clock, so the monthly count and the shown times agree.
    m_figures = AdminFigures::derive(m_lists, clock.localDate(clock.now()), clock.timeZone);

    m_organizationsMetric->setValue(formatAdminCount(m_lists.organizations.size()),
                                    QStringLiteral("+") +
                                        formatAdminCount(m_figures.createdThisMonth) +
                                        QStringLiteral(" bu ay"));
    // size() returns qsizetype, which is wider than int on 64-bit platforms; the casts make the
    // narrowing explicit.
    const int quotes = static_cast<int>(m_lists.quotes.size());
    const int forms = static_cast<int>(m_lists.serviceForms.size());
    m_overviewInsights->setValues(quotes, forms, m_figures.quoteVolume);
    // The newest five, whatever the search says.
    m_recent->setOrganizations(m_lists.organizations.mid(0, kRecentOrganizations),
                               m_figures.usersById);
    // Runs the new snapshot through the search text already typed, so a reload does not drop the
    // filter.
    showOrganizations();
    m_analytics->setData(m_lists, m_figures);
    m_audit->setHistory(buildActivityHistory(m_lists.auditLogs, m_lists.organizations,
                                             m_lists.users, m_lists.quotes, m_lists.serviceForms),
                        m_figures.organizationsById, m_figures.usersById, clock.timeZone);
}

// Filters the full list in m_lists each time, not the rows on show, so shortening the search text
// brings rows back. m_placed is tested because the table gets its handler in the constructor
// before the watcher exists; the system clock stands in until then.
void AdminDashboard::showOrganizations() {
    const AppClock clock = m_placed && m_placed->container()
                               ? m_placed->container()->read(clockProvider)
                               : AppClock::system();
    m_organizations->setOrganizations(
        filterOrganizations(m_lists.organizations, searchText(), m_figures.usersById), m_figures,
        clock.timeZone);
}

}  // namespace dorvane::app
