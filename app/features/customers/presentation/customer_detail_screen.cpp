/*
 * Shows one customer with figures and recent quotes, and lets the user edit or delete it. The
 * screen keeps its own copy of the customer, while the quotes come from a watched provider.
 * build() creates the frame when there is none and fills it with a new content tree; lookChanged()
 * drops the frame so that the next build makes another. Editing and deleting are coroutines
 * started from the frame's actions, and both check a ScreenGuard after waiting, because the screen
 * may be gone by then.
 */
#include "app/features/customers/presentation/customer_detail_screen.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/design_system/app_dialog.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/breakpoint_row_layout.h"
#include "app/core/design_system/components/app_avatar.h"
#include "app/core/design_system/components/app_card.h"
#include "app/core/design_system/components/app_info_tile.h"
#include "app/core/design_system/components/app_section_header.h"
#include "app/core/design_system/components/quote_status_badge.h"
#include "app/core/design_system/detail_page_frame.h"
#include "app/core/design_system/fit_label.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/money/money.h"
#include "app/core/pdf/pdf_formats.h"
#include "app/core/services/providers.h"
#include "app/core/theme/app_theme.h"
#include "app/features/customers/application/customers_providers.h"
#include "app/features/customers/data/customer_repository.h"
#include "app/features/customers/domain/customer_quote_figures.h"
#include "app/features/customers/presentation/metric.h"
#include "app/features/quotes/application/quotes_providers.h"
#include "platform/router/navigator.h"
#include "platform/state/provider_watcher.h"

namespace dorvane::app {

namespace {

constexpr int kMaxWidth = 900;
constexpr int kAvatarSize = 64;
// From this width the two contact tiles share a row.
constexpr int kContactTilesRowWidth = 600;
const QColor kDarkGreen(0x06, 0x4E, 0x3B);

// The header card: a gradient from the theme's primary colour to dark green.
class HeaderCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The corners are read at each paint, so the gradient spans the whole card after a resize.
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        // From the brand's primary colour of the light theme in both
        // themes: the dark theme's primary is too light under white text.
        gradient.setColorAt(0, brandPrimary());
        gradient.setColorAt(1, kDarkGreen);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawRoundedRect(QRectF(rect()), AppCard::kRadius, AppCard::kRadius);
    }
};

