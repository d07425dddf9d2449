#pragma once

// What the PDF tests and benchmarks print: small records with Turkish letters
// in their printed texts, and images made on the spot.

#include <QByteArray>
#include <QColor>
#include <QString>

#include "app/core/domain/customer.h"
#include "app/core/domain/organization.h"
#include "app/core/domain/quote.h"
#include "app/core/domain/service_form.h"

namespace dorvane::test {

// A PNG of one colour.
QByteArray solidPng(int width, int height, QColor color);
// The PNG with its pixel data scrambled: the header still reads, the pixels
// cannot be decoded.
QByteArray withDamagedPixels(QByteArray png);
// The image as an inline address, the form an organisation keeps when an
// upload did not succeed.
QString pngDataAddress(const QByteArray& png);

// A company with a contact name, a phone and an address; no images.
app::Organization pdfOrganization();
// A customer with a contact name and an e-mail address.
app::Customer pdfCustomer();
app::QuoteItem pdfItem(const QString& name, qint64 quantityMilli, qint64 unitPriceMinor,
                       qint64 taxBasisPoints = 0, const QString& description = {},
                       const QString& unit = QStringLiteral("adet"));
// Number "DNV-2025-0042", in Turkish lira, issued on 12 March 2025 and valid
// for 14 days; no totals, notes or terms.
app::Quote pdfQuote(QList<app::QuoteItem> items);
// Number "SRV-2025-00007", in Turkish lira, on 12 March 2025, by "Mehmet Usta";
// nothing else filled in.
app::ServiceForm pdfServiceForm(QList<app::QuoteItem> items);

}  // namespace dorvane::test
