/*
 * Plays the server side of a sign-in that starts in the program and is approved elsewhere. A start
 * stores a challenge and hands out an id and a code; an approval with that code attaches an
 * account; a poll that proves knowledge of the verifier then receives a custom token. Requests
 * stay in the list after they close, so a late call gets 410 rather than 404 and a test can still
 * inspect them.
 */
#include "tests/support/hand_off_desk.h"

#include <sodium.h>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "platform/http/json.h"
#include "tests/support/custom_token.h"

namespace dorvane::test {

namespace {

constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray messageBody(const QString& message) {
    QCborMap map;
    map.insert(QStringLiteral("message"), message);
    return platform::http::writeJson(QCborValue(map));
}

StandInReply refusal(int status, const QString& message) {
    return StandInReply::json(status, messageBody(message));
}

// Anchored, so the pattern must cover the entire text: 43 valid characters followed by one more do
// not match.
bool wholeMatch(const char* pattern, const QString& text) {
    const QRegularExpression re(QRegularExpression::anchoredPattern(QString::fromLatin1(pattern)));
    return re.match(text).hasMatch();
}

QByteArray randomBytes(int count) {
    QByteArray bytes(count, Qt::Uninitialized);
    randombytes_buf(bytes.data(), static_cast<size_t>(count));
    return bytes;
}

// 43 characters: 32 random bytes, Base64url without padding.
QString newRequestId() {
    return QString::fromLatin1(randomBytes(32).toBase64(kBase64Url));
}

// 8 characters of 0-9 and A-F: 4 random bytes in hexadecimal.
QString newCode() {
    return QString::fromLatin1(randomBytes(4).toHex().toUpper());
}

// Compares secrets without telling by the time taken how much matched.
bool sameSecret(const QString& given, const QString& expected) {
    const QByteArray a = given.toUtf8();
    const QByteArray b = expected.toUtf8();
    // sodium_memcmp takes a single length for both buffers, so they must be equally long before it
    // runs.
    if (a.size() != b.size())
        return false;
    return sodium_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
}

// A SHA-256 digest has 32 bytes, or 256 bits; at 6 bits a character that makes 43 characters
// without padding, the length start() demands of a challenge.
QString s256(const QString& verifier) {
    return QString::fromLatin1(
        QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256)
            .toBase64(kBase64Url));
}

}  // namespace

HandOffDesk::HandOffDesk() {
    // Returns 1 when the library is already initialised, so a second desk passes; only a negative
    // result is a failure.
    if (sodium_init() < 0)
        qFatal("libsodium could not be initialised.");
    // The default maker, used until a test sets its own. poll() calls it only after an approval,
    // so the uid is present by then.
    m_customTokenMaker = [](const HandOff& handOff) {
        CustomToken token(handOff.approvedUid.value_or(QString()));
        token.provider = handOff.provider;
        return signCustomToken(token);
    };
}

std::chrono::steady_clock::time_point HandOffDesk::now() const {
    return std::chrono::steady_clock::now() + m_clockOffset;
}

// The pointer refers into m_requests and holds only until the next append. start() is the one
// place that appends, and answer() returns from it before looking anything up.
HandOffDesk::Request* HandOffDesk::find(const QString& id) {
    for (Request& request : m_requests)
        if (request.handOff.id == id)
            return &request;
    return nullptr;
}

// With a lifetime of 300 seconds, a request is open at 299 and closed at exactly 300. The fifth
// wrong code is itself answered with 400; the call after it finds the request closed.
bool HandOffDesk::isClosed(const Request& request) const {
    return now() - request.started >= kLifetime || request.handOff.wrongCodes >= kWrongCodeLimit ||
           request.handOff.collected;
}

StandInReply HandOffDesk::answer(const QString& word, const QCborMap& body,
                                 const std::optional<QString>& approverUid) {
    if (word == QLatin1String("start"))
        return start(body);
    Request* request = find(body.value(QStringLiteral("id")).toString());
    if (!request)
        return refusal(404, QStringLiteral("İstek bulunamadı."));
    // Checked ahead of both words, so a closed request can be neither approved nor polled here,
    // even with the right code or verifier.
    if (isClosed(*request))
        return refusal(410, QStringLiteral("İstek kapandı."));
    if (word == QLatin1String("approve"))
        return approve(*request, body, approverUid);
    if (word == QLatin1String("poll"))
        return poll(*request, body);
    return refusal(404, QStringLiteral("Bilinmeyen istek."));
}

StandInReply HandOffDesk::start(const QCborMap& body) {
    const QString challenge = body.value(QStringLiteral("challenge")).toString();
    const QString provider = body.value(QStringLiteral("provider")).toString();
    if (!wholeMatch("[A-Za-z0-9_-]{43}", challenge) ||
        (provider != QLatin1String("google.com") && provider != QLatin1String("apple.com"))) {
        return refusal(400, QStringLiteral("Geçersiz istek."));
    }
    Request request;
    // The exchange empties m_nextId as it is read, so a preset id serves one start and later ones
    // are random again. A start refused above does not use it up.
    request.handOff.id = m_nextId ? *std::exchange(m_nextId, std::nullopt) : newRequestId();
    request.handOff.code = newCode();
    request.handOff.challenge = challenge;
    request.handOff.provider = provider;
    request.started = now();
    m_requests.append(request);
    QCborMap reply;
    reply.insert(QStringLiteral("id"), request.handOff.id);
    reply.insert(QStringLiteral("code"), request.handOff.code);
    return StandInReply::json(200, platform::http::writeJson(QCborValue(reply)));
}

StandInReply HandOffDesk::approve(Request& request, const QCborMap& body,
                                  const std::optional<QString>& approverUid) {
    // A missing account is refused before the code is compared, so it does not count as a wrong
    // code.
    if (!approverUid)
        return refusal(401, QStringLiteral("Yetkisiz."));
    if (!sameSecret(body.value(QStringLiteral("code")).toString(), request.handOff.code)) {
        ++request.handOff.wrongCodes;
        return refusal(400, QStringLiteral("Kod hatalı."));
    }
    request.handOff.approvedUid = approverUid;
    return StandInReply::json(200, "{\"ok\":true}");
}

StandInReply HandOffDesk::poll(Request& request, const QCborMap& body) {
    // Only the holder of the verifier collects the token, once.
    if (!sameSecret(s256(body.value(QStringLiteral("verifier")).toString()),
                    request.handOff.challenge)) {
        return refusal(403, QStringLiteral("Doğrulama başarısız."));
    }
    // Pending is a normal 200 answer and changes nothing, so the program can poll again until the
    // approval arrives.
    if (!request.handOff.approvedUid)
        return StandInReply::json(200, "{\"status\":\"pending\"}");
    // Closes the request: a repeated poll gets 410 and no second token. The maker below already
    // sees the hand-off marked as collected.
    request.handOff.collected = true;
    QCborMap reply;
    reply.insert(QStringLiteral("customToken"), m_customTokenMaker(request.handOff));
    return StandInReply::json(200, platform::http::writeJson(QCborValue(reply)));
}

// Checks neither code nor expiry, and is false only for an unknown id. Approving a closed request
// does not reopen it: the next poll is still refused.
bool HandOffDesk::approve(const QString& id, const QString& uid) {
    Request* request = find(id);
    if (!request)
        return false;
    request->handOff.approvedUid = uid;
    return true;
}

// Returns copies, so the list is a snapshot in order of start that later calls do not change.
QList<HandOff> HandOffDesk::handOffs() const {
    QList<HandOff> all;
    for (const Request& request : m_requests)
        all.append(request.handOff);
    return all;
}

}  // namespace dorvane::test
