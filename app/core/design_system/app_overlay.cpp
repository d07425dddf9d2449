#include "app/core/design_system/app_overlay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QShortcut>
#include <QTimer>

#include "app/core/theme/app_theme.h"
#include "platform/router/route_state.h"

namespace dorvane::app {

namespace {

constexpr const char* kOverlayHostProperty = "dorvaneOverlayHost";
constexpr const char* kSuspendedProperty = "dorvaneOverlaysSuspended";

QList<QPointer<AppOverlay>>& openOverlays() {
    static QList<QPointer<AppOverlay>> list;
    return list;
}

// Whether `object` (a widget, or a shortcut or action of one) lies inside `overlay`.
bool isInside(const QObject* object, const AppOverlay* overlay) {
    for (const QObject* o = object; o; o = o->parent()) {
        if (o == overlay)
            return true;
    }
    return false;
}

}  // namespace

void AppOverlay::setOverlayHost(QWidget* widget) {
    widget->setProperty(kOverlayHostProperty, true);
}

QWidget* AppOverlay::hostFor(const QWidget* anchor) {
    for (const QWidget* w = anchor; w; w = platform::logicalParentOf(w)) {
        if (w->property(kOverlayHostProperty).toBool())
            return const_cast<QWidget*>(w);
    }
    return anchor ? anchor->window() : nullptr;
}

AppOverlay* AppOverlay::of(const QWidget* content) {
    for (const QWidget* w = content; w; w = w->parentWidget()) {
        if (auto* overlay = qobject_cast<AppOverlay*>(const_cast<QWidget*>(w)))
            return overlay;
    }
    return nullptr;
}

AppOverlay* AppOverlay::topmost() {
    auto& list = openOverlays();
    list.removeAll(nullptr);
    // A suspended overlay keeps its place but holds neither focus nor keys.
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if (!(*it)->m_suspended)
            return it->data();
    }
    return nullptr;
}

AppOverlay::AppOverlay(QWidget* anchor, bool dismissible, QColor scrim)
    : QWidget(hostFor(anchor)),
      m_panel(new QWidget(this)),
      m_host(parentWidget()),
      m_anchor(anchor),
      m_previousFocus(QApplication::focusWidget()),
      m_scrim(scrim),
      m_dismissible(dismissible) {
    setObjectName(QStringLiteral("app-overlay"));
    // Lookups of the router or navigator from the content start at the anchor.
    setProperty(platform::kAnchorProperty, QVariant::fromValue<QObject*>(anchor));
    if (anchor) {
        // The property holds a plain pointer: it must not outlive its widget.
        connect(anchor, &QObject::destroyed, this, [this] {
            setProperty(platform::kAnchorProperty, QVariant());
            // What it was opened from is gone (its page closed, the session
            // ended): its content acts for a page that no longer exists, and
            // a hidden one would never show again. It goes without a result,
            // as it does with its host, once the destruction under way has
            // finished: hidden now, it could hand the focus to a widget that
            // is being destroyed along with the anchor.
            QTimer::singleShot(0, this, [this] { close(); });
        });
    }
    setAttribute(Qt::WA_StyledBackground, false);
    setFocusPolicy(Qt::StrongFocus);
    m_panel->setObjectName(QStringLiteral("overlay-panel"));
    m_panel->setAttribute(Qt::WA_StyledBackground, true);
    m_panel->installEventFilter(this);
    if (m_host) {
        setGeometry(m_host->rect());
        m_host->installEventFilter(this);
    }
    qApp->installEventFilter(this);
    openOverlays().append(this);
}

AppOverlay::~AppOverlay() {
    openOverlays().removeAll(this);
    openOverlays().removeAll(nullptr);
    if (!m_closed) {
        // Gone without a result (its host closed): whoever awaits it hears so.
        QTimer::singleShot(0, qApp, [completer = m_completer] { completer.complete(std::any()); });
    }
}

int AppOverlay::panelHeightFor(int width, int limit) const {
    const QLayout* layout = m_panel->layout();
    const int height = layout && layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                                             : m_panel->sizeHint().height();
    return qMin(height, limit);
}

void AppOverlay::placePanelCentred(int width, int height) {
    m_panel->setGeometry(
        QRect(QPoint(rect().center().x() - width / 2, rect().center().y() - height / 2),
              QSize(width, height)));
    update();
}

void AppOverlay::paintDialogPanel() {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::current().colorScheme.surface);
    painter.drawRoundedRect(QRectF(m_panel->geometry()), AppThemeData::kDialogRadius,
                            AppThemeData::kDialogRadius);
}

