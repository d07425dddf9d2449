#include "tests/support/web_service_stand_in.h"

#include <httplib.h>

#include <QCborArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/http/json.h"
#include "tests/support/custom_token.h"
#include "tests/support/hand_off_desk.h"
#include "tests/support/test_support.h"

namespace dorvane::test {

namespace {

constexpr const char* kApiPrefix = "/api/v1/";

QByteArray toBytes(const std::string& s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

std::string toStd(const QByteArray& b) {
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

QByteArray messageBody(const QString& message) {
    QCborMap map;
    map.insert(QStringLiteral("message"), message);
    return platform::http::writeJson(QCborValue(map));
}

}  // namespace

// Names are compared without regard to case, and the first match wins. A missing header and an
// empty one both give empty bytes; hasHeader() tells them apart.
QByteArray RecordedRequest::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return QByteArray();
}

bool RecordedRequest::hasHeader(const QByteArray& name) const {
    for (const auto& header : headers)
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A body that does not parse, or is not an object, gives an empty map, so callers can look up keys
// without checking first.
QCborMap RecordedRequest::json() const {
    const auto value = platform::http::parseJson(body);
    return value && value->isMap() ? value->toMap() : QCborMap();
}

QList<std::pair<QByteArray, QByteArray>> RecordedRequest::textFields() const {
    QList<std::pair<QByteArray, QByteArray>> fields;
    // A part with a file name counts as a file and is left out.
    for (const RecordedPart& part : parts)
        if (!part.fileName)
            fields.append({part.name, part.content});
    return fields;
}

struct WebServiceStandIn::State {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    // Atomic because the streaming callback adds to it without taking the mutex.
    std::atomic<qint64> streamed{0};

    mutable std::mutex mutex;
    std::condition_variable stopping;
    bool stopped = false;
    // Counts every body that has begun to wait; a release does not lower it.
    int bodiesHeld = 0;
    int releases = 0;  // of held bodies
    QList<RecordedRequest> requests;
    QMap<QString, QList<StandInReply>> scripts;
    QMap<QString, QString> acceptedTokens;
    QStringList trustedDataDirs;
    HandOffDesk handOffDesk;

    // Under the lock.
    std::optional<QString> checkToken(const QByteArray& authorization) {
        // The scheme must be spelled just so, with one space; the token starts after these 7
        // characters.
        if (!authorization.startsWith("Bearer "))
            return std::nullopt;
        const QString token = QString::fromUtf8(authorization.mid(7));
        if (token.isEmpty())
            return std::nullopt;
        // Tokens named by the test come first, so they need not be real signed ones.
        if (acceptedTokens.contains(token))
            return acceptedTokens.value(token);
        std::optional<QJsonObject> claims = verifyIdToken(token);
        for (const QString& dir : trustedDataDirs) {
            // The folders are tried in the order they were added, until one of them verifies the
            // token.
            if (!claims)
                claims = verifyIdTokenOf(dir, token);
        }
        if (!claims)
            return std::nullopt;
        const QString uid = claims->value(QStringLiteral("uid")).toString();
        if (uid.isEmpty())
            return std::nullopt;
        return uid;
    }

    void handle(const httplib::Request& req, httplib::Response& res, const std::string& body,
                QList<RecordedPart> parts) {
        RecordedRequest request;
        request.method = toBytes(req.method);
        request.path = QString::fromStdString(req.path);
        // "/api/v1/quotes/send" gives the route "quotes/send". A path without the prefix leaves
        // the route empty.
        if (request.path.startsWith(QLatin1String(kApiPrefix)))
            request.route = request.path.mid(static_cast<qsizetype>(qstrlen(kApiPrefix)));
        for (const auto& [name, value] : req.headers)
            request.headers.append({toBytes(name), toBytes(value)});
        request.body = toBytes(body);
        request.parts = std::move(parts);

        // These routes answer 401 without an accepted token, even when a reply is scripted for
        // them. A new route that needs a sign-in has to be added here, or it counts as open.
        static const QStringList withToken = {
            QStringLiteral("quotes/send"),         QStringLiteral("service-forms/send"),
            QStringLiteral("quote-approvals"),     QStringLiteral("quote-approvals/read"),
            QStringLiteral("voice-quotes/parse"),  QStringLiteral("account/delete"),
            QStringLiteral("auth/desktop/approve")};
        const bool open = !withToken.contains(request.route);
        StandInReply reply;
        {
            // Recording the request and choosing its reply share one lock, so requests that arrive
            // together take scripted replies in the order they are recorded. Refused requests are
            // recorded too.
            std::lock_guard lock(mutex);
            request.bearerUid = checkToken(request.header("Authorization"));
            requests.append(request);
            if (!open && !request.bearerUid) {
                reply = StandInReply::json(401, messageBody(QStringLiteral("Yetkisiz.")));
            } else if (auto script = scripts.find(request.route);
                       script != scripts.end() && !script->isEmpty()) {
                // The last reply stays in place: with A and B scripted, the first request gets A
                // and all later ones B.
                reply = script->size() > 1 ? script->takeFirst() : script->first();
            } else if (request.route.startsWith(QLatin1String("auth/desktop/"))) {
                // Reached only when the route has no script, so a test can override the desk.
                // "auth/desktop/" has 13 characters, so "auth/desktop/approve" is passed on as
                // "approve".
                reply =
                    handOffDesk.answer(request.route.mid(13), request.json(), request.bearerUid);
            } else {
                reply = StandInReply::json(404, "not scripted");
                reply.contentType = "text/plain";
            }
        }
        if (reply.delay.count() > 0) {
            // Waiting on the condition instead of sleeping lets the destructor cut the delay
            // short, and the mutex is free meanwhile. A release of held bodies wakes it too, but
            // the predicate sends it back to wait.
            std::unique_lock lock(mutex);
            stopping.wait_for(lock, reply.delay, [this] { return stopped; });
        }
        res.status = reply.status;
        for (const auto& [name, value] : reply.headers)
            res.set_header(toStd(name).c_str(), toStd(value));
        // The first kind that applies wins: streamed, then held, then chunked. A streamed reply
        // ignores its body.
        if (reply.streamedBytes > 0) {
            const qint64 total = reply.streamedBytes;
            res.set_chunked_content_provider(
                toStd(reply.contentType), [this, total](size_t offset, httplib::DataSink& sink) {
                    static const std::string filler(64 * 1024, 'x');
                    // The offset is what has been sent so far. A total of 100,000 bytes goes out
                    // as 65,536 and then 34,464; the next call finds nothing left and ends the
                    // reply.
                    const qint64 left = total - static_cast<qint64>(offset);
                    if (left <= 0) {
                        sink.done();
                        return true;
                    }
                    const size_t n = static_cast<size_t>(std::min<qint64>(left, 64 * 1024));
                    // A failed write means the client has gone: stop sending.
                    if (!sink.write(filler.data(), n))
                        return false;
                    // Added after the write has succeeded, so a piece the client did not take is
                    // not counted.
                    streamed += static_cast<qint64>(n);
                    return true;
                });
        } else if (reply.bodyHeld) {
            const std::string content = toStd(reply.body);
            res.set_chunked_content_provider(
                toStd(reply.contentType), [this, content](size_t, httplib::DataSink& sink) {
                    // Called once the status and headers have been written.
                    std::unique_lock lock(mutex);
                    ++bodiesHeld;
                    // Each body waits for a release made after it began to wait: with two releases
                    // so far, it needs the third. One release frees all the bodies waiting at that
                    // moment.
                    const int release = releases + 1;
                    stopping.wait(lock, [this, release] { return stopped || releases >= release; });
                    // Stopping breaks the reply off without its body, so the server thread can
                    // end.
                    if (stopped)
                        return false;
                    // Writing may block on a slow client, and under the lock that would hold up
                    // the other requests and the test's own calls.
                    lock.unlock();
                    sink.write(content.data(), content.size());
                    sink.done();
                    return true;
                });
        } else if (reply.chunked) {
            const std::string content = toStd(reply.body);
            res.set_chunked_content_provider(
                toStd(reply.contentType), [content](size_t, httplib::DataSink& sink) {
                    // A body of 1,200 bytes goes out as 512, 512 and 176.
                    for (size_t at = 0; at < content.size(); at += 512)
                        sink.write(content.data() + at, std::min<size_t>(512, content.size() - at));
                    sink.done();
                    return true;
                });
        } else {
            res.set_content(toStd(reply.body), toStd(reply.contentType).c_str());
        }
    }
};

WebServiceStandIn::WebServiceStandIn() : m_state(std::make_shared<State>()) {
    // The handlers and the thread keep this bare pointer. It stays valid because the destructor
    // joins the thread before m_state is released.
    State* state = m_state.get();
    // One request per connection: nothing lingers in keep-alive when the
    // stand-in stops at the end of a test.
    state->server.set_keep_alive_max_count(1);
    state->server.Get(".*", [state](const httplib::Request& req, httplib::Response& res) {
        state->handle(req, res, req.body, {});
    });
    // Takes the content reader, not a finished body, so that a multipart form can be recorded part
    // by part, in the order sent. For other posts the pieces are joined into one body.
    state->server.Post(".*", [state](const httplib::Request& req, httplib::Response& res,
                                     const httplib::ContentReader& reader) {
        std::string body;
        QList<RecordedPart> parts;
        if (req.is_multipart_form_data()) {
            reader(
                [&parts](const httplib::MultipartFormData& header) {
                    RecordedPart part;
                    part.name = toBytes(header.name);
                    // Left unset for a plain field; textFields() relies on that to tell fields
                    // from files.
                    if (!header.filename.empty())
                        part.fileName = toBytes(header.filename);
                    part.contentType = toBytes(header.content_type);
                    parts.append(part);
                    return true;
                },
                [&parts](const char* data, size_t length) {
                    // Content may come in several pieces, which belong to the part whose header
                    // came last.
                    parts.last().content.append(data, static_cast<qsizetype>(length));
                    return true;
                });
        } else {
            reader([&body](const char* data, size_t length) {
                body.append(data, length);
                return true;
            });
        }
        state->handle(req, res, body, std::move(parts));
    });
    // Binding happens here, before the thread starts, so the port the system picked is known to
    // baseUrl() as soon as the constructor returns.
    state->port = state->server.bind_to_any_port("127.0.0.1");
    state->thread = std::thread([state] { state->server.listen_after_bind(); });
    // Gives the server up to five seconds to start, so that the first request, or an early stop(),
    // finds it running.
    waitUntil([state] { return state->server.is_running(); }, std::chrono::seconds(5));
}

WebServiceStandIn::~WebServiceStandIn() {
    {
        // Set under the mutex, so that a waiting reply cannot check the flag and then miss the
        // wake-up. Waking comes before the join: the thread ends only when its replies have ended,
        // and a held one would otherwise keep it for ever.
        std::lock_guard lock(m_state->mutex);
        m_state->stopped = true;
    }
    m_state->stopping.notify_all();
    m_state->server.stop();
    if (m_state->thread.joinable())
        m_state->thread.join();
}

QString WebServiceStandIn::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_state->port);
}

void WebServiceStandIn::respond(const QString& route, QList<StandInReply> replies) {
    std::lock_guard lock(m_state->mutex);
    // Replaces what was left of the route's earlier script. An empty list counts as no script.
    m_state->scripts.insert(route, std::move(replies));
}

void WebServiceStandIn::acceptToken(const QString& token, const QString& uid) {
    std::lock_guard lock(m_state->mutex);
    m_state->acceptedTokens.insert(token, uid);
}

void WebServiceStandIn::trustIdTokensOf(const QString& dataDir) {
    std::lock_guard lock(m_state->mutex);
    m_state->trustedDataDirs.append(dataDir);
}

// --- The desktop sign-in hand-off (HandOffDesk) ---

void WebServiceStandIn::setNextHandOffId(const QString& id) {
    // The desk is also used by handle() on the server's threads, so each call to it here takes the
    // same mutex.
    std::lock_guard lock(m_state->mutex);
    m_state->handOffDesk.setNextId(id);
}

void WebServiceStandIn::setCustomTokenMaker(CustomTokenMaker maker) {
    std::lock_guard lock(m_state->mutex);
    m_state->handOffDesk.setCustomTokenMaker(std::move(maker));
}

bool WebServiceStandIn::approve(const QString& id, const QString& uid) {
    std::lock_guard lock(m_state->mutex);
    return m_state->handOffDesk.approve(id, uid);
}

void WebServiceStandIn::advanceHandOffClock(std::chrono::seconds by) {
    std::lock_guard lock(m_state->mutex);
    m_state->handOffDesk.advanceClock(by);
}

QList<HandOff> WebServiceStandIn::handOffs() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->handOffDesk.handOffs();
}

