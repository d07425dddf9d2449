/*
 * Shows the live product list as rows that can be searched and filtered by category. build() turns
 * the state of productsProvider into rows or into an empty, error or loading page, while the
 * search and the chips just store their choice and call rebuild(). Rows are made once for a given
 * list and then shown or hidden, so m_rows has to match that list index by index. A change of look
 * discards the whole frame and makes a new one.
 */
#include "app/features/products/presentation/products_screen.h"

#include <QSet>
#include <QVBoxLayout>

#include "app/core/design_system/components/app_empty_state.h"
#include "app/core/design_system/components/app_record_row.h"
#include "app/core/design_system/components/app_search_bar.h"
#include "app/core/design_system/components/app_section_header.h"
#include "app/core/design_system/list_screen_frame.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/money/money.h"
#include "app/features/products/application/products_providers.h"
#include "app/features/products/domain/product_catalogue.h"
#include "app/features/products/presentation/category_chip_row.h"
#include "app/features/products/presentation/product_detail_screen.h"
#include "app/features/products/presentation/product_dialog.h"
#include "platform/router/navigator.h"
#include "platform/state/provider_watcher.h"

namespace dorvane::app {

ProductsScreen::ProductsScreen(QWidget* parent) : ProviderScreen(parent) {
    setObjectName(QStringLiteral("ProductsScreen"));
    // Only an empty layout is prepared here; the first build() adds the frame to it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void ProductsScreen::lookChanged() {
    // The search keeps what was typed; every text is made anew.
    const QString typed = m_frame ? m_frame->searchBar()->text() : QString();
    // The section header is held by a QPointer, which turns null when the widget is deleted.
    // m_chips is a plain pointer and has to be cleared by hand.
    delete m_frame;
    m_chips = nullptr;  // went with the frame's list
    // Without this, fillRows could take the unchanged list for one whose rows still exist.
    m_listed.reset();
    makeFrame();
    m_frame->searchBar()->setText(typed);
}

void ProductsScreen::makeFrame() {
    const AppLocalizations& l10n = AppLocalizations::of(this);
    m_frame = new ListScreenFrame(
        {l10n.productsTitle(), l10n.productsSubtitle(), l10n.productsAdd(), QStringLiteral("add"),
         l10n.productsSearchHint()},
        [this] { showEditor(std::nullopt); },
        [this](const QString& text) {
            // The normalised query is kept in the screen and not in the frame, as is the selected
            // category, so both outlive a frame that is replaced.
            m_query = productSearchQuery(text);
            rebuild();
        },
        this);
    m_chips = new CategoryChipRow(
        l10n.productsAllCategories(),
        [this](std::optional<QString> category) {
            m_selectedCategory = std::move(category);
            rebuild();
        },
        m_frame);
    // Hidden until build() knows whether there are categories to offer.
    m_chips->hide();
    layout()->addWidget(m_frame);
    // Shown now, not on the next turn: a frame made again for another
    // language or theme is laid out before it is first drawn.
    m_frame->show();
}

void ProductsScreen::showEditor(std::optional<Product> product) {
    // What the dialog saves reaches the list through the live stream.
    runDetached(showProductEditor(this, std::move(product)),
                QStringLiteral("Product dialog failed: "));
}

QCoro::Task<void> ProductsScreen::openProduct(Product product) {
    auto* navigator = platform::Navigator::maybeOf(this);
    if (!navigator)
        co_return;
    // The pushed page can outlive this screen; its edit action then does nothing.
    QPointer<ProductsScreen> self(this);
    // Captures its own copy of the product, so it must be made before `product` is moved into the
    // page below. Edit thus starts from the entry as it was when the page was opened.
    auto onEdit = [self, product] {
        if (self)
            self->showEditor(product);
    };
    co_await navigator->push(new ProductDetailScreen(std::move(product), onEdit));
}

void ProductsScreen::fillRows(const QList<Product>& products) {
    // An equal list is not enough: if the header has been deleted, m_section is null and the
    // widgets are made again.
    if (m_listed == products && m_section)
        return;
    const AppLocalizations& l10n = AppLocalizations::of(this);
    const QString localeTag = locale().bcp47Name();
    QList<QWidget*> widgets;
    m_section = new AppSectionHeader(l10n.productsCatalogue(), QStringLiteral("inventory_2"),
                                     l10n.productsCount().arg(products.size()));
    m_section->setObjectName(QStringLiteral("products-section"));
    widgets.append(m_section);
    m_rows.clear();
    for (const Product& product : products) {
        // Each row's action holds a copy of its product, so it does not depend on the list passed
        // in here.
        auto* row = new AppRecordRow(
            {product.name, productRowSubtitle(product), product.category,
             Money{product.unitPriceMinor, product.currency}.format(localeTag)},
            [this, product] {
                runDetached(openProduct(product), QStringLiteral("Product page failed: "));
            });
        row->setObjectName(QStringLiteral("product-row"));
        m_rows.append(row);
        widgets.append(row);
    }
    m_frame->setList(m_chips, widgets);
    // Recorded last, once the rows for this list are in the frame.
    m_listed = products;
}

void ProductsScreen::build(platform::ProviderWatcher& watcher) {
    if (!m_frame)
        makeFrame();
    const AppLocalizations& l10n = AppLocalizations::of(this);
    const auto state = watcher.watch(productsProvider);
    // Runs on a later click, long after build() has returned, so it captures `this` and no local
    // by reference. The container is looked up at the click and may be null.
    auto retry = [this] {
        if (auto* c = container())
            c->invalidate(productsProvider);
    };
    state.when(
        [&](const QList<Product>& products) {
            const CatalogueView view = catalogueView(products, m_selectedCategory, m_query);
            if (view.matches.isEmpty()) {
                // Two cases share this page. With no products at all the title says the catalogue
                // is empty; with, say, 12 products and a query that matches none, the title is the
                // search hint.
                auto* empty = new AppEmptyState(
                    QStringLiteral("inventory_2"),
                    products.isEmpty() ? l10n.productsEmptyTitle() : l10n.productsSearchHint(),
                    l10n.productsEmptyMessage(), l10n.productsAdd(),
                    [this] { showEditor(std::nullopt); });
                empty->setObjectName(QStringLiteral("products-empty"));
                m_frame->showState(empty);
                return;
            }
            // Takes all products, not just the matches, because the loop below uses one index for
            // both lists.
            fillRows(products);
            QSet<QString> shown;
            for (const Product& product : view.matches)
                shown.insert(product.id);
            // With products A, B and C and the matches A and C, rows 0 and 2 are shown and row 1
            // is hidden.
            for (int i = 0; i < products.size(); ++i)
                m_rows[i]->setVisible(shown.contains(products.at(i).id));
            // Replaces the total set by fillRows with the number of matches, 2 in a list of 3 for
            // example. It is needed on each build, since fillRows may have returned early.
            m_section->setSubtitle(l10n.productsCount().arg(view.matches.size()));
            m_chips->setCategories(view.categories, view.effectiveCategory);
            m_frame->showListPage();
            m_chips->setVisible(!view.categories.isEmpty());
        },
        [&](std::exception_ptr) {
            auto* failed =
                new AppEmptyState(QStringLiteral("cloud_off"), l10n.workspaceGenericError(),
                                  l10n.workspaceGenericError(), l10n.workspaceRetry(), retry);
            failed->setObjectName(QStringLiteral("products-error"));
            m_frame->showState(failed);
        },
        [&] { m_frame->showLoading(); });
}

}  // namespace dorvane::app
