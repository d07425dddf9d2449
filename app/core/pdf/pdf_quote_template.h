#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace dorvane::app {

// The three header layouts of the quote designs.
enum class HeaderMode { banner, technical, split };

// The nine quote PDF designs. Each value's stored id (the organisation's
// `pdfTemplate`) equals its name; the order is the value's index.
class PdfQuoteTemplate {
public:
    enum Value {
        signature,
        plumber,
        painter,
        electrician,
        executive,
        emerald,
        midnight,
        blueprint,
        atelier
    };

    constexpr PdfQuoteTemplate(Value value)
        : m_value(value) {}  // NOLINT: behaves as the enumeration

    // A stored id back to its design: the eight ids other than "signature"
    // compare exactly (case matters); "modern", kept from an older design,
    // reads as emerald; anything else, empty included, is signature.
    static PdfQuoteTemplate fromId(const QString& id);
    static const std::array<PdfQuoteTemplate, 9>& values();

    QString id() const;
    int index() const { return int(m_value); }
    HeaderMode headerMode() const;

    constexpr operator Value() const { return m_value; }  // NOLINT

private:
    Value m_value;
};

// A design's look for one document: header layout, colours by role, texts.
struct TemplateStyle {
    HeaderMode headerMode = HeaderMode::banner;
    QColor primary;
    QColor accent;
    QColor pageBackground;
    QColor surface;
    QColor highlightSurface;
    QColor totalsBackground;
    QColor zebraRow;
    QColor border;
    QColor ink;
    QColor muted;
    QColor headerText;
    QColor headerMuted;
    QColor ribbonPillText;
    QString ribbonTitle;
    QString ribbonSentence;
    QString scopeTitle;
    QString scopeSentence;
    QStringList stepChips;  // always three
    QString footerTag;
    std::optional<QString> itemColumnLabel;  // replaces the first column's label
};

// The fixed labels of the quote PDF in one language.
struct PdfLabels {
    QString documentTitle;
    QString validUntil;
    QString customer;
    QString item;
    QString quantity;
    QString unit;
    QString unitPrice;
    QString tax;
    QString total;
    QString subtotal;
    QString discount;
    QString notes;
    QString paymentTerms;
    QString authorizedSignature;
    QString customerApproval;
    QString itemDetails;

    static const PdfLabels turkish;
    static const PdfLabels german;
    static const PdfLabels english;
};

}  // namespace dorvane::app
