/*
 * Builds the landing page's texts, buttons and cards, and the layout that sets the cards in rows.
 * Titles, texts, pills and buttons are child widgets placed by box layouts, while a card's frame,
 * symbol tile and decoration are painted at fixed coordinates, so the margins and spacings in a
 * card's constructor have to match the numbers in its paintEvent. Both grid widgets hand a column
 * rule to a CardGridLayout, whose arrange() measures the cards as well as placing them.
 * Word-wrapped labels make a card's height depend on its width, and arrange() evens those heights
 * out per row.
 */
#include "app/features/landing/presentation/landing_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_typography.h"
#include "app/features/landing/domain/landing_layout.h"

namespace dorvane::app {

using namespace landing_colors;

namespace {

QFont pageFont(int pixelSize, int weight) {
    QFont font(QString::fromLatin1(AppTypography::kFontFamily));
    font.setPixelSize(pixelSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

QColor tint(const QColor& accent, double opacity) {
    return blend(kWhite, accent, opacity);
}

// The symbol in a rounded tile.
void paintSymbolTile(QPainter& painter, const QRectF& tile, const QString& symbol,
                     const QColor& fill, const QColor& ink, int iconSize) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(tile, 14, 14);
    AppIcons::paint(painter, symbol, tile, iconSize, ink);
}

void paintCardFrame(QPainter& painter, const QRectF& box, const QColor& fill,
                    const QColor& border) {
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    // Half a pixel inwards puts the 1-pixel pen on pixel centres, so the antialiased line stays
    // sharp and wholly inside the widget.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
}

}  // namespace

QLabel* landingText(const QString& text, int pixelSize, int weight, const QColor& color,
                    QWidget* parent, Qt::Alignment alignment) {
    auto* label = new QLabel(parent);
    // Plain text shows markup in the string literally. The word wrap below gives the label, and
    // through its layout the card, a height that depends on the width.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setFont(pageFont(pixelSize, weight));
    label->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: transparent; }").arg(color.name()));
    return label;
}

QPushButton* landingButton(const QString& label, const QString& variant,
                           std::function<void()> onPressed, const QString& icon, QWidget* parent) {
    auto* button = new QPushButton(label, parent);
    // Nothing here styles the variant; the dynamic property marks the button so that a Qt style
    // sheet can select on it.
    button->setProperty("landing", variant);
    button->setCursor(Qt::PointingHandCursor);
    if (!icon.isEmpty()) {
        const QColor ink = variant == QLatin1String("filled") ? kWhite : kBrand;
        button->setIcon(AppIcons::icon(icon, ink, 20));
    }
    // Has to come before the connect below, which moves the callback out of the parameter.
    button->setEnabled(static_cast<bool>(onPressed));
    // The button is also the connection's context, so the callback goes when the button does. The
    // test inside covers a button enabled from outside although it has no callback.
    QObject::connect(button, &QPushButton::clicked, button, [onPressed = std::move(onPressed)] {
        if (onPressed)
            runAction(onPressed);
    });
    return button;
}

QLabel* landingPill(const QString& text, const QColor& foreground, const QColor& background,
                    QWidget* parent) {
    auto* pill = landingText(text, 11, 800, foreground, parent, Qt::AlignCenter);
    pill->setWordWrap(false);
    // Replaces the whole style sheet set by landingText(), so the text colour has to be given
    // again.
    pill->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 11px;"
                                       " padding: 3px 10px; }")
                            .arg(foreground.name(), cssColor(background)));
    // Holds the pill at the size of its one line of text, so a layout does not stretch the rounded
    // background.
    pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return pill;
}

QWidget* centered(QWidget* content, int maxWidth, QWidget* parent) {
    auto* frame = new QWidget(parent);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    content->setMaximumWidth(maxWidth);
    // Only the content has a stretch factor, so it takes the width first and the side spacers
    // share what is left beyond maxWidth. With maxWidth 1200, a frame of 1500 leaves 150 on each
    // side, and a frame of 1000 is filled.
    row->addStretch(0);
    row->addWidget(content, 1);
    row->addStretch(0);
    return frame;
}

// --- CardGridLayout ----------------------------------------------------------

CardGridLayout::CardGridLayout(Columns columns, QWidget* parent)
    : QLayout(parent), m_columns(std::move(columns)) {
    // arrange() works from the raw rectangle and does not read the margins, so they have to stay
    // zero.
    setContentsMargins(0, 0, 0, 0);
}

CardGridLayout::~CardGridLayout() {
    // The layout owns its items but not the cards in them, which belong to their parent widget.
    qDeleteAll(m_items);
}

void CardGridLayout::addItem(QLayoutItem* item) {
    m_items.append(item);
}

QLayoutItem* CardGridLayout::itemAt(int index) const {
    // Null for an index out of range, which is how Qt's loops over a layout find its end.
    return m_items.value(index, nullptr);
}

QLayoutItem* CardGridLayout::takeAt(int index) {
    if (index < 0 || index >= m_items.size())
        return nullptr;
    // Ownership of the item passes to the caller.
    return m_items.takeAt(index);
}

