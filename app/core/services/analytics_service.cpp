/*
 * Carries usage events to the analytics client without letting a report disturb its caller.
 * reportEvent starts a wrapper coroutine that swallows whatever the service throws; the service
 * behind it either converts the parameters to a CBOR map and forwards them, or completes without
 * doing anything.
 */
#include "app/core/services/analytics_service.h"

#include <QCborMap>
#include <QDebug>

#include "app/core/design_system/screen_guard.h"

namespace dorvane::app {

namespace {

// Takes its arguments by value, since the coroutine can outlive the call that started it; the
// shared pointer keeps the service alive until the event has finished.
QCoro::Task<void> deliverIgnoringFailure(std::shared_ptr<AnalyticsService> analytics, QString name,
                                         std::optional<AnalyticsParameters> parameters) {
    try {
        co_await analytics->event(std::move(name), std::move(parameters));
    } catch (...) {
        // Reporting is a side channel: an undelivered report is dropped.
        qDebug().noquote() << QStringLiteral("Analytics event dropped: ") +
                                  errorText(std::current_exception());
    }
}

}  // namespace

FirebaseAnalyticsService::FirebaseAnalyticsService(cloud::FirebaseAnalytics analytics)
    : m_analytics(std::move(analytics)) {}

QCoro::Task<void> FirebaseAnalyticsService::event(QString name,
                                                  std::optional<AnalyticsParameters> parameters) {
    // An absent parameter set stays absent, while an empty one is passed on as an empty map.
    std::optional<QCborMap> arguments;
    if (parameters) {
        arguments.emplace();
        for (auto it = parameters->cbegin(); it != parameters->cend(); ++it) {
            std::visit([&](const auto& value) { arguments->insert(it.key(), value); }, it.value());
        }
    }
    co_await m_analytics.logEvent(std::move(name), std::move(arguments));
}

std::shared_ptr<NoopAnalyticsService> NoopAnalyticsService::instance() {
    static const auto noop = std::make_shared<NoopAnalyticsService>();
    return noop;
}

QCoro::Task<void> NoopAnalyticsService::event(QString, std::optional<AnalyticsParameters>) {
    co_return;
}

void reportEvent(const std::shared_ptr<AnalyticsService>& analytics, QString name,
                 std::optional<AnalyticsParameters> parameters) {
    if (!analytics)
        return;
    // The task runs on by itself; dropping it does not stop it.
    deliverIgnoringFailure(analytics, std::move(name), std::move(parameters));
}

}  // namespace dorvane::app
