/*
 * Sets up the default cloud app over the plugin's channel and converts its options to and from
 * CBOR maps. Set-up first fetches the apps the plugin already has and records them, then takes one
 * of three ways: it returns a default app with equal options, refuses one whose options differ, or
 * asks the plugin to create it. Both requests go through invokeCloudMethod, so their channel
 * failures carry this plugin's name.
 */
#include "platform/firebase_core/firebase_core.h"

#include <QCborArray>

#include "build_settings.h"
#include "platform/cloud/cloud_call.h"

namespace dorvane::cloud {

namespace {

constexpr const char* kChannel = "dorvane/firebase_core";
constexpr const char* kPlugin = "firebase_core";

// Names used inside coroutines, where GCC 12 cannot take a string literal.
const QString kPluginName = QString::fromLatin1(kPlugin);
const QString kChannelName = QString::fromLatin1(kChannel);
const QString kInitializeCore = QStringLiteral("initializeCore");
const QString kInitializeApp = QStringLiteral("initializeApp");
const QString kAppName = QStringLiteral("appName");
const QString kOptions = QStringLiteral("options");

// A missing key or a value that is not text gives an empty string, so an incomplete reply yields
// blank fields rather than an error.
QString text(const QCborMap& map, const char* key) {
    return map.value(QLatin1String(key)).toString();
}

FirebaseApp appFrom(const QCborValue& value) {
    const QCborMap map = value.toMap();
    return FirebaseApp{map.value(QLatin1String("name")).toString(),
                       FirebaseOptions::fromCbor(map.value(QLatin1String("options")).toMap())};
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

// Reads the same six keys that toCbor() writes. A key changed in only one of them would leave that
// field blank after a round trip and make equal options look different.
FirebaseOptions FirebaseOptions::fromCbor(const QCborMap& map) {
    return FirebaseOptions{
        text(map, "apiKey"),    text(map, "appId"),      text(map, "messagingSenderId"),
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
    // Checked before any request, so this case has its own code, "no-messenger", instead of the
    // "unavailable" that invokeMethod would raise.
    if (!messenger) {
        throw CloudException(QString::fromLatin1(kPlugin), QStringLiteral("no-messenger"),
                             QStringLiteral("The cloud app cannot be set up without an engine."));
    }
    const QCborValue existing =
        co_await invokeCloudMethod(messenger, kPluginName, kChannelName, kInitializeCore);
    QList<FirebaseApp> apps;
    for (const QCborValue& entry : existing.toArray())
        apps.append(appFrom(entry));
    // Replaces the earlier list before the default app is examined, so the list is current even
    // when the duplicate check below throws or the creation fails.
    m_apps = apps;
    const QString defaultName = QString::fromLatin1(kDefaultAppName);
    for (const FirebaseApp& app : apps) {
        if (app.name != defaultName)
            continue;
        // Compares all six fields, so a difference in the storage bucket alone is enough to
        // refuse.
        if (app.options != options) {
            throw CloudException(
                QString::fromLatin1(kPlugin), QStringLiteral("duplicate-app"),
                QStringLiteral("A cloud app named \"%1\" already exists with other options.")
                    .arg(defaultName));
        }
        // Setting up again with equal options ends here, after one request and with nothing
        // created.
        co_return app;
    }
    // Built apart from the co_await: GCC 12 cannot keep a braced list alive
    // across the suspension.
    QCborMap arguments;
    arguments.insert(kAppName, defaultName);
    arguments.insert(kOptions, options.toCbor());
    const QCborValue created =
        co_await invokeCloudMethod(messenger, kPluginName, kChannelName, kInitializeApp, arguments);
    // The returned app is read from the plugin's reply, not from the options passed in. With no
    // apps beforehand, the list now holds one entry.
    FirebaseApp app = appFrom(created);
    m_apps.append(app);
    co_return app;
}

}  // namespace dorvane::cloud
