#pragma once

#include <QCborMap>
#include <QDateTime>
#include <QList>
#include <QString>
#include <array>

#include "app/core/domain/quote_item.h"

namespace dorvane::app {

// Where a service form stands; stored by name. The editor writes completed;
// the other values are only read.
enum class ServiceFormStatus { draft, completed, customerApproved, cancelled };
inline constexpr std::array<const char*, 4> kServiceFormStatusNames = {
    "draft", "completed", "customerApproved", "cancelled"};

QString serviceFormStatusName(ServiceFormStatus status);

// The report of work done at a customer (a document of `serviceForms`). Its
// lines and totals are the quote's.
struct ServiceForm {
    QString id;  // empty for a form not yet stored
    QString organizationId;
    QString number;  // such as SRV-2025-00007
    QString customerId;
    QString customerName;  // as it was when the form was saved
    QDateTime serviceDate;
    QString title;
    QString technicianName;
    QString equipment;  // the serviced equipment
    QString faultDescription;
    QString workPerformed;
    QList<QuoteItem> items;
    QString currency = QStringLiteral("TRY");
    QuoteTotals totals;
    qint64 receivedAmountMinor = 0;  // received from the customer
    QString notes;
    QString customerApprovalName;  // who signed for the customer
    ServiceFormStatus status = ServiceFormStatus::draft;

    // Reads a stored form. "serviceDate" must be a timestamp; texts are empty
    // when absent or null; the technician and the fault also read empty for
    // the stored placeholder "—" or a value that is not text; the currency
    // defaults to "TRY", the received amount to the stored total. Lines read
    // leniently (one "adet" at 0 without tax unless stored otherwise). A
    // value of another kind, or an unknown status or discount name, fails
    // with TypeError or ArgumentError.
    static ServiceForm fromMap(const QString& id, const QCborMap& map);

    bool operator==(const ServiceForm&) const = default;
};

// What the repository stores for a blank technician name or fault description.
inline constexpr char16_t kServiceFormPlaceholder[] = u"\u2014";

}  // namespace dorvane::app
