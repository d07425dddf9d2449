#include <gtest/gtest.h>

#include <QCborArray>

#include "app/core/errors/app_errors.h"
#include "app/features/quotes/data/voice_quote_service.h"
#include "platform/http/http_exception.h"
#include "platform/http/json.h"
#include "tests/support/test_support.h"
#include "tests/support/web_client_test.h"

using namespace dorvane;
using app::DiscountType;
using app::VoiceQuoteDraft;
using app::VoiceQuoteException;
using app::VoiceQuoteItemDraft;
using app::VoiceQuoteService;
using test::StandInReply;
using namespace std::chrono_literals;

namespace {

// Uses EXPECT because a fatal ASSERT can't stand in a function that returns a value. Text that
// doesn't parse therefore marks the test as failed and goes on with an empty map.
QCborMap object(const char* json) {
    const auto value = platform::http::parseJson(json);
    EXPECT_TRUE(value && value->isMap()) << json;
    return value ? value->toMap() : QCborMap();
}

class VoiceQuoteServiceTest : public test::WebClientTest {
protected:
    VoiceQuoteService service() const { return VoiceQuoteService(web()); }

    // Runs the request to its end and rethrows what it failed with, so tests can expect exceptions
    // from it directly. The default text is for tests in which only the reply matters.
    VoiceQuoteDraft parse(
        const QString& text = QStringLiteral("Ahmet Bey için 2 saat işçilik, saati 750 lira")) {
        return test::await(service().parse(QStringLiteral("TRY"), text));
    }

    // Returns the message, so a test can compare it in one line. A parse that succeeds gives the
    // marker text instead, which equals no expected message. Exceptions of other types are not
    // caught here and fail the test.
    QString voiceError() {
        try {
            parse();
        } catch (const VoiceQuoteException& e) {
            // what() must carry the same text in UTF-8, so that code which only knows
            // std::exception reports the same message.
            EXPECT_EQ(QString::fromUtf8(e.what()), e.message());
            return e.message();
        }
        return QStringLiteral("(no VoiceQuoteException)");
    }
};

}  // namespace

TEST_F(VoiceQuoteServiceTest, ParsePostsTheTextAsTurkishAndReadsTheDraft) {
    // Fills each key once. The line's confidence and the currency have no counterpart in the
    // expected draft below, though the reader still checks their kinds.
    server.respond("voice-quotes/parse", StandInReply::json(200, R"({"draft":{
        "transcript":"Ahmet Bey için 2 saat işçilik","customer":{"name":"Ahmet Bey","confidence":0.8},
        "title":"İşçilik","currency":"TRY",
        "items":[{"name":"İşçilik","description":"saatlik","quantityMilli":2000,"unit":"saat",
                  "unitPriceMinor":75000,"taxBasisPoints":2000,"confidence":1}],
        "warnings":["Birim fiyat tahmini"],"taxRateBasisPoints":2000,
        "discount":{"type":"fixed","value":5000},"paymentTerms":"Peşin","validityDays":7,"notes":"Not"}})"));

    const VoiceQuoteDraft draft = parse(QStringLiteral("  Ahmet Bey için 2 saat işçilik "));

    VoiceQuoteDraft expected;
    expected.transcript = QStringLiteral("Ahmet Bey için 2 saat işçilik");
    expected.customerName = QStringLiteral("Ahmet Bey");
    expected.customerConfidence = 0.8;
    expected.title = QStringLiteral("İşçilik");
    // Given by position: name, description, quantity, unit, price, tax. 2000 thousandths are 2
    // hours, 75000 minor units are 750 lira, and 2000 basis points are 20 %.
    expected.items = {VoiceQuoteItemDraft{QStringLiteral("İşçilik"), QStringLiteral("saatlik"),
                                          2000, QStringLiteral("saat"), 75000, 2000}};
    expected.warnings = {QStringLiteral("Birim fiyat tahmini")};
    expected.taxRateBasisPoints = 2000;
    expected.discountType = DiscountType::fixed;
    expected.discountValue = 5000;
    expected.paymentTerms = QStringLiteral("Peşin");
    expected.validityDays = 7;
    expected.notes = QStringLiteral("Not");
    EXPECT_EQ(draft, expected);

    // Exactly one request: a second attempt for the same text would show up here. The body is
    // compared as bytes, so the order of its keys counts as well.
    const auto sent = server.requests("voice-quotes/parse");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].header("Content-Type"), "application/json");
    EXPECT_EQ(sent[0].header("Authorization"), "Bearer " + idToken().toUtf8());
    // The text goes as the caller gives it.
    EXPECT_EQ(
        sent[0].body,
        QString::fromUtf8(
            R"({"transcript":"  Ahmet Bey için 2 saat işçilik ","language":"tr-TR","currency":"TRY"})")
            .toUtf8());
    // One limit of 20 seconds covers the call; a second limit or another length would change this
    // list.
    EXPECT_EQ(limits.started(), QList<std::chrono::milliseconds>{20s});
}

