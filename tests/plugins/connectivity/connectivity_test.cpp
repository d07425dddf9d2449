#include <gtest/gtest.h>

#include <QCborArray>
#include <QNetworkInterface>
#include <QStringList>

#include "platform/channels/channel_client.h"
#include "tests/support/test_support.h"

using namespace dorvane;

namespace {

// The kinds of link that are up as Qt Network sees them, in the plugin's
// words and order.
QStringList kindsFromQtNetwork() {
    bool wifi = false, ethernet = false, other = false;
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        const auto flags = iface.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
            (flags & QNetworkInterface::IsLoopBack)) {
            continue;
        }
        if (iface.type() == QNetworkInterface::Wifi)
            wifi = true;
        else if (iface.type() == QNetworkInterface::Ethernet)
            ethernet = true;
        else
            other = true;
    }
    QStringList kinds;
    if (wifi)
        kinds.append(QStringLiteral("wifi"));
    if (ethernet)
        kinds.append(QStringLiteral("ethernet"));
    if (other)
        kinds.append(QStringLiteral("other"));
    if (kinds.isEmpty())
        kinds.append(QStringLiteral("none"));
    return kinds;
}

}  // namespace

// The plugin reads the interfaces from the system itself; on this machine it
// must answer what Qt Network's reading of the same interfaces says.
TEST(Connectivity, AnswersTheKindsOfLinkQtNetworkSeesUp) {
    test::TestEngine engine;
    const QCborValue links = test::await(platform::invokeMethod(
        engine.messenger(), QStringLiteral("dorvane/connectivity"), QStringLiteral("check")));
    QStringList kinds;
    for (const QCborValue& link : links.toArray())
        kinds.append(link.toString());
    EXPECT_EQ(kinds, kindsFromQtNetwork());
}
