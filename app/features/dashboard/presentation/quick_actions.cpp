/*
 * Lays out a grid of tappable cards and paints them by hand. QuickActions builds the cards once
 * from a table, then arrange() asks each card for its height at the column width and gives a whole
 * row the tallest one. A card wraps its text through the same helpers when it is measured and when
 * it is painted, so the height reserved matches the lines drawn. A click runs the callback the
 * card was built with.
 */
#include "app/features/dashboard/presentation/quick_actions.h"

#include <QPainter>
#include <limits>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/clamped_text.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/theme/app_theme.h"
#include "app/features/dashboard/domain/dashboard_layout.h"
#include "app/features/dashboard/presentation/dashboard_style.h"

namespace dorvane::app {

namespace {

constexpr int kGap = 12;
constexpr int kPad = 14;
constexpr int kIconBox = 44;
constexpr int kIconGap = 10;
constexpr int kArrow = 18;
constexpr int kArrowGap = 6;

// The width of the text column of a card `cardWidth` wide.
int textWidth(int cardWidth) {
    // Takes off the icon side (14 + 44 + 10 = 68) and the arrow side (6 + 18 + 14 = 38), so a card
    // 240 wide leaves 134 for text. The floor of 1 keeps the width positive on very narrow cards.
    return qMax(1, cardWidth - (kPad + kIconBox + kIconGap) - (kArrowGap + kArrow + kPad));
}

// Measuring and painting both take their fonts from these two functions; a size changed in just
// one place would make the text outgrow its card.
QFont titleFont() {
    return dashboardFont(14, 700);
}
QFont descriptionFont() {
    return dashboardFont(12.5, 400);
}

}  // namespace

DashboardActionCard::DashboardActionCard(const QString& icon, const QString& title,
                                         const QString& description, std::function<void()> onTap,
                                         const QColor& accent, bool highlighted, QWidget* parent)
    : QAbstractButton(parent),
      m_icon(icon),
      m_title(title),
      m_description(description),
      m_onTap(std::move(onTap)),
      m_accent(accent),
      m_highlighted(highlighted) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(title);
    setAccessibleDescription(description);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The callback may be empty, and calling an empty std::function throws, hence the check before
    // the call.
    connect(this, &QAbstractButton::clicked, this, [this] {
        runAction([this] {
            if (m_onTap)
                m_onTap();
        });
    });
}

QStringList DashboardActionCard::titleLines(int textWidth) const {
    // With no practical line limit the title wraps in full and the card grows with it, unlike the
    // description, which stops at two lines.
    return clampText(m_title, titleFont(), textWidth, std::numeric_limits<int>::max());
}

int DashboardActionCard::cardHeight(int width) const {
    const QFontMetrics title(titleFont());
    // An empty title still counts as one line, so the height never falls below that of a one-line
    // card.
    const auto lines = static_cast<int>(qMax<qsizetype>(1, titleLines(textWidth(width)).size()));
    // The first title line takes the font height and each further one a line spacing. Two
    // description lines are reserved even when the text is shorter, so the description never
    // changes the height.
    const int text = title.height() + (lines - 1) * title.lineSpacing() + 4 +
                     2 * QFontMetrics(descriptionFont()).lineSpacing();
    return 2 * kPad + qMax(kIconBox, text);
}

QSize DashboardActionCard::sizeHint() const {
    // 240 is a nominal width for the hint; inside QuickActions the real geometry comes from
    // arrange().
    return QSize(240, cardHeight(240));
}

QRect DashboardActionCard::textArea() const {
    // Uses the same textWidth() as cardHeight(), so the title breaks into the same lines here as
    // when the height was worked out.
    return QRect(kPad + kIconBox + kIconGap, kPad, textWidth(width()), height() - 2 * kPad);
}

QStringList DashboardActionCard::shownTitle() const {
    return titleLines(textArea().width());
}

QStringList DashboardActionCard::shownDescription() const {
    return clampText(m_description, descriptionFont(), textArea().width(), 2);
}