TEST_F(VoiceQuoteServiceTest, RefusalsCarryTheServicesMessageOrTheFixedOne) {
    // The service's own message is used when it is a string. A missing or null message, or a body
    // that isn't JSON, leads to the fixed text. The 201 reply holds a draft and is refused all the
    // same.
    const std::tuple<int, QByteArray, QString> cases[] = {
        {422, R"({"message":"Metin çok kısa."})", QStringLiteral("Metin çok kısa.")},
        {500, "<html>Bad Gateway</html>", QStringLiteral("Konuşma işlenemedi.")},
        {503, R"({"message":null,"draft":{}})", QStringLiteral("Konuşma işlenemedi.")},
        {201, R"({"draft":{}})", QStringLiteral("Konuşma işlenemedi.")},  // only 200 counts
        {401, R"({"error":"x"})", QStringLiteral("Konuşma işlenemedi.")},
    };
    for (const auto& [status, body, message] : cases) {
        SCOPED_TRACE(body.toStdString());
        server.respond("voice-quotes/parse", StandInReply::json(status, body));
        EXPECT_EQ(voiceError(), message);
    }
}

TEST_F(VoiceQuoteServiceTest, RepliesOfTheWrongShapeFailWithATypeError) {
    // How a body is treated depends on the status. Text that isn't JSON is a type error under 200
    // but gave the fixed message under 500 above. A message that is a list is a type error too,
    // whereas a null one falls back to the fixed text. The last case fails on a quantity that
    // isn't an integer.
    const std::pair<int, QByteArray> cases[] = {
        {200, "{}"},
        {200, R"({"draft":null})"},
        {200, R"({"draft":"text"})"},
        {200, "not json"},
        {400, R"({"message":["a"]})"},
        {200, R"({"draft":{"items":[{"quantityMilli":1.5}]}})"},
    };
    for (const auto& [status, body] : cases) {
        SCOPED_TRACE(body.toStdString());
        server.respond("voice-quotes/parse", StandInReply::json(status, body));
        EXPECT_THROW(parse(), app::TypeError);
    }
}

TEST_F(VoiceQuoteServiceTest, WithNobodySignedInNothingIsSent) {
    // The session is checked before the request is built up to sending, so the caller gets a
    // message and the server's list of requests stays empty.
    test::await(world.auth().signOut());
    EXPECT_EQ(voiceError(), QStringLiteral("Oturum bulunamadı."));
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(VoiceQuoteServiceTest, ATimeOutReachesTheCallerAsItIs) {
    server.respond("voice-quotes/parse", StandInReply::silent());
    // The task is kept instead of awaited at once, because the test has to act while the request
    // is still open.
    auto task = service().parse(QStringLiteral("TRY"), QStringLiteral("iki saat işçilik"));
    // The order matters: the request must have reached the server before the limit is made to
    // expire, or the test would not cover a wait for the reply. Both steps are ASSERTs, so the
    // test stops before the await if either one fails.
    ASSERT_TRUE(server.waitForRequests("voice-quotes/parse"));
    ASSERT_TRUE(limits.expireLatest());
    EXPECT_THROW(test::await(std::move(task)), platform::http::HttpTimeoutException);
}

// Null and absent have to mean the same for every key, so each form is compared with a default
// draft as a whole, not field by field.
TEST(VoiceQuoteDraftTest, AbsentAndNullKeysReadAsTheDefaults) {
    for (const char* json :
         {"{}", R"({"transcript":null,"customer":null,"title":null,"items":null,"warnings":null,
            "taxRateBasisPoints":null,"discount":null,"paymentTerms":null,"validityDays":null,"notes":null,"currency":null})"}) {
        SCOPED_TRACE(json);
        EXPECT_EQ(VoiceQuoteDraft::fromJson(object(json)), VoiceQuoteDraft{});
    }
    // An item with only a name: one unit ("adet") at price 0 and tax 0.
    EXPECT_EQ(VoiceQuoteItemDraft::fromJson(object(R"({"name":"Vana"})")),
              (VoiceQuoteItemDraft{QStringLiteral("Vana"), QString(), 1000, QStringLiteral("adet"),
                                   0, 0}));
    // A null unit must not become an empty string; it gives the same default as a missing one.
    EXPECT_EQ(VoiceQuoteItemDraft::fromJson(object(R"({"unit":null,"quantityMilli":null})")).unit,
              QStringLiteral("adet"));
}

