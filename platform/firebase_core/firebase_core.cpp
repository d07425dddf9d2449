#include "platform/firebase_core/firebase_core.h"

#include <QCborArray>

#include "build_settings.h"
#include "platform/channels/channel_client.h"

namespace dorvane::cloud {

namespace {

constexpr const char* kChannel = "dorvane/firebase_core";
constexpr const char* kPlugin = "firebase_core";

QString text(const QCborMap& map, const char* key) {
    return map.value(QLatin1String(key)).toString();
}

FirebaseApp appFrom(const QCborValue& value) {
    const QCborMap map = value.toMap();
    return FirebaseApp{map.value(QLatin1String("name")).toString(),
                       FirebaseOptions::fromCbor(map.value(QLatin1String("options")).toMap())};
}

// The plugin's failures in the cloud clients' form.
template <typename F>
QCoro::Task<QCborValue> call(F invoke) {
    try {
        co_return co_await invoke();
    } catch (const CloudException&) {
        throw;
    } catch (const platform::PlatformException& e) {
        throw CloudException(QString::fromLatin1(kPlugin), e.code(), e.message(), e.details());
    }
}

}  // namespace

FirebaseOptions FirebaseOptions::fromBuild() {
    return FirebaseOptions{QString::fromUtf8(build::kFirebaseApiKey),
                           QString::fromUtf8(build::kFirebaseAppId),
                           QString::fromUtf8(build::kFirebaseSenderId),
                           QString::fromUtf8(build::kFirebaseProjectId),
                           QString::fromUtf8(build::kFirebaseAuthDomain),
                           QString::fromUtf8(build::kFirebaseStorageBucket)};
}

FirebaseOptions FirebaseOptions::fromCbor(const QCborMap& map) {
    return FirebaseOptions{text(map, "apiKey"),    text(map, "appId"),      text(map, "messagingSenderId"),
                           text(map, "projectId"), text(map, "authDomain"), text(map, "storageBucket")};
}

QCborMap FirebaseOptions::toCbor() const {
    return QCborMap{{QStringLiteral("apiKey"), apiKey},
                    {QStringLiteral("appId"), appId},
                    {QStringLiteral("messagingSenderId"), messagingSenderId},
                    {QStringLiteral("projectId"), projectId},
                    {QStringLiteral("authDomain"), authDomain},
                    {QStringLiteral("storageBucket"), storageBucket}};
}

FirebaseCore::FirebaseCore(engine::BinaryMessenger* messenger) : m_messenger(messenger) {}

QCoro::Task<FirebaseApp> FirebaseCore::initializeApp(FirebaseOptions options) {
    auto* messenger = m_messenger.data();
    if (!messenger) {
        throw CloudException(QString::fromLatin1(kPlugin), QStringLiteral("no-messenger"),
                             QStringLiteral("The cloud app cannot be set up without an engine."));
    }
    const QCborValue existing = co_await call([messenger] {
        return platform::invokeMethod(messenger, QString::fromLatin1(kChannel), QStringLiteral("initializeCore"));
    });
    QList<FirebaseApp> apps;
    for (const QCborValue& entry : existing.toArray()) apps.append(appFrom(entry));
    m_apps = apps;
    const QString defaultName = QString::fromLatin1(kDefaultAppName);
    for (const FirebaseApp& app : apps) {
        if (app.name != defaultName) continue;
        if (app.options != options) {
            throw CloudException(QString::fromLatin1(kPlugin), QStringLiteral("duplicate-app"),
                                 QStringLiteral("A cloud app named \"%1\" already exists with other options.")
                                     .arg(defaultName));
        }
        co_return app;
    }
    const QCborValue created = co_await call([messenger, defaultName, options] {
        return platform::invokeMethod(
            messenger, QString::fromLatin1(kChannel), QStringLiteral("initializeApp"),
            QCborMap{{QStringLiteral("appName"), defaultName}, {QStringLiteral("options"), options.toCbor()}});
    });
    FirebaseApp app = appFrom(created);
    m_apps.append(app);
    co_return app;
}

}  // namespace dorvane::cloud
