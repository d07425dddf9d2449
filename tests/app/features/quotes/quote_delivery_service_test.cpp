#include <gtest/gtest.h>

#include <QCborArray>
#include <QTimeZone>

#include "app/core/domain/customer.h"
#include "app/core/domain/organization.h"
#include "app/core/domain/quote.h"
#include "app/core/domain/service_form.h"
#include "app/core/errors/app_errors.h"
#include "app/features/quotes/data/quote_delivery_service.h"
#include "platform/http/http_exception.h"
#include "platform/http/json.h"
#include "tests/support/test_support.h"
#include "tests/support/web_client_test.h"

using namespace dorvane;
using app::QuoteApproval;
using app::QuoteDeliveryException;
using app::QuoteDeliveryResult;
using app::QuoteDeliveryService;
using test::StandInReply;
using namespace std::chrono_literals;

namespace {

// These texts are compared in full, so a change of wording in the service must be made here too.
const QString kQuoteFailed = QStringLiteral("Teklif e-postası gönderilemedi.");
const QString kFormFailed = QStringLiteral("Servis formu e-postası gönderilemedi.");
const QString kReadFailed = QStringLiteral("Bildirim okundu bilgisi kaydedilemedi.");
const QString kNoSession = QStringLiteral("Oturum bulunamadı.");
const QString kNoEmail = QStringLiteral("Müşterinin e-posta adresi bulunmuyor.");

using Fields = QList<std::pair<QByteArray, QByteArray>>;

app::Customer customer(const QString& email = QStringLiteral("  Musteri@Example.COM ")) {
    app::Customer c;
    c.id = QStringLiteral("c1");
    c.name = QStringLiteral("Yıldız Yapı");
    c.email = email;
    return c;
}

app::Organization organization() {
    app::Organization o;
    o.id = QStringLiteral("org-1");
    o.name = QStringLiteral("Öz Usta Tesisat");
    return o;
}

// Issued at local midnight in Istanbul (UTC+3): the day before in UTC.
app::Quote quote(const QString& number = QStringLiteral("QT-2025-00042")) {
    app::Quote q;
    q.id = QStringLiteral("quote-1");
    q.organizationId = QStringLiteral("org-1");
    q.number = number;
    q.title = QStringLiteral("Kombi bakımı");
    q.issueDate = QDateTime(QDate(2025, 3, 2), QTime(0, 0), QTimeZone("Europe/Istanbul"));
    // The 123 ms must survive into the sent text, 2025-03-16T12:30:05.123Z.
    q.validUntil = QDateTime(QDate(2025, 3, 16), QTime(12, 30, 5, 123), Qt::UTC);
    return q;
}

app::ServiceForm serviceForm() {
    app::ServiceForm f;
    f.id = QStringLiteral("form-1");
    f.number = QStringLiteral("SRV-2025-00007");
    f.title = QStringLiteral("Arıza onarımı");
    // 08:15 in Istanbul is 05:15 UTC, which is the form in which the date is sent.
    f.serviceDate = QDateTime(QDate(2025, 6, 1), QTime(8, 15), QTimeZone("Europe/Istanbul"));
    return f;
}

// Only the id is filled in, since marking as read sends nothing else. The id must not be empty:
// with no id left to send, the service returns before it looks for a session.
QList<QuoteApproval> oneApproval() {
    return {QuoteApproval{QStringLiteral("a1"), {}, {}, {}}};
}

// The bytes include a NUL, so the length is given explicitly; a constructor that looks for the end
// of the string would stop there. The - 1 leaves out the literal's own terminator.
constexpr char kPdfBytes[] = "%PDF-1.4\n\x00\x01\x02 binary\n%%EOF";
const QByteArray kPdf(kPdfBytes, sizeof(kPdfBytes) - 1);

class QuoteDeliveryServiceTest : public test::WebClientTest {
protected:
    // Each call gets a new service, so nothing carries over between calls except what lives in
    // web() and the account.
    QuoteDeliveryService service() const { return QuoteDeliveryService(web()); }

