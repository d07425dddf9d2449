/*
 * Builds the widgets of the quote detail, each in its constructor, from a quote, a customer,
 * formatted sums and callbacks. The cards based on AppCard fill a body from column() or a plain
 * widget and hand it to setChild as their last step; those based on GradientCard lay out their
 * children on themselves and paint the gradient beneath. None keeps the quote, so changed values
 * need new widgets. Icon colours are read from the theme once, at construction, while the gradient
 * and the timeline markers read it at each paint. Clicks reach the given callbacks through
 * runAction.
 */
#include "app/features/quotes/presentation/quote_detail_components.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/button_row.h"
#include "app/core/design_system/components/app_avatar.h"
#include "app/core/design_system/components/app_badge.h"
#include "app/core/design_system/components/quote_status_badge.h"
#include "app/core/design_system/components/tinted_icon_box.h"
#include "app/core/design_system/fit_label.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/sideways_scroll_area.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/localization/date_formats.h"
#include "app/core/money/money.h"
#include "app/core/theme/app_theme.h"
#include "app/features/quotes/domain/quote_detail_rules.h"
#include "app/features/quotes/domain/quote_editor_rules.h"
#include "app/features/quotes/presentation/responsive_pair.h"

namespace dorvane::app {

namespace {

// The green of an accepted quote's last step and of the sent-mail icon.
const QColor kAcceptedGreen(0x15, 0x80, 0x3D);

// Used only when the customer has an address; without one the same button takes its text from the
// localizations instead.
const QString kEmailButton = QStringLiteral("PDF ve onay bağlantısını gönder");

// The sum stays a whole number of minor units until Money formats it, so no rounding is done here.
// The currency comes from the caller, which passes the quote's own for totals and lines alike.
QString money(qint64 minor, const QString& currency, const QString& localeTag) {
    return Money{minor, currency}.format(localeTag);
}

// Text on the gradient: white, or white a little faded.
QLabel* onGradient(QLabel* label, double opacity) {
    // Setting a style sheet replaces the one the label had, so a later setStyleSheet on the same
    // label must repeat the colour. The transparent background lets the gradient of the card show
    // behind the text.
    label->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;")
            .arg(cssColor(opacity < 1.0 ? withOpacity(Qt::white, opacity) : QColor(Qt::white))));
    return label;
}

QLabel* whiteLabel(const QString& text, TextRole role, QWidget* parent, double opacity = 1.0) {
    return onGradient(makeLabel(text, role, parent), opacity);
}

// The dynamic property is there for a style sheet to select on, and is set before the line is
// first shown. Only the height is fixed: the width follows the layout, so the line is as wide as
// its column allows.
QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setProperty("divider", true);
    line->setFixedHeight(1);
    return line;
}

// Gives back the body and, through `layout`, the column inside it, which the body owns. The
// margins are zero because the cards pass their own to AppCard and the two would add up. Callers
// give no parent, so the body belongs to nobody until they hand it to setChild.
QWidget* column(QWidget* parent, QVBoxLayout** layout, int spacing) {
    auto* body = new QWidget(parent);
    *layout = new QVBoxLayout(body);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(spacing);
    return body;
}

// A timeline step's marker: a round mark with a white icon and, unless it is
// the last step, a line down to the next step's marker.
class TimelineMarker : public QWidget {
public:
    // Both the diameter of the mark and the width of the widget, so the circle fills the width
    // exactly and the line below can be centred on it.
    static constexpr int kSize = 26;

    TimelineMarker(const QString& icon, bool green, bool last, QWidget* parent)
        : QWidget(parent), m_icon(icon), m_green(green), m_last(last) {
        // The width is fixed while the height may grow: the row's layout stretches the marker to
        // the height of the texts beside it, and the line gets longer with it. The minimum height
        // keeps the circle whole beside short texts and the length of the line from going
        // negative.
        setFixedWidth(kSize);
        setMinimumHeight(kSize);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Read at each paint instead of being stored, so a repaint after a change of theme uses
        // the new colours.
        const AppThemeData& theme = AppTheme::current();
        // The line starts at the lower edge of the circle and runs to the bottom of the widget.
        // With a size of 26 it covers x from 12 to 14; in a row 60 high it is 60 - 26 = 34 long.
        // It meets the next circle only because the timeline stacks its rows without spacing.
        if (!m_last)
            painter.fillRect(QRectF(kSize / 2.0 - 1, kSize, 2, height() - kSize),
                             theme.palette.divider);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_green ? kAcceptedGreen : theme.colorScheme.primary);
        const QRectF mark(0, 0, kSize, kSize);
        painter.drawEllipse(mark);
        AppIcons::paint(painter, m_icon, mark, 15, Qt::white);
    }

