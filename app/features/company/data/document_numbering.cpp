#include "app/features/company/data/document_numbering.h"

#include "app/core/data/stored_value.h"
#include "app/core/errors/app_errors.h"
#include "platform/firestore/firestore.h"

namespace dorvane::app {

QString documentNumber(const QString& prefix, int year, qint64 counter) {
    return QStringLiteral("%1-%2-%3")
        .arg(prefix)
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(QString::number(counter).rightJustified(5, QLatin1Char('0')));
}

namespace {

QCoro::Task<void> numberingBody(cloud::Transaction& transaction, cloud::DocumentReference ref,
                                QString counterKey,
                                std::function<QString(const QCborMap&, qint64, int)> build,
                                LocalClock now, std::shared_ptr<QString> result) {
    const cloud::DocumentSnapshot snapshot = co_await transaction.get(ref);
    if (!snapshot.exists()) {
        throw NullValueError(QStringLiteral("Organization %1 does not exist").arg(ref.id()));
    }
    const QCborMap data = snapshot.data();
    const qint64 counter = stored::integer(data, counterKey.toLatin1().constData(), 1);
    // Built before anything is written: a value `build` cannot read ends the
    // transaction without advancing the counter.
    const QDateTime local = now ? now() : QDateTime::currentDateTime();
    const QString number = build(data, counter, local.date().year());
    transaction.update(
        ref, QCborMap{{counterKey, counter + 1},
                      {QStringLiteral("updatedAt"), cloud::FieldValue::serverTimestamp()}});
    *result = number;
}

}  // namespace

QCoro::Task<QString> allocateOrganizationNumber(
    const cloud::FirebaseFirestore& db, QString organizationId, const char* counterKey,
    std::function<QString(const QCborMap& organization, qint64 counter, int year)> build,
    LocalClock now) {
    const cloud::DocumentReference ref =
        db.collection(QStringLiteral("organizations")).doc(organizationId);
    const QString key = QString::fromLatin1(counterKey);
    // The body is a named object rather than a temporary of the awaited
    // call: g++ 12 destroys such temporaries twice, which breaks a function
    // object that owns anything.
    auto number = std::make_shared<QString>();
    std::function<QCoro::Task<void>(cloud::Transaction&)> body =
        [ref, key, build, now, number](cloud::Transaction& transaction) {
            return numberingBody(transaction, ref, key, build, now, number);
        };
    co_await db.runTransactionBody(std::move(body));
    co_return *number;
}

}  // namespace dorvane::app
