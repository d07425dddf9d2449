/*
 * Puts method calls and their replies on a messenger as CBOR arrays. A call is encoded, sent under
 * the channel's name and unpacked on the other side for the handler, which answers through a
 * result object. That object encodes the answer and hands it to the messenger's reply, and the
 * caller's side decodes it into a response. Bytes that do not fit the expected shape become a
 * "malformed-message" error in either direction.
 */
#include "engine/method_channel.h"

#include <QCborArray>
#include <atomic>

#include "engine/binary_messenger.h"
#include "engine/message_codec.h"

namespace dorvane::engine {

namespace {

// Wraps the messenger's reply so that it is called exactly once: the first answer wins, and the
// destructor supplies one if none was given.
class ReplyMethodResult final : public MethodResult {
public:
    explicit ReplyMethodResult(BinaryReply reply) : m_reply(std::move(reply)) {}
    // Does nothing after an earlier answer. Otherwise the caller would wait for a reply that never
    // comes.
    ~ReplyMethodResult() override { notImplemented(); }

    void success(const QCborValue& result) override {
        answer(MethodChannel::encodeSuccess(result));
    }
    void error(const QString& code, const QString& message, const QCborValue& details) override {
        answer(MethodChannel::encodeError(code, message, details));
    }
    // Empty bytes are not a valid CBOR item, so decodeResponse can tell them from both success and
    // error.
    void notImplemented() override { answer(QByteArray()); }

private:
    void answer(const QByteArray& bytes) {
        // The exchange is atomic, so of two threads answering at once only one gets to call
        // m_reply.
        if (m_done.exchange(true))
            return;
        m_reply(bytes);
    }

    BinaryReply m_reply;
    std::atomic<bool> m_done{false};
};

}  // namespace

MethodChannel::MethodChannel(BinaryMessenger* messenger, QString name)
    : m_messenger(messenger), m_name(std::move(name)) {}

QByteArray MethodChannel::encodeCall(const MethodCall& call) {
    return MessageCodec::encode(QCborArray{call.method, call.arguments});
}

QByteArray MethodChannel::encodeSuccess(const QCborValue& result) {
    return MessageCodec::encode(QCborArray{0, result});
}

QByteArray MethodChannel::encodeError(const QString& code, const QString& message,
                                      const QCborValue& details) {
    return MessageCodec::encode(QCborArray{1, code, message, details});
}

// Always gives a response: empty bytes mean not implemented, and a reply of the wrong shape is
// turned into an error rather than passed on as a result.
MethodResponse MethodChannel::decodeResponse(const QByteArray& bytes) {
    MethodResponse response;
    if (bytes.isEmpty()) {
        response.kind = MethodResponse::Kind::NotImplemented;
        response.error = {QString::fromLatin1(channel_errors::kNotImplemented),
                          QStringLiteral("No handler answered this call."), QCborValue()};
        return response;
    }
    QString why;
    auto decoded = MessageCodec::decode(bytes, &why);
    // Stays empty when decoding failed or the item is no array, so the checks below have something
    // to look at.
    const QCborArray array = decoded ? decoded->toArray() : QCborArray();
    const bool ok = decoded && decoded->isArray() && !array.isEmpty() && array.at(0).isInteger();
    // The size is checked as well: [0, 42] is a success with result 42, while [0] alone falls
    // through to the malformed case.
    if (ok && array.at(0).toInteger() == 0 && array.size() == 2) {
        response.kind = MethodResponse::Kind::Success;
        response.result = array.at(1);
        return response;
    }
    // The message may be null and then becomes an empty string: [1, "busy", null, null] gives the
    // code "busy" and no text.
    if (ok && array.at(0).toInteger() == 1 && array.size() == 4 && array.at(1).isString() &&
        (array.at(2).isString() || array.at(2).isNull())) {
        response.kind = MethodResponse::Kind::Error;
        response.error = {array.at(1).toString(), array.at(2).toString(), array.at(3)};
        return response;
    }
    response.kind = MethodResponse::Kind::Error;
    // The reason is empty when the bytes were good CBOR but had the wrong shape.
    response.error = {QString::fromLatin1(channel_errors::kMalformedMessage),
                      why.isEmpty() ? QStringLiteral("Malformed reply.")
                                    : QStringLiteral("Malformed reply: ") + why,
                      QCborValue()};
    return response;
}

void MethodChannel::invokeMethod(const QString& method, const QCborValue& arguments,
                                 MethodResponseCallback callback) const {
    // Stays empty without a callback; the answer is then not decoded at all.
    BinaryReply reply;
    if (callback) {
        reply = [callback = std::move(callback)](const QByteArray& bytes) {
            callback(decodeResponse(bytes));
        };
    }
    m_messenger->send(m_name, encodeCall({method, arguments}), std::move(reply));
}

void MethodChannel::setMethodCallHandler(MethodCallHandler handler) const {
    if (!handler) {
        m_messenger->setMessageHandler(m_name, {});
        return;
    }
    m_messenger->setMessageHandler(
        m_name, [handler = std::move(handler)](const QByteArray& message, BinaryReply reply) {
            QString why;
            auto decoded = MessageCodec::decode(message, &why);
            const QCborArray array = decoded ? decoded->toArray() : QCborArray();
            // Two elements are required even for a method without arguments; encodeCall always
            // writes both.
            if (!decoded || !decoded->isArray() || array.size() != 2 || !array.at(0).isString()) {
                reply(encodeError(QString::fromLatin1(channel_errors::kMalformedMessage),
                                  why.isEmpty() ? QStringLiteral("Malformed method call.")
                                                : QStringLiteral("Malformed method call: ") + why,
                                  QCborValue()));
                return;
            }
            // Held here, so that a throwing handler does not leave it to be
            // answered "not implemented" on its way out.
            const std::shared_ptr<MethodResult> result =
                std::make_shared<ReplyMethodResult>(std::move(reply));
            try {
                handler(MethodCall{array.at(0).toString(), array.at(1)}, result);
            } catch (const std::exception& e) {
                // Answers before rethrowing, so the caller learns of the failure. If the handler
                // had answered before it threw, that first answer stands and this one is dropped.
                result->error(QString::fromLatin1(channel_errors::kInternal),
                              QStringLiteral("The call failed: ") + QString::fromUtf8(e.what()));
                throw;  // the messenger reports it
            } catch (...) {
                result->error(QString::fromLatin1(channel_errors::kInternal),
                              QStringLiteral("The call failed: unknown error"));
                throw;
            }
        });
}

}  // namespace dorvane::engine