    QuoteDeliveryResult send(const app::Customer& to = customer(), const app::Quote& q = quote()) {
        return test::await(
            service().send(to, QStringLiteral("₺12.450,00"), organization(), kPdf, q));
    }

    QuoteDeliveryResult sendForm(const app::Customer& to = customer()) {
        return test::await(service().sendServiceForm(to, serviceForm(), QStringLiteral("₺1.500,00"),
                                                     organization(), kPdf));
    }

    // Runs the call and returns the message of the QuoteDeliveryException it throws. Other
    // exception types are not caught here, so they fail the test instead of passing for a delivery
    // error.
    template <typename Call>
    static QString deliveryError(Call&& call) {
        try {
            call();
        } catch (const QuoteDeliveryException& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      e.message());  // the text form is the message alone
            return e.message();
        }
        // Reached when nothing was thrown. The marker matches none of the expected messages, so
        // the caller's comparison fails and shows the reason.
        return QStringLiteral("(no QuoteDeliveryException)");
    }
};

}  // namespace

// The call must succeed on a 201 and hand back the link from the body unchanged.
TEST_F(QuoteDeliveryServiceTest, SendPostsTheQuoteFormWithTheAccountsToken) {
    server.respond("quotes/send",
                   StandInReply::json(201, R"({"publicUrl":"https://app.dorvane.com/q/abc"})"));

    EXPECT_EQ(send().publicUrl, QStringLiteral("https://app.dorvane.com/q/abc"));

    const auto sent = server.requests("quotes/send");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].path, QStringLiteral("/api/v1/quotes/send"));
    EXPECT_EQ(sent[0].header("Authorization"), "Bearer " + idToken().toUtf8());
    EXPECT_EQ(sent[0].bearerUid, uid());
    EXPECT_TRUE(sent[0].header("Content-Type").startsWith("multipart/form-data; boundary="));
    // The lists are compared element by element, so the order of the fields counts as well as
    // their content. The issue date shows the conversion: midnight on 2 March at UTC+3 becomes
    // 21:00 on 1 March in UTC.
    EXPECT_EQ(sent[0].textFields(), (Fields{
                                        {"quoteId", "quote-1"},
                                        {"organizationId", "org-1"},
                                        {"companyName", "Öz Usta Tesisat"},
                                        {"quoteNumber", "QT-2025-00042"},
                                        {"quoteTitle", "Kombi bakımı"},
                                        {"customerName", "Yıldız Yapı"},
                                        {"customerEmail", "musteri@example.com"},
                                        {"formattedTotal", "₺12.450,00"},
                                        {"issueDate", "2025-03-01T21:00:00.000Z"},
                                        {"validUntil", "2025-03-16T12:30:05.123Z"},
                                    }));
    // Ten text fields and the PDF, which must come last. The size is asserted first because last()
    // on an empty list is not allowed.
    ASSERT_EQ(sent[0].parts.size(), 11);
    const test::RecordedPart& pdf = sent[0].parts.last();
    EXPECT_EQ(pdf.name, "pdf");
    EXPECT_EQ(pdf.fileName.value_or(""), "QT-2025-00042.pdf");
    EXPECT_EQ(pdf.contentType, "application/pdf");
    EXPECT_EQ(pdf.content, kPdf);
    // Comparing the whole list proves that exactly one limit was started, not just that one of
    // them was 25 s.
    EXPECT_EQ(limits.started(), QList<std::chrono::milliseconds>{25s});
}