QSize CardGridLayout::sizeHint() const {
    return QSize(960, heightForWidth(960));
}

QSize CardGridLayout::minimumSize() const {
    // No minimum, so the page can narrow the grid until the rule gives fewer columns; the height
    // needed comes from heightForWidth().
    return QSize(0, 0);
}

int CardGridLayout::heightForWidth(int width) const {
    // The height of 0 does no harm, because arrange() reads just the position and width of the
    // rectangle.
    return arrange(QRect(0, 0, width, 0), false);
}

void CardGridLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// Returns the height used, counted from rect.y(), so measuring at 0 and placing further down the
// page agree. Without cards it is 0.
int CardGridLayout::arrange(const QRect& rect, bool apply) const {
    // The loop below steps by this number, so a rule answering 0 would keep it from ending.
    const int columns = std::max(1, columnsFor(rect.width()));
    const double cardWidth = LandingLayout::cardWidth(rect.width(), columns);
    const int gap = LandingLayout::kCardGap;
    int y = rect.y();
    for (qsizetype first = 0; first < m_items.size(); first += columns) {
        // The last row may be short: 7 cards in 3 columns end with a row holding card 6 alone,
        // still one column wide.
        const qsizetype last = std::min<qsizetype>(first + columns, m_items.size());
        int rowHeight = 0;
        for (qsizetype i = first; i < last; ++i) {
            QLayoutItem* item = m_items[i];
            const int w = int(std::lround(cardWidth));
            const int h =
                item->hasHeightForWidth() ? item->heightForWidth(w) : item->sizeHint().height();
            // The tallest card sets the row, and a card's own minimum height counts too: 318, 340
            // and 325 give a row of 340.
            rowHeight = std::max({rowHeight, h, item->minimumSize().height()});
        }
        if (apply) {
            for (qsizetype i = first; i < last; ++i) {
                const qsizetype column = i - first;
                // Edges rounded from the exact positions: every card gets its
                // share, and the gaps stay 16.
                const int left = rect.x() + int(std::lround(column * (cardWidth + gap)));
                const int right =
                    rect.x() + int(std::lround(column * (cardWidth + gap) + cardWidth));
                // With 3 columns and a card width of 309.33, the cards span 0 to 309, 325 to 635
                // and 651 to 960, so they are 309, 310 and 309 wide.
                m_items[i]->setGeometry(QRect(left, y, right - left, rowHeight));
            }
        }
        y += rowHeight;
        // The gap goes between rows and not after the last: rows of 318 and 340 make 318 + 16 +
        // 340 = 674.
        if (last < m_items.size())
            y += gap;
    }
    return y - rect.y();
}

// --- ResponsiveCards and DownloadGrid ------------------------------------------

ResponsiveCards::ResponsiveCards(const QList<QWidget*>& cards, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ResponsiveCards"));
    auto* grid = new CardGridLayout(&LandingLayout::responsiveCardColumns, this);
    // addWidget() also makes the card a child of this grid, which then deletes it.
    for (QWidget* card : cards)
        grid->addWidget(card);
}

int ResponsiveCards::columns() const {
    // Same rule and same width as the layout uses, so the answer fits the rows shown once the grid
    // has been laid out.
    return LandingLayout::responsiveCardColumns(width());
}

DownloadGrid::DownloadGrid(const QList<QWidget*>& cards, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DownloadGrid"));
    auto* grid = new CardGridLayout(&LandingLayout::downloadColumns, this);
    for (QWidget* card : cards)
        grid->addWidget(card);
}

int DownloadGrid::columns() const {
    return LandingLayout::downloadColumns(width());
}

// --- FeatureCard -------------------------------------------------------------