// --- End of the hand-off ---

qint64 WebServiceStandIn::bytesStreamed() const {
    return m_state->streamed.load();
}

int WebServiceStandIn::heldBodies() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->bodiesHeld;
}

void WebServiceStandIn::releaseHeldBodies() {
    {
        std::lock_guard lock(m_state->mutex);
        // The count is kept, so a body already waiting sees the release even if it wakes late. A
        // release made before a body is held does not let that body through.
        ++m_state->releases;
    }
    m_state->stopping.notify_all();
}

QList<RecordedRequest> WebServiceStandIn::requests() const {
    // Hands out a copy, which the test can read while further requests come in.
    std::lock_guard lock(m_state->mutex);
    return m_state->requests;
}

QList<RecordedRequest> WebServiceStandIn::requests(const QString& route) const {
    std::lock_guard lock(m_state->mutex);
    QList<RecordedRequest> matching;
    for (const RecordedRequest& request : m_state->requests)
        if (request.route == route)
            matching.append(request);
    return matching;
}

int WebServiceStandIn::count(const QString& route) const {
    return static_cast<int>(requests(route).size());
}

bool WebServiceStandIn::waitForRequests(const QString& route, int n) const {
    // The wait processes events, so a client living on the calling thread can still send its
    // request. More than n requests also count. The mutex must not be held here, because count()
    // takes it.
    return waitUntil([this, &route, n] { return count(route) >= n; });
}