private:
    QString m_icon;
    bool m_green;
    bool m_last;
};

// The callback is copied into the click handler, so it may outlive the caller's own. The button is
// also the context of the connection, which therefore ends when the button is destroyed. The
// object name is how the button can be found from outside, so each caller gives a different one.
QPushButton* outlinedButton(const QString& label, const QString& icon, const QString& name,
                            std::function<void()> onPressed, QWidget* parent) {
    auto* button = new QPushButton(label, parent);
    button->setObjectName(name);
    button->setProperty("variant", "outlined");
    button->setIcon(AppIcons::icon(icon, AppTheme::current().colorScheme.primary, 18));
    button->setIconSize(QSize(18, 18));
    button->setCursor(Qt::PointingHandCursor);
    QObject::connect(button, &QPushButton::clicked, button, [onPressed] { runAction(onPressed); });
    return button;
}

QString timelineLabel(const AppLocalizations& t, QuoteTimelineStep step) {
    // There is no default branch, so a compiler that checks switches can point out a step added to
    // the enum but not here.
    switch (step) {
        case QuoteTimelineStep::created:
            return t.quoteDetailStepCreated();
        case QuoteTimelineStep::sent:
            return t.quoteDetailStepSent();
        case QuoteTimelineStep::viewed:
            return t.quoteDetailStepViewed();
        case QuoteTimelineStep::accepted:
            return t.quoteDetailStepAccepted();
    }
    // Reached only by a value that is none of the enumerators; the step then shows an empty label.
    return QString();
}

}  // namespace

// --- GradientCard ---

GradientCard::GradientCard(QWidget* parent) : QWidget(parent) {
    // The style must not draw a background of its own under the gradient: it would show in the
    // corners that the rounded rectangle leaves unpainted.
    setAttribute(Qt::WA_StyledBackground, false);
}

// Static, so that the colours can be asked for without a card: EmailDeliveryCard takes the second
// one for the text and icon of its white button. In the dark theme darker(140) divides the
// brightness of the brand colour by 1.4, to about 71 %.
std::pair<QColor, QColor> GradientCard::colors() {
    // White text on the brand's green; darker in the dark theme.
    if (AppTheme::current().isDark())
        return {brandPrimary().darker(140), QColor(0x05, 0x2E, 0x16)};
    return {brandPrimary(), QColor(0x06, 0x4E, 0x3B)};
}

void GradientCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto [from, to] = colors();
    // The ends are the corners of the current rectangle and are worked out at each paint, so after
    // a resize the gradient still runs from corner to corner.
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(QRectF(rect()), 20, 20);
}

// --- LabelValue ---

