/*
 * Shows customer approvals, open price reminders and soon-ending quotes in a modal sheet, and
 * reports the approvals as read once it has closed. The coroutine at the end creates the sheet,
 * which reads its lists only once a provider container can be found above it. From then on build()
 * works out a feed, hands its approvals to the opener's callback and lets fill() replace the rows.
 * A tapped row closes the sheet first and pushes a page afterwards, while the coroutine resumes
 * after the close and reports what the callback gathered.
 */
#include "app/features/notifications/presentation/notifications_sheet.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "app/core/design_system/app_bottom_sheet.h"
#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/elided_label.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/services/clock.h"
#include "app/core/theme/app_theme.h"
#include "app/features/price_reminders/application/price_reminders_providers.h"
#include "app/features/quotes/application/quotes_providers.h"
#include "platform/router/router.h"
#include "platform/state/provider_scope.h"
#include "platform/state/provider_watcher.h"

namespace dorvane::app {

namespace {

const QString kReadFailedMessage =
    QStringLiteral("Bildirim okundu bilgisi kaydedilemedi. Tekrar deneyin.");
constexpr std::chrono::milliseconds kSnackBarDuration{4000};

template <typename T>
QList<T> lastList(const platform::AsyncValue<QList<T>>& state) {
    // The last list delivered; none yet, or a failure without an earlier
    // list, counts as an empty one.
    return state.valueOrNull().value_or(QList<T>());
}

QString joined(const QString& first, const QString& second) {
    return first + QStringLiteral(" · ") + second;
}

NotificationTile::Look approvalLook() {
    return {QStringLiteral("task_alt"), QColor(0x15803D), QColor(0xF0FDF4)};
}

// The colours are taken from the theme at the moment of the call and then kept by the tile, so a
// theme change reaches existing reminder tiles only by making them anew. The other two looks use
// fixed colours.
NotificationTile::Look reminderLook() {
    const ColorScheme& s = AppTheme::current().colorScheme;
    return {QStringLiteral("edit_note"), s.primary, withOpacity(s.primary, 0.12)};
}

NotificationTile::Look expiringLook() {
    return {QStringLiteral("schedule"), QColor(0xB54708), QColor(0xFFFAEB)};
}

// A section heading: an 18 high icon in the primary colour and the text.
QWidget* sectionHeading(const QString& icon, const QString& text, const QString& name) {
    // Made without a parent; adding it to the list's layout gives it one, and with that an owner.
    auto* heading = new QWidget;
    heading->setObjectName(name);
    auto* row = new QHBoxLayout(heading);
    row->setContentsMargins(4, 12, 4, 4);
    row->setSpacing(8);
    auto* mark = new AppIconLabel(icon, 18, heading);
    mark->setColor(AppTheme::current().colorScheme.primary);
    row->addWidget(mark);
    QLabel* label = makeLabel(text, TextRole::titleSmall, heading);
    QFont font = label->font();
    font.setWeight(QFont::Bold);
    label->setFont(font);
    row->addWidget(label, 1);
    return heading;
}

}  // namespace

// --- NotificationTile --------------------------------------------------------

NotificationTile::NotificationTile(const Look& look, const QString& title, const QString& subtitle,
                                   QWidget* parent)
    : QAbstractButton(parent), m_look(look), m_title(title), m_subtitle(subtitle) {
    // The tile paints its texts itself and has no child labels, so assistive tools get title and
    // subtitle from these two calls.
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the tile but a click does not focus it, so the focus tint in paintEvent() does
    // not linger after a mouse press.
    setFocusPolicy(Qt::TabFocus);
    setFixedHeight(68);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void NotificationTile::paintEvent(QPaintEvent*) {
    const AppThemeData& theme = AppTheme::current();
    const ColorScheme& s = theme.colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Hover, focus and press share one tint shape; a press wins with the stronger opacity, 0.10
    // instead of 0.05.
    if (isDown() || underMouse() || hasFocus()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(s.primary, isDown() ? 0.10 : 0.05));
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }
    // In the fixed height of 68 the badge spans 14 to 54. The two text lines below, 14 to 36 and
    // 36 to 54, fill exactly the same band, so a change to one of these numbers needs the others
    // adjusted.
    const QRectF badge(12, (height() - 40) / 2.0, 40, 40);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_look.background);
    painter.drawEllipse(badge);
    AppIcons::paint(painter, m_look.icon, badge, 22, m_look.foreground);

