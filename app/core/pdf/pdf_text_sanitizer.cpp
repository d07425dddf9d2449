/*
 * Prepares text for the PDF fonts by folding letter-and-mark pairs into single letters and
 * dropping zero-width characters. The work is done in one pass over the text, which looks up each
 * character together with its successor in a table built on first use. The record functions copy
 * their argument and run the listed text fields of the copy through that pass, so the caller's
 * record stays as it was.
 */
#include "app/core/pdf/pdf_text_sanitizer.h"

#include <QHash>

#include "app/core/domain/customer.h"
#include "app/core/domain/organization.h"
#include "app/core/domain/quote.h"
#include "app/core/domain/service_form.h"

namespace dorvane::app {

namespace {

// Base letter and combining mark -> the precomposed letter. Only these
// pairs are folded; any other combination is printed as it came.
const QHash<quint32, char16_t>& foldTable() {
    // Built on the first call, under the thread-safe initialisation C++ gives local statics, and
    // only read afterwards.
    static const QHash<quint32, char16_t> table = [] {
        // Groups the pairs by base letter to keep the list readable; the rows are flattened into
        // the hash below and do not outlive the lambda.
        struct Row {
            char16_t base;
            std::initializer_list<std::pair<char16_t, char16_t>> pairs;  // mark, result
        };
        constexpr char16_t grave = 0x0300, acute = 0x0301, circumflex = 0x0302, tilde = 0x0303,
                           diaeresis = 0x0308, ring = 0x030A, cedilla = 0x0327, breve = 0x0306,
                           dotAbove = 0x0307, commaBelow = 0x0326;
        // S and s accept a cedilla or a comma below, and both give the cedilla letter.
        const Row rows[] = {
            {u'A',
             {{grave, u'À'},
              {acute, u'Á'},
              {circumflex, u'Â'},
              {tilde, u'Ã'},
              {diaeresis, u'Ä'},
              {ring, u'Å'}}},
            {u'a',
             {{grave, u'à'},
              {acute, u'á'},
              {circumflex, u'â'},
              {tilde, u'ã'},
              {diaeresis, u'ä'},
              {ring, u'å'}}},
            {u'C', {{cedilla, u'Ç'}}},
            {u'c', {{cedilla, u'ç'}}},
            {u'E', {{grave, u'È'}, {acute, u'É'}, {circumflex, u'Ê'}, {diaeresis, u'Ë'}}},
            {u'e', {{grave, u'è'}, {acute, u'é'}, {circumflex, u'ê'}, {diaeresis, u'ë'}}},
            {u'G', {{breve, u'Ğ'}}},
            {u'g', {{breve, u'ğ'}}},
            {u'I',
             {{grave, u'Ì'},
              {acute, u'Í'},
              {circumflex, u'Î'},
              {dotAbove, u'İ'},
              {diaeresis, u'Ï'}}},
            {u'i', {{grave, u'ì'}, {acute, u'í'}, {circumflex, u'î'}, {diaeresis, u'ï'}}},
            {u'N', {{tilde, u'Ñ'}}},
            {u'n', {{tilde, u'ñ'}}},
            {u'O',
             {{grave, u'Ò'}, {acute, u'Ó'}, {circumflex, u'Ô'}, {tilde, u'Õ'}, {diaeresis, u'Ö'}}},
            {u'o',
             {{grave, u'ò'}, {acute, u'ó'}, {circumflex, u'ô'}, {tilde, u'õ'}, {diaeresis, u'ö'}}},
            {u'S', {{cedilla, u'Ş'}, {commaBelow, u'Ş'}}},
            {u's', {{cedilla, u'ş'}, {commaBelow, u'ş'}}},
            {u'U', {{grave, u'Ù'}, {acute, u'Ú'}, {circumflex, u'Û'}, {diaeresis, u'Ü'}}},
            {u'u', {{grave, u'ù'}, {acute, u'ú'}, {circumflex, u'û'}, {diaeresis, u'ü'}}},
            {u'Y', {{acute, u'Ý'}, {diaeresis, u'Ÿ'}}},
            {u'y', {{acute, u'ý'}, {diaeresis, u'ÿ'}}},
        };
        QHash<quint32, char16_t> made;
        // The base fills the upper 16 bits of the key and the mark the lower 16, so C (0x0043)
        // with a cedilla (0x0327) is stored under 0x00430327. sanitizePdfText must build its
        // lookup key the same way.
        for (const Row& row : rows)
            for (const auto& [mark, result] : row.pairs)
                made.insert((quint32(row.base) << 16) | mark, result);
        return made;
    }();
    return table;
}

// Zero-width space, non-joiner and joiner, word joiner, and the byte order mark.
bool isInvisible(char16_t c) {
    return c == 0x200B || c == 0x200C || c == 0x200D || c == 0x2060 || c == 0xFEFF;
}

}  // namespace

QString sanitizePdfText(const QString& text) {
    const QHash<quint32, char16_t>& table = foldTable();
    QString out;
    // The result is never longer than the input, since a pair shrinks to one character and others
    // are copied or dropped.
    out.reserve(text.size());
    // One pass folds exactly as replacing each pair over the whole text in
    // turn would: a result is never a base letter, so no new pair can form.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // This is a UTF-16 unit, not always a whole character. The halves of a surrogate pair
        // match neither the table nor isInvisible, so both are copied and stay together.
        const char16_t c = text.at(i).unicode();
        // The last character has no successor to pair with, and reading one would run past the
        // end.
        if (i + 1 < text.size()) {
            const auto it = table.constFind((quint32(c) << 16) | text.at(i + 1).unicode());
            if (it != table.constEnd()) {
                out += QChar(*it);
                // Steps over the mark, which the folded letter already contains; the loop's own
                // step then passes the base. S, U+0327, a thus becomes Ş, a.
                ++i;
                continue;
            }
        }
        if (!isInvisible(c))
            out += QChar(c);
    }
    return out;
}

