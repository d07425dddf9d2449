/*
 * Queues short messages and shows them one at a time at the bottom of a host widget.
 * SnackBarMessenger::of() finds or creates the messenger for an anchor; show() queues a request,
 * and showNext() turns the front one into a SnackBar, places it and starts its timer. When a bar
 * closes, by timer, button or messenger, its closed() signal clears m_current and brings up the
 * next request. A messenger for a suspended part has no host, so its requests stay in the queue
 * until releaseHeld() passes them to a showing messenger.
 */
#include "app/core/design_system/snack_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <utility>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_overlay.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/circular_progress_indicator.h"
#include "app/core/design_system/elided_label.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

namespace {
constexpr int kMaxWidth = 672;
// Two names, because one widget can be the parent of both kinds of messenger and of() must tell
// them apart.
constexpr const char* kMessengerName = "snack-bar-messenger";
constexpr const char* kHeldMessengerName = "snack-bar-held";
}  // namespace

SnackBar::SnackBar(const SnackBarRequest& request, QWidget* host)
    : QWidget(host),
      m_background(request.background),
      m_timer(new QTimer(this)),
      m_lasting(SnackBarMessenger::isLasting(request)) {
    setObjectName(request.objectName.isEmpty() ? QStringLiteral("snack-bar") : request.objectName);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &SnackBar::close);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 6, request.action ? 8 : 16, 6);
    row->setSpacing(8);
    if (request.progress) {
        m_spinner = new CircularProgressIndicator(18, 2, this);
        m_spinner->setObjectName(QStringLiteral("snack-bar-progress"));
        row->addWidget(m_spinner);
        // The layout's own spacing of 8 still applies, so only the difference is added: 4 for a
        // gap of 12 here, 2 for a gap of 10 after an icon. A spinner takes precedence over an
        // icon.
        row->addSpacing(12 - row->spacing());
    } else if (!request.leadingIcon.isEmpty()) {
        m_icon = new AppIconLabel(request.leadingIcon, 20, this);
        m_icon->setObjectName(QStringLiteral("snack-bar-icon"));
        row->addWidget(m_icon);
        row->addSpacing(10 - row->spacing());
    }
    // A server's words can hold a link or an address without blanks; they
    // wrap inside such a run instead of being cut at the bar's edge. Words
    // far longer than any message are cut before they are laid out.
    m_label = makeWrappingLabel(cutLongMessage(request.message), TextRole::bodyMedium, this);
    m_label->setObjectName(QStringLiteral("snack-bar-message"));
    // With the margins of 6 above and below this makes 48, the least height place() gives a bar.
    m_label->setMinimumHeight(36);
    row->addWidget(m_label, 1);
    if (request.action) {
        m_action = new QPushButton(request.action->label, this);
        m_action->setObjectName(QStringLiteral("snack-bar-action"));
        m_action->setProperty("variant", "text");
        m_action->setFocusPolicy(Qt::TabFocus);
        // Copied, because the request lives only until showNext() returns, long before the click.
        auto onPressed = request.action->onPressed;
        connect(m_action, &QPushButton::clicked, this, [this, onPressed] {
            // Closed first, so that a message shown by the action does not queue up behind this
            // bar. The bar is still valid afterwards, as close() only schedules its deletion.
            close();
            runAction(onPressed);
        });
        row->addWidget(m_action);
        // A message that stays needs a way to close it on the desktop.
        m_dismiss = new QToolButton(this);
        m_dismiss->setObjectName(QStringLiteral("snack-bar-close"));
        m_dismiss->setFocusPolicy(Qt::TabFocus);
        connect(m_dismiss, &QToolButton::clicked, this, &SnackBar::close);
        row->addWidget(m_dismiss);
    }
    applyColours();
}

QString SnackBar::message() const {
    return m_label->text();
}

QColor SnackBar::backgroundColor() const {
    return m_background.value_or(AppTheme::current().palette.snackBarBackground);
}

bool SnackBar::isTimed() const {
    return m_timer->isActive();
}

std::chrono::milliseconds SnackBar::timedDuration() const {
    return std::chrono::milliseconds(m_timer->isActive() ? m_timer->interval() : 0);
}

void SnackBar::start(std::chrono::milliseconds duration) {
    // Zero or less starts no timer: the bar stays until something closes it.
    if (duration.count() > 0)
        m_timer->start(duration);
}