    // The text starts 16 after the badge (12 + 40 + 16 = 68) and stops 8 before the chevron's box,
    // which begins 36 from the right edge. A tile 400 wide has 288 for text, from 68 to 356, with
    // the chevron at 364.
    const QRectF text(68, 0, width() - 68 - 44, height());
    QFont titleFont = theme.textTheme.titleSmall.font();
    titleFont.setWeight(QFont::DemiBold);
    const QFont subtitleFont = theme.textTheme.bodySmall.font();
    painter.setFont(titleFont);
    painter.setPen(theme.palette.ink);
    painter.drawText(QRectF(text.left(), 14, text.width(), 22), Qt::AlignLeft | Qt::AlignVCenter,
                     elidedLine(m_title, titleFont, int(text.width())));
    painter.setFont(subtitleFont);
    painter.setPen(theme.palette.muted);
    painter.drawText(QRectF(text.left(), 36, text.width(), 18), Qt::AlignLeft | Qt::AlignVCenter,
                     elidedLine(m_subtitle, subtitleFont, int(text.width())));
    AppIcons::paint(painter, QStringLiteral("chevron_right"),
                    QRectF(width() - 36, (height() - 24) / 2.0, 24, 24), 22, s.onSurfaceVariant);
}

// --- NotificationsSheet ------------------------------------------------------

NotificationsSheet::NotificationsSheet(OnListed onListed, platform::Router* router, QWidget* parent)
    : QWidget(parent), m_onListed(std::move(onListed)), m_router(router) {
    setObjectName(QStringLiteral("NotificationsSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 0, 24, 16);
    column->setSpacing(4);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    QLabel* title = makeLabel(QStringLiteral("Bildirim merkezi"), TextRole::titleLarge, this);
    title->setObjectName(QStringLiteral("notifications-title"));
    QFont titleFont = title->font();
    titleFont.setWeight(QFont::Bold);
    title->setFont(titleFont);
    titleRow->addWidget(title, 1);
    auto* close = new QToolButton(this);
    // Kept as a member because applyIcons() draws its icon again in the colours of a new theme.
    m_close = close;
    close->setObjectName(QStringLiteral("notifications-close"));
    close->setIconSize(QSize(22, 22));
    close->setToolTip(QStringLiteral("Kapat"));
    close->setAccessibleName(QStringLiteral("Kapat"));
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QToolButton::clicked, this, [this] {
        if (AppOverlay* overlay = AppOverlay::of(this))
            overlay->close();
    });
    titleRow->addWidget(close);
    column->addLayout(titleRow);

    QLabel* lead = makeLabel(
        QStringLiteral(
            "Müşteri onayları, yaklaşan işler ve süresi dolmak üzere olan teklifleriniz."),
        TextRole::bodyMedium, this);
    lead->setObjectName(QStringLiteral("notifications-lead"));
    lead->setWordWrap(true);
    lead->setProperty("muted", true);
    column->addWidget(lead);
    column->addSpacing(8);

    m_body = new QWidget(this);
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->setSpacing(0);
    column->addWidget(m_body, 1);
    // These two come last: applyIcons() needs the close button, and attach() may build and fill
    // the sheet right away, which needs m_body and its layout.
    applyIcons();
    attach();
}

// Style changes that leave the brightness as it was are ignored. On a real switch applyIcons()
// stores the new brightness, so a further style change in the same theme does not rebuild the rows
// again. fill() works from the feed already held and does not read the lists.
void NotificationsSheet::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Another theme: the drawn icons take its colours.
    if (event->type() == QEvent::StyleChange && AppTheme::current().brightness != m_brightness) {
        applyIcons();
        fill();
    }
}

void NotificationsSheet::applyIcons() {
    m_brightness = AppTheme::current().brightness;
    m_close->setIcon(AppIcons::icon(QStringLiteral("close"),
                                    AppTheme::current().colorScheme.onSurfaceVariant, 22));
}

