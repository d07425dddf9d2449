#pragma once

// The voice quote sheet's rules without widgets: its stages, one line of the
// draft as the user edits it, the readings of typed quantities and prices,
// and the lines (with the draft's discount spread over them) that "Teklife
// ekle" hands to the quote editor.

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "app/core/domain/quote_item.h"
#include "app/features/quotes/domain/voice_quote_draft.h"

namespace dorvane::app {

// Which panel the sheet shows: the preview in `preview`, the capture panel
// in every other stage.
enum class VoiceStage { ready, listening, processing, preview, error };

// Speech recognition. This program has no speech capture: the sheet holds
// one for the day it has, never calls it, and the transcript is typed.
class VoiceRecognitionService {};

// The sheet's fixed texts (Turkish in every language).
inline const QString kVoiceTooShortMessage =
    QStringLiteral("Önce teklif bilgilerini söyleyin veya metin olarak yazın.");
inline const QString kVoiceNoMicrophoneMessage = QStringLiteral(
    "Bu tarayıcı mikrofonla yazmayı desteklemiyor. Metni elle girerek devam edebilirsiniz.");
inline const QString kVoiceItemsMessage =
    QStringLiteral("Kalem adı, miktar ve fiyat alanlarını kontrol edin.");

// A transcript is sent once it holds this many characters after trimming.
inline constexpr int kVoiceMinTranscriptLength = 3;
// A customer name read with at least this confidence gets a tick, else a
// question mark.
inline constexpr double kVoiceConfidentCustomer = 0.7;
// The preview shows the draft's first warnings, each as a row; a real draft
// has a few, and a reply with thousands would otherwise make a row for each.
inline constexpr int kVoiceMostWarningRows = 20;

// One line of the draft as its fields hold it.
struct EditableVoiceItem {
    QString name;
    QString quantity;  // as typed, in units
    QString unit;
    QString unitPrice;          // as typed, in major units
    QString description;        // kept, not editable
    qint64 taxBasisPoints = 0;  // kept, not editable

    // The draft line in field texts: quantity and price written by decimal().
    static EditableVoiceItem fromDraft(const VoiceQuoteItemDraft& draft);

    // A stored value (`scaled` / `scale`, scale 100 or 1000) as field text:
    // no decimals when whole, else exactly two with a point, rounded half
    // away from zero, no grouping (1500/1000 -> "1.50", 450000/100 ->
    // "4500", 12345/100 -> "123.45").
    static QString decimal(qint64 scaled, qint64 scale);

    // The quantity in thousandths: a number above 0 (so 0.0004 passes and
    // gives 0) within the typed-number limit; nothing otherwise.
    std::optional<qint64> quantityMilli() const;
    // The unit price in minor units: a number of 0 or more within the
    // typed-number limit; nothing otherwise.
    std::optional<qint64> priceMinor() const;
    // A trimmed name, a quantity and a price.
    bool isValid() const;

    bool operator==(const EditableVoiceItem&) const = default;
};

// What the sheet hands to the quote editor. The draft's discount is not
// here: it is already spread over the lines.
struct VoiceQuoteApplyResult {
    QString customerName;  // trimmed, may be empty
    QString title;
    QString paymentTerms;
    QString notes;
    QList<QuoteItem> items;  // never empty
    std::optional<qint64> taxRateBasisPoints;
    std::optional<qint64> validityDays;

    bool operator==(const VoiceQuoteApplyResult&) const = default;
};

// The preview's four text fields as typed.
struct VoicePreviewTexts {
    QString customerName;
    QString title;
    QString paymentTerms;
    QString notes;
};

// Gives the lines the draft's discount. A percentage (or a draft without a
// discount) puts its value on every line. A fixed amount is spread in line
// order: each line takes what remains, up to its gross amount as the quote
// calculator reckons it, so that no part of it is lost to the calculator's
// cap on one line. A line whose value ends at 0 (or less) gets no discount.
void spreadVoiceDiscount(QList<QuoteItem>& lines, DiscountType type, qint64 value);

// "Teklife ekle": nothing when the list is empty or a line is invalid;
// otherwise the result of the trimmed texts, one line per item (a new id
// from `newId`, the trimmed name, "adet" for an empty unit) with the
// draft's discount spread, and the draft's tax rate and validity.
std::optional<VoiceQuoteApplyResult> applyVoiceItems(
    const QList<EditableVoiceItem>& items, const VoiceQuoteDraft& draft,
    const VoicePreviewTexts& texts,
    const std::function<QString()>& newId = [] { return QuoteItem::newId(); });

// Elapsed listening time as "mm:ss", minutes not capped (6000 -> "100:00").
QString formatVoiceDuration(qint64 seconds);

}  // namespace dorvane::app
