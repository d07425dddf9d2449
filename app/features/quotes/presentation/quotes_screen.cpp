/*
 * Shows the list of quotes with a search field and a status filter, and keeps it in step with
 * quotesProvider. The build method watches the provider and turns its state into one page of a
 * stack: skeleton, error, tiles or empty state. The last snapshot, the search text and the filter
 * meet in showList, which works out what is visible whenever one of them changes. Language-bound
 * parts are replaced by retranslate, which also clears m_shownLocale so that the next showTiles
 * makes the cards again. Taps that open another screen go through a Router when one is found
 * above, otherwise through a Navigator.
 */
#include "app/features/quotes/presentation/quotes_screen.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/core/design_system/app_bottom_sheet.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/components/app_button.h"
#include "app/core/design_system/components/app_empty_state.h"
#include "app/core/design_system/components/app_page_header.h"
#include "app/core/design_system/components/app_search_bar.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/services/clock.h"
#include "app/core/services/one_shot_timer.h"
#include "app/features/quotes/application/quotes_providers.h"
#include "app/features/quotes/domain/quote_list_rules.h"
#include "app/features/quotes/domain/search_debounce.h"
#include "app/features/quotes/presentation/quote_detail_screen.h"
#include "app/features/quotes/presentation/quote_editor_screen.h"
#include "app/features/quotes/presentation/quote_list_components.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"
#include "platform/state/provider_watcher.h"

namespace dorvane::app {

namespace {

// What the filter sheet closes with: a chip's status, "all" being none.
struct FilterChoice {
    // Wrapped in a struct to keep two kinds of nothing apart: a choice without a status asks for
    // all quotes, while no choice at all means the sheet closed without a pick.
    std::optional<QuoteStatus> status;
};

}  // namespace

QuotesScreen::QuotesScreen(QWidget* parent) : ProviderScreen(parent) {
    setObjectName(QStringLiteral("QuotesScreen"));
    const AppLocalizations& t = AppLocalizations::of(parent);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Centred and at most 1000 wide; the sides take what is left.
    outer->addStretch(0);
    m_column = new QWidget(this);
    m_column->setObjectName(QStringLiteral("quotes-column"));
    m_column->setMaximumWidth(kMaxContentWidth);
    m_column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    outer->addWidget(m_column, 1);
    outer->addStretch(0);

    auto* column = new QVBoxLayout(m_column);
    column->setContentsMargins(20, 20, 20, 0);
    column->setSpacing(0);
    m_headerButton = new AppButton(
        t.quotesNewQuote(), [this] { openNewQuote(); }, QStringLiteral("add"), false, false,
        m_column);
    m_headerButton->setObjectName(QStringLiteral("quotes-new-quote"));
    // A slot of its own keeps the header at the top when retranslate replaces it; a new header
    // added straight to the column would land at the end.
    m_headerSlot = new QVBoxLayout;
    m_headerSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_headerSlot);
    column->addSpacing(20);

    m_searchBar = new AppSearchBar(
        t.quotesSearchHint(), [this](const QString& text) { onSearch(text); },
        [this] { runDetached(showFilters(), QStringLiteral("Quote filters failed: ")); },
        t.quotesFilters(), m_column);
    m_searchBar->setObjectName(QStringLiteral("quotes-search"));
    column->addWidget(m_searchBar);
    column->addSpacing(12);

    // A tap comes back to these chips through setStatusFilter, which is what marks the new one.
    m_filters = new StatusFilters(
        m_filter, [this](std::optional<QuoteStatus> status) { setStatusFilter(status); }, m_column);
    column->addWidget(m_filters);
    column->addSpacing(16);

    m_stack = new QStackedWidget(m_column);
    m_stack->setObjectName(QStringLiteral("quotes-list-area"));
    column->addWidget(m_stack, 1);

    m_skeleton = new QuotesSkeleton;
    m_stack->addWidget(m_skeleton);