// Covers values that are allowed but easy to misread. Whole confidences count as numbers, and
// warnings may be of any kind: a string inside a list loses its quotes, while 2.0 keeps its
// decimal place.
TEST(VoiceQuoteDraftTest, ReadsTheEdgeCasesOfTheDraft) {
    // A customer without confidence, an integer confidence.
    EXPECT_EQ(
        VoiceQuoteDraft::fromJson(object(R"({"customer":{"name":"Ayşe"}})")).customerConfidence,
        0.0);
    EXPECT_EQ(
        VoiceQuoteDraft::fromJson(object(R"({"customer":{"confidence":1}})")).customerConfidence,
        1.0);

    struct DiscountCase {
        const char* json;
        DiscountType type;
        qint64 value;
    };
    // An unknown or non-string type is read as no discount instead of failing, but the value is
    // still read: "amount" with 2500 gives none and 2500. Code that uses the draft must therefore
    // look at the type before the value.
    const DiscountCase discounts[] = {
        {R"({"discount":{"type":"percentage","value":1000}})", DiscountType::percentage, 1000},
        {R"({"discount":{"type":"fixed","value":2500}})", DiscountType::fixed, 2500},
        {R"({"discount":{"type":"amount","value":2500}})", DiscountType::none, 2500},
        {R"({"discount":{"type":3}})", DiscountType::none, 0},
        {R"({"discount":{}})", DiscountType::none, 0},
    };
    for (const DiscountCase& c : discounts) {
        SCOPED_TRACE(c.json);
        const VoiceQuoteDraft draft = VoiceQuoteDraft::fromJson(object(c.json));
        EXPECT_EQ(draft.discountType, c.type);
        EXPECT_EQ(draft.discountValue, c.value);
    }

    // Warnings are the text forms of their elements.
    EXPECT_EQ(VoiceQuoteDraft::fromJson(
                  object(R"({"warnings":["a",12,1.5,2.0,true,null,[1,"b"],{"k":1}]})"))
                  .warnings,
              (QStringList{"a", "12", "1.5", "2.0", "true", "null", "[1, b]", "{k: 1}"}));

    // No tax rate differs from a rate of 0 %.
    EXPECT_FALSE(VoiceQuoteDraft::fromJson(object("{}")).taxRateBasisPoints.has_value());
    EXPECT_EQ(VoiceQuoteDraft::fromJson(object(R"({"taxRateBasisPoints":0})")).taxRateBasisPoints,
              0);
}

TEST(VoiceQuoteDraftTest, ValuesOfTheWrongKindFailWithATypeError) {
    // Integer fields refuse 2000.0 and 10.0 although these are whole numbers, because the JSON
    // number has to be written as an integer. Numbers in quotes are not converted either. Keys
    // such as the currency and a line's confidence are checked even though the draft tests compare
    // no value for them.
    const char* cases[] = {
        R"({"transcript":5})",
        R"({"customer":"Ayşe"})",
        R"({"customer":{"confidence":"high"}})",
        R"({"items":{}})",
        R"({"items":["Vana"]})",
        R"({"items":[{"unitPriceMinor":"750"}]})",
        R"({"items":[{"taxBasisPoints":2000.0}]})",
        R"({"items":[{"confidence":"low"}]})",
        R"({"warnings":"yok"})",
        R"({"taxRateBasisPoints":18.5})",
        R"({"discount":"fixed"})",
        R"({"discount":{"type":"fixed","value":10.0}})",
        R"({"validityDays":"7"})",
        R"({"currency":1})",
    };
    for (const char* json : cases) {
        SCOPED_TRACE(json);
        EXPECT_THROW(VoiceQuoteDraft::fromJson(object(json)), app::TypeError);
    }
}

// A draft of more lines than a quote takes is not a usable draft: it fails
// as a reply the sheet cannot use, before a line is read.
TEST(VoiceQuoteDraftTest, ADraftOfMoreLinesThanAQuoteTakesIsRefused) {
    // Builds the map directly, without going through JSON text. The lines have only a name, so
    // everything else in them comes from the defaults and nothing but their number can cause a
    // refusal.
    const auto withItems = [](int n) {
        QCborArray items;
        for (int i = 0; i < n; ++i)
            items.append(QCborMap{{QStringLiteral("name"), QStringLiteral("Boya %1").arg(i)}});
        return QCborMap{{QStringLiteral("items"), items}};
    };
    // The limit itself is still allowed. The names count from 0, so the last of 200 lines is "Boya
    // 199", which also shows that no line was dropped.
    const VoiceQuoteDraft longest = VoiceQuoteDraft::fromJson(withItems(app::kVoiceDraftMostItems));
    ASSERT_EQ(longest.items.size(), app::kVoiceDraftMostItems);
    EXPECT_EQ(longest.items.last().name, QStringLiteral("Boya 199"));
    for (const int n : {app::kVoiceDraftMostItems + 1, 20000}) {
        SCOPED_TRACE(n);
        // Written out instead of using EXPECT_THROW because the message is checked too.
        // ADD_FAILURE covers the case in which nothing is thrown; another exception type would
        // leave the test and fail it.
        try {
            VoiceQuoteDraft::fromJson(withItems(n));
            ADD_FAILURE() << "a draft of " << n << " lines must be refused";
        } catch (const app::ArgumentError& e) {
            // The message names the actual number of lines, 201 or 20000, next to the limit.
            EXPECT_EQ(
                e.message(),
                QStringLiteral("Taslakta %1 kalem var; bir teklife en çok 200 kalem eklenebilir.")
                    .arg(n));
        }
    }
}