Quote sanitizeQuote(const Quote& quote) {
    Quote copy = quote;
    // The pointers lead into the copy, so each assignment changes the copy in place. A text field
    // missing from the list is copied without being sanitized.
    for (QString* field :
         {&copy.number, &copy.customerName, &copy.title, &copy.notes, &copy.paymentTerms})
        *field = sanitizePdfText(*field);
    // Items are taken by reference; by value, the changes would be lost with each loop variable.
    for (QuoteItem& item : copy.items)
        for (QString* field : {&item.name, &item.description, &item.unit})
            *field = sanitizePdfText(*field);
    return copy;
}

// The name gets the same treatment as customerName in quotes and service forms, so equal input
// prints equally in all of them.
Customer sanitizeCustomer(const Customer& customer) {
    Customer copy = customer;
    for (QString* field :
         {&copy.name, &copy.contactName, &copy.email, &copy.phone, &copy.address, &copy.notes})
        *field = sanitizePdfText(*field);
    return copy;
}

// The default notes and payment terms are included, as is the quote prefix.
Organization sanitizeOrganization(const Organization& organization) {
    Organization copy = organization;
    for (QString* field : {&copy.name, &copy.contactName, &copy.phone, &copy.address,
                           &copy.quotePrefix, &copy.defaultNotes, &copy.defaultPaymentTerms})
        *field = sanitizePdfText(*field);
    return copy;
}

// Works like sanitizeQuote, with the items' name, description and unit handled in the same way.
ServiceForm sanitizeServiceForm(const ServiceForm& form) {
    ServiceForm copy = form;
    for (QString* field :
         {&copy.number, &copy.customerName, &copy.title, &copy.technicianName, &copy.equipment,
          &copy.faultDescription, &copy.workPerformed, &copy.notes, &copy.customerApprovalName})
        *field = sanitizePdfText(*field);
    for (QuoteItem& item : copy.items)
        for (QString* field : {&item.name, &item.description, &item.unit})
            *field = sanitizePdfText(*field);
    return copy;
}

}  // namespace dorvane::app