LabelValue::LabelValue(const QString& label, const QString& value, bool emphasised, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("label-value"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(12);
    m_label = makeLabel(label, emphasised ? TextRole::titleMedium : TextRole::bodyMedium, this);
    m_label->setObjectName(QStringLiteral("label-value-label"));
    // Wrapping lets a long label grow downwards when the value leaves it little width.
    m_label->setWordWrap(true);
    if (!emphasised)
        m_label->setProperty("role", "variant");
    // The label has the only stretch in the row: it takes the width the value does not need, which
    // pushes the value to the end.
    row->addWidget(m_label, 1);
    // A large sum stays on one line: drawn smaller once the label has given way.
    m_value = new FitLabel(value, emphasised ? TextRole::titleLarge : TextRole::bodyLarge,
                           emphasised ? QFont::ExtraBold : QFont::DemiBold, Qt::AlignRight, this);
    m_value->setObjectName(QStringLiteral("label-value-value"));
    row->addWidget(m_value);
}

QString LabelValue::label() const {
    return m_label->text();
}

QString LabelValue::value() const {
    return m_value->text();
}

// --- QuoteHero ---

QuoteHero::QuoteHero(const Quote& quote, const QString& localeTag, qint64 daysLeft, QWidget* parent)
    : GradientCard(parent) {
    setObjectName(QStringLiteral("quote-hero"));
    const AppLocalizations& t = AppLocalizations::of(parent);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 22);
    layout->setSpacing(6);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    // The stretch goes to the number, so the status badge sits at the right edge whatever the
    // length of the number.
    QLabel* number = whiteLabel(quote.number, TextRole::titleMedium, this, 0.9);
    number->setObjectName(QStringLiteral("quote-hero-number"));
    top->addWidget(number, 1);
    top->addWidget(new QuoteStatusBadge(quote.status, this), 0, Qt::AlignVCenter);
    layout->addLayout(top);
    QLabel* customer =
        onGradient(makeWrappingLabel(quote.customerName, TextRole::headlineSmall, this), 1.0);
    customer->setObjectName(QStringLiteral("quote-hero-customer"));
    layout->addWidget(customer);
    layout->addSpacing(6);
    m_total = new FitLabel(money(quote.totals.totalMinor, quote.currency, localeTag),
                           TextRole::displaySmall, 800, Qt::AlignLeft, this);
    m_total->setObjectName(QStringLiteral("quote-hero-total"));
    m_total->setColor(Qt::white);
    layout->addWidget(m_total);
    layout->addSpacing(8);
    // Days below zero are shown as zero: with daysLeft at -3 the badge reads as 0 days, with 5 it
    // reads as 5. DateSection limits its value in the same way, so the two agree when given the
    // same count.
    m_days = new AppBadge(t.quoteDetailDaysLeft().arg(std::max<qint64>(0, daysLeft)), Qt::white,
                          withOpacity(Qt::white, 0.18), QStringLiteral("schedule"), this);
    m_days->setObjectName(QStringLiteral("quote-hero-days"));
    layout->addWidget(m_days, 0, Qt::AlignLeft);
}

// --- ActionBar ---

ActionBar::ActionBar(std::function<void()> onEdit, std::function<void()> onPdf,
                     std::function<void()> onShare, std::function<void()> onEmail, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("quote-action-bar"));
    const AppLocalizations& t = AppLocalizations::of(parent);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new SidewaysScrollArea(this);
    m_scroll = scroll;
    // The order in which the buttons are added is the order handed to the row. An empty
    // std::function tests as false, which is how a caller leaves the edit button out; the other
    // three are added in every case.
    QList<QWidget*> buttons;
    if (onEdit)
        buttons << outlinedButton(t.quoteDetailEdit(), QStringLiteral("edit"),
                                  QStringLiteral("quote-action-edit"), onEdit, this);
    // "PDF" and the Turkish e-mail label read the same in every language.
    buttons << outlinedButton(QStringLiteral("PDF"), QStringLiteral("picture_as_pdf"),
                              QStringLiteral("quote-action-pdf"), onPdf, this);
    buttons << outlinedButton(t.quoteDetailShare(), QStringLiteral("share"),
                              QStringLiteral("quote-action-share"), onShare, this);
    buttons << outlinedButton(QStringLiteral("E-posta gönder"), QStringLiteral("forward_to_inbox"),
                              QStringLiteral("quote-action-email"), onEmail, this);
    // Where the window is narrower than the row, the row keeps its labels
    // whole and scrolls sideways, by a swipe or any wheel.
    m_row = makeButtonRow(buttons, 8, scroll);
    // QScrollArea::setWidget switches autoFillBackground on for the widget it takes, so turning it
    // off belongs after the row has been handed over.
    scroll->setStrip(m_row);
    // The scroll area fills what it is given; the bar shows the page under it.
    m_row->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);
    // The fixed vertical policy keeps a surrounding layout from giving the bar more height than
    // its hint, which follows from the height that showEvent sets on the scroll area.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Runs at each show and not just the first, so the height is measured again when the bar comes
// back after being hidden.
void ActionBar::showEvent(QShowEvent* event) {
    // The buttons are styled by now: the bar takes their height, so that it
    // neither cuts them nor grows like a scroll area and opens gaps.
    m_scroll->setFixedHeight(m_row->sizeHint().height());
    QWidget::showEvent(event);
}

// --- CustomerSection ---

