/*
 * Keeps a list of page entries beside a stacked layout that shows the last one. Pushes, pops,
 * truncations and root replacements change the list first, then bring the new top forward, and
 * emit stackChanged last, so listeners see the finished stack. Removed entries go through
 * discard(), which deletes the page later and completes its push from the event loop. A page
 * deleted from outside is caught through its destroyed signal and leaves the stack the same way.
 */
#include "platform/router/navigator.h"

#include <QApplication>
#include <QStackedLayout>
#include <QTimer>

#include "platform/router/route_state.h"
#include "platform/router/router.h"

namespace dorvane::platform {

QWidget* logicalParentOf(const QWidget* widget) {
    if (!widget)
        return nullptr;
    // An anchor wins over the real parent; a property that holds no widget falls back to the
    // parent.
    const QVariant anchor = widget->property(kAnchorProperty);
    if (anchor.isValid()) {
        if (auto* w = qobject_cast<QWidget*>(anchor.value<QObject*>()))
            return w;
    }
    return widget->parentWidget();
}

Navigator::Navigator(QWidget* parent) : QWidget(parent), m_layout(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("navigator"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setStackingMode(QStackedLayout::StackOne);
}

Navigator::~Navigator() {
    // Every push still waiting learns that its page is gone.
    auto entries = std::move(m_entries);
    // A moved-from vector has no promised content; clearing it makes the depth 0 for whatever asks
    // during the teardown.
    m_entries.clear();
    for (auto& entry : entries) {
        if (entry.page)
            disconnect(entry.page, nullptr, this, nullptr);
        discard(std::move(entry), std::any());
    }
}

Router* Navigator::router() const {
    return qobject_cast<Router*>(m_router.data());
}

void Navigator::setRouter(Router* router) {
    m_router = router;
}

Navigator* Navigator::maybeOf(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = logicalParentOf(w)) {
        if (auto* navigator = qobject_cast<Navigator*>(const_cast<QWidget*>(w)))
            return navigator;
    }
    return nullptr;
}

Future<std::any> Navigator::push(QWidget* page) {
    return add(page, QString(), QString());
}

Future<std::any> Navigator::pushRoutePage(QWidget* page, const QString& key,
                                          const QString& location) {
    return add(page, key, location);
}

Future<std::any> Navigator::add(QWidget* page, QString key, QString location) {
    Completer<std::any> completer;
    auto future = completer.future();
    // Without a page the stack stays as it is, no signal is emitted, and the future is already
    // complete with an empty result.
    if (!page) {
        completer.complete(std::any());
        return future;
    }
    // Grabbed before the new page is added, while the old one is still the one shown; the
    // transition is handed this picture.
    QPixmap covered;
    if (QWidget* top = currentPage(); top && m_transition && isVisible())
        covered = top->grab();
    // Remembered on the page about to be covered, for showTop() to restore when that page is on
    // top again.
    if (!m_entries.empty())
        m_entries.back().lastFocus = QApplication::focusWidget();
    Entry entry;
    entry.page = page;
    entry.completer = std::move(completer);
    entry.key = std::move(key);
    entry.location = std::move(location);
    m_entries.push_back(std::move(entry));
    connect(page, &QObject::destroyed, this, &Navigator::pageDestroyed);
    m_layout->addWidget(page);
    showTop(true, covered);
    emit stackChanged();
    return future;
}

bool Navigator::pop(std::any result) {
    // The first page stays: a pop at depth 1 returns false and its result is dropped.
    if (m_entries.size() <= 1)
        return false;
    Entry entry = std::move(m_entries.back());
    m_entries.pop_back();
    discard(std::move(entry), std::move(result));
    showTop(false, QPixmap());
    emit stackChanged();
    return true;
}

void Navigator::popToRoot() {
    truncate(1);
}

// Removes from the top down and signals once: with 4 pages, truncate(1) discards three and emits a
// single stackChanged. A stack already that short emits nothing.
void Navigator::truncate(int depth) {
    if (depth < 0 || static_cast<int>(m_entries.size()) <= depth)
        return;
    while (static_cast<int>(m_entries.size()) > depth) {
        Entry entry = std::move(m_entries.back());
        m_entries.pop_back();
        discard(std::move(entry), std::any());
    }
    showTop(false, QPixmap());
    emit stackChanged();
}

void Navigator::setRoot(const QString& key, const QString& location,
                        const std::function<QWidget*()>& build) {
    // A matching key is not enough: a first page that has been deleted meanwhile is built anew.
    if (!m_entries.empty() && m_entries.front().key == key && m_entries.front().page) {
        m_entries.front().location = location;
        // truncate() emits stackChanged itself, so the signal comes once on either path.
        if (m_entries.size() > 1) {
            truncate(1);
        } else {
            emit stackChanged();
        }
        return;
    }
    QPixmap covered;
    if (QWidget* top = currentPage(); top && m_transition && isVisible())
        covered = top->grab();
    auto entries = std::move(m_entries);
    m_entries.clear();
    // The list is empty while the page is built, so a location update during the build finds depth
    // 0 and does nothing. The old pages are discarded only after the new one is in the layout.
    QWidget* page = build();
    Entry entry;
    entry.page = page;
    entry.key = key;
    entry.location = location;
    m_entries.push_back(std::move(entry));
    if (page) {
        connect(page, &QObject::destroyed, this, &Navigator::pageDestroyed);
        m_layout->addWidget(page);
    }
    showTop(!entries.empty(), covered);
    for (auto& old : entries)
        discard(std::move(old), std::any());
    emit stackChanged();
}

QWidget* Navigator::currentPage() const {
    return m_entries.empty() ? nullptr : m_entries.back().page.data();
}

QWidget* Navigator::pageAt(int index) const {
    if (index < 0 || index >= depth())
        return nullptr;
    return m_entries[static_cast<size_t>(index)].page.data();
}

QString Navigator::keyAt(int index) const {
    if (index < 0 || index >= depth())
        return QString();
    return m_entries[static_cast<size_t>(index)].key;
}

QString Navigator::locationAt(int index) const {
    if (index < 0 || index >= depth())
        return QString();
    return m_entries[static_cast<size_t>(index)].location;
}

QString Navigator::currentLocation() const {
    // Pages from push() have no location: one of them above a page at "/quotes" still gives
    // "/quotes".
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (!it->location.isEmpty())
            return it->location;
    }
    return QString();
}