// Same exchange as for a quote, but with form fields and a single date. The form fixture sets no
// organization id, so org-1 comes from the organization() argument.
TEST_F(QuoteDeliveryServiceTest, SendServiceFormPostsTheFormFields) {
    server.respond("service-forms/send",
                   StandInReply::json(201, R"({"publicUrl":"https://app.dorvane.com/s/1"})"));

    EXPECT_EQ(sendForm().publicUrl, QStringLiteral("https://app.dorvane.com/s/1"));

    const auto sent = server.requests("service-forms/send");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].header("Authorization"), "Bearer " + idToken().toUtf8());
    EXPECT_EQ(sent[0].textFields(), (Fields{
                                        {"serviceFormId", "form-1"},
                                        {"organizationId", "org-1"},
                                        {"companyName", "Öz Usta Tesisat"},
                                        {"formNumber", "SRV-2025-00007"},
                                        {"formTitle", "Arıza onarımı"},
                                        {"customerName", "Yıldız Yapı"},
                                        {"customerEmail", "musteri@example.com"},
                                        {"formattedTotal", "₺1.500,00"},
                                        {"serviceDate", "2025-06-01T05:15:00.000Z"},
                                    }));
    // Nine text fields plus the PDF, one fewer than for a quote because a form has no validUntil.
    ASSERT_EQ(sent[0].parts.size(), 10);
    EXPECT_EQ(sent[0].parts.last().fileName.value_or(""), "SRV-2025-00007.pdf");
    EXPECT_EQ(sent[0].parts.last().content, kPdf);
    EXPECT_EQ(limits.started(), QList<std::chrono::milliseconds>{25s});
}

TEST_F(QuoteDeliveryServiceTest, RepliesOfBothDeliveriesGiveTheLinkOrTheMessageToShow) {
    // Link means success, ServiceMessage means the reply's own message is shown, and FixedMessage
    // means the service falls back to its text for that kind of delivery.
    enum Outcome { Link, ServiceMessage, FixedMessage };
    struct Case {
        int status;
        QByteArray body;
        Outcome outcome;
        QString message;
    };
    // A message that is text is used whatever the error status, even when empty: the 400 row gives
    // an empty text, not the fallback. The fallback applies when the body is not a JSON object or
    // its message is null or absent. A link does not help without the 201, as the 200 row shows.
    const Case cases[] = {
        {201, R"({"publicUrl":"https://x/1"})", Link, {}},
        {500, R"({"message":"Kota aşıldı."})", ServiceMessage, QStringLiteral("Kota aşıldı.")},
        {400, R"({"message":""})", ServiceMessage, QString()},
        {500, "<html><body>Internal Server Error</body></html>", FixedMessage, {}},
        {502, R"({"message":null})", FixedMessage, {}},
        {401, R"(["message"])", FixedMessage, {}},
        {200, R"({"publicUrl":"https://x/1"})", FixedMessage, {}},  // only 201 counts
    };
    for (const bool form : {false, true}) {
        const char* route = form ? "service-forms/send" : "quotes/send";
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                             .arg(QLatin1String(route))
                             .arg(c.status)
                             .arg(QString::fromUtf8(c.body))
                             .toStdString());
            server.respond(route, StandInReply::json(c.status, c.body));
            auto call = [&] { return form ? sendForm() : send(); };
            switch (c.outcome) {
                case Link:
                    EXPECT_EQ(call().publicUrl, QStringLiteral("https://x/1"));
                    break;
                case ServiceMessage:
                    EXPECT_EQ(deliveryError(call), c.message);
                    break;
                case FixedMessage:
                    // The two deliveries share the rules for replies but not the fallback text, so
                    // the expected one depends on the route.
                    EXPECT_EQ(deliveryError(call), form ? kFormFailed : kQuoteFailed);
                    break;
            }
        }
    }
}

TEST_F(QuoteDeliveryServiceTest, MalformedRepliesFailWithATypeError) {
    // These throw TypeError rather than QuoteDeliveryException, so there is no text for the user.
    // A 201 needs a publicUrl that is text. In an error reply a null message leads to the
    // fallback, but an object as message is a type error.
    const std::pair<int, QByteArray> cases[] = {
        {201, "{}"},                      // no link
        {201, R"({"publicUrl":42})"},     // a link that is not text
        {201, "not json"},                // reads as an empty object: no link
        {500, R"({"message":{"a":1}})"},  // a message that is neither text nor absent
    };
    for (const auto& [status, body] : cases) {
        SCOPED_TRACE(body.toStdString());
        server.respond("quotes/send", StandInReply::json(status, body));
        EXPECT_THROW(send(), app::TypeError);
    }
}

