#pragma once

#include <qcorotask.h>
#include <QList>
#include <QLocale>
#include <QString>
#include <memory>
#include <optional>

#include "app/core/design_system/provider_screen.h"
#include "app/core/domain/quote.h"

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace dorvane::app {

class AppButton;
class AppEmptyState;
class AppSearchBar;
class QuoteTile;
class QuotesSkeleton;
class SearchDebounce;
class StatusFilters;

// The quotes section: the organisation's live list of quotes narrowed by a
// search text (applied once typing pauses for 300 ms) and a status chip,
// each tile opening the quote's detail. It reads the list from its provider
// and writes nothing.
class QuotesScreen : public ProviderScreen {
    Q_OBJECT
public:
    enum class View { loading, error, tiles, empty };
    // Below this window width the header carries no new-quote button.
    static constexpr int kHeaderButtonWidth = 560;
    static constexpr int kMaxContentWidth = 1000;

    explicit QuotesScreen(QWidget* parent = nullptr);
    ~QuotesScreen() override;

    // The search bar's change: the query follows once typing pauses.
    void onSearch(const QString& text);
    // The filter sheet; a chip there sets the filter and closes it.
    QCoro::Task<void> showFilters();
    void openDetail(const Quote& quote);
    void openNewQuote();

    QString query() const;
    std::optional<QuoteStatus> statusFilter() const { return m_filter; }
    void setStatusFilter(std::optional<QuoteStatus> filter);

    View view() const { return m_view; }
    QList<QuoteTile*> tiles() const;
    AppSearchBar* searchBar() const { return m_searchBar; }
    StatusFilters* statusFilters() const { return m_filters; }
    AppButton* headerButton() const { return m_headerButton; }
    AppEmptyState* emptyState() const { return m_empty; }
    AppEmptyState* errorState() const { return m_error; }
    QuotesSkeleton* skeleton() const { return m_skeleton; }
    QWidget* column() const { return m_column; }

protected:
    void build(platform::ProviderWatcher& watcher) override;
    void lookChanged() override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void retranslate();
    void showList();
    void showTiles(const QList<Quote>& shown);
    void showEmpty(bool noQuotes);
    void placeHeaderButton();
    QString localeTag() const;

    std::unique_ptr<SearchDebounce> m_search;
    std::optional<QuoteStatus> m_filter;
    std::optional<QList<Quote>> m_quotes;  // the provider's list, once it has one
    View m_view = View::loading;
    QList<Quote> m_shownQuotes;
    QString m_shownLocale;
    QLocale m_textsLocale;  // of the header, search bar and states
    bool m_emptyNoQuotes = false;
    bool m_sheetOpen = false;

    QWidget* m_column;
    QVBoxLayout* m_headerSlot;
    QWidget* m_header = nullptr;
    AppButton* m_headerButton;
    AppSearchBar* m_searchBar;
    StatusFilters* m_filters;
    QStackedWidget* m_stack;
    QuotesSkeleton* m_skeleton;
    QWidget* m_errorPage;
    AppEmptyState* m_error = nullptr;
    QScrollArea* m_listScroll;
    QVBoxLayout* m_tileLayout;
    QList<QuoteTile*> m_tiles;
    QWidget* m_emptyPage;
    AppEmptyState* m_empty = nullptr;
};

}  // namespace dorvane::app