void SnackBar::close() {
    // The timer, both buttons and the messenger can all end up here. A second closed() would clear
    // the messenger's m_current while the next bar is already showing. The bar hides before the
    // signal, since the next one appears during it, and is deleted later because the call may come
    // from one of its own buttons.
    if (m_closed)
        return;
    m_closed = true;
    m_timer->stop();
    hide();
    emit closed();
    deleteLater();
}

void SnackBar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A message that stays on screen while the theme changes (one with an
    // action, a progress that runs for minutes) is recoloured as one shown
    // afresh would be; its background follows by itself.
    if ((event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) &&
        m_label) {
        applyColours();
    }
}

void SnackBar::applyColours() {
    const AppThemeData& theme = AppTheme::current();
    // On a colour of its own (a success, a failure) the text is white.
    const QColor text = m_background ? QColor(Qt::white) : theme.palette.snackBarText;
    if (m_spinner)
        m_spinner->setColor(text);
    if (m_icon)
        m_icon->setColor(text);
    const QString label = QStringLiteral("color: %1;").arg(cssColor(text));
    // An unchanged style sheet is not set again, which would restyle the label for nothing.
    if (m_label->styleSheet() != label)
        m_label->setStyleSheet(label);
    if (m_action) {
        const QString action = QStringLiteral("QPushButton { color: %1; }")
                                   .arg(cssColor(theme.colorScheme.inversePrimary));
        if (m_action->styleSheet() != action)
            m_action->setStyleSheet(action);
    }
    if (m_dismiss)
        m_dismiss->setIcon(AppIcons::icon(QStringLiteral("close"), theme.palette.snackBarText, 20));
}

void SnackBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(backgroundColor());
    painter.drawRoundedRect(QRectF(rect()), AppThemeData::kControlRadius,
                            AppThemeData::kControlRadius);
}

SnackBarMessenger::SnackBarMessenger(QWidget* host, QObject* owner)
    : QObject(owner), m_host(host), m_holding(host == nullptr) {
    setObjectName(QString::fromLatin1(host ? kMessengerName : kHeldMessengerName));
    if (host)
        host->installEventFilter(this);
}

SnackBarMessenger* SnackBarMessenger::of(QWidget* anchor) {
    // A part kept out of sight (the content behind the lock) says nothing
    // over what hides it, as its dialogs do not open there; what it says is
    // kept for when it shows again: a save that failed meanwhile still
    // needs telling.
    if (QWidget* suspended = AppOverlay::suspendedRoot(anchor)) {
        // Direct children only, so the messenger of a part nested deeper is not taken for this
        // one.
        if (auto* held = suspended->findChild<SnackBarMessenger*>(
                QString::fromLatin1(kHeldMessengerName), Qt::FindDirectChildrenOnly)) {
            return held;
        }
        return new SnackBarMessenger(nullptr, suspended);
    }
    QWidget* host = AppOverlay::hostFor(anchor);
    if (!host)
        return nullptr;
    if (auto* existing = host->findChild<SnackBarMessenger*>(QString::fromLatin1(kMessengerName),
                                                             Qt::FindDirectChildrenOnly)) {
        return existing;
    }
    return new SnackBarMessenger(host, host);
}

void SnackBarMessenger::releaseHeld(QWidget* root) {
    if (!root)
        return;
    auto* held = root->findChild<SnackBarMessenger*>(QString::fromLatin1(kHeldMessengerName),
                                                     Qt::FindDirectChildrenOnly);
    if (!held)
        return;
    // The queue is taken out and the holder deleted before of() looks again. If the part is still
    // suspended, of() then makes a new holder and the messages wait there; otherwise they go to
    // the host's messenger.
    std::deque<SnackBarRequest> said = std::exchange(held->m_queue, {});
    delete held;
    SnackBarMessenger* messenger = of(root);
    if (!messenger)
        return;
    for (SnackBarRequest& request : said) {
        if (!request.progress)
            messenger->show(std::move(request));
    }
}

bool SnackBarMessenger::isLasting(const SnackBarRequest& request) {
    // Without an action or progress only an explicit duration can make a message last: 4000 ms
    // does not, 4001 ms does, and so does 0. The standard time is compared, not the one set by
    // setDisplayDuration().
    if (request.action || request.progress)
        return true;
    return request.duration &&
           (request.duration->count() <= 0 || *request.duration > kDefaultDuration);
}