TEST_F(QuoteDeliveryServiceTest, ABlankCustomerEmailFailsBeforeAnythingElse) {
    // Signing out makes the order of checks visible: if the session were checked first, the result
    // would be kNoSession instead of kNoEmail.
    test::await(world.auth().signOut());  // not even the missing account is noticed
    for (const bool form : {false, true}) {
        EXPECT_EQ(deliveryError([&] {
                      // The address is judged after trimming, so three spaces count as blank just
                      // like a null string.
                      return form ? sendForm(customer(QStringLiteral("   ")))
                                  : send(customer(QString()));
                  }),
                  kNoEmail);
    }
    // Without a route, requests() covers the whole server, so a request sent to an unexpected path
    // would be noticed too.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(QuoteDeliveryServiceTest, WithNobodySignedInEveryCallFailsBeforeSending) {
    test::await(world.auth().signOut());
    EXPECT_EQ(deliveryError([&] { return send(); }), kNoSession);
    EXPECT_EQ(deliveryError([&] { return sendForm(); }), kNoSession);
    // Reading approvals treats error replies as an empty list, but a missing session is still an
    // error.
    EXPECT_EQ(deliveryError([&] { return test::await(service().approvals()); }), kNoSession);
    EXPECT_EQ(deliveryError([&] {
                  test::await(service().markApprovalsRead(oneApproval()));
                  return 0;
              }),
              kNoSession);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(QuoteDeliveryServiceTest, ATimeOutReachesTheCallerAsItIs) {
    struct Case {
        const char* route;
        // The lambdas co_await inside a Task<void> so that calls with different result types fit
        // one table. They are coroutines that use the captured this after suspending, so the
        // closures must outlive the tasks; the cases array keeps them alive.
        std::function<QCoro::Task<void>()> call;
        std::chrono::milliseconds limit;
    };
    const Case cases[] = {
        {"quotes/send",
         [this]() -> QCoro::Task<void> {
             co_await service().send(customer(), QStringLiteral("1"), organization(), kPdf,
                                     quote());
         },
         25s},
        {"service-forms/send",
         [this]() -> QCoro::Task<void> {
             co_await service().sendServiceForm(customer(), serviceForm(), QStringLiteral("1"),
                                                organization(), kPdf);
         },
         25s},
        {"quote-approvals", [this]() -> QCoro::Task<void> { co_await service().approvals(); }, 12s},
        {"quote-approvals/read",
         [this]() -> QCoro::Task<void> { co_await service().markApprovalsRead(oneApproval()); },
         12s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        // The server takes the request but never answers, so only the expiry below can end the
        // call.
        server.respond(c.route, StandInReply::silent());
        // The task is started but not awaited yet, because awaiting it here would wait for a reply
        // that never comes.
        auto task = c.call();
        // The limit may be read and expired only once the request has arrived. Earlier, last()
        // could still be the limit of the previous row.
        ASSERT_TRUE(server.waitForRequests(c.route));
        EXPECT_EQ(limits.started().last(), c.limit);
        ASSERT_TRUE(limits.expireLatest());
        // HttpTimeoutException must come through without being turned into a
        // QuoteDeliveryException. The task is moved because it can only be awaited by its owner.
        EXPECT_THROW(test::await(std::move(task)), platform::http::HttpTimeoutException);
    }
}

// The service has taken the e-mail once its 201 is in: a body that comes
// after the delivery's 25 s is still the answer, not a time-out that would
// have the user send the e-mail again.
TEST_F(QuoteDeliveryServiceTest, ADeliveryWhoseBodyComesAfterItsLimitIsStillSent) {
    const struct {
        const char* route;
        std::function<QCoro::Task<QuoteDeliveryResult>()> call;
    } cases[] = {
        {"quotes/send",
         [this] {
             // The service and the arguments are temporaries that end when this lambda returns,
             // while the task is still waiting for the reply. The task must therefore hold
             // whatever it needs later.
             return service().send(customer(), QStringLiteral("1"), organization(), kPdf, quote());
         }},
        {"service-forms/send",
         [this] {
             return service().sendServiceForm(customer(), serviceForm(), QStringLiteral("1"),
                                              organization(), kPdf);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        // Both counters are read before the call, because they keep counting over the rows and
        // only the increase by one belongs to this delivery.
        const int held = server.heldBodies();
        const int answered = limits.headersArrived();
        StandInReply sent = StandInReply::json(201, R"({"publicUrl":"https://x.test/q/1"})");
        sent.bodyHeld = true;
        server.respond(c.route, sent);
        auto task = c.call();
        // Both waits must come before the expiry: the server has to be holding the body and the
        // client has to have seen the headers. Expiring the limit before the headers would give
        // the ordinary time-out instead.
        ASSERT_TRUE(test::waitUntil([&] { return server.heldBodies() == held + 1; }));
        ASSERT_TRUE(test::waitUntil([&] { return limits.headersArrived() == answered + 1; }));
        ASSERT_TRUE(limits.expireLatest());
        EXPECT_EQ(limits.started().last(), 60s) << "the body's own limit";
        // The body must be released before the task is awaited, otherwise the await would have
        // nothing to finish on.
        server.releaseHeldBodies();
        EXPECT_EQ(test::await(std::move(task)).publicUrl, QStringLiteral("https://x.test/q/1"));
    }
}

// The number becomes part of a quoted file name in a part header. Left as it is, its quote would
// close the name and its line break would start a second Content-Type. The quote, CR and LF are
// therefore sent as %22, %0D and %0A, while the colon, slash and spaces stay.
TEST_F(QuoteDeliveryServiceTest, AQuoteNumberCannotBreakThePdfPartHeader) {
    server.respond("quotes/send", StandInReply::json(201, R"({"publicUrl":"https://x/1"})"));
    send(customer(), quote(QStringLiteral("QT\"1\r\nContent-Type: text/html")));
    const auto sent = server.requests("quotes/send");
    ASSERT_EQ(sent.size(), 1);
    ASSERT_EQ(sent[0].parts.size(), 11);
    EXPECT_EQ(sent[0].parts.last().fileName.value_or(""),
              "QT%221%0D%0AContent-Type: text/html.pdf");
    EXPECT_EQ(sent[0].parts.last().contentType, "application/pdf");
    // The number field itself is content and travels unchanged.
    EXPECT_EQ(sent[0].textFields().value(3).second, "QT\"1\r\nContent-Type: text/html");
}

TEST_F(QuoteDeliveryServiceTest, ApprovalsAreReadInOrderWithTheAccountsToken) {
    server.respond("quote-approvals", StandInReply::json(200, R"({"approvals":[
        {"approvalId":"a1","quoteId":"q1","quoteNumber":"QT-2025-00001","customerName":"Ali","approvedAt":"2025-03-01T21:00:00.000Z"},
        {"approvalId":"a2","quoteId":null,"approvedAt":"2025-03-02T08:00:00+03:00","extra":true}]})"));

    const QList<QuoteApproval> approvals = test::await(service().approvals());
    // The second entry has a null quoteId and lacks the number and the customer, which all become
    // empty texts. Its unknown key is ignored, and its time with a +03:00 offset is accepted. The
    // time is checked but is not among the values compared.
    EXPECT_EQ(approvals, (QList<QuoteApproval>{
                             {QStringLiteral("a1"), QStringLiteral("q1"),
                              QStringLiteral("QT-2025-00001"), QStringLiteral("Ali")},
                             {QStringLiteral("a2"), QString(), QString(), QString()},
                         }));
    const auto sent = server.requests("quote-approvals");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(sent[0].header("Authorization"), "Bearer " + idToken().toUtf8());
    EXPECT_TRUE(sent[0].body.isEmpty());
    EXPECT_EQ(limits.started(), QList<std::chrono::milliseconds>{12s});
}

TEST_F(QuoteDeliveryServiceTest, ApprovalsTreatEveryOtherReplyAsNone) {
    // An error status gives an empty list even when the body holds a good approval, as in the 500
    // row, and its message is not raised. With a 200, an absent or null list and a body that is
    // not an object also count as none.
    const std::pair<int, QByteArray> cases[] = {
        {401, R"({"message":"Yetkisiz."})"},
        {500, R"({"approvals":[{"approvalId":"a1","approvedAt":"2025-03-01T21:00:00Z"}]})"},
        {404, "<html>"},
        {200, "{}"},
        {200, R"({"approvals":null})"},
        {200, "[]"},
        {200, "not json"},
    };
    for (const auto& [status, body] : cases) {
        SCOPED_TRACE(body.toStdString());
        server.respond("quote-approvals", StandInReply::json(status, body));
        EXPECT_TRUE(test::await(service().approvals()).isEmpty());
    }
}

TEST_F(QuoteDeliveryServiceTest, OneBadApprovalFailsTheWholeList) {
    struct Case {
        QByteArray approvals;
        bool formatError;  // else a type error
    };
    // A value of the wrong type, or a missing approvedAt, is a type error; a text that is no valid
    // date is a format error. 30 February has the right shape but does not exist, so it is a
    // format error too. Two rows start with a good entry, which must not be returned alone.
    const Case cases[] = {
        {R"({"a":1})", false},
        {R"([{"approvalId":"a1","approvedAt":"2025-03-01T21:00:00Z"}, "a2"])", false},
        {R"([{"approvalId":"a1"}])", false},
        {R"([{"approvalId":"a1","approvedAt":1740862800}])", false},
        {R"([{"approvalId":5,"approvedAt":"2025-03-01T21:00:00Z"}])", false},
        {R"([{"approvalId":"a1","approvedAt":"2025-03-01T21:00:00Z"},{"approvalId":"a2","approvedAt":"dün"}])",
         true},
        {R"([{"approvalId":"a1","approvedAt":"2025-02-30T10:00:00Z"}])", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.approvals.toStdString());
        server.respond("quote-approvals",
                       StandInReply::json(200, "{\"approvals\":" + c.approvals + "}"));
        if (c.formatError) {
            EXPECT_THROW(test::await(service().approvals()), app::FormatError);
        } else {
            EXPECT_THROW(test::await(service().approvals()), app::TypeError);
        }
    }
}

TEST_F(QuoteDeliveryServiceTest, MarkApprovalsReadSendsEachIdOnceInTheOrderMet) {
    server.respond("quote-approvals/read", StandInReply::json(200, "{}"));
    auto approval = [](const char* id) {
        return QuoteApproval{QString::fromLatin1(id), {}, {}, {}};
    };

    // Empty ids are dropped and a repeated id keeps its first place, so b, empty, a, b, c, a is
    // sent as b, a, c.
    test::await(service().markApprovalsRead(
        {approval("b"), approval(""), approval("a"), approval("b"), approval("c"), approval("a")}));

    const auto sent = server.requests("quote-approvals/read");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].header("Content-Type"), "application/json");
    EXPECT_EQ(sent[0].header("Authorization"), "Bearer " + idToken().toUtf8());
    EXPECT_EQ(sent[0].body, QByteArray(R"({"approvalIds":["b","a","c"]})"));
    EXPECT_EQ(limits.started(), QList<std::chrono::milliseconds>{12s});

    // Nothing to report: no call at all, even with nobody signed in.
    test::await(world.auth().signOut());
    // Two empty ids leave nothing to send after filtering, which happens before the session check;
    // otherwise this would throw kNoSession.
    test::await(service().markApprovalsRead({approval(""), approval("")}));
    test::await(service().markApprovalsRead({}));
    // The one request is the call made before signing out.
    EXPECT_EQ(server.requests().size(), 1);
}

// As many approvals as the largest accepted reply holds, each met twice.
TEST_F(QuoteDeliveryServiceTest, MarkApprovalsReadSendsEachOfManyIdsOnce) {
    server.respond("quote-approvals/read", StandInReply::json(200, "{}"));
    const int count = 30000;
    QList<QuoteApproval> approvals;
    QCborArray expected;
    for (int i = 0; i < count; ++i) {
        // 7919 shares no factor with 30000, so each number from 0 to 29999 comes up exactly once
        // but out of order: 0, 7919, 15838, 23757, 1676. The largest product, 29999 x 7919, is
        // about 238 million and fits an int.
        const QString id = QStringLiteral("approval-%1").arg((i * 7919) % count);
        approvals.append(QuoteApproval{id, {}, {}, {}});
        expected.append(id);
    }
    // The second half repeats the ids in reverse, so keeping the last occurrence instead of the
    // first would give another order.
    for (int i = count - 1; i >= 0; --i)
        approvals.append(approvals.at(i));
    // An approval without an id sits between the halves, making 60001 entries of which 30000 must
    // be sent.
    approvals.insert(count, QuoteApproval{});

    test::await(service().markApprovalsRead(approvals));

    const auto sent = server.requests("quote-approvals/read");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].json().value(QStringLiteral("approvalIds")).toArray(), expected);
}

TEST_F(QuoteDeliveryServiceTest, MarkApprovalsReadFailuresCarryTheServicesMessage) {
    const QList<QuoteApproval> approvals = oneApproval();
    // A message from the service wins over the fallback. A body that is not JSON, or a 201 with an
    // empty object, leads to kReadFailed.
    const std::tuple<int, QByteArray, QString> cases[] = {
        {500, R"({"message":"Kayıt bulunamadı."})", QStringLiteral("Kayıt bulunamadı.")},
        {503, "Service Unavailable", kReadFailed},
        {201, "{}", kReadFailed},  // only 200 counts
    };
    for (const auto& [status, body, message] : cases) {
        SCOPED_TRACE(body.toStdString());
        server.respond("quote-approvals/read", StandInReply::json(status, body));
        EXPECT_EQ(deliveryError([&] {
                      test::await(service().markApprovalsRead(approvals));
                      return 0;
                  }),
                  message);
    }
    // A message of false is neither text nor null, so the call throws TypeError; it stands apart
    // from the table because deliveryError does not catch that.
    server.respond("quote-approvals/read", StandInReply::json(400, R"({"message":false})"));
    EXPECT_THROW(test::await(service().markApprovalsRead(approvals)), app::TypeError);
}

TEST(QuoteApprovalTest, FromJsonReadsTextsAndChecksTheApprovalTime) {
    auto read = [](const char* json) {
        // The parse result is dereferenced unchecked, so the texts passed to read must be valid
        // JSON.
        return QuoteApproval::fromJson(platform::http::parseJson(json)->toMap());
    };
    EXPECT_EQ(
        read(
            R"({"approvalId":"a","quoteId":"q","quoteNumber":"n","customerName":"c","approvedAt":"2025-03-01T21:00:00.123456Z"})"),
        (QuoteApproval{"a", "q", "n", "c"}));
    // Missing texts become empty ones, so only approvedAt is required. A date without a time is
    // enough for it.
    EXPECT_EQ(read(R"({"approvedAt":"2025-03-01"})"), QuoteApproval{});
    EXPECT_THROW(read(R"({"quoteNumber":7,"approvedAt":"2025-03-01"})"), app::TypeError);
    // A null time is a wrong type, while an empty text has the right type and fails only when read
    // as a date.
    EXPECT_THROW(read(R"({"approvedAt":null})"), app::TypeError);
    EXPECT_THROW(read(R"({"approvedAt":""})"), app::FormatError);
}