    m_errorPage = new QWidget;
    auto* errorLayout = new QVBoxLayout(m_errorPage);
    errorLayout->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_errorPage);

    m_listScroll = new QScrollArea;
    m_listScroll->setObjectName(QStringLiteral("quotes-list"));
    m_listScroll->setFrameShape(QFrame::NoFrame);
    // The page follows the width of the viewport, which lets each tile choose between one row and
    // two. With the sideways bar off, that width is all the tiles get.
    m_listScroll->setWidgetResizable(true);
    m_listScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget(m_listScroll);
    m_tileLayout = new QVBoxLayout(page);
    // Room below the last card for its shadow.
    m_tileLayout->setContentsMargins(0, 0, 0, 24);
    m_tileLayout->setSpacing(8);
    // Takes the spare height below a short list. It has to stay the last item, which is why
    // showTiles inserts tiles by index and does not append them.
    m_tileLayout->addStretch(1);
    m_listScroll->setWidget(page);
    m_stack->addWidget(m_listScroll);

    m_emptyPage = new QWidget;
    auto* emptyLayout = new QVBoxLayout(m_emptyPage);
    emptyLayout->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_emptyPage);

    // Fills the header slot and the error page, which are still empty, and records the locale that
    // build compares with later.
    retranslate();
    m_stack->setCurrentWidget(m_skeleton);
}

QuotesScreen::~QuotesScreen() = default;

QString QuotesScreen::localeTag() const {
    return locale().bcp47Name();
}

// Empty until the first build has made m_search. The list takes its text from there and not from
// the field, so it is not filtered on each key press.
QString QuotesScreen::query() const {
    return m_search ? m_search->query() : QString();
}

// Runs from the constructor as well as on a finished screen. It does not refill the list itself:
// tiles and empty state get their new texts only when showList runs afterwards.
void QuotesScreen::retranslate() {
    m_textsLocale = locale();
    const AppLocalizations& t = AppLocalizations::of(this);
    // The header takes its texts when it is made; the button moves over.
    if (m_header) {
        // Deleting a widget deletes its children, so the button is taken out of the old header
        // before that header goes.
        m_headerButton->setParent(m_column);
        delete m_header;
    }
    m_header = new AppPageHeader(t.quotesTitle(), t.quotesSubtitle(), m_headerButton, m_column);
    m_header->setObjectName(QStringLiteral("quotes-header"));
    m_headerSlot->addWidget(m_header);
    // A child made while its parent is on screen starts out hidden; this shows it without waiting
    // for the layout.
    m_header->show();
    m_headerButton->setLabel(t.quotesNewQuote());
    // Changing a widget's parent hides it, so the button's visibility is decided afresh after the
    // move.
    placeHeaderButton();

    m_searchBar->field()->setPlaceholderText(t.quotesSearchHint());
    if (m_searchBar->filterButton())
        m_searchBar->filterButton()->setToolTip(t.quotesFilters());

    delete m_error;
    m_error = new AppEmptyState(
        QStringLiteral("cloud_off"), t.quotesError(), t.quotesError(), t.quotesRetry(),
        [this] {
            // A new subscription in place of the failed one.
            if (platform::ProviderContainer* c = container())
                c->invalidate(quotesProvider);
        },
        m_errorPage);
    m_error->setObjectName(QStringLiteral("quotes-error"));
    m_errorPage->layout()->addWidget(m_error);

    // Texts of the tiles (dates, amounts) and of the empty state follow in
    // the build that comes next.
    m_shownLocale.clear();
    // The empty state is not relabelled but dropped; showEmpty makes a new one when it finds null.
    if (m_empty) {
        delete m_empty;
        m_empty = nullptr;
    }
}

void QuotesScreen::lookChanged() {
    retranslate();
}

void QuotesScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeHeaderButton();
}

void QuotesScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Before the screen is placed, window() can be the screen itself or a detached parent. By the
    // time it is shown the real window is known, so the width is checked again.
    placeHeaderButton();
}

void QuotesScreen::placeHeaderButton() {
    // The window's width decides, not the section's: the shell's sidebar
    // takes part of a wide window.
    m_headerButton->setVisible(window()->width() >= kHeaderButtonWidth);
}

