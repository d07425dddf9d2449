/*
 * Takes a quote from the editor's state to the repository and, if asked, on to a PDF. The
 * organisation, the customer and the user are settled first, so a missing organisation or user
 * throws before a number is taken or anything is written. The PDF comes last and is made from the
 * quote just written.
 */
#include "app/features/quotes/application/quote_editor_save.h"

#include "app/core/errors/app_errors.h"
#include "app/core/pdf/pdf_quote_service.h"
#include "app/core/services/analytics_service.h"
#include "app/core/services/pdf_file_exporter.h"
#include "app/features/quotes/data/quote_repository.h"
#include "app/features/quotes/domain/quote_editor_state.h"

namespace dorvane::app {

QCoro::Task<Quote> saveQuoteFromEditor(std::shared_ptr<QuoteEditorState> state,
                                       QuoteSaveContext context, bool exportPdf) {
    if (!context.organization)
        throw StateError(QStringLiteral("No active organization."));
    const Organization organization = *context.organization;
    const Customer customer = state->resolveCustomer(context.customers, organization.id);
    if (!context.userId)
        throw StateError(QStringLiteral("No signed-in user."));
    const QString userId = *context.userId;
    const auto now = context.now ? context.now : [] { return QDateTime::currentDateTime(); };

    // A quote this editor already wrote keeps its number; a new one takes
    // the next in a transaction of its own, never given back.
    const std::optional<Quote> written = state->quote() ? state->quote() : state->created;
    // If create fails after a number was taken, state->created stays unset. The next attempt then
    // takes a further number, which leaves a gap.
    QString number;
    // Not a conditional expression: g++ 12 mishandles co_await inside one.
    if (written)
        number = written->number;
    else
        number = co_await context.repository->allocateNumber(organization.id);

    // Built after the number came: lines edited meanwhile are saved.
    Quote quote = state->buildQuote(organization, customer, number, now());
    if (written) {
        co_await context.repository->update(quote, userId);
    } else {
        quote.id = co_await context.repository->create(quote, userId);
        // Remembered before the export begins. If the PDF then fails, the next save finds this
        // quote in `written` and takes the update path.
        state->created = quote;
        // Without a quotesEmpty callback the quote counts as the first, and the event carries 1.
        const bool first = context.quotesEmpty ? context.quotesEmpty() : true;
        reportEvent(context.analytics, QStringLiteral("quote_created"),
                    AnalyticsParameters{{QStringLiteral("is_first"), qint64(first ? 1 : 0)}});
    }

    if (exportPdf) {
        auto render = context.renderPdf ? context.renderPdf
                                        : [](Customer c, QString tag, Organization o,
                                             Quote q) -> QCoro::Task<QByteArray> {
            co_return co_await PdfQuoteService::generate(std::move(c), true, std::move(tag),
                                                         std::move(o), std::move(q));
        };
        auto handOff = context.handOffPdf ? context.handOffPdf : PdfFileExporter::exportPdf;
        const QByteArray pdf = co_await render(customer, context.localeTag, organization, quote);
        // The quote is already stored here, so an exception from the export does not mean that the
        // save was undone.
        co_await handOff(pdf, quote.number + QStringLiteral(".pdf"));
    }
    co_return quote;
}

}  // namespace dorvane::app
