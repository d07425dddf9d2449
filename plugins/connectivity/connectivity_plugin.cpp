#include "plugins/connectivity/connectivity_plugin_c_api.h"

#include <QCborArray>
#include <QNetworkInterface>

#include "engine/method_channel.h"

namespace dorvane::plugins {

namespace {

constexpr const char* kChannel = "dorvane/connectivity";

// The kinds of link that are up, from the interfaces the system reports:
// "wifi", "ethernet", "other", or "none" when only loopback is up.
QCborArray currentConnectivity() {
    bool wifi = false, ethernet = false, other = false;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& iface : interfaces) {
        const auto flags = iface.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
            (flags & QNetworkInterface::IsLoopBack)) {
            continue;
        }
        switch (iface.type()) {
            case QNetworkInterface::Wifi:
                wifi = true;
                break;
            case QNetworkInterface::Ethernet:
                ethernet = true;
                break;
            default:
                other = true;
                break;
        }
    }
    QCborArray result;
    if (wifi)
        result.append(QStringLiteral("wifi"));
    if (ethernet)
        result.append(QStringLiteral("ethernet"));
    if (other)
        result.append(QStringLiteral("other"));
    if (result.isEmpty())
        result.append(QStringLiteral("none"));
    return result;
}

}  // namespace

}  // namespace dorvane::plugins

void ConnectivityPlusWindowsPluginRegisterWithRegistrar(DorvanePluginRegistrarRef ref) {
    using namespace dorvane;
    engine::PluginRegistrar* registrar = engine::registrarFromRef(ref);
    if (!registrar)
        return;
    engine::MethodChannel(registrar->messenger(), QString::fromLatin1(plugins::kChannel))
        .setMethodCallHandler(
            [](const engine::MethodCall& call, std::shared_ptr<engine::MethodResult> result) {
                if (call.method == QLatin1String("check")) {
                    result->success(plugins::currentConnectivity());
                } else {
                    result->notImplemented();
                }
            });
}