// --- Quote approvals --------------------------------------------------------

void WebServiceStandIn::respondWithApprovals(const QList<Approval>& approvals) {
    QJsonArray list;
    const QString approvedAt = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    for (const Approval& a : approvals) {
        list.append(QJsonObject{{QStringLiteral("approvalId"), a.approvalId},
                                {QStringLiteral("quoteId"), a.quoteId},
                                {QStringLiteral("quoteNumber"), a.quoteNumber},
                                {QStringLiteral("customerName"), a.customerName},
                                {QStringLiteral("approvedAt"), approvedAt}});
    }
    // Stays the answer for this route until another script replaces it. All approvals carry the
    // same time, and the request still needs an accepted token.
    respond(QStringLiteral("quote-approvals"),
            StandInReply::json(200, QJsonDocument(QJsonObject{{QStringLiteral("approvals"), list}})
                                        .toJson(QJsonDocument::Compact)));
}

QList<QStringList> WebServiceStandIn::approvalIdsMarkedRead() const {
    QList<QStringList> calls;
    // One list per request, in order of arrival, so a test can tell one call with two ids from two
    // calls with one each. A body without the array gives an empty list.
    for (const RecordedRequest& request : requests(QStringLiteral("quote-approvals/read"))) {
        QStringList ids;
        for (const QCborValue& id : request.json().value(QStringLiteral("approvalIds")).toArray())
            ids << id.toString();
        calls << ids;
    }
    return calls;
}

}  // namespace dorvane::test
