/*
 * Builds the widgets of the quote list: a row of status chips, a card per quote and a placeholder
 * for the loading time. A click on a chip does not move the selection by itself; it goes out
 * through the callback, and the owner answers with setSelected. Chips and kQuoteStatusFilters are
 * tied by index, so creation, selection and translation walk the same order. A card creates its
 * parts once and afterwards only moves them between two layouts as its width changes. Chip texts
 * follow a locale change, while a card formats its amount and date once and has to be made again
 * for another language.
 */
#include "app/features/quotes/presentation/quote_list_components.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/components/app_skeleton.h"
#include "app/core/design_system/components/quote_status_badge.h"
#include "app/core/design_system/components/tinted_icon_box.h"
#include "app/core/design_system/elided_label.h"
#include "app/core/design_system/fit_label.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/sideways_scroll_area.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/localization/date_formats.h"
#include "app/core/money/money.h"
#include "app/core/theme/app_theme.h"
#include "app/features/quotes/domain/quote_list_rules.h"

namespace dorvane::app {

namespace {

// No status stands for the chip that shows all quotes. A status without a case here gives an empty
// text, so a filter added to kQuoteStatusFilters needs its own case or its chip stays blank.
QString chipLabel(const AppLocalizations& t, const std::optional<QuoteStatus>& status) {
    if (!status)
        return t.quotesFilterAll();
    switch (*status) {
        case QuoteStatus::draft:
            return t.quoteStatusDraft();
        case QuoteStatus::sent:
            return t.quoteStatusSent();
        case QuoteStatus::accepted:
            return t.quoteStatusAccepted();
        case QuoteStatus::rejected:
            return t.quoteStatusRejected();
        default:
            return QString();
    }
}

// The chevron at a tile's end, in the muted colour of the theme.
class Chevron : public QWidget {
public:
    explicit Chevron(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("quote-tile-chevron"));
        setFixedSize(24, 24);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The palette is read on each paint, so a repaint after a theme change is enough to pick
        // up the new colour.
        AppIcons::paint(painter, QStringLiteral("chevron_right"), QRectF(rect()), 24,
                        AppTheme::current().palette.muted);
    }
};

}  // namespace

// --- StatusFilters ---

