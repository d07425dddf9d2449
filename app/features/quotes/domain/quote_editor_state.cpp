/*
 * Carries a quote from a stored record or an organisation's defaults, through the user's edits, to
 * the Quote value that a save writes. The constructor loads an existing quote at once, while a new
 * one gets its defaults from applyDefaults; the defaultsApplied flag keeps those defaults from
 * overwriting a loaded quote. The tax rate is held both as typed text and as basis points, and the
 * tax setters differ in whether they also change the lines. The current time, the live customers
 * and the organisation come in as arguments, and buildQuote reads the state without changing it.
 */
#include "app/features/quotes/domain/quote_editor_state.h"

#include <algorithm>

#include "app/features/products/domain/product.h"
#include "app/features/quotes/domain/quote_calculator.h"
#include "app/features/quotes/domain/quote_editor_rules.h"

namespace dorvane::app {

namespace {
constexpr qint64 kFallbackValidityDays = 14;
constexpr qint64 kFallbackTaxBasisPoints = 2000;
}  // namespace

QuoteEditorState::QuoteEditorState(std::optional<Quote> quote, const QDateTime& now)
    : validUntil(validUntilAfterDays(now, kFallbackValidityDays)), m_quote(std::move(quote)) {
    // Reads m_quote because the parameter has already been moved from. Hydrating comes after the
    // initialisers, so the stored validity replaces the 14-day fallback.
    if (m_quote)
        hydrateQuote(*m_quote);
}

void QuoteEditorState::applyDefaults(const Organization& organization, const QDateTime& now) {
    // Protects what is already in the fields: a second call, or one after hydrateQuote, would
    // replace the notes, terms, rate and validity.
    if (defaultsApplied)
        return;
    notes = organization.defaultNotes;
    paymentTerms = organization.defaultPaymentTerms;
    taxRateBasisPoints = organization.defaultTaxBasisPoints;
    taxText = formatTax(taxRateBasisPoints);
    const qint64 days = organization.defaultValidityDays > 0 ? organization.defaultValidityDays
                                                             : kFallbackValidityDays;
    const QDateTime until = validUntilAfterDays(now, days);
    // A day count too large for any date keeps the usual validity.
    validUntil = until.isValid() ? until : validUntilAfterDays(now, kFallbackValidityDays);
    defaultsApplied = true;
}

void QuoteEditorState::hydrateQuote(const Quote& quote) {
    selectedCustomerId = quote.customerId;
    title = quote.title;
    notes = quote.notes;
    paymentTerms = quote.paymentTerms;
    // This appends to the list, which is empty when the constructor gets here; calling it again
    // would add the lines after those already held.
    items.append(quote.items);
    validUntil = quote.validUntil;
    // Lines can carry different rates. The first one's becomes the editor's rate for new lines,
    // and the others keep their own.
    taxRateBasisPoints =
        quote.items.isEmpty() ? kFallbackTaxBasisPoints : quote.items.first().taxBasisPoints;
    taxText = formatTax(taxRateBasisPoints);
    defaultsApplied = true;
}

void QuoteEditorState::setTaxRate(qint64 basisPoints) {
    // A rate outside the range is moved to the nearest bound, not refused: 12000 becomes 10000 and
    // the field then reads "100".
    const qint64 bounded = std::clamp<qint64>(basisPoints, 0, 10000);
    taxRateBasisPoints = bounded;
    taxText = formatTax(bounded);
    for (QuoteItem& item : items)
        item.taxBasisPoints = bounded;
}

void QuoteEditorState::setTaxText(const QString& text) {
    taxText = text;
    // After "18" and then "abc", the field shows "abc" while the rate stays 1800, so a line added
    // meanwhile can still take a usable rate.
    if (const std::optional<qint64> rate = parseTax(text))
        taxRateBasisPoints = *rate;
}

bool QuoteEditorState::applyTaxTextToAll() {
    const std::optional<qint64> rate = parseTax(taxText);
    if (!rate)
        return false;
    // Also rewrites the field in its standard form: "18,5" is read as 1850 and comes back as
    // "18.50".
    setTaxRate(*rate);
    return true;
}

qint64 QuoteEditorState::validityDays(const QDateTime& now) const {
    return validityDaysBetween(now, validUntil);
}

void QuoteEditorState::setValidityDays(qint64 days, const QDateTime& now) {
    const QDateTime until = validUntilAfterDays(now, days);
    // A day count too large for a date gives an invalid instant, and the validity then stays as it
    // was.
    if (until.isValid())
        validUntil = until;
}

void QuoteEditorState::setValidUntilDate(const QDate& date, const QDateTime& now) {
    // Copying `now` carries its time zone over to the picked date; its time of day does not
    // matter, as endOfDay replaces it.
    QDateTime picked = now;
    picked.setDate(date);
    validUntil = endOfDay(picked);
}

void QuoteEditorState::selectCustomer(const Customer& customer) {
    selectedCustomerId = customer.id;
    keptCustomer = customer;
}

std::optional<Customer> QuoteEditorState::shownCustomer(const QList<Customer>& live) const {
    if (!selectedCustomerId)
        return std::nullopt;
    // The live list comes first so that a customer changed since it was picked shows its current
    // record, not the kept copy.
    for (const Customer& customer : live) {
        if (customer.id == *selectedCustomerId)
            return customer;
    }
    // The ids are compared because the selection can be set without a kept record, as hydrateQuote
    // does, so the kept one may belong to another customer.
    if (keptCustomer && keptCustomer->id == *selectedCustomerId)
        return keptCustomer;
    return std::nullopt;
}

Customer QuoteEditorState::resolveCustomer(const QList<Customer>& live,
                                           const QString& organizationId) const {
    if (std::optional<Customer> shown = shownCustomer(live))
        return *shown;
    // Reached when nothing is selected or the selected id is in neither source, as with an edited
    // quote whose customer is not in the live list. The id and name stored in that quote then stay
    // with it.
    Customer placeholder;
    placeholder.id = m_quote ? m_quote->customerId : QString();
    placeholder.organizationId = organizationId;
    placeholder.name = m_quote ? m_quote->customerName : QString();
    placeholder.countryCode = QStringLiteral("TR");
    return placeholder;
}

QuoteItem QuoteEditorState::lineFromProduct(const Product& product) const {
    QuoteItem item;
    item.id = QuoteItem::newId();
    item.name = product.name;
    item.description = product.description;
    item.unit = product.unit;
    item.unitPriceMinor = product.unitPriceMinor;
    item.quantityMilli = 1000;
    item.discountType = DiscountType::none;
    item.discountValue = 0;
    // A product rate of 0 counts as not set: with the editor at 2000, a product at 0 gives a line
    // at 2000 and one at 1000 keeps 1000.
    item.taxBasisPoints = product.taxBasisPoints >= 1 ? product.taxBasisPoints : taxRateBasisPoints;
    return item;
}

void QuoteEditorState::appendItem(const QuoteItem& item) {
    items.append(item);
}

void QuoteEditorState::replaceItem(int index, const ItemEditResult& result) {
    if (index < 0 || index >= items.size())
        return;
    QuoteItem& item = items[index];
    item.quantityMilli = result.quantityMilli;
    item.unitPriceMinor = result.unitPriceMinor;
    item.taxBasisPoints = result.taxBasisPoints;
}

void QuoteEditorState::removeItem(int index) {
    if (index >= 0 && index < items.size())
        items.removeAt(index);
}

void QuoteEditorState::moveItem(int from, int to) {
    if (from < 0 || from >= items.size() || to < 0 || to >= items.size() || from == to)
        return;
    // Taking the line out first makes `to` an index into the finished list. Moving 0 to 2 in A B C
    // D leaves B C D, then gives B C A D.
    const QuoteItem item = items.takeAt(from);
    items.insert(to, item);
}

QuoteTotals QuoteEditorState::totals() const {
    return QuoteCalculator::calculate(items);
}

QString QuoteEditorState::displayCurrency(const std::optional<Organization>& organization) const {
    if (m_quote)
        return m_quote->currency;
    return organization ? organization->currency : QStringLiteral("USD");
}

Quote QuoteEditorState::buildQuote(const Organization& organization, const Customer& customer,
                                   const QString& number, const QDateTime& now) const {
    // What was written first stays: the edited quote's, or the one an
    // earlier save of this editor created.
    const std::optional<Quote>& written = m_quote ? m_quote : created;
    Quote quote;
    quote.id = written ? written->id : QString();
    quote.organizationId = organization.id;
    quote.number = number;
    quote.customerId = customer.id;
    quote.customerName = customer.name;
    quote.title = title.trimmed();
    quote.currency = written ? written->currency : organization.currency;
    quote.issueDate = written ? written->issueDate : now;
    quote.validUntil = validUntil;
    quote.items = items;
    // Computed from the lines just copied, so the stored totals match the stored lines. If an
    // amount does not fit, the calculation fails and no quote is returned.
    quote.totals = QuoteCalculator::calculate(quote.items);
    quote.status = written ? written->status : QuoteStatus::draft;
    quote.notes = notes.trimmed();
    quote.paymentTerms = paymentTerms.trimmed();
    return quote;
}

}  // namespace dorvane::app
