#pragma once

#include <qcorotask.h>
#include <QMap>
#include <QString>
#include <memory>
#include <optional>
#include <variant>

#include "platform/analytics/firebase_analytics.h"

namespace dorvane::app {

// A parameter value of an analytics event: a text or an integer (the
// analytics client takes nothing else; truth values travel as 1 or 0).
using AnalyticsValue = std::variant<QString, qint64>;
using AnalyticsParameters = QMap<QString, AnalyticsValue>;

// Reports usage as named events (lower snake case) with a few parameters.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    // Completes when the report has been handed on.
    virtual QCoro::Task<void> event(
        QString name, std::optional<AnalyticsParameters> parameters = std::nullopt) = 0;
};

// Reports to the cloud project's analytics client.
class FirebaseAnalyticsService : public AnalyticsService {
public:
    explicit FirebaseAnalyticsService(cloud::FirebaseAnalytics analytics);
    QCoro::Task<void> event(QString name,
                            std::optional<AnalyticsParameters> parameters = std::nullopt) override;

private:
    cloud::FirebaseAnalytics m_analytics;
};

// Used when there is no cloud app: takes every report and sends nothing.
class NoopAnalyticsService : public AnalyticsService {
public:
    static std::shared_ptr<NoopAnalyticsService> instance();
    QCoro::Task<void> event(QString name,
                            std::optional<AnalyticsParameters> parameters = std::nullopt) override;
};

// How callers report: the report starts now and nobody waits for it; its
// failure is dropped here and never reaches the caller's own outcome.
void reportEvent(const std::shared_ptr<AnalyticsService>& analytics, QString name,
                 std::optional<AnalyticsParameters> parameters = std::nullopt);

}  // namespace dorvane::app
