#include "app/core/design_system/screen_guard.h"

#include <QDebug>
#include <QEvent>
#include <QTimer>

#include "app/core/errors/app_errors.h"
#include "platform/async/completer.h"
#include "platform/channels/platform_exception.h"

namespace dorvane::app {

QString errorText(std::exception_ptr error) {
    QString text;
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const AppError& e) {
        text = e.message();
    } catch (const platform::PlatformException& e) {
        text = e.message();
    } catch (const std::exception& e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QStringLiteral("Unknown error");
    }
    // Only the prefix: the same words later in a message are the message's.
    const QLatin1String prefix("Exception: ");
    if (text.startsWith(prefix))
        text.remove(0, prefix.size());
    return text;
}

namespace {

// Tells once whether its screen was shown (or went first), on the
// event-loop turn after: the page change that showed it is complete by
// then, and the waiter never runs inside the screen's own destruction.
class ShownWatch : public QObject {
public:
    explicit ShownWatch(QWidget* screen) : m_screen(screen) {
        screen->installEventFilter(this);
        connect(screen, &QObject::destroyed, this, [this] { tell(false); });
    }

    platform::Future<bool> shown() const { return m_shown.future(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_screen && event->type() == QEvent::Show)
            tell(true);
        return false;
    }

private:
    void tell(bool shown) {
        if (m_told)
            return;
        m_told = true;
        QTimer::singleShot(0, this, [this, shown] { m_shown.complete(shown); });
    }

    QPointer<QWidget> m_screen;
    platform::Completer<bool> m_shown;
    bool m_told = false;
};

QCoro::Task<void> finish(QCoro::Task<void> task, QString failurePrefix) {
    try {
        co_await std::move(task);
    } catch (...) {
        qDebug().noquote() << failurePrefix + errorText(std::current_exception());
    }
}

}  // namespace

QCoro::Task<bool> untilOnScreen(QWidget* screen) {
    QPointer<QWidget> guarded(screen);
    while (guarded && !guarded->isVisible()) {
        auto* watch = new ShownWatch(guarded);
        const bool shown = co_await watch->shown();
        // Resumed from inside the watch's own call.
        watch->deleteLater();
        if (!shown)
            co_return false;
    }
    co_return !guarded.isNull();
}

void runAction(const std::function<void()>& action) {
    if (!action)
        return;
    try {
        action();
    } catch (...) {
        qDebug().noquote() << QStringLiteral("Unhandled action failure: ") +
                                  errorText(std::current_exception());
    }
}

void runDetached(QCoro::Task<void>&& task, QString failurePrefix) {
    // The wrapper runs on from here; dropping its handle does not stop it.
    finish(std::move(task), std::move(failurePrefix));
}

}  // namespace dorvane::app
