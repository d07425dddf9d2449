#include <gtest/gtest.h>

#include <QCborArray>
#include <QCborMap>

#include "platform/http/json.h"

using dorvane::platform::http::parseJson;
using dorvane::platform::http::writeJson;

namespace {

struct NumberCase {
    const char* text;
    QCborValue::Type type;
    double value;
};

}  // namespace

TEST(JsonTest, NumbersKeepIntegersApartFromReals) {
    const NumberCase cases[] = {
        {"1", QCborValue::Integer, 1},
        {"-42", QCborValue::Integer, -42},
        {"0", QCborValue::Integer, 0},
        {"9223372036854775807", QCborValue::Integer, 9223372036854775807.0},
        {"1.0", QCborValue::Double, 1},
        {"1e2", QCborValue::Double, 100},
        {"-2.5E-1", QCborValue::Double, -0.25},
        // Beyond 64 bits an integer literal can only be a real.
        {"9223372036854775808", QCborValue::Double, 9223372036854775808.0},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto value = parseJson(c.text);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->type(), c.type);
        EXPECT_EQ(value->toDouble(), c.value);
    }
    EXPECT_EQ(parseJson("9223372036854775807")->toInteger(), 9223372036854775807LL);
}

TEST(JsonTest, ObjectsKeepTheirKeyOrderAndStringsTheirEscapes) {
    const auto value = parseJson(
        R"( {"z": 1, "a": [true, false, null], "m": {"k": "\u00e7\"\\\/\n"}, "s": "\ud83d\ude00 ü", "a": 2} )");
    ASSERT_TRUE(value.has_value());
    const QCborMap map = value->toMap();
    QStringList keys;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        keys << it.key().toString();
    // A repeated key keeps its first place and takes the last value.
    EXPECT_EQ(keys, (QStringList{"z", "a", "m", "s"}));
    EXPECT_EQ(map.value(QStringLiteral("a")).toInteger(), 2);
    EXPECT_EQ(map.value(QStringLiteral("m")).toMap().value(QStringLiteral("k")).toString(),
              QString::fromUtf8("ç\"\\/\n"));
    EXPECT_EQ(map.value(QStringLiteral("s")).toString(), QString::fromUtf8("😀 ü"));
}

TEST(JsonTest, MalformedTextReadsAsNothing) {
    const QByteArray cases[] = {
        "",
        "   ",
        "{",
        "}",
        "[1,]",
        "{\"a\":1,}",
        "{'a':1}",
        "01",
        "1.",
        ".5",
        "-",
        "+1",
        "1e",
        "tru",
        "nul",
        "\"open",
        "\"tab\there\"",
        "\"\\x\"",
        "\"\\u12G4\"",
        "{} x",
        "[1] [2]",
        "{\"a\" 1}",
        "<html>oops</html>",
        QByteArray("\"\xff\xfe\""),  // not UTF-8
    };
    for (const QByteArray& text : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(parseJson(text).has_value());
    }
}

TEST(JsonTest, NestingIsBoundedSoAHostileBodyCannotExhaustTheStack) {
    const QByteArray shallow = QByteArray(200, '[') + QByteArray(200, ']');
    EXPECT_TRUE(parseJson(shallow).has_value());
    const QByteArray deep = QByteArray(100000, '[') + QByteArray(100000, ']');
    EXPECT_FALSE(parseJson(deep).has_value());
}

TEST(JsonTest, WritingKeepsOrderEscapesTextAndRoundTrips) {
    QCborMap inner;
    inner.insert(QStringLiteral("q"), QStringLiteral("a\"b\\c\nd\x01"));
    QCborMap map;
    map.insert(QStringLiteral("transcript"), QStringLiteral("iki saat işçilik"));
    map.insert(QStringLiteral("language"), QStringLiteral("tr-TR"));
    map.insert(QStringLiteral("currency"), QStringLiteral("TRY"));
    map.insert(QStringLiteral("n"), 7);
    map.insert(QStringLiteral("r"), 1.0);
    map.insert(QStringLiteral("l"), QCborArray{1, QCborValue(nullptr), true});
    map.insert(QStringLiteral("o"), inner);

    const QByteArray text = writeJson(QCborValue(map));
    EXPECT_EQ(text, QByteArray(
                        "{\"transcript\":\"iki saat i\xc5\x9f\xc3\xa7ilik\",\"language\":\"tr-TR\","
                        "\"currency\":\"TRY\",\"n\":7,\"r\":1.0,\"l\":[1,null,true],"
                        "\"o\":{\"q\":\"a\\\"b\\\\c\\nd\\u0001\"}}"));
    const auto back = parseJson(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->toMap(), map);
}

TEST(JsonTest, ValuesWithoutAJsonFormAreRefused) {
    EXPECT_THROW(writeJson(QCborValue(std::numeric_limits<double>::quiet_NaN())),
                 std::invalid_argument);
    EXPECT_THROW(writeJson(QCborValue(QByteArray("bytes"))), std::invalid_argument);
    QCborMap numericKey;
    numericKey.insert(1, 2);
    EXPECT_THROW(writeJson(QCborValue(numericKey)), std::invalid_argument);
}
