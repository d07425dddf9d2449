/*
 * Maps service forms to documents of one collection and reads them back as a live list. create and
 * update share formMap for the form's own fields, and each adds its bookkeeping keys. softDelete
 * only stamps keys, so the document stays and the query for undeleted forms leaves it out. create
 * stores the number it is given, so a new form's number has to come from allocateNumber
 * beforehand.
 */
#include "app/features/service_forms/data/service_form_repository.h"

#include "app/core/data/live_records.h"
#include "app/core/data/stored_value.h"
#include "app/features/quotes/data/quote_repository.h"
#include "platform/firestore/firestore.h"

namespace dorvane::app {

namespace {

using cloud::FieldValue::serverTimestamp;
const QString kServiceForms = QStringLiteral("serviceForms");

// Other readers of the documents show the placeholder where nothing was typed.
QString orPlaceholder(const QString& text) {
    const QString trimmed = text.trimmed();
    // Text of spaces alone counts as blank: "  " gives the placeholder, " Ali " gives "Ali".
    return trimmed.isEmpty() ? QString::fromUtf16(kServiceFormPlaceholder) : trimmed;
}

}  // namespace

// Only the database's address is kept, so the database must outlive the repository.
ServiceFormRepository::ServiceFormRepository(const cloud::FirebaseFirestore& db, LocalClock now)
    : m_db(&db), m_now(std::move(now)) {}

QCborMap ServiceFormRepository::formMap(const ServiceForm& form) {
    // The totals are written as the form carries them, not worked out from its items, so whoever
    // changes the lines must recalculate first. The id is left out because it names the document.
    return QCborMap{
        {QStringLiteral("organizationId"), form.organizationId},
        {QStringLiteral("number"), form.number},
        {QStringLiteral("customerId"), form.customerId},
        {QStringLiteral("customerName"), form.customerName},
        {QStringLiteral("serviceDate"), stored::timestamp(form.serviceDate)},
        {QStringLiteral("title"), form.title},
        {QStringLiteral("technicianName"), orPlaceholder(form.technicianName)},
        {QStringLiteral("equipment"), form.equipment},
        {QStringLiteral("faultDescription"), orPlaceholder(form.faultDescription)},
        {QStringLiteral("workPerformed"), form.workPerformed},
        {QStringLiteral("items"), QuoteRepository::itemList(form.items)},
        {QStringLiteral("currency"), form.currency},
        {QStringLiteral("subtotalMinor"), form.totals.subtotalMinor},
        {QStringLiteral("discountMinor"), form.totals.discountMinor},
        {QStringLiteral("taxMinor"), form.totals.taxMinor},
        {QStringLiteral("totalMinor"), form.totals.totalMinor},
        {QStringLiteral("receivedAmountMinor"), form.receivedAmountMinor},
        {QStringLiteral("notes"), form.notes},
        {QStringLiteral("customerApprovalName"), form.customerApprovalName},
        {QStringLiteral("status"), serviceFormStatusName(form.status)},
    };
}

platform::Stream<QList<ServiceForm>> ServiceFormRepository::watchRecent(
    QString organizationId) const {
    // Sorting before the limit decides which forms are cut: with 130 undeleted forms, the 30 with
    // the earliest service dates are missing from the list.
    return liveRecords<ServiceForm>(undeletedOf(*m_db, kServiceForms, organizationId)
                                        .orderBy(QStringLiteral("serviceDate"), true)
                                        .limit(100));
}

QCoro::Task<QString> ServiceFormRepository::allocateNumber(QString organizationId) const {
    // The prefix is fixed; the organisation's quote prefix does not apply.
    const std::function<QString(const QCborMap&, qint64, int)> build =
        [](const QCborMap&, qint64 counter, int year) {
            // The callback gets the counter before the year, but documentNumber takes the year
            // first. Both are integers, so swapping them would still compile.
            return documentNumber(QStringLiteral("SRV"), year, counter);
        };
    co_return co_await allocateOrganizationNumber(*m_db, organizationId, "nextServiceFormNumber",
                                                  build, m_now);
}

QCoro::Task<QString> ServiceFormRepository::create(ServiceForm form, QString userId) const {
    // doc() without a path picks a new id locally, so the id is known before anything is written.
    const cloud::DocumentReference ref = m_db->collection(kServiceForms).doc();
    QCborMap document = formMap(form);
    document.insert(QStringLiteral("revision"), 1);
    // In Firestore a query for null does not match a document that lacks the field, so the key is
    // written out even though nothing is deleted yet.
    document.insert(QStringLiteral("deletedAt"), QCborValue(nullptr));
    document.insert(QStringLiteral("createdAt"), serverTimestamp());
    document.insert(QStringLiteral("updatedAt"), serverTimestamp());
    document.insert(QStringLiteral("createdBy"), userId);
    co_await ref.set(document);
    // Reached only after the awaited write has finished, so a caller holding an id has a stored
    // form.
    co_return ref.id();
}

QCoro::Task<void> ServiceFormRepository::update(ServiceForm form, QString userId) const {
    // createdAt, createdBy and deletedAt are not among the changes, so they keep their stored
    // values; updating a deleted form does not bring it back.
    QCborMap changes = formMap(form);
    // A server-side increment needs no earlier read: two updates starting from revision 3 end at
    // 5.
    changes.insert(QStringLiteral("revision"), cloud::FieldValue::increment(qint64(1)));
    changes.insert(QStringLiteral("updatedAt"), serverTimestamp());
    changes.insert(QStringLiteral("updatedBy"), userId);
    co_await m_db->collection(kServiceForms).doc(form.id).update(changes);
}

QCoro::Task<void> ServiceFormRepository::softDelete(QString formId, QString userId) const {
    const QCborMap changes{{QStringLiteral("deletedAt"), serverTimestamp()},
                           {QStringLiteral("updatedAt"), serverTimestamp()},
                           {QStringLiteral("deletedBy"), userId}};
    co_await m_db->collection(kServiceForms).doc(formId).update(changes);
}

}  // namespace dorvane::app
