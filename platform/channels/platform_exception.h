#pragma once

#include <QCborValue>
#include <QString>
#include <stdexcept>

namespace dorvane::platform {

// A failure reported by a plugin over a channel: its code, message and
// details as the plugin sent them. The cloud clients raise their own
// subclasses (CloudException) with the same three parts.
class PlatformException : public std::runtime_error {
public:
    PlatformException(QString code, QString message, QCborValue details = QCborValue())
        : std::runtime_error(message.toStdString()),
          m_code(std::move(code)),
          m_message(std::move(message)),
          m_details(std::move(details)) {}

    const QString& code() const { return m_code; }
    const QString& message() const { return m_message; }
    const QCborValue& details() const { return m_details; }

private:
    QString m_code;
    QString m_message;
    QCborValue m_details;
};

}  // namespace dorvane::platform
