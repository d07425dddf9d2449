#include "tests/support/loopback_load.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace dorvane::test {

IdleConnections::IdleConnections(quint16 port, int count) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    for (int i = 0; i < count; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            break;
        // The first failure ends the loop, so established() may be less than `count`; only
        // connected sockets are kept.
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            break;
        }
        m_sockets.push_back(fd);
    }
}

IdleConnections::~IdleConnections() {
    for (const int fd : m_sockets)
        ::close(fd);
}

int IdleConnections::closedByPeer() const {
    int closed = 0;
    for (const int fd : m_sockets) {
        pollfd watched{fd, POLLIN, 0};
        // A zero timeout asks without waiting. Peeking leaves data in place: one byte means still
        // open, 0 is the peer's close, and a negative result is an error such as a reset.
        if (::poll(&watched, 1, 0) > 0) {
            char byte;
            if (::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) <= 0)
                ++closed;
        }
    }
    return closed;
}

int answeredRequests(quint16 port, const QByteArray& target, int count, int status,
                     std::chrono::milliseconds patience) {
    // Split into whole seconds and the rest in microseconds: 1500 ms becomes 1 and 500000.
    const auto sec = static_cast<time_t>(patience.count() / 1000);
    const auto usec = static_cast<time_t>((patience.count() % 1000) * 1000);
    int answered = 0;
    for (int i = 0; i < count; ++i) {
        httplib::Client client("127.0.0.1", port);
        client.set_connection_timeout(sec, usec);
        client.set_read_timeout(sec, usec);
        client.set_write_timeout(sec, usec);
        client.set_keep_alive(false);
        client.set_url_encode(false);
        const httplib::Result result = client.Get(target.toStdString());
        if (result && result->status == status)
            ++answered;
    }
    return answered;
}

}  // namespace dorvane::test
