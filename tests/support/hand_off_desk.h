#pragma once

// The web service's desktop sign-in hand-off (auth/desktop/start, poll and
// approve), as the stand-in plays it: kept apart from the stand-in's other
// routes. Not thread-safe by itself: the stand-in calls it under its lock.

#include <QCborMap>
#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

#include "tests/support/web_service_stand_in.h"

namespace dorvane::test {

class HandOffDesk {
public:
    // How long a request stays open after its start.
    static constexpr std::chrono::seconds kLifetime{300};
    // Wrong codes a request takes; the last one closes it.
    static constexpr int kWrongCodeLimit = 5;

    HandOffDesk();

    // Answers "start", "poll" or "approve" (the word after auth/desktop/).
    // `approverUid`: the account of the approval's bearer token, which the
    // stand-in has checked before.
    StandInReply answer(const QString& word, const QCborMap& body,
                        const std::optional<QString>& approverUid);

    void setNextId(const QString& id) { m_nextId = id; }
    void setCustomTokenMaker(WebServiceStandIn::CustomTokenMaker maker) {
        m_customTokenMaker = std::move(maker);
    }
    // Approves a request as the browser page would, without its code.
    bool approve(const QString& id, const QString& uid);
    // The requests' clock is monotonic: the test moves it forward.
    void advanceClock(std::chrono::seconds by) { m_clockOffset += by; }

    QList<HandOff> handOffs() const;

private:
    struct Request {
        HandOff handOff;
        std::chrono::steady_clock::time_point started;
    };

    std::chrono::steady_clock::time_point now() const;
    Request* find(const QString& id);
    // Expired, closed by wrong codes, or its token handed out.
    bool isClosed(const Request& request) const;

    StandInReply start(const QCborMap& body);
    StandInReply approve(Request& request, const QCborMap& body,
                         const std::optional<QString>& approverUid);
    StandInReply poll(Request& request, const QCborMap& body);

    QList<Request> m_requests;
    std::optional<QString> m_nextId;
    WebServiceStandIn::CustomTokenMaker m_customTokenMaker;
    std::chrono::seconds m_clockOffset{0};
};

}  // namespace dorvane::test
