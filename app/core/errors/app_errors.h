#pragma once

#include <QString>
#include <stdexcept>

namespace dorvane::app {

// The failures of the app's own code that are not a cloud client's: each
// carries the text that reaches the caller (and, where a screen shows it, the
// user). Kept apart by kind so callers can tell a malformed value from a
// broken call or a wrong moment.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}

    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Text that does not read as what it should be (a typed amount).
class FormatError : public AppError {
public:
    using AppError::AppError;
};

// A stored value of the wrong kind, or a required one that is missing.
class TypeError : public AppError {
public:
    using AppError::AppError;
};

// A value outside what an operation accepts (an unknown enumeration name, an
// amount too large for the stored units).
class ArgumentError : public AppError {
public:
    using AppError::AppError;
};

// An operation that cannot run in the current state; its message is the one
// to show.
class StateError : public AppError {
public:
    using AppError::AppError;
};

// A document that must exist was not there.
class NullValueError : public TypeError {
public:
    using TypeError::TypeError;
};

}  // namespace dorvane::app