CustomerSection::CustomerSection(const Quote& quote, const Customer& customer, QWidget* parent)
    : AppCard(nullptr, QMargins(20, 18, 20, 18), {}, std::nullopt, parent) {
    setObjectName(QStringLiteral("quote-customer-section"));
    const AppLocalizations& t = AppLocalizations::of(parent);
    QVBoxLayout* layout = nullptr;
    QWidget* body = column(nullptr, &layout, 12);
    QLabel* caption = makeLabel(t.quoteDetailCustomer(), TextRole::labelLarge, body);
    caption->setProperty("role", "variant");
    layout->addWidget(caption);
    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    // The avatar and the name below both use the name stored in the quote, so they match each
    // other even if the customer record has since been renamed. Aligned to the top, the avatar
    // stays beside the first line of a name that wraps.
    row->addWidget(new AppAvatar(quote.customerName, 48, body), 0, Qt::AlignTop);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    QLabel* name = makeWrappingLabel(quote.customerName, TextRole::titleMedium, body);
    name->setObjectName(QStringLiteral("quote-customer-name"));
    names->addWidget(name);
    // The contact comes from the customer record and may be missing. The label is then not made at
    // all, so no blank line or spacing is left under the name.
    if (!customer.contactName.isEmpty()) {
        QLabel* contact = makeWrappingLabel(customer.contactName, TextRole::bodyMedium, body);
        contact->setObjectName(QStringLiteral("quote-customer-contact"));
        contact->setProperty("role", "variant");
        names->addWidget(contact);
    }
    row->addLayout(names, 1);
    layout->addLayout(row);
    if (!customer.email.isEmpty()) {
        auto* mailRow = new QHBoxLayout;
        mailRow->setSpacing(8);
        auto* icon = new AppIconLabel(QStringLiteral("mail_outline"), 18, body);
        mailRow->addWidget(icon);
        QLabel* email = makeWrappingLabel(customer.email, TextRole::bodyMedium, body);
        email->setObjectName(QStringLiteral("quote-customer-email"));
        mailRow->addWidget(email, 1);
        layout->addLayout(mailRow);
    }
    // Takes up the spare height when the card is made taller than its content; without it the rows
    // would be spread apart.
    layout->addStretch(1);
    setChild(body);
}

// --- DateSection ---

DateSection::DateSection(const Quote& quote, const QString& localeTag, qint64 daysLeft,
                         const QTimeZone& zone, QWidget* parent)
    : AppCard(nullptr, QMargins(20, 12, 20, 12), {}, std::nullopt, parent) {
    setObjectName(QStringLiteral("quote-date-section"));
    const AppLocalizations& t = AppLocalizations::of(parent);
    // A skeleton names the fields, here year, short month and day, and leaves their order and
    // separators to the locale. Both dates are formatted in the same zone, which decides the
    // calendar day: 22:30 UTC on 3 March is already 4 March at UTC+3.
    const QString skeleton = QStringLiteral("yMMMd");
    QVBoxLayout* layout = nullptr;
    QWidget* body = column(nullptr, &layout, 0);
    layout->addWidget(new LabelValue(t.quoteDetailIssueDate(),
                                     formatDateSkeleton(quote.issueDate, skeleton, localeTag, zone),
                                     false, body));
    layout->addWidget(divider(body));
    layout->addWidget(new LabelValue(
        t.quoteDetailValidUntil(), formatDateSkeleton(quote.validUntil, skeleton, localeTag, zone),
        false, body));
    layout->addWidget(divider(body));
    layout->addWidget(new LabelValue(t.quoteDetailValidity(),
                                     t.quoteDetailDaysLeft().arg(std::max<qint64>(0, daysLeft)),
                                     false, body));
    setChild(body);
}

// --- ItemsSection ---