// A sheet made without a parent finds neither container nor overlay in its constructor; being
// placed under one arrives here as ParentChange. That event can come several times, so attach()
// returns early once it has a watcher, and the overlay is taken up only when it differs from the
// one already followed.
bool NotificationsSheet::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange) {
        attach();
        // Its height follows the space the sheet may take.
        QWidget* overlay = AppOverlay::of(this);
        if (overlay && overlay != m_overlay) {
            if (m_overlay)
                m_overlay->removeEventFilter(this);
            // Stored before fitHeight(), which measures m_overlay, and before the filter can
            // deliver a resize that is compared with it.
            m_overlay = overlay;
            overlay->installEventFilter(this);
            fitHeight();
        }
    }
    return QWidget::event(event);
}

// The resize is only observed; the base class's answer is returned, so the overlay still handles
// the event itself.
bool NotificationsSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_overlay && event->type() == QEvent::Resize)
        fitHeight();
    return QWidget::eventFilter(watched, event);
}

void NotificationsSheet::fitHeight() {
    if (m_overlay)
        setFixedHeight(qRound(m_overlay->height() * kHeightFactor));
}

// Connects the sheet to its lists once. Without a container above it yet, it leaves m_watcher
// empty so that the next change of parent tries again; with a watcher in place, later calls do
// nothing.
void NotificationsSheet::attach() {
    if (m_watcher)
        return;
    platform::ProviderContainer* container = platform::ProviderScope::containerOf(this);
    if (!container)
        return;
    // The watcher is assigned before rebuild() is called, because build() reads through m_watcher.
    m_watcher = new platform::ProviderWatcher(*container, this, [this] { build(); });
    m_watcher->rebuild();
}

// Runs for the first showing and again when a watched list changes. The time is read at each run,
// so a quote enters or leaves the expiry window on screen only when a build happens. If reading
// throws, m_feed keeps its earlier value and the steps below go on with that; on the first run
// this means the empty state.
void NotificationsSheet::build() {
    try {
        const QDateTime now = m_watcher->read(clockProvider).now();
        const auto approvals = lastList(m_watcher->watch(quoteApprovalsProvider));
        const auto reminders = lastList(m_watcher->watch(priceRemindersProvider));
        const auto quotes = lastList(m_watcher->watch(quotesProvider));
        m_feed = NotificationFeedBuilder::build(approvals, reminders, quotes, now);
    } catch (...) {
        qWarning().noquote() << "Notifications sheet could not read its lists:"
                             << errorText(std::current_exception());
    }
    // Every approval of the list counts as listed, also those not shown.
    if (!m_feed.approvals.isEmpty() && m_onListed)
        m_onListed(m_feed.approvals);
    fill();
}

// Answers from the widgets present, not from m_feed, and so relies on fill() taking replaced
// content out of m_body at once.
bool NotificationsSheet::showsEmptyState() const {
    return m_body->findChild<QWidget*>(QStringLiteral("notifications-empty")) != nullptr;
}

QList<NotificationTile*> NotificationsSheet::tiles() const {
    return m_body->findChildren<NotificationTile*>();
}

