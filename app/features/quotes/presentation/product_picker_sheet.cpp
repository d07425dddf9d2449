/*
 * Lists products as cards under a search field and answers the one tapped. Typing updates m_query,
 * and refill() then filters the full list into m_shown and rebuilds all cards from it. m_products
 * is left as it was given, so clearing the search can bring everything back. Tapping a card closes
 * the overlay with a copy of its product, which show() has been waiting for.
 */
#include "app/features/quotes/presentation/product_picker_sheet.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/design_system/app_bottom_sheet.h"
#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/components/app_avatar.h"
#include "app/core/design_system/components/app_card.h"
#include "app/core/design_system/theme_follower.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/money/money.h"
#include "app/core/theme/app_theme.h"
#include "app/features/quotes/domain/quote_pickers.h"
#include "app/features/quotes/presentation/editor_field.h"

namespace dorvane::app {

namespace {
// Height that show() takes off the content for the sheet's drag handle; it has to match the
// handle's real height for the total to come out right.
constexpr int kSheetHandleHeight = 48;
}  // namespace

// Takes over the list and locale tag, builds the fixed parts once and leaves the cards to
// refill().
ProductPickerSheet::ProductPickerSheet(QList<Product> products, QString localeTag, QWidget* parent)
    : QWidget(parent), m_products(std::move(products)), m_localeTag(std::move(localeTag)) {
    setObjectName(QStringLiteral("product-picker-sheet"));
    const AppLocalizations& texts = AppLocalizations::of(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 0, 20, 16);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    auto* icon = new AppIconLabel(QStringLiteral("inventory_2"), 28, this);
    ThemeFollower::attach(icon,
                          [icon] { icon->setColor(AppTheme::current().colorScheme.primary); });
    header->addWidget(icon, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(makeLabel(texts.quoteEditorCatalogue(), TextRole::titleLarge, this));
    QLabel* subtitle = makeLabel(texts.quoteEditorCatalogueSubtitle(), TextRole::bodySmall, this);
    subtitle->setWordWrap(true);
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    column->addLayout(header);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("product-picker-search"));
    m_search->setPlaceholderText(texts.quoteEditorProducts());
    // Added with an empty icon because the callback below supplies the tinted one.
    QAction* search = m_search->addAction(QIcon(), QLineEdit::LeadingPosition);
    ThemeFollower::attach(m_search, [search] {
        search->setIcon(
            AppIcons::icon(QStringLiteral("search"), AppTheme::current().palette.muted, 20));
    });
    // Each change of the text rebuilds the list. The filter gets what pickerQuery makes of the
    // text, not the raw input.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_query = pickerQuery(text);
        refill();
    });
    column->addWidget(m_search);

    auto* scroll = m_scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("product-picker-scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Keeps the scroll area out of the focus chain, so Tab does not stop on it.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* body = new QWidget(scroll);
    m_list = new QVBoxLayout(body);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(8);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    m_empty = makeLabel(texts.quoteEditorNoItems(), TextRole::bodyMedium, this);
    m_empty->setObjectName(QStringLiteral("product-picker-empty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setProperty("muted", true);
    // Has the same stretch as the scroll area: only one of the two is visible at a time, and
    // whichever it is fills the space below the search.
    column->addWidget(m_empty, 1);
    // Must come last, since refill() uses m_list, m_scroll and m_empty.
    refill();
}

// Rebuilds the list from scratch, so it can be called any number of times and leaves no old cards
// behind.
void ProductPickerSheet::refill() {
    // Removes the closing stretch as well as the cards. The stretch has no widget, and deleting
    // the null pointer is harmless; left in place, one more would pile up with each call.
    while (QLayoutItem* item = m_list->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_shown = filterProducts(m_products, m_query);
    for (const Product& product : m_shown) {
        // Starts without a parent; the card built further down receives it as its content.
        auto* content = new QWidget;
        auto* row = new QHBoxLayout(content);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        row->addWidget(new AppAvatar(product.name, 40, content));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* name = new ElidedLabel(product.name, content);
        applyTextRole(name, TextRole::titleMedium);
        texts->addWidget(name);
        // Without a description there is no second label, so the name does not sit above an empty
        // line.
        if (!product.description.isEmpty()) {
            auto* description = new ElidedLabel(product.description, content);
            applyTextRole(description, TextRole::bodySmall);
            texts->addWidget(description);
        }
        row->addLayout(texts, 1);
        // Each price is formatted with its product's own currency, so a list may mix currencies.
        QLabel* price =
            makeLabel(Money{product.unitPriceMinor, product.currency}.format(m_localeTag),
                      TextRole::labelLarge, content);
        row->addWidget(price);
        auto* add = new AppIconLabel(QStringLiteral("add_circle_outline"), 22, content);
        ThemeFollower::attach(add,
                              [add] { add->setColor(AppTheme::current().colorScheme.primary); });
        row->addWidget(add);
        // The card's callback needs its own copy: `product` refers into m_shown, which the next
        // refill() replaces.
        const Product picked = product;
        // The overlay is looked up when the card is tapped, because the first cards are made
        // before the sheet is in one.
        auto* card = new AppCard(content, QMargins(14, 12, 14, 12), [this, picked] {
            if (AppOverlay* overlay = AppOverlay::of(this))
                overlay->close(picked);
        });
        card->setObjectName(QStringLiteral("product-picker-card"));
        card->setAccessibleName(product.name);
        m_list->addWidget(card);
        // During a search the list is already on screen, and Qt does not show widgets added to a
        // visible parent right away.
        card->show();
    }
    // Keeps a few cards at the top instead of spreading them over the full height.
    m_list->addStretch(1);
    // Swaps list and message together, so an empty catalogue and a search without matches look the
    // same.
    m_scroll->setVisible(!m_shown.isEmpty());
    m_empty->setVisible(m_shown.isEmpty());
}

QCoro::Task<std::optional<Product>> ProductPickerSheet::show(QWidget* anchor,
                                                             QList<Product> products,
                                                             QString localeTag) {
    auto* content = new ProductPickerSheet(std::move(products), std::move(localeTag), anchor);
    // Without a host window a height of 600 is assumed. A window 1000 high gives 720 - 48 = 672
    // for the content; the fallback gives 432 - 48 = 384.
    const QWidget* host = AppOverlay::hostFor(anchor);
    // 72 % of the window for the whole sheet, its drag handle included.
    content->setFixedHeight(qRound((host ? host->height() : 600) * 0.72) - kSheetHandleHeight);
    BottomSheetOptions options;
    options.scrollControlled = true;
    options.objectName = QStringLiteral("product-picker-overlay");
    AppBottomSheet* sheet = AppBottomSheet::show(anchor, content, options);
    // Suspends until the sheet closes. The type must be the Product that the cards pass to
    // close(); a dismissed sheet yields nothing.
    co_return co_await sheet->resultAs<Product>();
}

}  // namespace dorvane::app