ItemsSection::ItemsSection(const Quote& quote, const QString& localeTag, QWidget* parent)
    : AppCard(nullptr, QMargins(0, 0, 0, 0), {}, std::nullopt, parent) {
    setObjectName(QStringLiteral("quote-items-section"));
    QVBoxLayout* layout = nullptr;
    // The card has no margins, so the dividers run from edge to edge; each row brings its own
    // margins of 16 and 14 instead.
    QWidget* body = column(nullptr, &layout, 0);
    for (int i = 0; i < quote.items.size(); ++i) {
        const QuoteItem& item = quote.items[i];
        // A line comes before each row but the first, so three items get two lines and a single
        // item none.
        if (i > 0)
            layout->addWidget(divider(body));
        auto* rowWidget = new QWidget(body);
        rowWidget->setObjectName(QStringLiteral("quote-item-row"));
        auto* row = new QHBoxLayout(rowWidget);
        row->setContentsMargins(16, 14, 16, 14);
        row->setSpacing(14);
        row->addWidget(new TintedIconBox(QStringLiteral("handyman"),
                                         {.side = 40, .radius = 10, .iconSize = 20}, rowWidget),
                       0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        QLabel* name = makeWrappingLabel(item.name, TextRole::titleSmall, rowWidget);
        name->setObjectName(QStringLiteral("quote-item-name"));
        texts->addWidget(name);
        // Quantity and unit, then the price of one unit; what the whole line comes to is in the
        // label at the end of the row.
        QLabel* detail = makeWrappingLabel(
            formatTileQuantity(item.quantityMilli) + QLatin1Char(' ') + item.unit +
                QStringLiteral(" × ") + money(item.unitPriceMinor, quote.currency, localeTag),
            TextRole::bodySmall, rowWidget);
        detail->setObjectName(QStringLiteral("quote-item-detail"));
        texts->addWidget(detail);
        if (!item.description.isEmpty()) {
            QLabel* description =
                makeWrappingLabel(item.description, TextRole::bodySmall, rowWidget);
            description->setObjectName(QStringLiteral("quote-item-description"));
            texts->addWidget(description);
        }
        row->addLayout(texts, 1);
        // Before the line's discount and without tax; a product beyond the
        // stored units has no amount to show. Whole, beside texts that give way.
        const std::optional<qint64> amount = lineAmountMinor(item);
        // The test asks whether there is an amount, not whether it differs from zero: a line worth
        // 0 is shown as a sum, and only a missing amount gives the dash.
        auto* total =
            new FitLabel(amount ? money(*amount, quote.currency, localeTag) : QStringLiteral("—"),
                         TextRole::titleSmall, -1, Qt::AlignRight, rowWidget);
        total->setObjectName(QStringLiteral("quote-item-amount"));
        row->addWidget(total, 0, Qt::AlignTop);
        layout->addWidget(rowWidget);
    }
    // An empty card still shows where the lines would be.
    if (quote.items.isEmpty())
        layout->addSpacing(24);
    setChild(body);
}

// --- FinancialSummary ---

FinancialSummary::FinancialSummary(const Quote& quote, const QString& localeTag, QWidget* parent)
    : AppCard(nullptr, QMargins(20, 18, 20, 18), {},
              blend(AppTheme::current().colorScheme.surface,
                    AppTheme::current().colorScheme.primary, 0.06),
              parent) {
    setObjectName(QStringLiteral("quote-financial-summary"));
    const AppLocalizations& t = AppLocalizations::of(parent);
    QVBoxLayout* layout = nullptr;
    QWidget* body = column(nullptr, &layout, 2);
    layout->addWidget(makeLabel(t.quoteDetailSummary(), TextRole::titleMedium, body));
    layout->addSpacing(6);
    // The four sums are shown as the quote stores them. Nothing here adds them up or compares them
    // with the items, so a change to how totals are worked out belongs where the quote is made,
    // not in this card.
    const QuoteTotals& totals = quote.totals;
    layout->addWidget(new LabelValue(t.quoteDetailSubtotal(),
                                     money(totals.subtotalMinor, quote.currency, localeTag), false,
                                     body));
    // Shown as stored, without a minus sign.
    layout->addWidget(new LabelValue(t.quoteDetailDiscount(),
                                     money(totals.discountMinor, quote.currency, localeTag), false,
                                     body));
    layout->addWidget(new LabelValue(
        t.quoteDetailTax(), money(totals.taxMinor, quote.currency, localeTag), false, body));
    layout->addSpacing(4);
    layout->addWidget(divider(body));
    layout->addSpacing(4);
    // Emphasised, unlike the rows above: larger, bolder, and with a label in the normal text
    // colour instead of the variant one.
    layout->addWidget(new LabelValue(
        t.quoteDetailTotal(), money(totals.totalMinor, quote.currency, localeTag), true, body));
    setChild(body);
}

// --- EmailDeliveryCard ---

EmailDeliveryCard::EmailDeliveryCard(const Customer& customer, const QString& companyName,
                                     std::function<void()> onSend, QWidget* parent)
    : GradientCard(parent) {
    setObjectName(QStringLiteral("quote-email-card"));
    const AppLocalizations& t = AppLocalizations::of(parent);
    // Trimmed before the test, so an address of blanks counts as none. The result chooses the body
    // text, the button's label and its icon together; the callback is the same in both cases, so
    // the caller has to tell them apart itself.
    const QString email = customer.email.trimmed();
    const bool hasEmail = !email.isEmpty();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 22);

    // Made without a parent, like the button further down; both are handed to the ResponsivePair
    // at the end.
    auto* texts = new QWidget;
    // From here on this local name hides the helper column(), which cannot be called by its plain
    // name in the rest of the constructor.
    auto* column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    auto* icon = new AppIconLabel(QStringLiteral("email"), 24, texts);
    icon->setColor(Qt::white);
    titleRow->addWidget(icon);
    QLabel* title = whiteLabel(t.quoteDetailEmailTitle(), TextRole::titleLarge, texts);
    title->setWordWrap(true);
    titleRow->addWidget(title, 1);
    column->addLayout(titleRow);
    QLabel* body =
        onGradient(makeWrappingLabel(hasEmail ? t.quoteDetailEmailBody() + QLatin1Char('\n') + email
                                              : t.quoteDetailNoEmail(),
                                     TextRole::bodyMedium, texts),
                   0.92);
    body->setObjectName(QStringLiteral("quote-email-card-body"));
    column->addWidget(body);
    // Trimming serves only the test: a name of blanks gets no label, while any other is shown as
    // it was given.
    if (!companyName.trimmed().isEmpty()) {
        QLabel* company =
            onGradient(makeWrappingLabel(companyName, TextRole::bodySmall, texts), 0.75);
        company->setObjectName(QStringLiteral("quote-email-card-company"));
        column->addWidget(company);
    }

    m_button = new QPushButton(hasEmail ? kEmailButton : t.quoteDetailAddCustomerEmail());
    m_button->setObjectName(QStringLiteral("quote-email-card-send"));
    // The dark end of the gradient, used for both icon and text so that they match. It is read
    // once, so the button keeps this green until the card is made again.
    const QColor green = GradientCard::colors().second;
    m_button->setIcon(AppIcons::icon(
        hasEmail ? QStringLiteral("send") : QStringLiteral("person_add"), green, 18));
    m_button->setIconSize(QSize(18, 18));
    m_button->setCursor(Qt::PointingHandCursor);
    // A filled button that stands out on the green: white with green text.
    m_button->setStyleSheet(QStringLiteral("QPushButton { background: white; color: %1; }"
                                           "QPushButton:hover { background: %2; }")
                                .arg(cssColor(green), cssColor(QColor(0xF0, 0xFD, 0xF4))));
    QObject::connect(m_button, &QPushButton::clicked, m_button, [onSend] { runAction(onSend); });

    // The pair is a child of the card and receives the texts and the button, with the card's
    // public width constant as the measure for placing them side by side.
    m_pair = new ResponsivePair(texts, m_button, kSideBySideWidth, 24, 16, this);
    layout->addWidget(m_pair);
}

