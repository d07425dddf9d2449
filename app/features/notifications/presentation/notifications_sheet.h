#pragma once

#include <qcorotask.h>
#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "app/core/theme/color_scheme.h"
#include "app/features/notifications/domain/notification_feed.h"

class QToolButton;
class QVBoxLayout;

namespace dorvane::platform {
class ProviderWatcher;
class Router;
}  // namespace dorvane::platform

namespace dorvane::app {

// One entry of the sheet: a round badge, a title, a subtitle and a chevron.
class NotificationTile : public QAbstractButton {
    Q_OBJECT
public:
    struct Look {
        QString icon;
        QColor foreground;
        QColor background;
    };

    NotificationTile(const Look& look, const QString& title, const QString& subtitle,
                     QWidget* parent = nullptr);

    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }
    QSize sizeHint() const override { return QSize(360, 68); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look;
    QString m_title;
    QString m_subtitle;
};

// The notification centre: new approvals of customers, open price
// reminders and quotes about to expire, followed live while it is open.
// Its texts are Turkish in every language. It hands every approval it
// lists to `onListed`, so that they are reported as read when it closes.
class NotificationsSheet : public QWidget {
    Q_OBJECT
public:
    using OnListed = std::function<void(const QList<QuoteApproval>&)>;

    static constexpr double kHeightFactor = 0.78;

    // `router`: where its entries navigate (the router above the screen that
    // opened it); without one they only close the sheet.
    NotificationsSheet(OnListed onListed, platform::Router* router, QWidget* parent = nullptr);

    const NotificationFeed& feed() const { return m_feed; }
    bool showsEmptyState() const;
    QList<NotificationTile*> tiles() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyIcons();
    void attach();
    void build();
    void fill();
    void openApproval(const QuoteApproval& approval);
    // Closes the sheet, then opens `location` (with the quote, if any).
    void closeAndPush(const QString& location, const std::optional<Quote>& quote);
    void fitHeight();

    OnListed m_onListed;
    QPointer<platform::Router> m_router;
    QPointer<platform::ProviderWatcher> m_watcher;
    NotificationFeed m_feed;
    QWidget* m_body;
    QVBoxLayout* m_bodyLayout;
    QPointer<QWidget> m_overlay;
    QToolButton* m_close = nullptr;
    Brightness m_brightness = Brightness::Light;
};

// Opens the sheet over `context` as a modal bottom sheet and completes once
// it has closed and the approvals it listed have been reported as read (or
// the report failed: then a debug line, and a snack bar while `context` is
// still shown). Nothing is reported when it listed none.
QCoro::Task<void> showNotificationsSheet(QWidget* context);

}  // namespace dorvane::app