void QuotesScreen::build(platform::ProviderWatcher& watcher) {
    // Made before it was placed, in no language of the app's yet.
    if (locale() != m_textsLocale)
        retranslate();
    // The search pause comes from the container, known from the first build on.
    if (!m_search) {
        // Made once and kept across builds, so a search in progress survives a new snapshot. When
        // the pause is over it calls showList, which reads the text back through query().
        m_search = std::make_unique<SearchDebounce>(watcher.read(oneShotTimerProvider),
                                                    [this](const QString&) { showList(); });
    }
    // A failure can arrive as an error state or as an exception, and both end on the same page.
    // The catch also covers what the handlers below throw, for instance while tiles are being
    // made.
    try {
        const auto state = watcher.watch(quotesProvider);
        state.when(
            [this](const QList<Quote>& quotes) {
                // Kept whole and unfiltered, so a later change of search or filter is answered
                // from here without asking the provider again.
                m_quotes = quotes;
                showList();
            },
            [this](std::exception_ptr error) {
                qDebug().noquote() << QStringLiteral("Quote list failed: ") + errorText(error);
                // An earlier snapshot stays in m_quotes during an error, so m_view is what tells
                // setStatusFilter not to put the list over the error page.
                m_view = View::error;
                m_stack->setCurrentWidget(m_errorPage);
            },
            [this] {
                m_view = View::loading;
                m_stack->setCurrentWidget(m_skeleton);
            });
    } catch (...) {
        qDebug().noquote() << QStringLiteral("Quote list failed: ") +
                                  errorText(std::current_exception());
        m_view = View::error;
        m_stack->setCurrentWidget(m_errorPage);
    }
}

// Only passes the text on; the list changes later, when m_search calls back.
void QuotesScreen::onSearch(const QString& text) {
    if (m_search)
        m_search->input(text);
}

// Both chip rows end here, the one on the screen and the one in the sheet. The filter is stored
// and marked even while loading or after an error, but the page stays: a tap on sent during
// loading checks that chip, and the next snapshot is filtered by it in build.
void QuotesScreen::setStatusFilter(std::optional<QuoteStatus> filter) {
    m_filter = filter;
    m_filters->setSelected(filter);
    if (m_quotes && m_view != View::error && m_view != View::loading)
        showList();
}

void QuotesScreen::showList() {
    if (!m_quotes)
        return;
    // Both the full and the filtered list go into the decision below, because having no quotes and
    // having none that match lead to different titles.
    const QList<Quote> shown = filterQuotes(*m_quotes, query(), m_filter);
    switch (quoteListContent(*m_quotes, shown)) {
        case QuoteListContent::tiles:
            showTiles(shown);
            m_view = View::tiles;
            m_stack->setCurrentWidget(m_listScroll);
            break;
        case QuoteListContent::noQuotes:
            showEmpty(true);
            break;
        case QuoteListContent::noMatches:
            showEmpty(false);
            break;
    }
}

void QuotesScreen::showTiles(const QList<Quote>& shown) {
    // Quotes, language and number of tiles must all match for the old tiles to stay. After
    // retranslate has cleared m_shownLocale no real tag equals it, so a language change gets past
    // the check even with the same quotes.
    const QString tag = localeTag();
    // Tiles are made again only when what they show changed.
    if (shown == m_shownQuotes && tag == m_shownLocale && m_tiles.size() == shown.size())
        return;
    m_shownQuotes = shown;
    m_shownLocale = tag;
    for (QuoteTile* tile : std::as_const(m_tiles)) {
        m_tileLayout->removeWidget(tile);
        tile->hide();
        // Deletion waits for the event loop because a tile may still be handling an event of its
        // own. Hiding it first keeps old and new tiles from showing together.
        tile->deleteLater();
    }
    m_tiles.clear();
    platform::ProviderContainer* c = container();
    // The clock's zone decides on which calendar day an issue date falls; the system's zone stands
    // in when there is no container.
    const QTimeZone zone = c ? c->read(clockProvider).timeZone : QTimeZone::systemTimeZone();
    QWidget* page = m_listScroll->widget();
    for (int i = 0; i < shown.size(); ++i) {
        // The tap handler needs its own copy, since the list passed in may be gone when the tap
        // comes.
        const Quote quote = shown[i];
        auto* tile = new QuoteTile(
            quote, tag, [this, quote] { openDetail(quote); }, zone, page);
        // The layout holds only the stretch at this point, at index 0. The first tile goes in at 0
        // and moves the stretch to 1, the second goes in at 1, and so the stretch ends up last.
        m_tileLayout->insertWidget(i, tile);
        tile->show();
        m_tiles.append(tile);
    }
}

