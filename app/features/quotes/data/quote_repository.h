#pragma once

#include <qcorotask.h>
#include <QCborArray>
#include <QCborMap>
#include <QList>
#include <QString>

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

    // Moves the quote to `status` and logs "quote_<status>" in one batch;
    // writes nothing when the status does not change.
    QCoro::Task<void> updateStatus(Quote quote, QuoteStatus status, QString userId) const;

    // Marks the quote deleted; its number stays used and no event is written.
    QCoro::Task<void> softDelete(QString quoteId) const;

    // The stored form of a list of lines, shared with service forms.
    static QCborArray itemList(const QList<QuoteItem>& items);

private:
    const cloud::FirebaseFirestore* m_db;
    LocalClock m_now;
};

}  // namespace dorvane::app
