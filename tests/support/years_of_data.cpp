/*
 * Fills a test world's store with bulk data and waits for each write, so the data is there when a
 * function returns. Reminders go straight into their collection as raw documents through the
 * privileged database handle, so their fields must be spelled out here. The quote instead goes
 * through the calculator and the repository, on the world's ordinary handle.
 */
#include "tests/support/years_of_data.h"

#include <QCborMap>
#include <QDateTime>

#include "app/core/data/stored_value.h"
#include "app/core/domain/quote_item.h"
#include "app/features/quotes/data/quote_repository.h"
#include "app/features/quotes/domain/quote_calculator.h"
#include "platform/firestore/firestore.h"
#include "platform/firestore/write_batch.h"
#include "tests/support/app_world.h"

namespace dorvane::test {

void addOpenReminders(AppWorld& world, int count) {
    const QDateTime due = QDateTime::currentDateTime().addDays(3);
    cloud::FirebaseFirestore& db = world.privileged().db();
    // In batches of a few hundred, as many writers would have over the years.
    for (int start = 0; start < count; start += 400) {
        cloud::WriteBatch batch = db.batch();
        // The index runs on across batches, which keeps titles and due times distinct: a count of
        // 1000 gives batches 0-399, 400-799 and 800-999, and reminder 400 is due 400 minutes after
        // reminder 0. A count of zero writes nothing.
        for (int i = start; i < std::min(count, start + 400); ++i) {
            batch.set(
                db.collection(QStringLiteral("priceReminders")).doc(),
                QCborMap{{QStringLiteral("organizationId"), world.organizationId()},
                         {QStringLiteral("title"), QStringLiteral("Fiyatlanacak iş %1").arg(i)},
                         {QStringLiteral("customerId"), QString()},
                         {QStringLiteral("customerName"), QStringLiteral("Müşteri %1").arg(i)},
                         {QStringLiteral("notes"),
                          QStringLiteral("Kombi değişimi için keşif yapıldı, fiyat bekleniyor.")},
                         {QStringLiteral("dueDate"), app::stored::timestamp(due.addSecs(i * 60))},
                         {QStringLiteral("priority"), QStringLiteral("normal")},
                         {QStringLiteral("completed"), false},
                         {QStringLiteral("deletedAt"), QCborValue(nullptr)},
                         {QStringLiteral("updatedAt"), app::stored::timestamp(due)},
                         {QStringLiteral("updatedBy"), world.uid()}});
        }
        await(batch.commit());
    }
}

app::Quote addLongQuote(AppWorld& world, int lines) {
    app::Quote quote;
    quote.organizationId = world.organizationId();
    quote.number = QStringLiteral("QT-2025-00001");
    quote.customerName = QStringLiteral("Acar Tesisat Müşterisi");
    quote.title = QStringLiteral("Büyük proje");
    quote.currency = QStringLiteral("TRY");
    quote.issueDate = QDateTime::currentDateTime().addDays(-1);
    quote.validUntil = QDateTime::currentDateTime().addDays(29);
    for (int i = 0; i < lines; ++i) {
        quote.items.append(app::QuoteItem{
            app::QuoteItem::newId(),
            QStringLiteral("Kalem %1 · Klima montajı ve bakım işçiliği").arg(i),
            QStringLiteral("Bakır boru, izolasyon ve montaj malzemesi dahil"), 1000 + (i % 7) * 250,
            QStringLiteral("adet"), 12500 + i, app::DiscountType::none, 0, 2000});
    }
    // Totals are computed from the finished list and before the create call, so the stored quote
    // carries them.
    quote.totals = app::QuoteCalculator::calculate(quote.items);
    // The id is known only once the repository has created the quote; setting it here lets the
    // caller refer to the stored one.
    quote.id = await(app::QuoteRepository(world.db()).create(quote, world.uid()));
    return quote;
}

}  // namespace dorvane::test