StatusFilters::StatusFilters(std::optional<QuoteStatus> selected, OnChanged onChanged,
                             QWidget* parent)
    : QWidget(parent), m_selected(selected), m_onChanged(std::move(onChanged)) {
    setObjectName(QStringLiteral("quote-status-filters"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new SidewaysScrollArea(this);
    scroll->setObjectName(QStringLiteral("quote-status-filters-scroll"));
    scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QWidget(scroll);
    row->setAutoFillBackground(false);
    auto* chips = new QHBoxLayout(row);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(8);
    for (int i = 0; i < int(kQuoteStatusFilters.size()); ++i) {
        const std::optional<QuoteStatus> status = kQuoteStatusFilters[size_t(i)];
        auto* chip = new QPushButton(row);
        chip->setObjectName(status ? QStringLiteral("quote-filter-") + quoteStatusName(*status)
                                   : QStringLiteral("quote-filter-all"));
        chip->setProperty("variant", "chip");
        chip->setCheckable(true);
        chip->setCursor(Qt::PointingHandCursor);
        // A checkable button has already flipped when clicked arrives. With draft selected, a
        // click on sent would leave both checked; comparing with m_selected unchecks sent again
        // until the owner calls setSelected, and a second click on draft keeps draft checked.
        connect(chip, &QPushButton::clicked, this, [this, chip, status] {
            // The chip shows what the owner selects, not its own toggle.
            chip->setChecked(m_selected == status);
            runAction([this, status] {
                if (m_onChanged)
                    m_onChanged(status);
            });
        });
        chips->addWidget(chip);
        m_chips.append(chip);
    }
    // The chips have no text until here, and they need it before the row's size hint is taken
    // below.
    retranslate();
    scroll->setStrip(row);
    outer->addWidget(scroll);
    // m_selected already holds this value; the call is what checks the matching chip.
    setSelected(selected);
    // The row is as tall as a chip.
    scroll->setFixedHeight(row->sizeHint().height());
    scroll->viewport()->setAutoFillBackground(false);
}

// Two empty optionals compare equal, so passing no status checks the chip for all quotes. The
// callback is not called from here, which lets the owner call this from inside that callback
// without a loop.
void StatusFilters::setSelected(std::optional<QuoteStatus> status) {
    m_selected = status;
    for (int i = 0; i < m_chips.size(); ++i)
        m_chips[i]->setChecked(kQuoteStatusFilters[size_t(i)] == status);
}

void StatusFilters::retranslate() {
    const AppLocalizations& t = AppLocalizations::of(this);
    for (int i = 0; i < m_chips.size(); ++i)
        m_chips[i]->setText(chipLabel(t, kQuoteStatusFilters[size_t(i)]));
}

void StatusFilters::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        retranslate();
}

// --- QuoteTile ---

QuoteTile::QuoteTile(const Quote& quote, const QString& localeTag, std::function<void()> onTap,
                     const QTimeZone& zone, QWidget* parent)
    : AppCard(nullptr, QMargins(16, 14, 16, 14), std::move(onTap), std::nullopt, parent),
      m_quote(quote),
      m_body(new QWidget) {
    // The texts below are filled from the quote once and there is no setter, so a changed quote
    // needs a new tile.
    setObjectName(QStringLiteral("quote-tile"));
    setAccessibleName(quote.customerName + QStringLiteral(" ") + quote.number);
    // The document icon of a tile.
    m_icon = new TintedIconBox(QStringLiteral("description"),
                               {.side = 44, .radius = 12, .iconSize = 22}, m_body);
    m_icon->setObjectName(QStringLiteral("quote-tile-icon"));

    // Customer and number share one widget so that arrange can move the pair as a unit; the
    // amounts below are grouped for the same reason.
    m_names = new QWidget(m_body);
    auto* names = new QVBoxLayout(m_names);
    names->setContentsMargins(0, 0, 0, 0);
    names->setSpacing(2);
    m_name = new ElidedLabel(quote.customerName, m_names);
    m_name->setObjectName(QStringLiteral("quote-tile-customer"));
    applyTextRole(m_name, TextRole::titleMedium);
    names->addWidget(m_name);
    m_number = makeLabel(quote.number, TextRole::bodySmall, m_names);
    m_number->setObjectName(QStringLiteral("quote-tile-number"));
    names->addWidget(m_number);
    m_names->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_names->setMinimumWidth(0);

    m_amounts = new QWidget(m_body);
    auto* amounts = new QVBoxLayout(m_amounts);
    amounts->setContentsMargins(0, 0, 0, 0);
    amounts->setSpacing(2);
    // Amount and currency come from the quote and only the formatting from the locale tag, so
    // quotes in different currencies can stand in one list.
    m_total = new FitLabel(Money{quote.totals.totalMinor, quote.currency}.format(localeTag),
                           TextRole::titleMedium, 700, Qt::AlignRight, m_amounts);
    m_total->setObjectName(QStringLiteral("quote-tile-total"));
    amounts->addWidget(m_total);
    m_date =
        makeLabel(formatDateSkeleton(quote.issueDate, QStringLiteral("yMMMd"), localeTag, zone),
                  TextRole::bodySmall, m_amounts);
    m_date->setObjectName(QStringLiteral("quote-tile-date"));
    m_date->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    amounts->addWidget(m_date);

    m_badge = new QuoteStatusBadge(quote.status, m_body);
    m_chevron = new Chevron(m_body);
    setChild(m_body);
    // The final width is not known yet, so the tile starts in two rows and resizeEvent corrects
    // that when the real width arrives.
    arrange(false);
}

void QuoteTile::resizeEvent(QResizeEvent* event) {
    AppCard::resizeEvent(event);
    // The card's own width counts, not the body's: at 479 the tile has two rows, at 480 one.
    arrange(event->size().width() >= kOneRowWidth);
}

// Works only when the form flips, so widening a tile from 500 to 600 costs nothing. m_arranged
// lets the first call through: m_oneRow starts as false, and without the flag arrange(false) from
// the constructor would return and leave the body with no layout.
void QuoteTile::arrange(bool oneRow) {
    if (m_arranged && oneRow == m_oneRow)
        return;
    m_arranged = true;
    m_oneRow = oneRow;
    // The parts stay; only the layout around them is made anew.
    delete m_body->layout();
    // The old layout has to be gone by now, because a widget does not accept a second one while
    // the first is set. On the first call there is none, and deleting null does nothing.
    if (oneRow) {
        auto* row = new QHBoxLayout(m_body);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(14);
        row->addWidget(m_icon, 0, Qt::AlignVCenter);
        auto* start = new QVBoxLayout;
        start->setSpacing(8);
        start->addWidget(m_names);
        start->addWidget(m_badge, 0, Qt::AlignLeft);
        row->addLayout(start, 1);
        // Takes back the Ignored policy that the two-row form leaves behind, so that the amounts
        // claim their own width beside the names.
        m_amounts->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        row->addWidget(m_amounts, 0, Qt::AlignVCenter);
        row->addWidget(m_chevron, 0, Qt::AlignVCenter);
    } else {
        auto* column = new QVBoxLayout(m_body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(12);
        auto* first = new QHBoxLayout;
        first->setSpacing(14);
        first->addWidget(m_icon, 0, Qt::AlignVCenter);
        first->addWidget(m_names, 1);
        first->addWidget(m_chevron, 0, Qt::AlignVCenter);
        column->addLayout(first);
        auto* second = new QHBoxLayout;
        second->setSpacing(12);
        second->addWidget(m_badge, 0, Qt::AlignLeft | Qt::AlignVCenter);
        // The amounts take what is left and draw smaller when it is not enough.
        m_amounts->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        second->addWidget(m_amounts, 1);
        column->addLayout(second);
    }
    // The two forms can differ in height, so the parent's layout is told that the size hint may
    // have changed. Activating the new layout places the parts at once rather than on a later pass
    // of the event loop.
    updateGeometry();
    m_body->layout()->activate();
}

// --- QuotesSkeleton ---

QuotesSkeleton::QuotesSkeleton(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("quotes-skeleton"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    for (int i = 0; i < 5; ++i)
        column->addWidget(new AppSkeleton(112, this));
    // Takes the spare height, so the blocks stay at the top of a tall area.
    column->addStretch(1);
}

}  // namespace dorvane::app
