/*
 * Builds the dashboard page and fills it from the app's providers. A placed watcher runs build(),
 * which gathers what the sections need into one Inputs value and lets dashboardViewFor() choose
 * between the skeleton, the error page and the content, all held in one stack. showData() turns
 * the inputs into figures, hands them to the sections and keeps the inputs, so that makeContent()
 * can fill a page made again for another language. Actions in the sections lead back here and
 * leave through push() or goTo(), while a ticked reminder is written by setReminderCompleted().
 */
#include "app/features/dashboard/presentation/dashboard_screen.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/core/design_system/components/app_empty_state.h"
#include "app/core/design_system/components/app_section_header.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/money/money.h"
#include "app/core/services/clock.h"
#include "app/core/services/providers.h"
#include "app/features/dashboard/domain/dashboard_figures.h"
#include "app/features/dashboard/domain/dashboard_header_model.h"
#include "app/features/dashboard/domain/dashboard_texts.h"
#include "app/features/dashboard/domain/dashboard_view.h"
#include "app/features/dashboard/presentation/dashboard_expirations_section.h"
#include "app/features/dashboard/presentation/dashboard_header.h"
#include "app/features/dashboard/presentation/dashboard_insights_section.h"
#include "app/features/dashboard/presentation/dashboard_overview.h"
#include "app/features/dashboard/presentation/dashboard_performance_card.h"
#include "app/features/dashboard/presentation/dashboard_price_reminders_card.h"
#include "app/features/dashboard/presentation/dashboard_skeleton.h"
#include "app/features/dashboard/presentation/quick_actions.h"
#include "app/features/dashboard/presentation/recent_quotes_list.h"
#include "app/features/dashboard/presentation/service_workspace_card.h"
#include "app/features/price_reminders/application/price_reminders_providers.h"
#include "app/features/price_reminders/domain/price_reminder_repository.h"
#include "app/features/quotes/application/quotes_providers.h"
#include "app/features/quotes/data/quote_repository.h"
#include "app/features/service_forms/application/service_forms_providers.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"
#include "platform/state/placed_watcher.h"
#include "platform/state/provider_watcher.h"

