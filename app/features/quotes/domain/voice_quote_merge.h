#pragma once

// How the quote editor takes over a confirmed voice draft: the customer is
// looked up by a folded form of its name, the lines are appended (their
// descriptions completed from the catalogue) and the texts, validity and
// tax rate replace the editor's when the draft has them. No widgets.

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "app/core/domain/customer.h"
#include "app/features/products/domain/product.h"
#include "app/features/quotes/domain/voice_quote_sheet_rules.h"

namespace dorvane::app {

class QuoteEditorState;

// The merge's messages and action; Turkish in every language.
inline const QString kVoiceChooseCustomerAction = QStringLiteral("Müşteri seç");
inline const QString kVoiceSeveralCustomersMessage =
    QStringLiteral("Birden fazla müşteri eşleşti. Doğru müşteriyi seçin.");

// Trimmed, lower-cased without regard to the locale, the Turkish letters
// folded to their plain forms (ı i, ğ g, ü u, ş s, ö o, ç c; the dot that
// lower-casing İ leaves goes too), runs of white space made one space.
QString normalizeSearch(const QString& text);

// normalizeSearch, then the whole words bey, hanim and sayin removed (word
// characters being ASCII letters, digits and "_"), spaces collapsed and
// trimmed again: "Sayın Ayşe Hanım" -> "ayse".
QString normalizeCustomerName(const QString& text);

// The customers, in list order, whose folded name or contact name equals
// the folded `name`; none when that is empty.
QList<Customer> matchVoiceCustomers(const QString& name, const QList<Customer>& customers);

// The message for a spoken customer name that did not give exactly one
// customer; nothing when it did or when the name is empty.
std::optional<QString> voiceCustomerMessage(const QString& name, qsizetype matches);

// The end of the day `days` × 24 hours after `now`; nothing when that date
// cannot be stored (the store keeps years 1 to 9999).
std::optional<QDateTime> voiceValidUntil(const QDateTime& now, qint64 days);

struct VoiceMergeOutcome {
    QList<Customer> matches;
    std::optional<QString> message;  // shown with the "Müşteri seç" action
};

// Merges `result` into the editor's state in one step: title, appended
// lines (an empty description filled from the first catalogue product of
// the same folded name), payment terms, notes, validity, the editor's tax
// rate and text (the lines keep theirs), and the customer when exactly one
// matches. Empty texts and absent numbers change nothing; no line is
// removed.
VoiceMergeOutcome mergeVoiceResult(QuoteEditorState& state, const VoiceQuoteApplyResult& result,
                                   const QList<Customer>& customers, const QList<Product>& products,
                                   const QDateTime& now);

}  // namespace dorvane::app