// --- NotesSection ---

NotesSection::NotesSection(const Quote& quote, QWidget* parent)
    : AppCard(nullptr, QMargins(20, 16, 20, 16), {}, std::nullopt, parent) {
    setObjectName(QStringLiteral("quote-notes-section"));
    QVBoxLayout* layout = nullptr;
    QWidget* body = column(nullptr, &layout, 12);
    if (!quote.notes.isEmpty()) {
        // A link without blanks breaks inside rather than being cut.
        QLabel* notes = makeWrappingLabel(quote.notes, TextRole::bodyMedium, body);
        notes->setObjectName(QStringLiteral("quote-notes"));
        layout->addWidget(notes);
    }
    // The line separates two texts, so it needs both: notes alone or terms alone get none. With
    // neither, the card has an empty body.
    if (!quote.notes.isEmpty() && !quote.paymentTerms.isEmpty()) {
        QFrame* line = divider(body);
        line->setObjectName(QStringLiteral("quote-notes-divider"));
        layout->addWidget(line);
    }
    if (!quote.paymentTerms.isEmpty()) {
        QLabel* terms = makeWrappingLabel(quote.paymentTerms, TextRole::bodyMedium, body);
        terms->setObjectName(QStringLiteral("quote-payment-terms"));
        layout->addWidget(terms);
    }
    setChild(body);
}

// --- ActivityTimeline ---

