#pragma once

#include <qcorotask.h>
#include <QCborMap>
#include <QPointer>
#include <QString>
#include <optional>

namespace dorvane::engine {
class BinaryMessenger;
}

namespace dorvane::cloud {

// The app's client of the cloud project's analytics, on the channel
// "dorvane/firebase_analytics". The desktop program registers no plugin
// there, so every call fails with the messenger's "not implemented"; callers
// treat reports as droppable.
class FirebaseAnalytics {
public:
    explicit FirebaseAnalytics(engine::BinaryMessenger* messenger);

    // Hands one event on; the parameters are absent when none were given.
    QCoro::Task<void> logEvent(QString name,
                               std::optional<QCborMap> parameters = std::nullopt) const;

    static QString channelName() { return QStringLiteral("dorvane/firebase_analytics"); }

private:
    QPointer<engine::BinaryMessenger> m_messenger;
};

}  // namespace dorvane::cloud