// One widget serves both cases and is made again only when the case changes, so typing on through
// searches without a match keeps it. m_emptyNoQuotes says which case the present widget was made
// for.
void QuotesScreen::showEmpty(bool noQuotes) {
    const AppLocalizations& t = AppLocalizations::of(this);
    if (m_empty && m_emptyNoQuotes != noQuotes) {
        delete m_empty;
        m_empty = nullptr;
    }
    if (!m_empty) {
        m_emptyNoQuotes = noQuotes;
        m_empty = new AppEmptyState(
            QStringLiteral("description"), noQuotes ? t.quotesEmptyTitle() : t.quotesSearchHint(),
            t.quotesEmptyMessage(), t.quotesNewQuote(), [this] { openNewQuote(); }, m_emptyPage);
        m_empty->setObjectName(QStringLiteral("quotes-empty"));
        m_emptyPage->layout()->addWidget(m_empty);
    }
    m_view = View::empty;
    m_stack->setCurrentWidget(m_emptyPage);
}

QList<QuoteTile*> QuotesScreen::tiles() const {
    return m_tiles;
}

// Runs until the sheet closes. The chips inside do not touch the screen's filter; they close the
// overlay with a choice, which is applied after the await.
QCoro::Task<void> QuotesScreen::showFilters() {
    // Quick clicks open one sheet.
    if (m_sheetOpen)
        co_return;
    m_sheetOpen = true;
    const AppLocalizations& t = AppLocalizations::of(this);
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("quote-filters-sheet"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 0, 20, 24);
    column->setSpacing(16);
    QLabel* title = makeLabel(t.quotesFilters(), TextRole::titleLarge, content);
    title->setObjectName(QStringLiteral("quote-filters-title"));
    column->addWidget(title);
    auto* chips = new StatusFilters(
        m_filter,
        [content](std::optional<QuoteStatus> status) {
            // Looked up at the tap, because the content is not inside an overlay yet when this
            // handler is made.
            if (AppOverlay* overlay = AppOverlay::of(content))
                overlay->close(FilterChoice{status});
        },
        content);
    column->addWidget(chips);
    BottomSheetOptions options;
    options.objectName = QStringLiteral("quote-filters-overlay");
    AppBottomSheet* sheet = AppBottomSheet::show(this, content, options);
    // The screen can be destroyed while the sheet is open. The guard is therefore tested right
    // after the await, before m_sheetOpen or another member is touched.
    ScreenGuard guard(this);
    const std::optional<FilterChoice> choice = co_await sheet->resultAs<FilterChoice>();
    if (!guard)
        co_return;
    m_sheetOpen = false;
    // A tap on sent arrives as a choice holding that status; a dismissed sheet brings no choice
    // and the current filter stays.
    if (choice)
        setStatusFilter(choice->status);
}

// The router is tried first and takes the quote along with the path. With neither a router nor a
// navigator above, the tap does nothing.
void QuotesScreen::openDetail(const Quote& quote) {
    if (platform::Router* router = platform::Router::maybeOf(this)) {
        router->push(QStringLiteral("/quotes/detail"), quote);
        return;
    }
    if (platform::Navigator* navigator = platform::Navigator::maybeOf(this))
        navigator->push(new QuoteDetailScreen(quote));
}

void QuotesScreen::openNewQuote() {
    if (platform::Router* router = platform::Router::maybeOf(this)) {
        router->push(QStringLiteral("/quotes/new"));
        return;
    }
    platform::Navigator* navigator = platform::Navigator::maybeOf(this);
    if (!navigator)
        return;
    // No router is there to pop this editor, so it gets a close handler before it is pushed.
    auto* editor = new QuoteEditorScreen();
    // Turns null when the navigator is destroyed, so an editor closing after that finds no owner
    // and pops nothing.
    QPointer<platform::Navigator> owner(navigator);
    editor->setOnClose([owner](std::optional<Quote> saved) {
        // The saved quote goes back as the result of the pop; an editor left without saving gives
        // an empty one.
        if (owner)
            owner->pop(saved ? std::any(*saved) : std::any());
    });
    navigator->push(editor);
}

}  // namespace dorvane::app
