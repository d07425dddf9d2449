/*
 * Sample data for PDF tests: small PNGs and filled-in records for an organization, a customer, a
 * quote and a service form. Dates and numbers are fixed, so they do not depend on the day of the
 * run, and many of the texts hold Turkish letters outside Latin-1. Line items come from pdfItem
 * and are passed to pdfQuote or pdfServiceForm.
 */
#include "tests/support/pdf_samples.h"

#include <QImage>

#include "tests/support/image_fixtures.h"

namespace dorvane::test {

QByteArray solidPng(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return encodeImage(image, "PNG");
}

// Flips bits in up to 16 bytes right after the first IDAT type, leaving signature, header chunk
// and chunk length as they were. The chunk's checksum is not renewed. Expects a PNG that has an
// IDAT chunk.
QByteArray withDamagedPixels(QByteArray png) {
    const qsizetype idat = png.indexOf("IDAT");
    for (qsizetype i = idat + 4; i < idat + 20 && i < png.size(); ++i)
        png[i] = char(png[i] ^ 0x5A);
    return png;
}

QString pngDataAddress(const QByteArray& png) {
    // Base64 is plain ASCII, so the Latin-1 conversion loses nothing.
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

app::Organization pdfOrganization() {
    app::Organization o;
    o.id = QStringLiteral("org-1");
    o.name = QStringLiteral("Öztürk Yapı Ltd. Şti.");
    o.contactName = QStringLiteral("Çağrı Öztürk");
    o.phone = QStringLiteral("+90 532 111 22 33");
    o.address = QStringLiteral("Bağdat Cad. No: 12, Kadıköy, İstanbul");
    return o;
}

app::Customer pdfCustomer() {
    app::Customer c;
    c.name = QStringLiteral("Yılmaz İnşaat");
    c.contactName = QStringLiteral("Ayşe Yılmaz");
    c.email = QStringLiteral("ayse@example.com");
    return c;
}

app::QuoteItem pdfItem(const QString& name, qint64 quantityMilli, qint64 unitPriceMinor,
                       qint64 taxBasisPoints, const QString& description, const QString& unit) {
    app::QuoteItem i;
    i.id = app::QuoteItem::newId();
    i.name = name;
    i.description = description;
    i.quantityMilli = quantityMilli;
    i.unit = unit;
    i.unitPriceMinor = unitPriceMinor;
    i.taxBasisPoints = taxBasisPoints;
    return i;
}

app::Quote pdfQuote(QList<app::QuoteItem> items) {
    app::Quote q;
    q.number = QStringLiteral("DNV-2025-0042");
    q.title = QStringLiteral("Banyo tadilatı");
    q.currency = QStringLiteral("TRY");
    q.issueDate = QDateTime(QDate(2025, 3, 12), QTime(10, 0));
    // Derived from the issue date: 12 March plus 14 days is 26 March, at the same hour.
    q.validUntil = q.issueDate.addDays(14);
    q.items = std::move(items);
    return q;
}

app::ServiceForm pdfServiceForm(QList<app::QuoteItem> items) {
    app::ServiceForm f;
    f.number = QStringLiteral("SRV-2025-00007");
    f.title = QStringLiteral("Kombi arızası");
    f.serviceDate = QDateTime(QDate(2025, 3, 12), QTime(10, 0));
    f.technicianName = QStringLiteral("Mehmet Usta");
    f.currency = QStringLiteral("TRY");
    f.items = std::move(items);
    return f;
}

}  // namespace dorvane::test
