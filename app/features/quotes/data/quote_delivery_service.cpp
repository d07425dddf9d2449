/*
 * Builds the web calls that e-mail a PDF to a customer and those that read and acknowledge
 * approvals. Both delivery methods check the customer's address, fill a multipart form and hand it
 * to deliver(), which gets the token, posts the form and takes the public link from a 201 reply.
 * The approvals calls go through the ordinary client with a shorter limit. Each call works on its
 * own copy of the WebService once it has suspended, so it no longer reads m_web by then.
 */
#include "app/features/quotes/data/quote_delivery_service.h"

#include <QCborArray>
#include <QDateTime>

#include "app/core/data/stored_value.h"
#include "app/core/domain/customer.h"
#include "app/core/domain/organization.h"
#include "app/core/domain/quote.h"
#include "app/core/domain/service_form.h"
#include "platform/http/multipart_form.h"

namespace dorvane::app {

namespace {

using namespace std::chrono_literals;
using platform::http::HttpRequest;
using platform::http::HttpResponse;
using platform::http::MultipartForm;

constexpr auto kApprovalsTimeout = 12s;

const QString kNoEmailMessage = QStringLiteral("Müşterinin e-posta adresi bulunmuyor.");

// Trims and lowercases the address, and refuses an empty or blank one. Both delivery methods call
// it first, so a customer without an address costs neither a token request nor an upload.
QString customerEmail(const Customer& customer) {
    const QString email = customer.email.trimmed();
    if (email.isEmpty())
        throw QuoteDeliveryException(kNoEmailMessage);
    // QString::toLower() ignores the system locale, so on a Turkish device "INFO@" still becomes
    // "info@" and does not get a dotless i.
    return email.toLower();
}

// The signed-in account's token for a call; nobody signed in is a refusal
// with the message to show.
QCoro::Task<QString> bearerToken(const WebService& web) {
    // `web` is a reference held across this suspension, so the caller has to keep its WebService
    // alive until the task ends; the callers here hold it in their own coroutine frames.
    const std::optional<QString> token = co_await web.idToken();
    if (!token)
        throw QuoteDeliveryException(QString::fromUtf8(kNoSessionMessage));
    co_return *token;
}

// Sends one delivery form on a connection of its own and reads the public link.
QCoro::Task<QuoteDeliveryResult> deliver(WebService web, QString path, MultipartForm form,
                                         QString failureMessage) {
    const QString token = co_await bearerToken(web);

    HttpRequest request;
    request.method = "POST";
    request.url = web.endpoint(path);
    request.timeout = kDeliveryTimeout;
    request.bodyTimeout = kDeliveryBodyTimeout;
    request.setBearerToken(token);
    request.setMultipartBody(form);
    const HttpResponse response = co_await web.oneOffClient().send(std::move(request));

    // Read before the status is checked, because a refusal carries its message in the same reply
    // object; `failureMessage` is handed over for errorMessage() to fall back on.
    const QCborMap reply = WebService::replyObject(response.body);
    if (response.status != 201)
        throw QuoteDeliveryException(WebService::errorMessage(reply, failureMessage));
    co_return QuoteDeliveryResult{
        WebService::readReply([&] { return stored::requiredText(reply, "publicUrl"); })};
}

}  // namespace

QuoteDeliveryService::QuoteDeliveryService(WebService web) : m_web(std::move(web)) {}

// Converts to UTC before formatting, since the trailing Z is only literal text in the pattern:
// 00:00 on 2 March at UTC+3 gives 2025-03-01T21:00:00.000Z. An invalid date gives an empty string.
QString QuoteDeliveryService::isoUtc(const QDateTime& dateTime) {
    return dateTime.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

QCoro::Task<QuoteDeliveryResult> QuoteDeliveryService::send(Customer customer,
                                                            QString formattedTotal,
                                                            Organization organization,
                                                            QByteArray pdfBytes,
                                                            Quote quote) const {
    // An exception thrown here is stored in the returned task and reaches the caller when it
    // awaits, not at the call itself.
    const QString email = customerEmail(customer);
    MultipartForm form;
    form.addField(QStringLiteral("quoteId"), quote.id);
    form.addField(QStringLiteral("organizationId"), organization.id);
    form.addField(QStringLiteral("companyName"), organization.name);
    form.addField(QStringLiteral("quoteNumber"), quote.number);
    form.addField(QStringLiteral("quoteTitle"), quote.title);
    form.addField(QStringLiteral("customerName"), customer.name);
    form.addField(QStringLiteral("customerEmail"), email);
    form.addField(QStringLiteral("formattedTotal"), formattedTotal);
    form.addField(QStringLiteral("issueDate"), isoUtc(quote.issueDate));
    form.addField(QStringLiteral("validUntil"), isoUtc(quote.validUntil));
    form.addFile(QStringLiteral("pdf"), quote.number + QStringLiteral(".pdf"), "application/pdf",
                 pdfBytes);
    co_return co_await deliver(m_web, QStringLiteral("quotes/send"), std::move(form),
                               QStringLiteral("Teklif e-postası gönderilemedi."));
}

// Works like send(), but with the service form's own field names, a single date in place of two,
// and its own path and failure text.
QCoro::Task<QuoteDeliveryResult> QuoteDeliveryService::sendServiceForm(Customer customer,
                                                                       ServiceForm serviceForm,
                                                                       QString formattedTotal,
                                                                       Organization organization,
                                                                       QByteArray pdfBytes) const {
    const QString email = customerEmail(customer);
    MultipartForm form;
    form.addField(QStringLiteral("serviceFormId"), serviceForm.id);
    form.addField(QStringLiteral("organizationId"), organization.id);
    form.addField(QStringLiteral("companyName"), organization.name);
    form.addField(QStringLiteral("formNumber"), serviceForm.number);
    form.addField(QStringLiteral("formTitle"), serviceForm.title);
    form.addField(QStringLiteral("customerName"), customer.name);
    form.addField(QStringLiteral("customerEmail"), email);
    form.addField(QStringLiteral("formattedTotal"), formattedTotal);
    form.addField(QStringLiteral("serviceDate"), isoUtc(serviceForm.serviceDate));
    form.addFile(QStringLiteral("pdf"), serviceForm.number + QStringLiteral(".pdf"),
                 "application/pdf", pdfBytes);
    co_return co_await deliver(m_web, QStringLiteral("service-forms/send"), std::move(form),
                               QStringLiteral("Servis formu e-postası gönderilemedi."));
}

QCoro::Task<QList<QuoteApproval>> QuoteDeliveryService::approvals() const {
    // A copy in the coroutine frame: `this` may be destroyed while the call is suspended, and
    // m_web with it.
    const WebService web = m_web;
    const QString token = co_await bearerToken(web);

    HttpRequest request;
    request.method = "GET";
    request.url = web.endpoint(QStringLiteral("quote-approvals"));
    request.timeout = kApprovalsTimeout;
    request.setBearerToken(token);
    const HttpResponse response = co_await web.client().send(std::move(request));
    // An empty list can therefore also mean a failed request. A missing session still throws, from
    // bearerToken().
    if (response.status != 200)
        co_return QList<QuoteApproval>{};

    QList<QuoteApproval> approvals;
    // fromJson() throws on an entry it cannot read, which fails the whole call; no partial list is
    // returned.
    for (const QCborMap& entry :
         stored::mapList(WebService::replyObject(response.body), "approvals"))
        approvals.append(QuoteApproval::fromJson(entry));
    co_return approvals;
}

QCoro::Task<void> QuoteDeliveryService::markApprovalsRead(QList<QuoteApproval> approvals) const {
    const WebService web = m_web;
    // The list comes from the service's reply, up to tens of thousands of
    // entries: repeated ids go in one hashed pass (walking the list for each
    // one took a second on the UI thread).
    QStringList ids;
    ids.reserve(approvals.size());
    for (const QuoteApproval& approval : approvals) {
        // An approval read without an id has an empty one, which would name nothing to mark.
        if (!approval.approvalId.isEmpty())
            ids.append(approval.approvalId);
    }
    ids.removeDuplicates();
    // Tested before the token is requested, so with nothing to mark the call succeeds even when
    // nobody is signed in.
    if (ids.isEmpty())
        co_return;

    const QString token = co_await bearerToken(web);
    QCborMap body;
    body.insert(QStringLiteral("approvalIds"), QCborArray::fromStringList(ids));
    HttpRequest request =
        web.jsonPost(QStringLiteral("quote-approvals/read"), body, kApprovalsTimeout);
    request.setBearerToken(token);
    const HttpResponse response = co_await web.client().send(std::move(request));
    if (response.status != 200) {
        throw QuoteDeliveryException(
            WebService::errorMessage(WebService::replyObject(response.body),
                                     QStringLiteral("Bildirim okundu bilgisi kaydedilemedi.")));
    }
}

}  // namespace dorvane::app
