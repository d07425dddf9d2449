#pragma once

#include <QString>
#include <stdexcept>

namespace dorvane::plugins::auth {

// The sign-in service's error codes, as the app's screens know them.
namespace errors {
inline constexpr const char* kInvalidEmail = "invalid-email";
inline constexpr const char* kEmailAlreadyInUse = "email-already-in-use";
inline constexpr const char* kWeakPassword = "weak-password";
inline constexpr const char* kInvalidCredential = "invalid-credential";
inline constexpr const char* kUserDisabled = "user-disabled";
inline constexpr const char* kUserNotFound = "user-not-found";
inline constexpr const char* kTooManyRequests = "too-many-requests";
inline constexpr const char* kInvalidCustomToken = "invalid-custom-token";
inline constexpr const char* kAccountExistsWithDifferentCredential =
    "account-exists-with-different-credential";
inline constexpr const char* kNoCurrentUser = "no-current-user";
inline constexpr const char* kInvalidActionCode = "invalid-action-code";
inline constexpr const char* kExpiredActionCode = "expired-action-code";
inline constexpr const char* kInvalidArgument = "invalid-argument";
inline constexpr const char* kInternalError = "internal-error";
}  // namespace errors

// A refusal of the sign-in service: its code and an English message that
// never carries a password, token or code.
class AuthError : public std::runtime_error {
public:
    AuthError(QString code, QString message)
        : std::runtime_error(message.toStdString()),
          m_code(std::move(code)),
          m_message(std::move(message)) {}

    const QString& code() const { return m_code; }
    const QString& message() const { return m_message; }

private:
    QString m_code;
    QString m_message;
};

}  // namespace dorvane::plugins::auth
