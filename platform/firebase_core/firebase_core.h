#pragma once

// The app's client of the cloud app set-up plugin: it sets up the default
// cloud app from the project's options and tells which apps exist.

#include <qcorotask.h>
#include <QCborMap>
#include <QList>
#include <QPointer>
#include <QString>

#include "engine/binary_messenger.h"
#include "platform/cloud/cloud_exception.h"

namespace dorvane::engine {
class BinaryMessenger;
}

namespace dorvane::cloud {

struct FirebaseOptions {
    QString apiKey;
    QString appId;
    QString messagingSenderId;
    QString projectId;
    QString authDomain;
    QString storageBucket;

    // The options of this build's cloud project.
    static FirebaseOptions fromBuild();
    static FirebaseOptions fromCbor(const QCborMap& map);
    QCborMap toCbor() const;

    bool operator==(const FirebaseOptions&) const = default;
};

struct FirebaseApp {
    QString name;
    FirebaseOptions options;
};

class FirebaseCore {
public:
    static constexpr const char* kDefaultAppName = "[DEFAULT]";

    explicit FirebaseCore(engine::BinaryMessenger* messenger);

    // Sets up the default app with `options`: asks the plugin for the apps
    // it already has and creates the default one when it is missing.
    // Failures arrive as CloudException with plugin "firebase_core"; a
    // default app that exists with other options is "duplicate-app", and
    // that app stays (apps() lists it).
    QCoro::Task<FirebaseApp> initializeApp(FirebaseOptions options);

    // The apps known after the last set-up; empty before one succeeded in
    // reaching the plugin.
    const QList<FirebaseApp>& apps() const { return m_apps; }

private:
    QPointer<engine::BinaryMessenger> m_messenger;
    QList<FirebaseApp> m_apps;
};

}  // namespace dorvane::cloud
