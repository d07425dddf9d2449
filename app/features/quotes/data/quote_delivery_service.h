#pragma once

#include <qcorotask.h>
#include <QByteArray>
#include <QList>
#include <QString>
#include <chrono>

#include "app/core/web/web_service.h"
#include "app/features/quotes/domain/quote_approval.h"
#include "app/features/quotes/domain/quote_delivery_result.h"

namespace dorvane::app {

struct Customer;
struct Organization;
struct Quote;
struct ServiceForm;

// A delivery's limit runs until the reply's status and headers are in: by
// then the e-mail has gone, and calling that a time-out would have the user
// send it again. The body (a link of a few bytes, at most the client's reply
// cap) then has a minute more, enough for the largest reply over a slow
// line, so that one that stalls still ends the call.
inline constexpr std::chrono::seconds kDeliveryTimeout{25};
inline constexpr std::chrono::seconds kDeliveryBodyTimeout{60};
// How long a screen's "e-mail on its way" message may stay: past the
// longest delivery, with room for the PDF and the token before it, so that
// it never runs out while the e-mail may still be going.
inline constexpr std::chrono::seconds kDeliveryProgressLimit =
    kDeliveryTimeout + kDeliveryBodyTimeout + std::chrono::seconds(15);

// The web service's delivery and approvals calls: e-mailing a quote or a
// service form as PDF to the customer, reading the customers' approvals and
// marking them read. A refusal of the service fails with
// QuoteDeliveryException carrying the message to show; a time-out, a broken
// connection or a failing token request reach the caller as they are.
class QuoteDeliveryService {
public:
    // Calls through `web`, whose HTTP client serves the approvals calls; each
    // delivery uses a client of its own.
    explicit QuoteDeliveryService(WebService web);

    QCoro::Task<QuoteDeliveryResult> send(Customer customer, QString formattedTotal,
                                          Organization organization, QByteArray pdfBytes,
                                          Quote quote) const;

    QCoro::Task<QuoteDeliveryResult> sendServiceForm(Customer customer, ServiceForm form,
                                                     QString formattedTotal,
                                                     Organization organization,
                                                     QByteArray pdfBytes) const;

    // Any reply but 200 reads as no approvals.
    QCoro::Task<QList<QuoteApproval>> approvals() const;

    // Sends the distinct non-empty ids, in the order met; none: no call.
    QCoro::Task<void> markApprovalsRead(QList<QuoteApproval> approvals) const;

    // How a date travels: UTC in ISO-8601 with milliseconds, as in
    // 2025-03-01T21:00:00.000Z.
    static QString isoUtc(const QDateTime& dateTime);

private:
    WebService m_web;
};

}  // namespace dorvane::app