void NotificationsSheet::fill() {
    // The entries are made anew from the lists; nothing in them is edited.
    // Where the list was scrolled to stays.
    int scrolled = 0;
    // Read before the old list is removed below; with no earlier list, or after an empty state, it
    // stays 0.
    if (auto* previous = m_body->findChild<QScrollArea*>(QStringLiteral("notifications-list")))
        scrolled = previous->verticalScrollBar()->value();
    while (QLayoutItem* item = m_bodyLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Out of the sheet at once; deleted later, since a tap on one of
            // its entries may still be on its way.
            widget->hide();
            // Deferred deletion alone would leave the old rows below m_body for a while, where
            // tiles(), showsEmptyState() and the search for the scroll area above would still find
            // them.
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        // takeAt() hands the layout item to the caller. Deleting it does not delete the widget,
        // which has its own deferred deletion.
        delete item;
    }
    // This branch returns early and drops the remembered scroll position, so a list that follows
    // an empty state starts at the top.
    if (m_feed.isEmpty()) {
        auto* empty = new QWidget(m_body);
        empty->setObjectName(QStringLiteral("notifications-empty"));
        auto* column = new QVBoxLayout(empty);
        column->setSpacing(8);
        column->addStretch(1);
        auto* icon = new AppIconLabel(QStringLiteral("notifications_none"), 48, empty);
        icon->setColor(AppTheme::current().colorScheme.onSurfaceVariant);
        column->addWidget(icon, 0, Qt::AlignHCenter);
        QLabel* title = makeLabel(QStringLiteral("Şu anda yeni bildiriminiz yok"),
                                  TextRole::titleMedium, empty);
        title->setAlignment(Qt::AlignCenter);
        column->addWidget(title);
        QLabel* line =
            makeLabel(QStringLiteral("Her şey yolunda görünüyor."), TextRole::bodyMedium, empty);
        line->setAlignment(Qt::AlignCenter);
        line->setProperty("muted", true);
        column->addWidget(line);
        column->addStretch(1);
        m_bodyLayout->addWidget(empty, 1);
        return;
    }

    auto* scroll = new QScrollArea(m_body);
    scroll->setObjectName(QStringLiteral("notifications-list"));
    // The list takes the viewport's width, and with the horizontal bar off, long titles are elided
    // by the tiles instead of scrolling sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    // Tap handlers check this pointer, so one that runs after the sheet is gone does nothing. They
    // also hold their own copies of the approval or quote, since m_feed may have been replaced by
    // the time of the tap.
    QPointer<NotificationsSheet> self(this);
    auto addTile = [&](const NotificationTile::Look& look, const QString& title,
                       const QString& subtitle, const QString& name, std::function<void()> onTap) {
        auto* tile = new NotificationTile(look, title, subtitle, list);
        // The name tells the kind of entry, not the single one: all tiles of a kind share it.
        tile->setObjectName(name);
        connect(tile, &QAbstractButton::clicked, this,
                [onTap = std::move(onTap)] { runAction(onTap); });
        column->addWidget(tile);
    };

    // With six approvals in the list, four tiles appear here, while build() passes all six to the
    // callback.
    if (!m_feed.shownApprovals.isEmpty()) {
        column->addWidget(sectionHeading(QStringLiteral("mark_email_unread"),
                                         QStringLiteral("Yeni müşteri onayları"),
                                         QStringLiteral("notifications-approvals-heading")));
        for (const QuoteApproval& approval : m_feed.shownApprovals) {
            addTile(approvalLook(), QStringLiteral("Teklifiniz onaylandı"),
                    joined(approval.quoteNumber, approval.customerName),
                    QStringLiteral("notification-approval"), [self, approval] {
                        if (self)
                            self->openApproval(approval);
                    });
        }
    }
    // Reminders and expiring quotes share one heading, reminders first. Each kind has its own
    // limit of four, so up to eight tiles can stand here.
    if (m_feed.hasFollowUps()) {
        column->addWidget(sectionHeading(QStringLiteral("pending_actions"),
                                         QStringLiteral("Takip gerektiren işler"),
                                         QStringLiteral("notifications-follow-up-heading")));
        for (const PriceReminder& reminder : m_feed.openReminders) {
            const QString subtitle = reminder.customerName.isEmpty()
                                         ? QStringLiteral("Fiyat hatırlatıcısı")
                                         : reminder.customerName;
            addTile(reminderLook(), reminder.title, subtitle,
                    QStringLiteral("notification-reminder"), [self] {
                        if (self)
                            self->closeAndPush(QStringLiteral("/price-reminders"), std::nullopt);
                    });
        }
        for (const Quote& quote : m_feed.expiringQuotes) {
            addTile(expiringLook(), quote.title, joined(quote.number, quote.customerName),
                    QStringLiteral("notification-expiring-quote"), [self, quote] {
                        if (self)
                            self->closeAndPush(QStringLiteral("/quotes/detail"), quote);
                    });
        }
    }
    // Takes up spare height below the last row, so a short list stays at the top.
    column->addStretch(1);
    scroll->setWidget(list);
    m_bodyLayout->addWidget(scroll, 1);
    // A new scroll bar has no range until the layout has run, and setValue() clamps to the range,
    // so without these two steps the position would fall back to 0. If the new list is shorter
    // than before, the same clamping puts it at the new end.
    if (scrolled > 0) {
        m_body->layout()->activate();
        list->adjustSize();
        scroll->verticalScrollBar()->setValue(scrolled);
    }
}

void NotificationsSheet::openApproval(const QuoteApproval& approval) {
    // The loaded quotes as they are now, read once.
    QList<Quote> quotes;
    if (m_watcher)
        quotes = lastList(m_watcher->read(quotesProvider));
    // No match, either because the approval carries no quote id or because the quote is not among
    // those loaded, leads to the quotes list instead of a detail page.
    const std::optional<Quote> quote = NotificationFeedBuilder::quoteForApproval(approval, quotes);
    if (quote)
        closeAndPush(QStringLiteral("/quotes/detail"), quote);
    else
        closeAndPush(QStringLiteral("/quotes"), std::nullopt);
}