void Navigator::showTop(bool animate, const QPixmap& covered) {
    if (m_entries.empty())
        return;
    Entry& top = m_entries.back();
    if (!top.page)
        return;
    m_layout->setCurrentWidget(top.page);
    if (animate && m_transition && !covered.isNull())
        m_transition(top.page, covered);
    // Keyboard focus follows the page: back to where it was, or into the page.
    if (isVisible()) {
        // The remembered widget may be deleted by now, or may never have been inside this page,
        // hence both checks.
        if (top.lastFocus && top.page->isAncestorOf(top.lastFocus)) {
            top.lastFocus->setFocus(Qt::OtherFocusReason);
        } else if (!top.page->isAncestorOf(QApplication::focusWidget())) {
            top.page->setFocus(Qt::OtherFocusReason);
        }
    }
}

void Navigator::discard(Entry entry, std::any result) {
    if (entry.page) {
        // The entry has already left the stack, so its page's later deletion must not reach
        // pageDestroyed().
        disconnect(entry.page, &QObject::destroyed, this, &Navigator::pageDestroyed);
        entry.page->hide();
        entry.page->deleteLater();
    }
    // An entry made by setRoot() has no completer, as no caller waits for it.
    if (entry.completer) {
        // Resumed from the event loop, never from inside this navigator's
        // own changes or destruction.
        QTimer::singleShot(
            0, qApp,
            [completer = std::move(*entry.completer), result = std::move(result)]() mutable {
                completer.complete(std::move(result));
            });
    }
}

void Navigator::pageDestroyed(QObject* page) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        // Qt clears QPointers before it emits destroyed, so the lost page's entry normally reads
        // as null here rather than as the page's address.
        if (it->page == nullptr || it->page == page) {
            Entry entry = std::move(*it);
            m_entries.erase(it);
            entry.page = nullptr;
            discard(std::move(entry), std::any());
            showTop(false, QPixmap());
            emit stackChanged();
            return;
        }
    }
}

}  // namespace dorvane::platform
