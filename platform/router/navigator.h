#pragma once

#include <qcorotask.h>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <any>
#include <functional>
#include <optional>
#include <vector>

#include "platform/async/completer.h"

class QStackedLayout;

namespace dorvane::platform {

class Router;

// A stack of pages of which the top one is shown. Pages are owned by the
// navigator; a page pushed here gets back, through its push's future, the
// result it is popped with, or an empty result when it leaves the stack any
// other way (replaced, removed, destroyed with the navigator).
class Navigator : public QWidget {
    Q_OBJECT
public:
    using PageTransition = std::function<void(QWidget* entering, const QPixmap& covered)>;

    explicit Navigator(QWidget* parent = nullptr);
    ~Navigator() override;

    // The nearest navigator at or above `widget` (through overlay anchors);
    // nullptr when there is none.
    static Navigator* maybeOf(const QWidget* widget);

    // Shows `page` on top. The future completes on the next event-loop turn
    // after the page left the stack: with its pop result, or empty.
    Future<std::any> push(QWidget* page);
    // Awaits the page's result as T: nothing when it was left without one
    // (or with a value of another type).
    template <typename T>
    QCoro::Task<std::optional<T>> pushFor(QWidget* page) {
        std::any result = co_await push(page);
        if (const T* value = std::any_cast<T>(&result))
            co_return *value;
        co_return std::nullopt;
    }

    // Removes the top page, handing `result` to whoever pushed it. Does
    // nothing with a single page.
    bool pop(std::any result = {});
    bool canPop() const { return m_entries.size() > 1; }
    // Removes every page above the first.
    void popToRoot();

    int depth() const { return static_cast<int>(m_entries.size()); }
    QWidget* currentPage() const;
    QWidget* pageAt(int index) const;
    // The location of the topmost page that has one (the router's pages).
    QString currentLocation() const;

    // The router whose pages this navigator shows; nullptr for one made by a
    // screen itself.
    Router* router() const;
    void setRouter(Router* router);
    void setPageTransition(PageTransition transition) { m_transition = std::move(transition); }

    // For the router: pages that carry a location and a key. setRoot keeps
    // the current first page when its key is the same, else replaces it;
    // every other page is removed.
    void setRoot(const QString& key, const QString& location,
                 const std::function<QWidget*()>& build);
    Future<std::any> pushRoutePage(QWidget* page, const QString& key, const QString& location);
    // Removes the pages above the index.
    void truncate(int depth);
    QString keyAt(int index) const;
    QString locationAt(int index) const;

signals:
    // The pages changed (pushed, popped, replaced).
    void stackChanged();

private:
    struct Entry {
        QPointer<QWidget> page;
        std::optional<Completer<std::any>> completer;
        QString key;
        QString location;
        QPointer<QWidget> lastFocus;
    };

    Future<std::any> add(QWidget* page, QString key, QString location);
    void showTop(bool animate, const QPixmap& covered);
    // Takes the entry out, deletes its page and completes its push.
    void discard(Entry entry, std::any result);
    void pageDestroyed(QObject* page);

    QStackedLayout* m_layout;
    std::vector<Entry> m_entries;
    QPointer<QObject> m_router;
    PageTransition m_transition;
};

}  // namespace dorvane::platform
