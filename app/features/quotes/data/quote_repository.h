#pragma once

#include <qcorotask.h>
#include <QCborArray>
#include <QCborMap>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "app/core/domain/quote.h"
#include "app/features/company/data/document_numbering.h"
#include "platform/async/stream.h"

namespace dorvane::cloud {
class FirebaseFirestore;
}

namespace dorvane::app {

// Keeps quotes in the document database (`quotes`, each with its `events`
// log): the live list, numbering, creation, full updates, status changes and
// soft deletion. Every write but the deletion leaves an event.
class QuoteRepository {
public:
    // `now` gives the local date whose year goes into new numbers; the
    // device clock when empty.
    explicit QuoteRepository(const cloud::FirebaseFirestore& db, LocalClock now = {});

    // The most quotes the live list holds. A full list is the newest ones,
    // so figures over older dates must not take it for the whole record.
    static constexpr int kRecentLimit = 50;

    // The organisation's kRecentLimit most recent quotes by issue date, newest first,
    // soft-deleted ones left out (as are documents without "deletedAt": the
    // filter matches a stored null only). A snapshot with a document that
    // cannot be read arrives as an error in place of its list; the next
    // readable snapshot brings a list again.
    platform::Stream<QList<Quote>> watchRecent(QString organizationId) const;

    // The next quote number of the organisation, taken in a transaction:
    // its "quotePrefix" ("QT" when absent or null), the local year and its
    // "nextQuoteNumber" (1 when absent or null), which is advanced.
    QCoro::Task<QString> allocateNumber(QString organizationId) const;

    // Writes a new quote document (the record's id is not used) and its
    // "quote_created" event in one batch; answers the new id. A failure
    // writes neither and reaches the caller.
    QCoro::Task<QString> create(Quote quote, QString userId) const;

    // Rewrites the editable fields of quotes/{quote.id}, raises "revision" by
    // one on the server and logs "quote_updated", in one batch.
    QCoro::Task<void> update(Quote quote, QString userId) const;

    // Moves the quote to `status` and logs "quote_<status>" with the status
    // it had; writes nothing when the stored status already is `status`.
    // The stored status is read in the transaction that writes the change:
    // the record may be older than what another writer stored since.
    QCoro::Task<void> updateStatus(Quote quote, QuoteStatus status, QString userId) const;

    // The status the quote moves to from its stored one; nothing to leave
    // it as it is.
    using StatusChange = std::function<std::optional<QuoteStatus>(QuoteStatus stored)>;

    // As above, with the new status decided by `change` from the status
    // stored at the moment of writing, so that a status another writer set
    // meanwhile (a customer's approval, say) is decided on, not overwritten.
    QCoro::Task<void> updateStatus(Quote quote, StatusChange change, QString userId) const;

    // Marks the quote deleted; its number stays used and no event is written.
    QCoro::Task<void> softDelete(QString quoteId) const;

    // The stored form of a list of lines, shared with service forms.
    static QCborArray itemList(const QList<QuoteItem>& items);

private:
    const cloud::FirebaseFirestore* m_db;
    LocalClock m_now;
};

}  // namespace dorvane::app
