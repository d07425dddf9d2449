#pragma once

#include <qcorotask.h>
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "app/core/domain/customer.h"
#include "app/core/domain/organization.h"
#include "app/core/domain/quote.h"

namespace dorvane::app {

class AnalyticsService;
class QuoteEditorState;
class QuoteRepository;

// What a save of the quote editor works with, taken from the providers when
// the save starts.
struct QuoteSaveContext {
    std::optional<Organization> organization;
    QList<Customer> customers;      // the live list; [] while it has no value
    std::optional<QString> userId;  // the signed-in user, the author
    QString localeTag;              // of the PDF's labels, dates and amounts
    std::shared_ptr<QuoteRepository> repository;
    std::shared_ptr<AnalyticsService> analytics;
    // Whether the live quote list is empty (or not loaded) at the moment it
    // is asked: the "is_first" of "quote_created".
    std::function<bool()> quotesEmpty;
    // The local date and time of the issue date.
    std::function<QDateTime()> now;
    // The PDF of the saved quote and its hand-off; PdfQuoteService::generate
    // and PdfFileExporter::exportPdf unless replaced.
    std::function<QCoro::Task<QByteArray>(Customer, QString, Organization, Quote)> renderPdf;
    std::function<QCoro::Task<void>(QByteArray, QString)> handOffPdf;
};

// The quote editor's save from the moment the form passed and there are
// lines: the customer resolved, the number taken (a new quote only), the
// quote built from the state as it is after the number came, written with
// create or update, "quote_created" reported for a creation, and with
// `exportPdf` its PDF handed to the platform under "<number>.pdf". Answers
// the saved quote with its id. Any failure reaches the caller; the state
// stays as the user left it, except that a created quote is remembered in
// `state->created` so that the next save of the editor updates it (same id,
// number and issue date) instead of writing a second quote.
QCoro::Task<Quote> saveQuoteFromEditor(std::shared_ptr<QuoteEditorState> state,
                                       QuoteSaveContext context, bool exportPdf);

}  // namespace dorvane::app
