#pragma once

#include <qcorotask.h>
#include <QCborMap>
#include <QList>
#include <QString>

#include "app/core/domain/service_form.h"
#include "app/features/company/data/document_numbering.h"
#include "platform/async/stream.h"

namespace dorvane::cloud {
class FirebaseFirestore;
}

namespace dorvane::app {

// Keeps service forms (`serviceForms`): the live list, numbering, creation,
// updates and soft deletion. Forms have no event log.
class ServiceFormRepository {
public:
    // `now` gives the local date whose year goes into new numbers; the
    // device clock when empty.
    explicit ServiceFormRepository(const cloud::FirebaseFirestore& db, LocalClock now = {});

    // The organisation's 100 most recent forms by service date, newest
    // first, deleted ones left out. A snapshot with a document that cannot be
    // read arrives as an error in place of its list.
    platform::Stream<QList<ServiceForm>> watchRecent(QString organizationId) const;

    // "SRV-", the local year and the organisation's "nextServiceFormNumber"
    // (1 when absent or null), which is advanced in a transaction.
    QCoro::Task<QString> allocateNumber(QString organizationId) const;

    // Writes a new document (the record's id is not used); answers its id.
    QCoro::Task<QString> create(ServiceForm form, QString userId) const;

    // Rewrites every stored field of serviceForms/{form.id} and raises
    // "revision" by one on the server; fails "not-found" for a missing form.
    QCoro::Task<void> update(ServiceForm form, QString userId) const;

    // Marks the form deleted; fails "not-found" for a missing form.
    QCoro::Task<void> softDelete(QString formId, QString userId) const;

    // The stored fields of a form, without the bookkeeping keys. A blank
    // technician or fault is stored as the placeholder "—".
    static QCborMap formMap(const ServiceForm& form);

private:
    const cloud::FirebaseFirestore* m_db;
    LocalClock m_now;
};

}  // namespace dorvane::app
