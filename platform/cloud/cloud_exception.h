#pragma once

#include <exception>

#include "platform/channels/platform_exception.h"

namespace dorvane::cloud {

// Codes the cloud clients report (the document database's and the storage's
// status codes; the sign-in client uses its own, such as "wrong-password").
namespace codes {
inline constexpr const char* kNotFound = "not-found";
inline constexpr const char* kAlreadyExists = "already-exists";
inline constexpr const char* kAborted = "aborted";
inline constexpr const char* kPermissionDenied = "permission-denied";
inline constexpr const char* kInvalidArgument = "invalid-argument";
inline constexpr const char* kFailedPrecondition = "failed-precondition";
inline constexpr const char* kUnavailable = "unavailable";
inline constexpr const char* kDeadlineExceeded = "deadline-exceeded";
inline constexpr const char* kCancelled = "cancelled";
inline constexpr const char* kUnauthenticated = "unauthenticated";
inline constexpr const char* kOutOfRange = "out-of-range";
inline constexpr const char* kUnknown = "unknown";
// The document store's file is damaged; it is not used (see also
// kFailedPrecondition, which the store answers when it cannot be opened).
inline constexpr const char* kDataLoss = "data-loss";
}  // namespace codes

// A failure of a cloud client (document database, sign-in, storage) with the
// code the screens map to their messages. `plugin` names the client:
// "cloud_firestore", "firebase_auth" or "firebase_storage".
class CloudException : public platform::PlatformException {
public:
    CloudException(QString plugin, QString code, QString message, QCborValue details = QCborValue())
        : platform::PlatformException(std::move(code), std::move(message), std::move(details)),
          m_plugin(std::move(plugin)) {}

    const QString& plugin() const { return m_plugin; }

private:
    QString m_plugin;
};

// A channel failure as a cloud client's callers see it: a PlatformException
// becomes a CloudException of `plugin` with the same code, message and
// details; anything else (a CloudException included) passes as it is.
std::exception_ptr asCloudError(const QString& plugin, std::exception_ptr error);

}  // namespace dorvane::cloud
