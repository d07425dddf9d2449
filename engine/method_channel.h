#pragma once

#include <QCborValue>
#include <QString>
#include <functional>
#include <memory>

#include "engine/engine_export.h"

namespace dorvane::engine {

class BinaryMessenger;

// Error codes the channel layer itself produces.
namespace channel_errors {
inline constexpr const char* kNotImplemented = "not-implemented";
inline constexpr const char* kMalformedMessage = "malformed-message";
// The handler threw instead of answering.
inline constexpr const char* kInternal = "internal";
}  // namespace channel_errors

struct MethodCall {
    QString method;
    QCborValue arguments;
};

struct ChannelError {
    QString code;
    QString message;
    QCborValue details;
};

// What a method call came back with.
struct MethodResponse {
    enum class Kind { Success, Error, NotImplemented };
    Kind kind = Kind::NotImplemented;
    QCborValue result;
    ChannelError error;

    bool isSuccess() const { return kind == Kind::Success; }
};

// The handler's side of one call: answer exactly once. Thread-safe; an
// unanswered result answers "not implemented" when it is destroyed.
class DORVANE_ENGINE_EXPORT MethodResult {
public:
    virtual ~MethodResult() = default;
    virtual void success(const QCborValue& result = QCborValue()) = 0;
    virtual void error(const QString& code, const QString& message,
                       const QCborValue& details = QCborValue()) = 0;
    virtual void notImplemented() = 0;
};

using MethodCallHandler =
    std::function<void(const MethodCall& call, std::shared_ptr<MethodResult> result)>;
using MethodResponseCallback = std::function<void(const MethodResponse& response)>;

// A named request/reply channel. On the wire a call is the CBOR array
// [method, arguments]; a reply is [0, result] or [1, code, message, details];
// an empty reply means nobody handled the call.
class DORVANE_ENGINE_EXPORT MethodChannel {
public:
    MethodChannel(BinaryMessenger* messenger, QString name);

    const QString& name() const { return m_name; }
    BinaryMessenger* messenger() const { return m_messenger; }

    void invokeMethod(const QString& method, const QCborValue& arguments,
                      MethodResponseCallback callback = {}) const;

    // A malformed call gets a "malformed-message" error and never reaches
    // the handler; a handler that throws before it answered gets the call an
    // "internal" error. An empty handler removes it.
    void setMethodCallHandler(MethodCallHandler handler) const;

    // Wire helpers, shared with the event channel.
    static QByteArray encodeCall(const MethodCall& call);
    static QByteArray encodeSuccess(const QCborValue& result);
    static QByteArray encodeError(const QString& code, const QString& message,
                                  const QCborValue& details);
    static MethodResponse decodeResponse(const QByteArray& bytes);

private:
    BinaryMessenger* m_messenger;
    QString m_name;
};

}  // namespace dorvane::engine
