#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "app/core/domain/customer.h"
#include "app/core/domain/organization.h"
#include "app/core/domain/quote.h"

namespace dorvane::app {

struct Product;

// The three values the item edit dialog hands back for a line, already in
// stored units.
struct ItemEditResult {
    qint64 quantityMilli = 0;
    qint64 unitPriceMinor = 0;
    qint64 taxBasisPoints = 0;

    bool operator==(const ItemEditResult&) const = default;
};

// What the quote editor holds while a quote is written, and the rules that
// change it. The screen shows it and sends every edit here; the save reads
// it. No widgets: each rule is checked on its own.
class QuoteEditorState {
public:
    // For a new quote (no `quote`) the validity starts at the end of the day
    // 14 days after `now`; an existing quote is loaded at once.
    QuoteEditorState(std::optional<Quote> quote, const QDateTime& now);

    // The quote being edited; none for a new one (for the whole life of the
    // editor, also after a save created one).
    const std::optional<Quote>& quote() const { return m_quote; }
    bool isNew() const { return !m_quote.has_value(); }

    QString title;
    QString notes;
    QString paymentTerms;
    QString taxText;         // the editor's rate as typed
    QList<QuoteItem> items;  // in the order shown and saved
    std::optional<QString> selectedCustomerId;
    // The last customer record that came back to the editor (picker, a new
    // customer, a voice match): the customer at save when the live list,
    // which holds only the first 100 by name, does not have it.
    std::optional<Customer> keptCustomer;
    bool saving = false;
    bool defaultsApplied = false;
    qint64 taxRateBasisPoints = 2000;  // new lines take it
    QDateTime validUntil;
    // The quote a save of this editor wrote with `create`; later saves of
    // the same editor update it instead of creating another.
    std::optional<Quote> created;

    // A new quote takes the organisation's notes, payment terms, tax rate
    // (unbounded) and validity (its days when above 0, else 14); once only.
    void applyDefaults(const Organization& organization, const QDateTime& now);
    // Loads an existing quote: customer, texts, lines, validity as stored and
    // the first line's rate (2000 without lines).
    void hydrateQuote(const Quote& quote);

    // Bounds the rate to 0..10000 and gives it to the editor and every line.
    void setTaxRate(qint64 basisPoints);
    // The tax field's text changed: a readable rate becomes the editor's
    // (the lines keep theirs); other text leaves the rate as it was.
    void setTaxText(const QString& text);
    // "Apply to all items": the field's rate to the editor and every line;
    // nothing when the text is not a rate. Answers whether it applied.
    bool applyTaxTextToAll();

    qint64 validityDays(const QDateTime& now) const;
    void setValidityDays(qint64 days, const QDateTime& now);
    // A date picked in the calendar: the end of that day in `now`'s zone.
    void setValidUntilDate(const QDate& date, const QDateTime& now);

    // Selects the customer and keeps its record.
    void selectCustomer(const Customer& customer);
    // The customer to show for the selection: the live list's entry with
    // the selected id, else the kept record with that id; none otherwise.
    std::optional<Customer> shownCustomer(const QList<Customer>& live) const;
    // The customer a save stores: as shown, else a placeholder with the
    // edited quote's customer id and name (empty for a new quote).
    Customer resolveCustomer(const QList<Customer>& live, const QString& organizationId) const;

    // A catalogue product as a new line: one unit, no discount, the
    // product's rate when it is 1 or more, else the editor's.
    QuoteItem lineFromProduct(const Product& product) const;
    void appendItem(const QuoteItem& item);
    // The line at `index` with the dialog's quantity, price and rate; its
    // id, texts, unit and discount stay.
    void replaceItem(int index, const ItemEditResult& result);
    void removeItem(int index);
    // Takes the line out at `from` and puts it at `to`, the place it has in
    // the finished list.
    void moveItem(int from, int to);

    // The totals of the lines as they stand; fails with ArgumentError when
    // an amount does not fit the stored units.
    QuoteTotals totals() const;

    // The currency amounts are shown in: the edited quote's own, else the
    // organisation's, else "USD" while none is known.
    QString displayCurrency(const std::optional<Organization>& organization) const;

    // The step-9 quote of a save: issue date, currency and status kept from
    // the edited (or already created) quote, else now, the organisation's
    // currency and draft; lines copied; totals computed; texts trimmed.
    Quote buildQuote(const Organization& organization, const Customer& customer,
                     const QString& number, const QDateTime& now) const;

private:
    std::optional<Quote> m_quote;
};

}  // namespace dorvane::app