void DashboardActionCard::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void DashboardActionCard::leaveEvent(QEvent* event) {
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void DashboardActionCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppThemeData& theme = AppTheme::current();
    // The half-pixel inset centres the 1 pixel border on the pixels, which keeps it sharp and
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor titleColor;
    QColor descriptionColor;
    QColor iconColor;
    if (m_highlighted) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(brandGradient(box));
        painter.drawRoundedRect(box, 16, 16);
        titleColor = Qt::white;
        descriptionColor = withOpacity(Qt::white, 0.78);
        iconColor = Qt::white;
        // This brush is for the icon box drawn after the branches; both branches must leave a
        // brush set and no pen.
        painter.setBrush(withOpacity(Qt::white, 0.16));
    } else {
        painter.setPen(QPen(withOpacity(m_accent, 0.18), 1));
        painter.setBrush(blend(theme.palette.surface, m_accent, 0.07));
        painter.drawRoundedRect(box, 16, 16);
        titleColor = theme.palette.ink;
        descriptionColor = theme.palette.muted;
        iconColor = m_accent;
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(m_accent, 0.12));
    }
    const QRectF iconBox(kPad, (height() - kIconBox) / 2.0, kIconBox, kIconBox);
    painter.drawRoundedRect(iconBox, 12, 12);
    AppIcons::paint(painter, m_icon, iconBox, 24, iconColor);
    AppIcons::paint(painter, QStringLiteral("arrow_forward"),
                    QRectF(width() - kPad - kArrow, (height() - kArrow) / 2.0, kArrow, kArrow),
                    kArrow, iconColor);
    if (m_hovered || hasFocus()) {
        painter.setPen(QPen(withOpacity(m_highlighted ? Qt::white : m_accent, 0.45), 1.5));
        painter.setBrush(Qt::NoBrush);
        // One pixel further in with a radius of 15 instead of 16, so the ring runs parallel to the
        // card's corner.
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 15, 15);
    }

    const QRect area = textArea();
    const QFontMetrics titleMetrics(titleFont());
    const QFontMetrics descriptionMetrics(descriptionFont());
    const QStringList title = shownTitle();
    const QStringList lines = shownDescription();
    const auto titleRows = static_cast<int>(qMax<qsizetype>(1, title.size()));
    const int titleBlock = titleMetrics.height() + (titleRows - 1) * titleMetrics.lineSpacing();
    const int block = titleBlock + 4 + descriptionMetrics.lineSpacing() * lines.size();
    // Centres the text that is really shown, since the card may be taller than it needs when a
    // neighbour in its row has a longer title or its own description takes one line.
    int y = area.top() + (area.height() - block) / 2;
    painter.setFont(titleFont());
    painter.setPen(titleColor);
    for (const QString& line : title) {
        painter.drawText(QRect(area.left(), y, area.width(), titleMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
        y += titleMetrics.lineSpacing();
    }
    // The loop moved down a full line spacing after the last title line too. This swaps that step
    // for the font height and adds the gap of 4, which matches titleBlock + 4 above.
    y += titleMetrics.height() - titleMetrics.lineSpacing() + 4;
    painter.setFont(descriptionFont());
    painter.setPen(descriptionColor);
    for (const QString& line : lines) {
        painter.drawText(QRect(area.left(), y, area.width(), descriptionMetrics.lineSpacing()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
        y += descriptionMetrics.lineSpacing();
    }
}

QuickActions::QuickActions(Actions actions, const AppLocalizations& texts, QWidget* parent)
    : WidthLayoutWidget(parent) {
    setObjectName(QStringLiteral("dashboard-quick-actions"));
    // The order of the entries is the order of the cards in the grid, left to right and then down.
    const struct {
        const char* name;
        const char* icon;
        QString title;
        QString description;
        std::function<void()> action;
        QColor accent;
        bool highlighted;
    } entries[] = {
        {"dashboard-action-new-quote", "add", texts.dashboardNewQuote(),
         texts.dashboardNewQuoteDescription(), actions.newQuote, dashboard_colors::brandEnd, true},
        {"dashboard-action-new-service-form", "business", texts.dashboardNewServiceForm(),
         texts.dashboardNewServiceFormDescription(), actions.newServiceForm,
         dashboard_colors::serviceForm, true},
        {"dashboard-action-customers", "person_add", texts.dashboardAddCustomer(),
         texts.dashboardAddCustomerDescription(), actions.customers, dashboard_colors::rate, false},
        {"dashboard-action-products", "add_box", texts.dashboardAddProduct(),
         texts.dashboardAddProductDescription(), actions.products, dashboard_colors::pending,
         false},
        {"dashboard-action-quotes", "description", texts.dashboardQuotes(),
         texts.dashboardQuotesDescription(), actions.quotes, dashboard_colors::accepted, false},
    };
    for (const auto& entry : entries) {
        auto* card =
            new DashboardActionCard(QString::fromLatin1(entry.icon), entry.title, entry.description,
                                    entry.action, entry.accent, entry.highlighted, this);
        card->setObjectName(QString::fromLatin1(entry.name));
        m_cards << card;
    }
}

// One routine both measures and places: with apply false it moves nothing and just returns the
// total height, so the two cannot disagree. actionsPerRow() must give at least 1, or the loop
// would not advance.
int QuickActions::arrange(int width, bool apply) const {
    const int perRow = dashboard_layout::actionsPerRow(width);
    const int cardWidth = dashboard_layout::actionCardWidth(width);
    const auto count = static_cast<int>(m_cards.size());
    int y = 0;
    for (int first = 0; first < count; first += perRow) {
        // The last row may be short: five cards at two per row give the ranges 0-1, 2-3 and 4.
        const int last = qMin(count, first + perRow);
        // The cards of a row share the height of the one with the longest title.
        int height = 0;
        for (int i = first; i < last; ++i)
            height = qMax(height, m_cards[i]->cardHeight(cardWidth));
        // i - first is the column. The row fills the width properly only while actionCardWidth()
        // allows for the same gap as kGap.
        for (int i = first; apply && i < last; ++i)
            m_cards[i]->setGeometry((i - first) * (cardWidth + kGap), y, cardWidth, height);
        y += height + kGap;
    }
    // Drops the gap added after the last row: rows of 90, 90 and 80 bring y to 296 and return 284.
    // Without cards y is 0, and qMax keeps the result from being -12.
    return qMax(0, y - kGap);
}

}  // namespace dorvane::app