FeatureCard::FeatureCard(const QString& symbol, const QString& title, const QString& text,
                         const QString& tag, const QColor& accent, QWidget* parent)
    : QWidget(parent), m_symbol(symbol), m_title(title), m_accent(accent) {
    setObjectName(QStringLiteral("FeatureCard"));
    setMinimumHeight(kMinHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(22, 20, 22, 22);
    column->setSpacing(10);
    auto* band = new QHBoxLayout;
    band->setContentsMargins(0, 0, 0, 0);
    // Keeps the pill clear of the painted tile, which the layout knows nothing of: the tile ends
    // at x 70, and this space at 22 + 64 = 86.
    band->addSpacing(64);
    band->addStretch(1);
    band->addWidget(landingPill(tag, accent.darker(130), kWhite, this), 0, Qt::AlignTop);
    column->addLayout(band);
    // The band's height, less the margin and the pill above.
    column->addSpacing(kBandHeight - 20 - 24 + 12);
    column->addWidget(landingText(title, 18, 800, kInk, this));
    column->addWidget(landingText(text, 14, 400, kMuted, this));
    // Takes up the extra height when a taller card sets the row, so the texts stay at the top.
    column->addStretch(1);
}

void FeatureCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    paintCardFrame(painter, box, kWhite, kBorder);
    // The band: the accent's tint, a decorative circle and three rising bars.
    QPainterPath clip;
    // One pixel inside the frame, with the radius reduced to match, so the band follows the
    // rounded corners without covering the border.
    clip.addRoundedRect(box.adjusted(1, 1, -1, -1), 19, 19);
    painter.save();
    painter.setClipPath(clip);
    const QRectF band(0, 0, width(), kBandHeight);
    painter.fillRect(band, tint(m_accent, 0.12));
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint(m_accent, 0.20));
    painter.drawEllipse(QPointF(width() - 40, kBandHeight - 10), 70, 70);
    const double barBase = kBandHeight - 16;
    const double heights[] = {25, 40, 58};
    const double strengths[] = {0.35, 0.6, 0.9};
    // The bars stand on y 108, the tallest reaching up to 50. They are 12 wide and start 18 apart,
    // which leaves 6 between them.
    for (int i = 0; i < 3; ++i) {
        painter.setBrush(tint(m_accent, strengths[i]));
        painter.drawRoundedRect(
            QRectF(width() - 110 + i * 18, barBase - heights[i], 12, heights[i]), 4, 4);
    }
    // Ends the clip, so it does not apply to the tile.
    painter.restore();
    paintSymbolTile(painter, QRectF(22, 20, 48, 48), m_symbol, kWhite, m_accent, 26);
}

// --- StepProgress and StepCard -------------------------------------------------

StepProgress::StepProgress(double value, QWidget* parent) : QWidget(parent), m_value(value) {
    setObjectName(QStringLiteral("StepProgress"));
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void StepProgress::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x24483D));
    painter.drawRoundedRect(QRectF(rect()), 3, 3);
    painter.setBrush(QColor(0x34D399));
    // Drawn over the full-width track. The value is a share of the width: 0.5 on a bar 300 wide
    // fills 150.
    painter.drawRoundedRect(QRectF(0, 0, width() * m_value, height()), 3, 3);
}

StepCard::StepCard(const QString& number, const QString& symbol, const QString& title,
                   const QString& text, QWidget* parent)
    : QWidget(parent), m_symbol(symbol) {
    setObjectName(QStringLiteral("StepCard"));
    setMinimumHeight(kMinHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    auto* top = new QHBoxLayout;
    // Room for the tile painted from x 24 to 72; with the margin this reaches 76.
    top->addSpacing(52);
    top->addStretch(1);
    top->addWidget(
        landingPill(QStringLiteral("ADIM ") + number, QColor(0x34D399), QColor(0x173F33), this), 0,
        Qt::AlignVCenter);
    column->addLayout(top);
    // Helps bring the bar below the painted tile, whose lower edge is at y 72.
    column->addSpacing(16);
    m_progress = new StepProgress(LandingLayout::stepProgress(number), this);
    column->addWidget(m_progress);
    column->addSpacing(4);
    column->addWidget(landingText(title, 18, 800, kOnDark, this));
    column->addWidget(landingText(text, 14, 400, kOnDarkMuted, this));
    column->addStretch(1);
}

void StepCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintCardFrame(painter, QRectF(rect()), kDarkCard, QColor(0x24483D));
    paintSymbolTile(painter, QRectF(24, 24, 48, 48), m_symbol, QColor(0x173F33), QColor(0x34D399),
                    26);
}

// --- DownloadCard ------------------------------------------------------------

DownloadCard::DownloadCard(const QString& title, const QString& text, const QString& symbol,
                           const QColor& accent, const QString& buttonLabel,
                           std::function<void()> action, const QString& tag, QWidget* parent)
    : QWidget(parent), m_title(title), m_symbol(symbol), m_accent(accent) {
    setObjectName(QStringLiteral("DownloadCard"));
    setMinimumHeight(kMinHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(22, 22, 22, 22);
    column->setSpacing(8);
    auto* top = new QHBoxLayout;
    // The tile ends at x 66, and the margin plus this space at 74.
    top->addSpacing(52);
    top->addStretch(1);
    top->addWidget(landingPill(tag, accent.darker(120), tint(accent, 0.12), this), 0, Qt::AlignTop);
    column->addLayout(top);
    column->addSpacing(22);
    column->addWidget(landingText(title, 18, 800, kInk, this));
    column->addWidget(landingText(text, 14, 400, kMuted, this));
    // Sits above the button, so spare height pushes it to the bottom and the buttons of a row line
    // up.
    column->addStretch(1);
    m_button =
        landingButton(buttonLabel, QStringLiteral("tonal"), std::move(action), QString(), this);
    m_button->setObjectName(QStringLiteral("download-button"));
    column->addWidget(m_button);
}

void DownloadCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintCardFrame(painter, QRectF(rect()), kWhite, kBorder);
    paintSymbolTile(painter, QRectF(22, 22, 44, 44), m_symbol, tint(m_accent, 0.12), m_accent, 24);
}

}  // namespace dorvane::app
