/*
 * Maps quotes to Firestore documents and writes them together with entries in an `events`
 * subcollection below each quote. Creation and edits put the document and its event in one batch.
 * A status change runs in a transaction instead, because the new status depends on the one stored
 * at that moment. Creation and edits share insertContent(), so the lines, totals and closing texts
 * are written the same way by both. Times of writing come from the server, not from the device.
 */
#include "app/features/quotes/data/quote_repository.h"

#include <QCborArray>

#include "app/core/data/live_records.h"
#include "app/core/data/stored_value.h"
#include "platform/firestore/firestore.h"

namespace dorvane::app {

namespace {

using cloud::FieldValue::serverTimestamp;

const QString kQuotes = QStringLiteral("quotes");
const QString kEvents = QStringLiteral("events");

// Amounts, quantity, discount and tax rate are stored as the integers the record holds, so nothing
// is rounded on the way to the database.
QCborMap itemMap(const QuoteItem& item) {
    return QCborMap{{QStringLiteral("id"), item.id},
                    {QStringLiteral("name"), item.name},
                    {QStringLiteral("description"), item.description},
                    {QStringLiteral("quantityMilli"), item.quantityMilli},
                    {QStringLiteral("unit"), item.unit},
                    {QStringLiteral("unitPriceMinor"), item.unitPriceMinor},
                    {QStringLiteral("discountType"), discountTypeName(item.discountType)},
                    {QStringLiteral("discountValue"), item.discountValue},
                    {QStringLiteral("taxBasisPoints"), item.taxBasisPoints}};
}

// What an edit can change after the customer, title and dates: the lines,
// their totals and the closing texts. Creation writes the same run.
void insertContent(QCborMap& map, const Quote& quote) {
    map.insert(QStringLiteral("items"), QuoteRepository::itemList(quote.items));
    map.insert(QStringLiteral("subtotalMinor"), quote.totals.subtotalMinor);
    map.insert(QStringLiteral("discountMinor"), quote.totals.discountMinor);
    map.insert(QStringLiteral("taxMinor"), quote.totals.taxMinor);
    map.insert(QStringLiteral("totalMinor"), quote.totals.totalMinor);
    map.insert(QStringLiteral("notes"), quote.notes);
    map.insert(QStringLiteral("paymentTerms"), quote.paymentTerms);
}

// Builds one log entry. A missing `fromStatus` leaves the key out altogether, which is how a
// creation differs from an edit, where both statuses are present.
QCborMap eventMap(const Quote& quote, const QString& userId, const QString& action,
                  const std::optional<QuoteStatus>& fromStatus, QuoteStatus toStatus) {
    QCborMap event{{QStringLiteral("organizationId"), quote.organizationId},
                   {QStringLiteral("actorId"), userId},
                   {QStringLiteral("action"), action}};
    if (fromStatus)
        event.insert(QStringLiteral("fromStatus"), quoteStatusName(*fromStatus));
    event.insert(QStringLiteral("toStatus"), quoteStatusName(toStatus));
    event.insert(QStringLiteral("timestamp"), serverTimestamp());
    return event;
}

// The change and its event land together or not at all.
QCoro::Task<void> commitWithEvent(cloud::WriteBatch batch, cloud::DocumentReference ref,
                                  QCborMap changes, QCborMap event) {
    // update() fails on a document that does not exist, where set() would create it, so an edit of
    // a missing quote also leaves no event behind.
    batch.update(ref, changes);
    batch.set(ref.collection(kEvents).doc(), event);
    co_await batch.commit();
}

// Reads the stored status and writes the change it leads to with its event.
// Inside a transaction, so that a status stored by another writer between the
// read and the write makes the body run again on the new one.
QCoro::Task<void> statusChangeBody(cloud::Transaction& transaction, cloud::DocumentReference ref,
                                   Quote quote, QuoteRepository::StatusChange change,
                                   QString userId) {
    // Firestore requires a transaction's reads to come before its writes, so the status is fetched
    // before anything is changed.
    const cloud::DocumentSnapshot snapshot = co_await transaction.get(ref);
    if (!snapshot.exists()) {
        throw cloud::CloudException(QStringLiteral("cloud_firestore"),
                                    QString::fromLatin1(cloud::codes::kNotFound),
                                    QStringLiteral("No document to update: %1").arg(ref.path()));
    }
    const QuoteStatus stored = stored::enumValue(snapshot.data(), "status", kQuoteStatusNames,
                                                 QuoteStatus::draft, "quote status");
    // May be called again with a newer status when the transaction is retried, so `change` should
    // depend on its argument alone and have no side effects.
    const std::optional<QuoteStatus> next = change(stored);
    // Returning without a write leaves both the document and the log untouched: a change from sent
    // to sent adds no event and does not move "updatedAt".
    if (!next || *next == stored)
        co_return;
    transaction.update(ref, QCborMap{{QStringLiteral("status"), quoteStatusName(*next)},
                                     {QStringLiteral("updatedAt"), serverTimestamp()}});
    // Logs the status just read as the one left behind, not quote.status, which may be out of
    // date.
    transaction.set(
        ref.collection(kEvents).doc(),
        eventMap(quote, userId, QStringLiteral("quote_") + quoteStatusName(*next), stored, *next));
}

}  // namespace

// Keeps only the address of `db`, so the database object has to outlive the repository.
QuoteRepository::QuoteRepository(const cloud::FirebaseFirestore& db, LocalClock now)
    : m_db(&db), m_now(std::move(now)) {}

// Keeps the order of the lines; an empty list is stored as an empty array.
QCborArray QuoteRepository::itemList(const QList<QuoteItem>& items) {
    QCborArray list;
    for (const QuoteItem& item : items)
        list.append(itemMap(item));
    return list;
}

// The limit applies after the sort by issue date, so a quote with an old issue date can be missing
// from a full list even if it was created last.
platform::Stream<QList<Quote>> QuoteRepository::watchRecent(QString organizationId) const {
    return liveRecords<Quote>(undeletedOf(*m_db, kQuotes, organizationId)
                                  .orderBy(QStringLiteral("issueDate"), true)
                                  .limit(kRecentLimit));
}

QCoro::Task<QString> QuoteRepository::allocateNumber(QString organizationId) const {
    // Only formats its arguments; the counter is advanced by allocateOrganizationNumber(). A
    // number taken here is not handed back if a later create() fails, so gaps can occur.
    const std::function<QString(const QCborMap&, qint64, int)> build =
        [](const QCborMap& organization, qint64 counter, int year) {
            return documentNumber(stored::text(organization, "quotePrefix", QStringLiteral("QT")),
                                  year, counter);
        };
    co_return co_await allocateOrganizationNumber(*m_db, organizationId, "nextQuoteNumber", build,
                                                  m_now);
}

QCoro::Task<QString> QuoteRepository::create(Quote quote, QString userId) const {
    // doc() without a name picks a new id on the device, so the event can be placed below the
    // quote, and the id returned, without a first round trip.
    const cloud::DocumentReference ref = m_db->collection(kQuotes).doc();
    QCborMap document{
        {QStringLiteral("organizationId"), quote.organizationId},
        {QStringLiteral("number"), quote.number},
        {QStringLiteral("customerId"), quote.customerId},
        {QStringLiteral("customerName"), quote.customerName},
        {QStringLiteral("title"), quote.title},
        {QStringLiteral("currency"), quote.currency},
        {QStringLiteral("issueDate"), stored::timestamp(quote.issueDate)},
        {QStringLiteral("validUntil"), stored::timestamp(quote.validUntil)},
        {QStringLiteral("status"), quoteStatusName(quote.status)},
    };
    insertContent(document, quote);
    document.insert(QStringLiteral("revision"), 1);
    // An explicit null, not an absent key: the live list's filter matches a stored null only, so
    // without this line a new quote would never appear there.
    document.insert(QStringLiteral("deletedAt"), QCborValue(nullptr));
    document.insert(QStringLiteral("createdAt"), serverTimestamp());
    document.insert(QStringLiteral("updatedAt"), serverTimestamp());
    document.insert(QStringLiteral("createdBy"), userId);
    // One commit: a failed event would otherwise leave a quote behind that
    // the caller was told is not saved, and its retry a second quote.
    cloud::WriteBatch batch = m_db->batch();
    batch.set(ref, document);
    batch.set(ref.collection(kEvents).doc(),
              eventMap(quote, userId, QStringLiteral("quote_created"), std::nullopt, quote.status));
    co_await batch.commit();
    co_return ref.id();
}

// Leaves number, currency, issue date and status as they are stored; a change to one of these in
// the record is not saved here.
QCoro::Task<void> QuoteRepository::update(Quote quote, QString userId) const {
    const cloud::DocumentReference ref = m_db->collection(kQuotes).doc(quote.id);
    QCborMap changes{
        {QStringLiteral("customerId"), quote.customerId},
        {QStringLiteral("customerName"), quote.customerName},
        {QStringLiteral("title"), quote.title},
        {QStringLiteral("validUntil"), stored::timestamp(quote.validUntil)},
    };
    insertContent(changes, quote);
    // Added by the server to the stored value, so two edits made at once from revision 1 end at 3,
    // where writing a number worked out on the device could lose one.
    changes.insert(QStringLiteral("revision"), cloud::FieldValue::increment(qint64(1)));
    changes.insert(QStringLiteral("updatedAt"), serverTimestamp());
    // The edit does not write a status, so the event names the record's own status on both sides.
    co_await commitWithEvent(
        m_db->batch(), ref, changes,
        eventMap(quote, userId, QStringLiteral("quote_updated"), quote.status, quote.status));
}

QCoro::Task<void> QuoteRepository::updateStatus(Quote quote, QuoteStatus status,
                                                QString userId) const {
    // Ignores the stored status and always answers the requested one; statusChangeBody() then
    // skips the write if the two are equal.
    StatusChange change = [status](QuoteStatus) { return status; };
    co_await updateStatus(std::move(quote), std::move(change), std::move(userId));
}

QCoro::Task<void> QuoteRepository::updateStatus(Quote quote, StatusChange change,
                                                QString userId) const {
    const cloud::DocumentReference ref = m_db->collection(kQuotes).doc(quote.id);
    // A named body, not a temporary of the awaited call (see runTransaction).
    std::function<QCoro::Task<void>(cloud::Transaction&)> body =
        [ref, quote, change, userId](cloud::Transaction& transaction) {
            return statusChangeBody(transaction, ref, quote, change, userId);
        };
    co_await m_db->runTransactionBody(std::move(body));
}

// Replacing the null in "deletedAt" is what takes the quote out of watchRecent(); the document and
// its events stay stored.
QCoro::Task<void> QuoteRepository::softDelete(QString quoteId) const {
    const QCborMap changes{{QStringLiteral("deletedAt"), serverTimestamp()},
                           {QStringLiteral("updatedAt"), serverTimestamp()}};
    co_await m_db->collection(kQuotes).doc(quoteId).update(changes);
}

}  // namespace dorvane::app
