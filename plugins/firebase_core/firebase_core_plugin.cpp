/*
 * Answers the client's set-up calls for the cloud app from values compiled into the program,
 * without any network access here. The registration function creates the plugin, hands it to the
 * registrar and routes the channel's calls to handle(), which answers before it returns. Named
 * apps registered through initializeApp are remembered in m_apps, so a later initializeCore lists
 * them after the default app.
 */
#include "plugins/firebase_core/firebase_core_plugin_c_api.h"

#include <QCborArray>
#include <QCborMap>

#include "build_settings.h"
#include "engine/method_channel.h"

namespace dorvane::plugins {

namespace {

constexpr const char* kChannel = "dorvane/firebase_core";
constexpr const char* kDefaultAppName = "[DEFAULT]";

QCborMap buildOptions() {
    return QCborMap{
        {QStringLiteral("apiKey"), QString::fromUtf8(build::kFirebaseApiKey)},
        {QStringLiteral("appId"), QString::fromUtf8(build::kFirebaseAppId)},
        {QStringLiteral("messagingSenderId"), QString::fromUtf8(build::kFirebaseSenderId)},
        {QStringLiteral("projectId"), QString::fromUtf8(build::kFirebaseProjectId)},
        {QStringLiteral("authDomain"), QString::fromUtf8(build::kFirebaseAuthDomain)},
        {QStringLiteral("storageBucket"), QString::fromUtf8(build::kFirebaseStorageBucket)},
    };
}

QCborMap appEntry(const QString& name, const QCborMap& options) {
    return QCborMap{{QStringLiteral("name"), name}, {QStringLiteral("options"), options}};
}

// The set-up of the cloud app: the default app always exists on the embedded
// back end, made from the build's options; further named apps are kept for
// the process's lifetime.
class FirebaseCorePlugin {
public:
    void handle(const engine::MethodCall& call, engine::MethodResult& result) {
#ifdef DORVANE_TEST_HOOKS
        // Lets tests reach the start-up error screen.
        if (qEnvironmentVariableIsSet("DORVANE_TEST_CORE_FAILURE")) {
            // This comes before the method name is looked at, so while the variable is set every
            // call on the channel fails with its text as the message.
            result.error(QStringLiteral("core/not-initialized"),
                         qEnvironmentVariable("DORVANE_TEST_CORE_FAILURE"));
            return;
        }
#endif
        if (call.method == QLatin1String("initializeCore")) {
            QCborArray apps{appEntry(QString::fromLatin1(kDefaultAppName), buildOptions())};
            // The default app is not stored in m_apps, so it cannot appear twice. The map iterates
            // by key, which lists the named apps in name order and not in order of registration.
            for (auto it = m_apps.cbegin(); it != m_apps.cend(); ++it) {
                apps.append(appEntry(it.key(), it.value()));
            }
            result.success(apps);
        } else if (call.method == QLatin1String("initializeApp")) {
            // Arguments that are not a map become an empty one here, so they end in the
            // invalid-argument answer below.
            const QCborMap args = call.arguments.toMap();
            const QString name = args.value(QStringLiteral("appName")).toString();
            const QCborValue options = args.value(QStringLiteral("options"));
            if (name.isEmpty() || !options.isMap()) {
                result.error(QStringLiteral("invalid-argument"),
                             QStringLiteral("initializeApp needs an appName and options."));
                return;
            }
            // Options sent for the default app must be a map to get this far, but are then
            // ignored: the answer carries the build's own.
            if (name == QLatin1String(kDefaultAppName)) {
                result.success(appEntry(name, buildOptions()));
                return;
            }
            // Registering a name again replaces its earlier options without an error.
            m_apps.insert(name, options.toMap());
            result.success(appEntry(name, options.toMap()));
        } else {
            result.notImplemented();
        }
    }

private:
    QMap<QString, QCborMap> m_apps;
};

}  // namespace

}  // namespace dorvane::plugins

void FirebaseCorePluginCApiRegisterWithRegistrar(DorvanePluginRegistrarRef ref) {
    using namespace dorvane;
    engine::PluginRegistrar* registrar = engine::registrarFromRef(ref);
    if (!registrar)
        return;
    auto plugin = std::make_shared<plugins::FirebaseCorePlugin>();
    registrar->addPlugin(plugin);
    // The handler holds the plugin weakly, so the channel does not prolong its life; a call
    // arriving after the plugin is gone is answered as not implemented.
    std::weak_ptr<plugins::FirebaseCorePlugin> weak = plugin;
    engine::MethodChannel(registrar->messenger(), QString::fromLatin1(plugins::kChannel))
        .setMethodCallHandler(
            [weak](const engine::MethodCall& call, std::shared_ptr<engine::MethodResult> result) {
                if (auto self = weak.lock()) {
                    self->handle(call, *result);
                } else {
                    result->notImplemented();
                }
            });
}
