#pragma once

#include <QByteArray>
#include <QCborMap>
#include <QList>
#include <QMap>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace dorvane::test {

// One part of a multipart body as it arrived.
struct RecordedPart {
    QByteArray name;                     // name="..." as written
    std::optional<QByteArray> fileName;  // filename="..." as written, when present
    QByteArray contentType;              // the part's Content-Type, empty when absent
    QByteArray content;
};

// One request as the stand-in received it.
struct RecordedRequest {
    QByteArray method;
    QString path;                                      // "/api/v1/quotes/send"
    QString route;                                     // the path below "/api/v1/": "quotes/send"
    QList<std::pair<QByteArray, QByteArray>> headers;  // in arrival order
    QByteArray body;            // empty for a multipart body, which arrives as parts
    QList<RecordedPart> parts;  // for a multipart body
    // The account of a bearer token that passed the check; empty when the
    // request carried none or one that failed.
    std::optional<QString> bearerUid;

    // The first header of that name (any case), or a null array.
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
    // The body read as a JSON object (keys in their order); empty when it is not one.
    QCborMap json() const;
    // The text fields of a multipart body, in order: {name, content}.
    QList<std::pair<QByteArray, QByteArray>> textFields() const;
};

// What the stand-in answers on a route.
struct StandInReply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    // Time before the answer is written. The stand-in's destruction cuts it short.
    std::chrono::milliseconds delay{0};
    QList<std::pair<QByteArray, QByteArray>> headers;  // further reply headers
    bool chunked = false;                              // sent in chunks, without a Content-Length
    // When above zero, the body is this many bytes of filler made while they
    // are sent, in chunks without a Content-Length, and never held whole: a
    // reply of any size. It ends early when the client goes away.
    qint64 streamedBytes = 0;
    // The status and headers go at once; the body (in chunks, without a
    // Content-Length) only once releaseHeldBodies() is called. The
    // stand-in's destruction breaks it off.
    bool bodyHeld = false;

    static StandInReply json(int status, QByteArray body) {
        StandInReply reply;
        reply.status = status;
        reply.body = std::move(body);
        return reply;
    }
    // Never answered while the test runs: a call waits until its time limit.
    static StandInReply silent() {
        StandInReply reply = json(200, "{}");
        reply.delay = std::chrono::hours(1);
        return reply;
    }
};

// A desktop sign-in request as the stand-in keeps it.
struct HandOff {
    QString id;
    QString code;
    QString challenge;
    QString provider;
    std::optional<QString> approvedUid;
    bool collected = false;  // its custom token was handed out
    int wrongCodes = 0;      // approvals refused for their code
};

// The product's web service, played on 127.0.0.1 for the tests: each test
// scripts the replies of the routes it calls, and reads back every request.
// The service's routes that need an account (all but the hand-off's start
// and poll) demand a bearer token that passes the token check; a request
// without one gets 401 and never reaches the script. Other routes answer
// whatever a test scripts. The hand-off routes (auth/desktop/start, poll, approve) behave
// like the service unless a test scripts them: start issues an id and an
// 8-character code, approve checks the code, poll checks the verifier against
// the challenge (S256) and, once approved, answers with a custom token (see
// the hand-off's block below).
class WebServiceStandIn {
public:
    WebServiceStandIn();
    ~WebServiceStandIn();
    WebServiceStandIn(const WebServiceStandIn&) = delete;
    WebServiceStandIn& operator=(const WebServiceStandIn&) = delete;

    // "http://127.0.0.1:<port>", the base address to give the clients.
    QString baseUrl() const;

    // Answers of a route ("quotes/send"): each request takes the next one,
    // the last one stays. Replaces what was scripted before.
    void respond(const QString& route, QList<StandInReply> replies);
    void respond(const QString& route, StandInReply reply) {
        respond(route, QList<StandInReply>{reply});
    }

    // Bearer tokens pass as the service checks them: an ID token that the
    // sign-in plugin signed with this installation's key and that has not
    // expired, for the account of its "uid" claim. acceptToken adds a token
    // that passes for the given account besides.
    void acceptToken(const QString& token, const QString& uid);
    // Also takes the ID tokens of the sign-in plugin whose data folder this
    // is (a second installation, such as the browser of a hand-off).
    void trustIdTokensOf(const QString& dataDir);

    // --- The desktop sign-in hand-off (tests/support/hand_off_desk.h) ---
    // Start issues a random id of 43 Base64url characters and an 8-character
    // code of 0-9 and A-F. A request closes 300 s after its start (on a
    // monotonic clock that advanceHandOffClock moves), after its fifth wrong
    // code, and once its custom token was handed out; a closed request
    // answers 410. Codes and verifiers are compared in constant time.
    //
    // The id the next start issues (instead of a random one), how the custom
    // token of an approved request is made (default: signed with the tests'
    // custom-token key, for the approving account and the request's
    // provider), approving a request as the browser page would, and the
    // requests so far.
    void setNextHandOffId(const QString& id);
    using CustomTokenMaker = std::function<QString(const HandOff& handOff)>;
    void setCustomTokenMaker(CustomTokenMaker maker);
    bool approve(const QString& id, const QString& uid);
    void advanceHandOffClock(std::chrono::seconds by);
    QList<HandOff> handOffs() const;
    // --- End of the hand-off ---

    // Bytes of streamed bodies (StandInReply::streamedBytes) that reached
    // the connection so far, over all requests.
    qint64 bytesStreamed() const;
    // Replies with a held body (StandInReply::bodyHeld) whose status and
    // headers have gone out so far; releasing sends the bodies held now.
    int heldBodies() const;
    void releaseHeldBodies();

    QList<RecordedRequest> requests() const;
    QList<RecordedRequest> requests(const QString& route) const;
    int count(const QString& route) const;
    // Processes events until `count` requests of the route have arrived.
    bool waitForRequests(const QString& route, int count = 1) const;

    // --- Quote approvals (the shell's bell and the notifications sheet) ---
    struct Approval {
        QString approvalId;
        QString quoteId;
        QString quoteNumber;
        QString customerName;
    };
    // "quote-approvals" lists these approvals, each approved now.
    void respondWithApprovals(const QList<Approval>& approvals);
    // The "approvalIds" of each "quote-approvals/read" call so far, in order.
    QList<QStringList> approvalIdsMarkedRead() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

}  // namespace dorvane::test
