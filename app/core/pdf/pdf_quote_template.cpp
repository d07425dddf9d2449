/*
 * Converts a quote design to and from its stored id, gives its header layout, and defines the
 * printed labels in three languages. The enumerator's value is the link: it indexes the id array,
 * so that array must keep the order of the enumeration. Ids are looked up by comparing them in
 * turn, and an unknown one ends in a default design instead of an error. The labels are filled in
 * by position.
 */
#include "app/core/pdf/pdf_quote_template.h"

namespace dorvane::app {

namespace {
constexpr std::array<const char*, 9> kIds = {"signature",   "plumber",   "painter",
                                             "electrician", "executive", "emerald",
                                             "midnight",    "blueprint", "atelier"};
}  // namespace

const std::array<PdfQuoteTemplate, 9>& PdfQuoteTemplate::values() {
    static const std::array<PdfQuoteTemplate, 9> all = {
        signature, plumber, painter, electrician, executive, emerald, midnight, blueprint, atelier};
    return all;
}

PdfQuoteTemplate PdfQuoteTemplate::fromId(const QString& id) {
    // "modern" is not in kIds, so it needs this test of its own. A design read this way gives
    // "emerald" from id(), so the old name is not written back.
    if (id == QLatin1String("modern"))
        return emerald;
    for (PdfQuoteTemplate value : values())
        if (id == QLatin1String(kIds[value.index()]))
            return value;
    return signature;
}

QString PdfQuoteTemplate::id() const {
    return QString::fromLatin1(kIds[index()]);
}

HeaderMode PdfQuoteTemplate::headerMode() const {
    switch (m_value) {
        case electrician:
        case blueprint:
            return HeaderMode::technical;
        case executive:
        case emerald:
        case atelier:
            return HeaderMode::split;
        // Signature, plumber, painter and midnight come here, and so would a new enumerator that
        // has no case.
        default:
            return HeaderMode::banner;
    }
}

// The strings follow the field order of PdfLabels; swapping two compiles but prints wrong labels.
const PdfLabels PdfLabels::turkish = {
    QStringLiteral("TEKLİF"),          QStringLiteral("Geçerlilik"),
    QStringLiteral("Müşteri"),         QStringLiteral("İş kalemi"),
    QStringLiteral("Miktar"),          QStringLiteral("Birim"),
    QStringLiteral("Birim fiyat"),     QStringLiteral("Vergi"),
    QStringLiteral("Toplam"),          QStringLiteral("Ara toplam"),
    QStringLiteral("İskonto"),         QStringLiteral("Notlar"),
    QStringLiteral("Ödeme koşulları"), QStringLiteral("Yetkili kaşe / imza"),
    QStringLiteral("Müşteri onayı"),   QStringLiteral("Kalem açıklamaları"),
};

const PdfLabels PdfLabels::german = {
    QStringLiteral("ANGEBOT"),
    QStringLiteral("Gültig bis"),
    QStringLiteral("Kunde"),
    QStringLiteral("Position"),
    QStringLiteral("Menge"),
    QStringLiteral("Einheit"),
    QStringLiteral("Einzelpreis"),
    QStringLiteral("Steuer"),
    QStringLiteral("Gesamt"),
    QStringLiteral("Zwischensumme"),
    QStringLiteral("Rabatt"),
    QStringLiteral("Notizen"),
    QStringLiteral("Zahlungsbedingungen"),
    QStringLiteral("Stempel / Unterschrift"),
    QStringLiteral("Kundenfreigabe"),
    QStringLiteral("Positionsdetails"),
};

const PdfLabels PdfLabels::english = {
    QStringLiteral("QUOTE"),
    QStringLiteral("Valid until"),
    QStringLiteral("Customer"),
    QStringLiteral("Item"),
    QStringLiteral("Qty"),
    QStringLiteral("Unit"),
    QStringLiteral("Unit price"),
    QStringLiteral("Tax"),
    QStringLiteral("Total"),
    QStringLiteral("Subtotal"),
    QStringLiteral("Discount"),
    QStringLiteral("Notes"),
    QStringLiteral("Payment terms"),
    QStringLiteral("Authorized stamp / signature"),
    QStringLiteral("Customer approval"),
    QStringLiteral("Item details"),
};

}  // namespace dorvane::app
