#include "app/core/design_system/screen_guard.h"

#include <QDebug>

#include "app/core/errors/app_errors.h"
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

QCoro::Task<void> finish(QCoro::Task<void> task, QString failurePrefix) {
    try {
        co_await std::move(task);
    } catch (...) {
        qDebug().noquote() << failurePrefix + errorText(std::current_exception());
    }
}

}  // namespace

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