std::chrono::milliseconds SnackBarMessenger::durationOf(const SnackBarRequest& request) const {
    // An explicit duration wins even over an action; an action alone gives 0, which start() takes
    // as no timer.
    return request.duration ? *request.duration
           : request.action ? std::chrono::milliseconds(0)
                            : m_displayDuration;
}

void SnackBarMessenger::show(SnackBarRequest request) {
    m_queue.push_back(std::move(request));
    // While holding, m_current stays null and showNext() returns at once for want of a host, so
    // the request just waits.
    if (!m_current)
        showNext();
}

void SnackBarMessenger::replaceCurrent(SnackBarRequest request) {
    if (m_holding) {
        // Held: the first one counts as shown.
        if (!m_queue.empty())
            m_queue.pop_front();
        m_queue.push_front(std::move(request));
        return;
    }
    // Queued before the close, because closing shows the front request at once. With A shown and B
    // waiting, replacing by C makes the queue C, B; closing A shows C, and B still waits.
    m_queue.push_front(std::move(request));
    if (m_current) {
        // Its closing shows the next one, which is this.
        m_current->close();
    } else {
        showNext();
    }
}

void SnackBarMessenger::hideCurrent() {
    if (m_holding) {
        if (!m_queue.empty())
            m_queue.pop_front();
        return;
    }
    if (m_current)
        m_current->close();
}

void SnackBarMessenger::clear() {
    // The queue goes first, or closing the current bar would bring up the next one.
    m_queue.clear();
    hideCurrent();
}

void SnackBarMessenger::clearLasting() {
    // Dropped before the close for the same reason as in clear(): a lasting request must not
    // follow the bar closed here.
    std::erase_if(m_queue, [](const SnackBarRequest& request) { return isLasting(request); });
    if (m_current && m_current->m_lasting)
        m_current->close();
}

SnackBar* SnackBarMessenger::current() const {
    return m_current.data();
}

void SnackBarMessenger::showNext() {
    if (m_queue.empty() || !m_host)
        return;
    SnackBarRequest request = std::move(m_queue.front());
    m_queue.pop_front();
    auto* bar = new SnackBar(request, m_host);
    m_current = bar;
    connect(bar, &SnackBar::closed, this, [this] {
        // The closed bar exists until its deferred deletion, so the pointer would not clear itself
        // yet. With an empty queue showNext() returns early, and a stale m_current would make the
        // next show() wait.
        m_current = nullptr;
        showNext();
    });
    place();
    bar->show();
    bar->raise();
    // Open dialogs and sheets stay above it.
    if (AppOverlay* top = AppOverlay::topmost(); top && top->parentWidget() == m_host) {
        // Raised in child order, which is their stacking order, so the overlays keep their order
        // among themselves.
        for (AppOverlay* overlay : m_host->findChildren<AppOverlay*>(Qt::FindDirectChildrenOnly)) {
            if (overlay->isVisible())
                overlay->raise();
        }
    }
    // Started last, so the display time counts from when the bar is shown.
    bar->start(durationOf(request));
}

void SnackBarMessenger::place() {
    if (!m_current || !m_host)
        return;
    // In a host of 800 by 600 the area spans x 15 to 784 and y 5 to 589. The width is 672, the
    // centre 399, so x is 399 - 336 + 1 = 64, leaving 64 on both sides. A bar 48 high gets y 542
    // and ends 10 px above the host's edge. The added ones make up for QRect's inclusive right and
    // bottom.
    const QRect area = m_host->rect().adjusted(15, 5, -15, -10);
    const int width = qMin(kMaxWidth, area.width());
    const int wanted = m_current->heightForWidth(width);
    // heightForWidth() is negative when the layout has no height that depends on width; the size
    // hint serves then.
    const int height = qMax(48, wanted > 0 ? wanted : m_current->sizeHint().height());
    m_current->setGeometry(area.center().x() - width / 2 + 1, area.bottom() + 1 - height, width,
                           height);
}

bool SnackBarMessenger::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_host && event->type() == QEvent::Resize)
        place();
    return false;
}

void showSnackBar(QWidget* anchor, const QString& message) {
    // Without an app around the anchor there is no messenger, and the message is dropped.
    if (auto* messenger = SnackBarMessenger::of(anchor))
        messenger->show(SnackBarRequest{message, {}, {}, {}});
}

}  // namespace dorvane::app