void NotificationsSheet::closeAndPush(const QString& location, const std::optional<Quote>& quote) {
    // The router above the screen that opened the sheet, which may have been
    // made anew meanwhile (the shell's other layout).
    QPointer<platform::Router> router = m_router;
    if (AppOverlay* overlay = AppOverlay::of(this))
        overlay->close();
    if (!router)
        return;
    if (quote)
        (void)router->push(location, *quote);
    else
        (void)router->push(location);
}

// --- showNotificationsSheet --------------------------------------------------

namespace {

// The provider scope of `context`'s screen tree: its container stays usable
// after the sheet (and maybe the screen) is gone, for as long as the scope is.
platform::ProviderScope* scopeOf(const QObject* context) {
    // Starts at `context` itself and goes up through the parents, looking at each level for a
    // scope that is a direct child. The nearest one wins; a null `context` skips the loop and
    // gives null.
    for (const QObject* o = context; o; o = o->parent()) {
        if (auto* scope =
                o->findChild<platform::ProviderScope*>(QString(), Qt::FindDirectChildrenOnly)) {
            return scope;
        }
    }
    return nullptr;
}

}  // namespace

// Resumes after the sheet has closed, when the opening widget or the scope may be gone. What is
// needed afterwards is therefore held in QPointers and checked again after each wait; the raw
// `context` must not be used past the first co_await.
QCoro::Task<void> showNotificationsSheet(QWidget* context) {
    // 1. The container first, so that it can be used after the sheet closed.
    QPointer<platform::ProviderScope> scope = scopeOf(context);
    QPointer<QWidget> opener = context;
    if (!scope || !context)
        co_return;
    platform::Router* router = platform::Router::maybeOf(context);

    // 2. The approvals listed during this opening, each once, in the order met.
    struct Listed {
        QList<QuoteApproval> approvals;
        QSet<QString> ids;
    };
    // Shared by this coroutine and the sheet's callback, so neither depends on the other's
    // lifetime. It has to exist before the sheet does, because the sheet may list approvals while
    // it is being constructed.
    auto listed = std::make_shared<Listed>();
    auto* sheet = new NotificationsSheet(
        [listed](const QList<QuoteApproval>& approvals) {
            // The callback runs once per build with the whole list. After A, B and then A, B, C
            // the result is A, B, C, and an approval that has since left the list is still
            // reported.
            for (const QuoteApproval& approval : approvals) {
                if (listed->ids.contains(approval.approvalId))
                    continue;
                listed->ids.insert(approval.approvalId);
                listed->approvals.append(approval);
            }
        },
        router);

    // 3. A modal sheet that may take most of the height, with a drag handle.
    BottomSheetOptions options;
    options.scrollControlled = true;
    options.objectName = QStringLiteral("notifications-sheet");
    AppBottomSheet* overlay = AppBottomSheet::show(context, sheet, options);
    // Waits here until the sheet has closed, whether by the close button, a tapped row or another
    // way the overlay allows.
    co_await overlay->result();

    // 4. Nothing listed: nothing to report.
    if (listed->approvals.isEmpty() || !scope)
        co_return;

    // 5. Report them as read, then fetch the approvals again.
    try {
        // Held in a local of the coroutine, so the callable lives through the wait on the next
        // line.
        const MarkQuoteApprovalsRead markRead =
            scope->container().read(markQuoteApprovalsReadProvider);
        co_await markRead(listed->approvals);
        // Marking took time, so the scope is checked once more before its container is used.
        if (scope)
            scope->container().invalidate(quoteApprovalsProvider);
    } catch (...) {
        // 6. They stay unread; the next opening and closing reports them again.
        qDebug().noquote() << QStringLiteral("Marking quote approvals as read failed: ") +
                                  errorText(std::current_exception());
        // The message needs a living opener with a messenger; otherwise the failure is only
        // logged.
        if (opener) {
            if (auto* messenger = SnackBarMessenger::of(opener)) {
                messenger->replaceCurrent(
                    SnackBarRequest{kReadFailedMessage,
                                    {},
                                    kSnackBarDuration,
                                    QStringLiteral("notifications-read-failed")});
            }
        }
    }
}

}  // namespace dorvane::app
