/*
 * Takes a confirmed voice draft into the quote editor. Names are compared in folded form, so case,
 * Turkish letters, spacing and honorifics do not keep two spellings apart. The merge first looks
 * up the customer, then writes texts, lines, validity and tax rate into the editor state, and at
 * the end selects the customer if the match is unique. The outcome returns the matches and a
 * message, so the caller can ask when the name did not settle it.
 */
#include "app/features/quotes/domain/voice_quote_merge.h"

#include <QRegularExpression>

#include "app/features/quotes/domain/quote_editor_rules.h"
#include "app/features/quotes/domain/quote_editor_state.h"

namespace dorvane::app {

namespace {

QString collapseSpaces(QString text) {
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    return text.replace(spaces, QStringLiteral(" "));
}

}  // namespace

QString normalizeSearch(const QString& text) {
    QString folded = text.trimmed().toLower();
    // Lower-cased, "İ" is "i" and a combining dot above: without the dot,
    // "İnşaat" and "insaat" are one word.
    folded.replace(QStringLiteral("i\u0307"), QStringLiteral("i"));
    // Single letters are folded after the two-character "i" and dot above, and only in lower case:
    // the table relies on toLower having run.
    static const std::pair<QChar, QChar> kFolds[] = {
        {QChar(0x0131), QLatin1Char('i')}, {QChar(0x011F), QLatin1Char('g')},
        {QChar(0x00FC), QLatin1Char('u')}, {QChar(0x015F), QLatin1Char('s')},
        {QChar(0x00F6), QLatin1Char('o')}, {QChar(0x00E7), QLatin1Char('c')},
    };
    for (const auto& [from, to] : kFolds)
        folded.replace(from, to);
    return collapseSpaces(folded);
}

// The pattern is spelled in folded letters, so the text has to be folded first: "Hanım" is found
// only as "hanim".
QString normalizeCustomerName(const QString& text) {
    // Whole words only, word characters being ASCII: "beyaz" keeps its
    // letters.
    static const QRegularExpression honorifics(
        QStringLiteral("(?<![A-Za-z0-9_])(bey|hanim|sayin)(?![A-Za-z0-9_])"));
    QString name = normalizeSearch(text);
    name.remove(honorifics);
    // Removing a word leaves the spaces on both sides of it: "ali bey yilmaz" becomes "ali
    // yilmaz" with two spaces, and "ayse hanim" ends in one.
    return collapseSpaces(name).trimmed();
}

QList<Customer> matchVoiceCustomers(const QString& name, const QList<Customer>& customers) {
    const QString key = normalizeCustomerName(name);
    QList<Customer> matches;
    // A name of honorifics alone, such as "Sayın", folds to nothing. Without this return it would
    // match each customer whose contact name is empty.
    if (key.isEmpty())
        return matches;
    for (const Customer& customer : customers) {
        // One test covers both names, so a customer matching by name and by contact is added once
        // and still counts as a unique match.
        if (normalizeCustomerName(customer.name) == key ||
            normalizeCustomerName(customer.contactName) == key) {
            matches.append(customer);
        }
    }
    return matches;
}

std::optional<QString> voiceCustomerMessage(const QString& name, qsizetype matches) {
    if (matches == 1 || name.isEmpty())
        return std::nullopt;
    if (matches > 1)
        return kVoiceSeveralCustomersMessage;
    return QStringLiteral("“") + name +
           QStringLiteral(
               "” kayıtlı müşterilerde bulunamadı. Müşteriyi seçin veya yeni "
               "müşteri ekleyin.");
}

std::optional<QDateTime> voiceValidUntil(const QDateTime& now, qint64 days) {
    const QDateTime until = validUntilAfterDays(now, days);
    if (!until.isValid())
        return std::nullopt;
    // The year is checked in UTC, which can differ from the local one: the end of 31 December 9999
    // in a zone behind UTC already falls in year 10000 and gives nothing.
    const int year = until.toUTC().date().year();
    if (year < 1 || year > 9999)
        return std::nullopt;
    return until;
}

VoiceMergeOutcome mergeVoiceResult(QuoteEditorState& state, const VoiceQuoteApplyResult& result,
                                   const QList<Customer>& customers, const QList<Product>& products,
                                   const QDateTime& now) {
    VoiceMergeOutcome outcome;
    outcome.matches = matchVoiceCustomers(result.customerName, customers);

    if (!result.title.isEmpty())
        state.title = result.title;
    for (const QuoteItem& item : result.items) {
        QuoteItem line = item;
        if (line.description.isEmpty()) {
            const QString name = normalizeSearch(line.name);
            for (const Product& product : products) {
                // The first product of that name ends the search even if its own description is
                // empty.
                if (normalizeSearch(product.name) == name) {
                    line.description = product.description;
                    break;
                }
            }
        }
        state.appendItem(line);
    }
    if (!result.paymentTerms.isEmpty())
        state.paymentTerms = result.paymentTerms;
    if (!result.notes.isEmpty())
        state.notes = result.notes;
    if (result.validityDays) {
        // A date that cannot be stored leaves the editor's present validity as it was.
        if (const std::optional<QDateTime> until = voiceValidUntil(now, *result.validityDays))
            state.validUntil = *until;
    }
    if (result.taxRateBasisPoints) {
        // Rate and field text are set together, so the text shown agrees with the number.
        state.taxRateBasisPoints = *result.taxRateBasisPoints;
        state.taxText = formatTax(*result.taxRateBasisPoints);
    }
    if (outcome.matches.size() == 1)
        state.selectCustomer(outcome.matches.first());

    outcome.message = voiceCustomerMessage(result.customerName, outcome.matches.size());
    return outcome;
}

}  // namespace dorvane::app