ActivityTimeline::ActivityTimeline(const Quote& quote, const QString& localeTag,
                                   const QTimeZone& zone, QWidget* parent)
    : AppCard(nullptr, QMargins(20, 18, 20, 8), {}, std::nullopt, parent) {
    setObjectName(QStringLiteral("quote-activity-timeline"));
    const AppLocalizations& t = AppLocalizations::of(parent);
    // The steps come from the status alone, and their order in the list is their order from top to
    // bottom.
    const QList<QuoteTimelineEntry> entries = quoteTimeline(quote.status);
    QVBoxLayout* layout = nullptr;
    // The spacing must stay 0: a gap between rows would break the line from one marker to the
    // next. The distance between steps comes from the bottom margin of the texts inside each row.
    QWidget* body = column(nullptr, &layout, 0);
    for (int i = 0; i < entries.size(); ++i) {
        const QuoteTimelineEntry& entry = entries[i];
        auto* rowWidget = new QWidget(body);
        rowWidget->setObjectName(QStringLiteral("quote-timeline-entry"));
        auto* row = new QHBoxLayout(rowWidget);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(14);
        // Only the last entry goes without a line: of four entries that is i = 3, and a single
        // entry is first and last at once.
        auto* marker =
            new TimelineMarker(entry.icon, entry.highlighted, i == entries.size() - 1, rowWidget);
        marker->setObjectName(entry.highlighted ? QStringLiteral("quote-timeline-marker-green")
                                                : QStringLiteral("quote-timeline-marker"));
        row->addWidget(marker);
        auto* texts = new QVBoxLayout;
        // The 3 at the top brings the label level with the round mark. The 16 at the bottom is the
        // gap to the next step, and as it lies inside the row the marker stretches over it and its
        // line has no break.
        texts->setContentsMargins(0, 3, 0, 16);
        texts->setSpacing(2);
        QLabel* label = makeLabel(timelineLabel(t, entry.step), TextRole::titleSmall, rowWidget);
        label->setObjectName(QStringLiteral("quote-timeline-label"));
        texts->addWidget(label);
        // The quote keeps no time for a change of its status; only its
        // creation, the issue date, has one to show.
        if (entry.step == QuoteTimelineStep::created) {
            // Date and time are formatted separately and joined with a blank; "Hm" asks for hours
            // and minutes on the 24-hour clock. Both need the same zone, or near midnight the time
            // could belong to another day than the date.
            QLabel* time = makeLabel(
                formatDateSkeleton(quote.issueDate, QStringLiteral("yMMMd"), localeTag, zone) +
                    QLatin1Char(' ') +
                    formatDateSkeleton(quote.issueDate, QStringLiteral("Hm"), localeTag, zone),
                TextRole::bodySmall, rowWidget);
            time->setObjectName(QStringLiteral("quote-timeline-time"));
            texts->addWidget(time);
        }
        // Keeps label and time at the top when the row is taller than they are.
        texts->addStretch(1);
        row->addLayout(texts, 1);
        layout->addWidget(rowWidget);
    }
    setChild(body);
}

// --- QuoteFileCard ---

QuoteFileCard::QuoteFileCard(const Quote& quote, std::function<void()> onDownload, QWidget* parent)
    : AppCard(nullptr, QMargins(16, 14, 12, 14), {}, std::nullopt, parent) {
    setObjectName(QStringLiteral("quote-file-card"));
    auto* body = new QWidget;
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    // Red on light red is given here instead of being taken from the theme, so these two colours
    // are the same in light and dark.
    row->addWidget(new TintedIconBox(QStringLiteral("picture_as_pdf"),
                                     {.side = 44,
                                      .radius = 10,
                                      .iconSize = 24,
                                      .color = QColor(0xDC, 0x26, 0x26),
                                      .background = QColor(0xFE, 0xE2, 0xE2)},
                                     body));
    // The name is put together for display only. The download callback takes no arguments, so the
    // name of a saved file is decided by whoever supplies that callback.
    QLabel* name = makeLabel(quote.number + QStringLiteral(".pdf"), TextRole::titleSmall, body);
    name->setObjectName(QStringLiteral("quote-file-name"));
    row->addWidget(name, 1);
    auto* download = new QToolButton(body);
    download->setObjectName(QStringLiteral("quote-file-download"));
    download->setIcon(
        AppIcons::icon(QStringLiteral("download"), AppTheme::current().colorScheme.primary, 24));
    download->setIconSize(QSize(24, 24));
    download->setCursor(Qt::PointingHandCursor);
    // The button has an icon but no text, so the tooltip is its only wording.
    download->setToolTip(QStringLiteral("PDF"));
    QObject::connect(download, &QToolButton::clicked, download,
                     [onDownload] { runAction(onDownload); });
    row->addWidget(download);
    setChild(body);
}

}  // namespace dorvane::app
