#pragma once

#include <QString>
#include <stdexcept>

namespace dorvane::app {

// What a delivery by e-mail gives back: the address at which the customer
// views the sent document.
struct QuoteDeliveryResult {
    QString publicUrl;

    bool operator==(const QuoteDeliveryResult&) const = default;
};

// A delivery or approvals call that the web service turned down, with the
// message to show the user as it is; the text form is that message alone.
class QuoteDeliveryException : public std::runtime_error {
public:
    explicit QuoteDeliveryException(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}

    const QString& message() const { return m_message; }

private:
    QString m_message;
};

}  // namespace dorvane::app
