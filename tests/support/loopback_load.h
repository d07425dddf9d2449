#pragma once

#include <QByteArray>
#include <chrono>
#include <vector>

namespace dorvane::test {

// Connections to 127.0.0.1:`port` that send nothing, held open while the
// object lives: a local client starving a listener of its connections.
class IdleConnections {
public:
    IdleConnections(quint16 port, int count);
    ~IdleConnections();
    IdleConnections(const IdleConnections&) = delete;
    IdleConnections& operator=(const IdleConnections&) = delete;

    int established() const { return static_cast<int>(m_sockets.size()); }
    // How many of them the listener has closed by now.
    int closedByPeer() const;

private:
    std::vector<int> m_sockets;
};

// Sends `count` GETs of `target` to 127.0.0.1:`port`, one after another,
// each on a connection of its own and with the Host header the listener
// expects, each given `patience` to be answered. Answers how many came back
// with `status`.
int answeredRequests(quint16 port, const QByteArray& target, int count, int status,
                     std::chrono::milliseconds patience = std::chrono::seconds(3));

}  // namespace dorvane::test