// The avatar on a white square of its own size, so that its tint reads on
// the dark card.
class AvatarOnWhite : public QWidget {
public:
    // The avatar is a child of the same size, and children are painted after their parent, so it
    // lies over the white square.
    AvatarOnWhite(const QString& name, int size, QWidget* parent) : QWidget(parent) {
        setFixedSize(size, size);
        auto* avatar = new AppAvatar(name, size, this);
        avatar->setObjectName(QStringLiteral("customer-avatar"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

// The card is returned without a parent; the layout it is added to gives it one.
QWidget* headerCard(const Customer& customer) {
    auto* card = new HeaderCard;
    card->setObjectName(QStringLiteral("customer-header"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(24, 24, 24, 24);
    row->setSpacing(18);
    row->addWidget(new AvatarOnWhite(customer.name, kAvatarSize, card));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    // A name of one long word wraps inside it rather than widen the page.
    QLabel* name = makeWrappingLabel(customer.name, TextRole::headlineSmall, card);
    name->setObjectName(QStringLiteral("customer-header-name"));
    name->setStyleSheet(QStringLiteral("color: white;"));
    texts->addWidget(name);
    // Without a contact name no label is made, so the name stands alone beside the avatar with no
    // blank line under it.
    if (!customer.contactName.isEmpty()) {
        QLabel* contact = makeWrappingLabel(customer.contactName, TextRole::bodyMedium, card);
        contact->setObjectName(QStringLiteral("customer-header-contact"));
        contact->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 200);"));
        texts->addWidget(contact);
    }
    row->addLayout(texts, 1);
    return card;
}

// Draws every quote it is given, so the caller shortens the list first. For an empty list the loop
// adds nothing and the card holds only the "no quotes" text.
QWidget* recentQuotesCard(const QList<Quote>& quotes, const QString& localeTag,
                          const AppLocalizations& l10n) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    if (quotes.isEmpty()) {
        QLabel* text = makeLabel(l10n.customerNoQuotes(), TextRole::bodyMedium, content);
        text->setObjectName(QStringLiteral("customer-no-quotes"));
        text->setWordWrap(true);
        column->addWidget(text);
    }
    for (int i = 0; i < quotes.size(); ++i) {
        const Quote& quote = quotes.at(i);
        // Dividers go between rows only: three quotes get two.
        if (i > 0) {
            auto* divider = new QFrame(content);
            divider->setProperty("divider", true);
            divider->setFixedHeight(1);
            column->addWidget(divider);
        }
        auto* row = new QWidget(content);
        row->setObjectName(QStringLiteral("customer-quote-row"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(12);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        QLabel* number = makeLabel(quote.number, TextRole::titleSmall, row);
        number->setObjectName(QStringLiteral("quote-number"));
        texts->addWidget(number);
        QLabel* date = makeLabel(pdfDate(quote.issueDate, localeTag), TextRole::bodySmall, row);
        date->setObjectName(QStringLiteral("quote-date"));
        texts->addWidget(date);
        // The stretch gives the spare width to the number and date, which pushes the sum and the
        // status to the right edge.
        line->addLayout(texts, 1);
        // On one line, drawn smaller where a large sum has no room.
        auto* amount =
            new FitLabel(Money{quote.totals.totalMinor, quote.currency}.format(localeTag),
                         TextRole::titleSmall, -1, Qt::AlignRight, row);
        amount->setObjectName(QStringLiteral("quote-total"));
        line->addWidget(amount);
        // The status keeps its whole word; the sum beside it gives way.
        auto* status = new QuoteStatusBadge(quote.status, row);
        status->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        line->addWidget(status);
        column->addWidget(row);
    }
    auto* card = new AppCard(content);
    card->setObjectName(QStringLiteral("customer-recent-quotes"));
    return card;
}

}  // namespace

// Only the empty outer layout is set up here; the frame is left to the first build(). The customer
// is a copy that edit() alone replaces, so a change saved elsewhere does not reach an open page
// through the customer list.
CustomerDetailScreen::CustomerDetailScreen(Customer customer, EditCallback onEdit, QWidget* parent)
    : ProviderScreen(parent), m_customer(std::move(customer)), m_onEdit(std::move(onEdit)) {
    setObjectName(QStringLiteral("CustomerDetailScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

// The frame's title and action labels are set once, in makeFrame(), so a new language needs a new
// frame. Clearing the pointer matters as much as the delete: build() tests it to decide whether to
// make one, and would otherwise use a deleted widget.
void CustomerDetailScreen::lookChanged() {
    delete m_frame;
    m_frame = nullptr;
}

void CustomerDetailScreen::makeFrame() {
    const AppLocalizations& l10n = AppLocalizations::of(this);
    m_frame = new DetailPageFrame(l10n.customerSingular(), kMaxWidth, this);
    m_frame->addAction(
        QStringLiteral("delete_outline"), l10n.actionDelete(), QStringLiteral("customer-delete"),
        [this] { runDetached(remove(), QStringLiteral("Customer delete failed: ")); });
    m_frame->addAction(QStringLiteral("edit"), l10n.actionEdit(), QStringLiteral("customer-edit"),
                       [this] { runDetached(edit(), QStringLiteral("Customer edit failed: ")); });
    layout()->addWidget(m_frame);
    // Shown now, not on the next turn: a frame made again for another
    // language or theme is laid out before it is first drawn.
    m_frame->show();
}

// Builds the whole content anew on each run and keeps only the frame, so nothing below may rely on
// widgets from an earlier run.
void CustomerDetailScreen::build(platform::ProviderWatcher& watcher) {
    if (!m_frame)
        makeFrame();
    const AppLocalizations& l10n = AppLocalizations::of(this);
    const QString localeTag = locale().bcp47Name();
    // While the quotes load, and when they failed, the customer has none.
    const QList<Quote> quotes =
        watcher.watch(quotesProvider)
            .when([](const QList<Quote>& list) { return list; },
                  [](std::exception_ptr) { return QList<Quote>(); }, [] { return QList<Quote>(); });
    const CustomerQuoteFigures figures = customerQuoteFigures(m_customer.id, quotes);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(headerCard(m_customer));

    auto* metrics = new QHBoxLayout;
    metrics->setSpacing(12);
    // The order counts: the object names are given by index further down, so a tile moved here
    // must have its name moved as well.
    const QList<Metric*> tiles{
        new Metric(l10n.customerMetricQuotes(), QString::number(figures.count),
                   QStringLiteral("description"), content),
        new Metric(l10n.customerMetricAccepted(), QString::number(figures.accepted),
                   QStringLiteral("check_circle"), content),
        new Metric(l10n.customerMetricTotal(), figures.total.format(localeTag),
                   QStringLiteral("payments"), content)};
    // Equal stretch makes the tiles equally wide where their contents allow: in 624 pixels, two
    // gaps of 12 leave 600, so 200 for each.
    for (Metric* tile : tiles)
        metrics->addWidget(tile, 1);
    tiles[0]->setObjectName(QStringLiteral("metric-quotes"));
    tiles[1]->setObjectName(QStringLiteral("metric-accepted"));
    tiles[2]->setObjectName(QStringLiteral("metric-total"));
    column->addLayout(metrics);

    column->addSpacing(8);
    column->addWidget(new AppSectionHeader(l10n.customerContactPerson(), QStringLiteral("group")));
    auto* contacts = new QWidget(content);
    contacts->setObjectName(QStringLiteral("customer-contacts"));
    auto* contactRow = new BreakpointRowLayout(kContactTilesRowWidth, 2, 12, contacts);
    // An empty phone or e-mail adds no tile; with only an e-mail, its tile takes the first place.
    if (!m_customer.phone.isEmpty()) {
        auto* tile = new AppInfoTile(QStringLiteral("phone"), l10n.customerPhone(),
                                     m_customer.phone, contacts);
        tile->setObjectName(QStringLiteral("customer-phone-tile"));
        contactRow->addWidget(tile);
    }
    if (!m_customer.email.isEmpty()) {
        auto* tile = new AppInfoTile(QStringLiteral("mail_outline"), l10n.customerEmail(),
                                     m_customer.email, contacts);
        tile->setObjectName(QStringLiteral("customer-email-tile"));
        contactRow->addWidget(tile);
    }
    column->addWidget(contacts);

    column->addSpacing(8);
    column->addWidget(new AppSectionHeader(l10n.customerRecentQuotes(), QStringLiteral("history")));
    // The figures above count all of the customer's quotes, the list just the first kRecentCount:
    // with seven quotes the metric says 7 and four rows follow.
    column->addWidget(recentQuotesCard(figures.recent(), localeTag, l10n));

    if (!m_customer.notes.isEmpty()) {
        column->addSpacing(8);
        column->addWidget(
            new AppSectionHeader(l10n.customerNotes(), QStringLiteral("description")));
        QLabel* notes = makeWrappingLabel(m_customer.notes, TextRole::bodyMedium);
        notes->setObjectName(QStringLiteral("customer-notes-text"));
        auto* card = new AppCard(notes);
        card->setObjectName(QStringLiteral("customer-notes-card"));
        column->addWidget(card);
    }
    // The content has no parent until this call, which comes last so that the frame receives a
    // finished tree.
    m_frame->setContent(content);
}

// Passes the current customer to the callback and waits for the saved one. Without a callback the
// action does nothing.
QCoro::Task<void> CustomerDetailScreen::edit() {
    if (!m_onEdit)
        co_return;
    ScreenGuard guard(this);
    const std::optional<Customer> saved = co_await m_onEdit(m_customer);
    // The guard is tested before any member is touched. An empty result leaves the page as it is.
    if (!guard || !saved)
        co_return;
    // Replaced before rebuild(), because build() reads the header, contacts and notes from
    // m_customer.
    m_customer = *saved;
    rebuild();
}

// Asks first, then marks the customer deleted in the database and leaves the page. A missing user
// or a failed write shows the generic message and keeps the page open.
QCoro::Task<void> CustomerDetailScreen::remove() {
    const AppLocalizations& l10n = AppLocalizations::of(this);
    ScreenGuard guard(this);
    AppDialog* confirm =
        showAlertDialog(this, l10n.customerDeleteTitle(), l10n.customerDeleteMessage(),
                        {DialogAction{l10n.formCancel(), false, DialogAction::Style::Text,
                                      QStringLiteral("customer-delete-cancel")},
                         DialogAction{l10n.actionDelete(), true, DialogAction::Style::Tonal,
                                      QStringLiteral("customer-delete-confirm")}});
    confirm->setObjectName(QStringLiteral("customer-delete-dialog"));
    const std::optional<bool> answer = co_await confirm->resultAs<bool>();
    // Only an explicit true goes on. Cancel answers false, and a dialog closed without an answer
    // gives an empty optional; both end here without a write.
    if (!guard || answer != std::optional<bool>(true))
        co_return;

    platform::ProviderContainer* c = container();
    // Without a container there is no user id either, so once the check below has passed, c is
    // known to be non-null for the write.
    const std::optional<QString> uid = c ? c->read(currentUserIdProvider) : std::nullopt;
    if (!uid) {
        showSnackBar(this, l10n.workspaceGenericError());
        co_return;
    }
    // Carries the outcome out of the try block, so that success and failure share one guard check
    // before the screen is used again.
    bool deleted = false;
    try {
        // Read and awaited in one expression, so a temporary shared_ptr from read() would live
        // until the write has ended.
        co_await c->read(customerRepositoryProvider)->softDelete(m_customer.id, *uid);
        deleted = true;
    } catch (...) {
        // The cause goes to the log only; the user sees the generic message. The error is logged
        // even when the screen has gone in the meantime.
        qDebug().noquote() << QStringLiteral("Customer delete failed: ") +
                                  errorText(std::current_exception());
    }
    if (!guard)
        co_return;
    if (!deleted) {
        showSnackBar(this, l10n.workspaceGenericError());
        co_return;
    }
    // Reached only after a successful delete. Without a navigator around the screen there is
    // nothing to pop, and the page stays.
    if (auto* navigator = platform::Navigator::maybeOf(this))
        navigator->pop();
}

}  // namespace dorvane::app
