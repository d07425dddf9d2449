/*
 * Shows one product as a read-only page: a coloured header card, tiles for price and tax, and the
 * description if there is one. The constructor sets up the outer layout, which build then relies
 * on to place the frame. The frame, with its title and edit action, is kept from build to build,
 * while the content inside it is made anew each time. lookChanged discards the frame, so that the
 * next build makes it again with the current texts and theme.
 */
#include "app/features/products/presentation/product_detail_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/components/app_badge.h"
#include "app/core/design_system/components/app_card.h"
#include "app/core/design_system/components/app_info_tile.h"
#include "app/core/design_system/components/app_section_header.h"
#include "app/core/design_system/detail_page_frame.h"
#include "app/core/design_system/fit_label.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/money/money.h"
#include "app/core/theme/app_theme.h"
#include "app/features/products/domain/product_form.h"

namespace dorvane::app {

namespace {

constexpr int kMaxWidth = 760;

// The entry's card in the primary colour.
class PrimaryCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The rounded background is drawn here by hand. Qt paints child widgets after their parent, so
    // the labels and badges land on top of it.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The brand's primary colour of the light theme in both themes:
        // the dark theme's primary is too light under white text.
        painter.setBrush(brandPrimary());
        painter.drawRoundedRect(QRectF(rect()), AppCard::kRadius, AppCard::kRadius);
    }
};

// White text that wraps, inside a long word too, so that a name of one long
// word does not make the page wider than a narrow window.
QLabel* whiteLabel(const QString& text, TextRole role, QWidget* parent) {
    QLabel* label = makeWrappingLabel(text, role, parent);
    // A widget's own style sheet takes precedence over those of its parents and of the
    // application, so the text stays white in either theme.
    label->setStyleSheet(QStringLiteral("color: white;"));
    return label;
}

}  // namespace

ProductDetailScreen::ProductDetailScreen(Product product, std::function<void()> onEdit,
                                         QWidget* parent)
    : ProviderScreen(parent), m_product(std::move(product)), m_onEdit(std::move(onEdit)) {
    setObjectName(QStringLiteral("ProductDetailScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

// Deleting the frame also takes it out of the outer layout. The pointer has to be cleared with it,
// since build tests it to decide whether a new frame is needed. Before the first build it is null
// and the delete does nothing.
void ProductDetailScreen::lookChanged() {
    delete m_frame;
    m_frame = nullptr;
}

// Draws from the product handed to the constructor and takes nothing from its watcher, so a later
// change to the stored record does not reach the page by this route.
void ProductDetailScreen::build(platform::ProviderWatcher&) {
    const AppLocalizations& l10n = AppLocalizations::of(this);
    // The title and the edit action's label are set just once per frame, which is why a change of
    // language has to go through lookChanged to reach them.
    if (!m_frame) {
        m_frame = new DetailPageFrame(l10n.productsTitle(), kMaxWidth, this);
        m_frame->addAction(QStringLiteral("edit"), l10n.actionEdit(),
                           QStringLiteral("product-edit"), m_onEdit);
        layout()->addWidget(m_frame);
        // Shown now, not on the next turn: a frame made again for another
        // language or theme is laid out before it is first drawn.
        m_frame->show();
    }
    // Formatted once for both the header card and the price tile, so the two cannot differ.
    const QString price =
        Money{m_product.unitPriceMinor, m_product.currency}.format(locale().bcp47Name());

    // Made without a parent, so it belongs to no other widget until setContent hands it to the
    // frame at the end.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto* card = new PrimaryCard(content);
    card->setObjectName(QStringLiteral("product-header"));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(24, 24, 24, 24);
    cardColumn->setSpacing(10);
    auto* glyph = new AppIconLabel(QStringLiteral("inventory_2"), 32, card);
    glyph->setColor(Qt::white);
    cardColumn->addWidget(glyph);
    QLabel* name = whiteLabel(m_product.name, TextRole::titleLarge, card);
    name->setObjectName(QStringLiteral("product-name"));
    cardColumn->addWidget(name);
    // On one line, drawn smaller where a large sum has no room.
    auto* priceText =
        new FitLabel(price, TextRole::displaySmall, QFont::Black, Qt::AlignLeft, card);
    priceText->setObjectName(QStringLiteral("product-price"));
    priceText->setColor(Qt::white);
    cardColumn->addWidget(priceText);
    auto* badges = new QHBoxLayout;
    badges->setSpacing(8);
    // White at an opacity of 48 out of 255, about 19 percent, so that the card's colour shows
    // through behind the badges' white text.
    const QColor onCard(255, 255, 255, 48);
    auto* unit = new AppBadge(m_product.unit, Qt::white, onCard, QString(), card);
    unit->setObjectName(QStringLiteral("product-unit"));
    auto* category =
        new AppBadge(m_product.category, Qt::white, onCard, QStringLiteral("category"), card);
    category->setObjectName(QStringLiteral("product-category"));
    badges->addWidget(unit);
    badges->addWidget(category);
    // The stretch takes up the spare width, which keeps both badges together at the start of the
    // row.
    badges->addStretch(1);
    cardColumn->addLayout(badges);
    column->addWidget(card);

    // The spacer adds to the column's own spacing of 16, so 24 pixels separate the card from the
    // section header.
    column->addSpacing(8);
    column->addWidget(
        new AppSectionHeader(l10n.productQuoteDetails(), QStringLiteral("request_quote")));
    // Equal stretch factors share the row evenly between the two tiles, as far as their minimum
    // widths allow. A tax rate of 1850 basis points reads "%18.5" here.
    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(12);
    auto* priceTile = new AppInfoTile(QStringLiteral("payments"), l10n.productUnitPrice(), price,
                                      nullptr, AppInfoTile::Value::amount);
    priceTile->setObjectName(QStringLiteral("product-price-tile"));
    // The percent sign goes first in every language.
    auto* taxTile = new AppInfoTile(QStringLiteral("percent"), l10n.productTaxRate(),
                                    QLatin1Char('%') + productRateText(m_product.taxBasisPoints));
    taxTile->setObjectName(QStringLiteral("product-tax-tile"));
    tiles->addWidget(priceTile, 1);
    tiles->addWidget(taxTile, 1);
    column->addLayout(tiles);

    // Without a description the extra gap, the header and the card are all left out, so no empty
    // section remains.
    if (!m_product.description.isEmpty()) {
        column->addSpacing(8);
        auto* header =
            new AppSectionHeader(l10n.productDescription(), QStringLiteral("description"));
        header->setObjectName(QStringLiteral("product-description-header"));
        column->addWidget(header);
        QLabel* description = makeWrappingLabel(m_product.description, TextRole::bodyMedium);
        description->setObjectName(QStringLiteral("product-description"));
        auto* descriptionCard = new AppCard(description);
        descriptionCard->setObjectName(QStringLiteral("product-description-card"));
        column->addWidget(descriptionCard);
    }
    // This runs on each build, with a kept frame as well as a new one, so the page is exchanged as
    // a whole and no label needs updating in place.
    m_frame->setContent(content);
}

}  // namespace dorvane::app