namespace dorvane::app {

namespace {

constexpr int kMaxContentWidth = 1120;
constexpr int kSectionGap = 32;

// The value a live list last delivered, or an empty list: a list that
// loads or failed never fails the page.
template <typename T>
T latestOr(const platform::AsyncValue<T>& state, T fallback = {}) {
    return state.valueOrNull().value_or(std::move(fallback));
}

}  // namespace

// The order matters: the stack and its pages come first, then the error state and the content
// placed in them, and the watcher last, because its callback runs build(), which uses all of these
// widgets.
DashboardScreen::DashboardScreen(DashboardLinks links, QWidget* parent)
    : QWidget(parent), m_links(std::move(links)) {
    setObjectName(QStringLiteral("DashboardScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    outer->addWidget(m_stack);

    m_skeleton = new DashboardSkeleton;
    m_stack->addWidget(m_skeleton);
    m_errorPage = new QWidget;
    // The placeholder and the error state are cut in a short window rather
    // than make the shell taller than the window.
    for (QWidget* page : {static_cast<QWidget*>(m_skeleton), m_errorPage})
        page->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    auto* errorLayout = new QVBoxLayout(m_errorPage);
    errorLayout->setContentsMargins(20, 20, 20, 20);
    m_stack->addWidget(m_errorPage);

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("dashboard-scroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_stack->addWidget(m_scroll);

    makeErrorState();
    makeContent();
    showSkeleton();
    m_watch = new platform::PlacedWatcher(
        this, [this](platform::ProviderWatcher& watcher) { build(watcher); });
}

DashboardScreen::~DashboardScreen() = default;

// Can be null, for example while the constructor makes the content before there is a watcher, so
// callers have to test the result.
platform::ProviderContainer* DashboardScreen::container() const {
    return m_watch ? m_watch->container() : nullptr;
}

// Runs again for another language. Deleting the old state at once also takes it out of the page's
// layout, so the new one does not end up below it.
void DashboardScreen::makeErrorState() {
    const AppLocalizations& texts = AppLocalizations::of(this);
    delete m_error;
    m_error = new AppEmptyState(
        QStringLiteral("cloud_off"), texts.dashboardError(), texts.dashboardError(),
        texts.dashboardRetry(),
        [this] {
            // A new subscription in place of the failed one; the error stays
            // until it delivers.
            if (platform::ProviderContainer* c = container())
                c->invalidate(quotesProvider);
        },
        m_errorPage);
    m_error->setObjectName(QStringLiteral("dashboard-error"));
    m_errorPage->layout()->addWidget(m_error);
}

void DashboardScreen::makeContent() {
    const AppLocalizations& texts = AppLocalizations::of(this);
    // Texts are taken when the parts are made; another language makes
    // them again, keeping the scroll position and the chosen range.
    const int scrolled = m_content ? m_scroll->verticalScrollBar()->value() : 0;
    // Placed first, so that every part is made under the app root and
    // speaks its language.
    if (QWidget* previous = m_scroll->takeWidget()) {
        // takeWidget() gives the page back without an owner, so it has to be deleted here. The
        // event loop does that later, which lets handlers still running in the old page finish
        // first.
        previous->hide();
        previous->deleteLater();
    }
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("dashboard-page"));
    m_scroll->setWidget(page);
    auto* centre = new QHBoxLayout(page);
    centre->setContentsMargins(20, 20, 20, 120);
    m_content = new QWidget(page);
    m_content->setObjectName(QStringLiteral("dashboard-content"));
    // The side stretches have factor 0 and the content factor 1, so the content grows first and
    // only the rest goes to the sides. On a page 1400 wide the margins leave 1360; the content
    // stops at 1120 and each side gets 120.
    m_content->setMaximumWidth(kMaxContentWidth);
    m_content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    centre->addStretch(0);
    centre->addWidget(m_content, 1);
    centre->addStretch(0);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The header and the reminders are made here and then handed to the overview, which places
    // them; the screen keeps pointers to both so that showData() can fill them.
    m_header = new DashboardHeader(m_links.openNotifications, m_content);
    m_reminders = new DashboardPriceRemindersCard(
        [this] { openPriceReminders(); }, [this] { openPriceReminders(); },
        [this](PriceReminder reminder, bool completed) {
            return setReminderCompleted(std::move(reminder), completed);
        },
        m_content);
    m_overview = new DashboardOverview(m_header, m_reminders, m_content);
    column->addWidget(m_overview);

    column->addSpacing(kSectionGap);
    column->addWidget(new AppSectionHeader(texts.dashboardQuickActions(), QStringLiteral("bolt"),
                                           QString(), nullptr, m_content));
    column->addSpacing(16);
    // The two actions that make something new are pushed over the dashboard, so that going back
    // returns to it. The three lists use goTo(), which asks the router to go there instead.
    QuickActions::Actions actions;
    actions.newQuote = [this] { openNewQuote(); };
    actions.newServiceForm = [this] { openNewService(); };
    actions.customers = [this] { goTo(QStringLiteral("/customers")); };
    actions.products = [this] { goTo(QStringLiteral("/products")); };
    actions.quotes = [this] { goTo(QStringLiteral("/quotes")); };
    m_quickActions = new QuickActions(std::move(actions), texts, m_content);
    column->addWidget(m_quickActions);

    column->addSpacing(kSectionGap);
    m_serviceCard = new ServiceWorkspaceCard([this] { goTo(QStringLiteral("/service-forms")); },
                                             [this] { openNewService(); }, m_content);
    column->addWidget(m_serviceCard);

    column->addSpacing(kSectionGap);
    // The screen keeps its own copy of the range, because the card is lost when the content is
    // made again and the next one has to start with the same choice.
    m_performance = new DashboardPerformanceCard(
        m_range, [this](PerformanceRange range) { m_range = range; }, m_content);
    column->addWidget(m_performance);

    column->addSpacing(kSectionGap);
    column->addWidget(new AppSectionHeader(texts.dashboardInsights(), QStringLiteral("lightbulb"),
                                           QString(), nullptr, m_content));
    column->addSpacing(12);
    m_insights = new DashboardInsightsSection(m_content);
    column->addWidget(m_insights);

    column->addSpacing(kSectionGap);
    auto* viewAll = new QPushButton(texts.dashboardViewAll());
    viewAll->setObjectName(QStringLiteral("dashboard-recent-view-all"));
    viewAll->setProperty("variant", "text");
    viewAll->setCursor(Qt::PointingHandCursor);
    connect(viewAll, &QPushButton::clicked, this,
            [this] { runAction([this] { goTo(QStringLiteral("/quotes")); }); });
    m_recentHeader = new AppSectionHeader(texts.dashboardRecentQuotes(), QStringLiteral("history"),
                                          QString(), viewAll, m_content);
    column->addWidget(m_recentHeader);
    column->addSpacing(12);
    m_recent = new RecentQuotesList([this] { openNewQuote(); }, m_content);
    column->addWidget(m_recent);

    // The gap before the expirations goes with them when none qualifies.
    m_expirationsSlot = new QWidget(m_content);
    auto* slot = new QVBoxLayout(m_expirationsSlot);
    slot->setContentsMargins(0, kSectionGap, 0, 0);
    m_expirations = new DashboardExpirationsSection(m_expirationsSlot);
    slot->addWidget(m_expirations);
    column->addWidget(m_expirationsSlot);
    // Hidden until showData() knows whether the section has anything to show.
    m_expirationsSlot->hide();
    column->addStretch(1);

    // Without this, a page made again for another language would stay empty until the next
    // build(). On the first run there are no inputs yet.
    if (m_lastInputs)
        showData(*m_lastInputs);
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

void DashboardScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The test of m_content passes over a change that arrives before the first content exists.
    if (event->type() == QEvent::LocaleChange && m_content) {
        makeErrorState();
        makeContent();
    }
}

void DashboardScreen::build(platform::ProviderWatcher& watcher) {
    Inputs inputs;
    std::optional<QString> organizationId;
    platform::AsyncValue<QList<Quote>> quotes;
    try {
        inputs.organization = latestOr(watcher.watch(organizationProvider));
        // With no organization the optional still holds a string, so it differs from an
        // m_shownOrganizationId that holds nothing. The first build therefore never counts as the
        // same organization.
        organizationId = inputs.organization ? inputs.organization->id : QString();
        inputs.serviceForms = latestOr(watcher.watch(serviceFormsProvider));
        inputs.reminders = latestOr(watcher.watch(priceRemindersProvider));
        inputs.approvalsCount =
            static_cast<int>(latestOr(watcher.watch(quoteApprovalsProvider)).size());
        // Kept as a whole, unlike the lists above: whether the quotes are loading, failed or there
        // decides which view is shown, while the others fall back to an empty value.
        quotes = watcher.watch(quotesProvider);
    } catch (...) {
        qDebug().noquote() << QStringLiteral("Showing the dashboard failed: ") +
                                  errorText(std::current_exception());
        showError();
        return;
    }
    // Watched in a block of its own, so that a failure here costs the name and not the whole page.
    try {
        inputs.identity = watcher.watch(currentUserIdentityProvider);
    } catch (...) {
        // Without a readable sign-in state the greeting has no name.
        inputs.identity.reset();
    }

    // The second argument tells whether the content last shown belongs to the current
    // organization, so that one organization's quotes need not stand in for another's.
    switch (dashboardViewFor(quotes, m_shownOrganizationId == organizationId)) {
        case View::skeleton:
            showSkeleton();
            return;
        case View::error:
            showError();
            return;
        case View::content:
            break;
    }
    // Relies on dashboardViewFor() answering content only when there is a value; reading an empty
    // optional here would be undefined behaviour.
    inputs.quotes = *quotes.valueOrNull();
    // Content can also come from a state that is not Data but still carries a value. Such a value
    // does not prove that this organization's quotes have arrived, so the remembered id stays as
    // it was.
    if (quotes.status() == platform::AsyncValue<QList<Quote>>::Status::Data)
        m_shownOrganizationId = organizationId;
    showData(inputs);
}

// The view and the page on the stack change together, here as in showError() and showData(), so
// that m_view keeps telling what is on screen.
void DashboardScreen::showSkeleton() {
    m_view = View::skeleton;
    m_stack->setCurrentWidget(m_skeleton);
}

void DashboardScreen::showError() {
    m_view = View::error;
    m_stack->setCurrentWidget(m_errorPage);
}

void DashboardScreen::showData(const Inputs& inputs) {
    // When makeContent() fills a new page, `inputs` is the stored value itself and this assigns it
    // to itself.
    m_lastInputs = inputs;
    const AppLocalizations& texts = AppLocalizations::of(this);
    // The system clock stands in while there is no container to read from.
    const AppClock clock = container() ? container()->read(clockProvider) : AppClock::system();
    // One moment for every figure of this build.
    const QDateTime now = clock.currentTime();
    const QTimeZone zone = clock.timeZone;
    // The reminders ask a clock and not a moment, so they get one that stands still at `now`.
    // Otherwise a build running over midnight could count their due days from another day than the
    // figures.
    const AppClock frozen = AppClock::fixed(now, zone);
    const QString localeTag = locale().bcp47Name();
    const QString currency = dashboardCurrency(inputs.organization);
    // The repository's limit goes along with the quotes here just as it does in the performance
    // card, so both computations work from the same limit.
    const MonthFigures figures =
        computeMonthFigures(inputs.quotes, QuoteRepository::kRecentLimit, currency, now, zone);

    m_header->setModel(dashboardHeaderModel(texts, figures, inputs.organization, inputs.identity,
                                            inputs.approvalsCount, now, zone, localeTag));
    m_reminders->setReminders(inputs.reminders, frozen);
    const QString trend =
        figures.trendTenths ? trendText(texts, *figures.trendTenths, localeTag) : QString();
    // The argument after the trend text says whether the trend is falling: -25 gives true, while 0
    // and a missing trend give false. A missing trend also has an empty text.
    m_overview->hero()->set(
        texts.dashboardHeroTitle(), Money{figures.volumeMinor, currency}.format(localeTag), trend,
        figures.trendTenths.value_or(0) < 0,
        QString::number(figures.monthQuotes.size()) + QLatin1Char(' ') +
            texts.dashboardQuotesThisMonth(),
        QString::number(figures.acceptedCount) + QLatin1Char(' ') + texts.dashboardAccepted(),
        QString::number(figures.pendingCount) + QLatin1Char(' ') + texts.dashboardPending());
    // Tiles are addressed by position, so the grid needs at least three, and the order here
    // decides which figure stands where.
    MetricTileGrid* tiles = m_overview->tiles();
    tiles->tile(0)->set(texts.dashboardAccepted(),
                        Money{figures.acceptedMinor, currency}.format(localeTag));
    tiles->tile(1)->set(texts.dashboardPending(),
                        Money{figures.pendingMinor, currency}.format(localeTag));
    tiles->tile(2)->set(texts.dashboardAcceptanceRate(), rateTileText(figures.acceptanceRate));
    m_serviceCard->setForms(inputs.serviceForms, localeTag, zone);
    // The legend gets the month's quotes and the curves the whole list, as the selected range can
    // reach back beyond the month.
    m_performance->set(figures.monthQuotes, inputs.quotes, currency, localeTag, now, zone);
    m_insights->set(figures.acceptanceRate, figures.expiringSoonCount);
    m_recent->set(inputs.quotes, localeTag, zone);
    m_expirations->set(inputs.quotes, localeTag, now, zone);
    // isHidden() tells whether the section itself was hidden, whatever its parent does.
    // isVisible() would be false as long as the slot is hidden, so the slot could never come back.
    m_expirationsSlot->setVisible(!m_expirations->isHidden());
    // The page is switched last, when the sections already hold the new figures, so that no half
    // filled content is shown.
    m_view = View::content;
    m_stack->setCurrentWidget(m_scroll);
}

// The reminder is taken by value because a coroutine outlives the call that started it, and a
// reference could point to a row that is gone by then.
QCoro::Task<void> DashboardScreen::setReminderCompleted(PriceReminder reminder, bool completed) {
    platform::ProviderContainer* c = container();
    if (!c)
        co_return;
    // The repository is taken now; the write goes on if the dashboard goes.
    const std::shared_ptr<PriceReminderRepository> repository =
        c->read(priceReminderRepositoryProvider);
    // Nothing after this point touches the screen, and the coroutine's own shared pointer keeps
    // the repository alive until the write ends. An exception travels through the task to the
    // card's runDetached().
    co_await repository->setCompleted(reminder.id, completed);
}

// With a router the location is enough and `page` is not used. Without one the page is made only
// once a navigator is found to take it, so no widget is left without an owner. With neither,
// nothing happens.
void DashboardScreen::push(const QString& location, const std::function<QWidget*()>& page) {
    if (platform::Router* router = platform::Router::maybeOf(this)) {
        // On top of the dashboard, so that going back returns here.
        router->push(location);
        return;
    }
    platform::Navigator* navigator = platform::Navigator::maybeOf(this);
    if (navigator && page)
        navigator->push(page());
}

// The location and the page function stand for the same target, one for each of the two ways
// push() can take; this holds for the two methods below as well.
void DashboardScreen::openNewQuote() {
    push(QStringLiteral("/quotes/new"), m_links.newQuotePage);
}

void DashboardScreen::openNewService() {
    push(QStringLiteral("/service-forms/new"), m_links.newServiceFormPage);
}

void DashboardScreen::openPriceReminders() {
    push(QStringLiteral("/price-reminders"), m_links.priceRemindersPage);
}

// There is no way around a missing router here: unlike push(), the call then does nothing.
void DashboardScreen::goTo(const QString& location) {
    if (platform::Router* router = platform::Router::maybeOf(this))
        router->go(location);
}

}  // namespace dorvane::app
