#include "plugins/connectivity/connectivity_plugin_c_api.h"

#include <QCborArray>

// <net/if.h> before the kernel's headers, which then leave its names alone.
#include <net/if.h>
#include <net/if_arp.h>

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <linux/wireless.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "engine/method_channel.h"

namespace dorvane::plugins {

namespace {

constexpr const char* kChannel = "dorvane/connectivity";

// Whether the interface answers the wireless extensions' mode request,
// which every Wi-Fi driver does and no wired one.
bool isWireless(int socket, const char* name) {
    if (socket < 0)
        return false;
    iwreq request{};
    std::strncpy(request.ifr_name, name, IFNAMSIZ - 1);
    return ::ioctl(socket, SIOCGIWMODE, &request) >= 0;
}

// The kinds of link that are up, from the interfaces the system reports:
// "wifi", "ethernet", "other", or "none" when only loopback is up.
//
// Read from the system directly rather than through Qt Network: loading that
// library (and the Kerberos and proxy libraries it brings) was a noticeable
// part of every start, for this one question.
QCborArray currentConnectivity() {
    bool wifi = false, ethernet = false, other = false;
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) == 0) {
        const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
            // Each interface has one link-layer entry, which carries its type.
            if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET)
                continue;
            const unsigned flags = entry->ifa_flags;
            if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK))
                continue;
            const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
            if (link->sll_hatype == ARPHRD_IEEE80211 ||
                (link->sll_hatype == ARPHRD_ETHER && isWireless(socket, entry->ifa_name))) {
                wifi = true;
            } else if (link->sll_hatype == ARPHRD_ETHER) {
                ethernet = true;
            } else {
                other = true;
            }
        }
        if (socket >= 0)
            ::close(socket);
        ::freeifaddrs(interfaces);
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