void AppOverlay::open() {
    layoutPanel();
    raise();
    m_suspended = isSuspended(m_anchor);
    if (m_suspended)
        return;
    show();
    focusFirst();
}

bool AppOverlay::isSuspended(const QWidget* anchor) {
    return suspendedRoot(anchor) != nullptr;
}

QWidget* AppOverlay::suspendedRoot(const QWidget* anchor) {
    for (const QWidget* w = anchor; w; w = platform::logicalParentOf(w)) {
        if (w->property(kSuspendedProperty).toBool())
            return const_cast<QWidget*>(w);
    }
    return nullptr;
}

void AppOverlay::setSuspended(QWidget* root, bool suspended) {
    if (!root)
        return;
    root->setProperty(kSuspendedProperty, suspended);
    auto& list = openOverlays();
    list.removeAll(nullptr);
    // Oldest first, so that the stacking stays as it was when they come back.
    for (const QPointer<AppOverlay>& overlay : QList<QPointer<AppOverlay>>(list)) {
        if (!overlay || overlay->m_closed)
            continue;
        bool inside = false;
        for (const QWidget* w = overlay->anchor(); w && !inside; w = platform::logicalParentOf(w))
            inside = w == root;
        if (!inside)
            continue;
        if (suspended) {
            overlay->m_suspended = true;
            overlay->hide();
        } else if (!isSuspended(overlay->anchor())) {
            overlay->m_suspended = false;
            overlay->raise();
            overlay->show();
            overlay->focusFirst();
        }
    }
}

void AppOverlay::close(std::any value) {
    if (m_closed)
        return;
    m_closed = true;
    openOverlays().removeAll(this);
    hide();
    if (m_previousFocus && !m_previousFocus->isHidden())
        m_previousFocus->setFocus(Qt::OtherFocusReason);
    deleteLater();
    QTimer::singleShot(0, qApp, [completer = m_completer, value = std::move(value)]() mutable {
        completer.complete(std::move(value));
    });
}

void AppOverlay::dismiss() {
    if (m_dismissible)
        close();
}

bool AppOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_host && event->type() == QEvent::Resize) {
        setGeometry(m_host->rect());
        return false;
    }
    if (watched == m_panel && event->type() == QEvent::LayoutRequest) {
        layoutPanel();
        return false;
    }
    if (m_closed || topmost() != this)
        return false;
    switch (event->type()) {
        case QEvent::FocusIn:
            // Focus that lands below the overlay comes back into it.
            if (watched->isWidgetType() && !isInside(watched, this) &&
                static_cast<QWidget*>(watched)->window() == window()) {
                QTimer::singleShot(0, this, [this] { focusFirst(); });
            }
            break;
        case QEvent::Shortcut:
            if (!isInside(watched, this)) {
                // Shortcuts of other windows go on; those of the pages below wait.
                auto* owner = qobject_cast<QWidget*>(watched->parent());
                if (qobject_cast<QShortcut*>(watched) && owner && owner->window() != window())
                    break;
                return true;
            }
            break;
        default:
            break;
    }
    return false;
}

bool AppOverlay::event(QEvent* event) {
    // Esc must reach the overlay even if a control inside would take it as
    // a shortcut of its own.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void AppOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_scrim);
}

void AppOverlay::mousePressEvent(QMouseEvent* event) {
    if (!m_panel->geometry().contains(event->position().toPoint()))
        dismiss();
    event->accept();
}

void AppOverlay::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        dismiss();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

QList<QWidget*> AppOverlay::focusChain() const {
    QList<QWidget*> chain;
    for (QWidget* w = m_panel->nextInFocusChain(); w && w != m_panel; w = w->nextInFocusChain()) {
        if (!m_panel->isAncestorOf(w))
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(m_panel) && w->isEnabled())
            chain.append(w);
    }
    return chain;
}

bool AppOverlay::focusNextPrevChild(bool next) {
    const QList<QWidget*> chain = focusChain();
    if (chain.isEmpty()) {
        setFocus(Qt::TabFocusReason);
        return true;
    }
    const qsizetype at = chain.indexOf(QApplication::focusWidget());
    qsizetype target;
    if (at < 0) {
        target = next ? 0 : chain.size() - 1;
    } else {
        target = (at + (next ? 1 : -1) + chain.size()) % chain.size();
    }
    chain[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void AppOverlay::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutPanel();
}

void AppOverlay::focusFirst() {
    if (m_closed || !isVisible())
        return;
    if (isAncestorOf(QApplication::focusWidget()))
        return;
    const QList<QWidget*> chain = focusChain();
    if (!chain.isEmpty()) {
        chain.first()->setFocus(Qt::OtherFocusReason);
    } else {
        setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace dorvane::app
