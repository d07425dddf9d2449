/*
 * Checks the JSON reader and writer against each other and against literal expectations, with
 * QCborValue as the form in between. parseJson yields an optional that is empty for malformed
 * text, so the tests assert has_value() before they dereference it; writeJson returns compact text
 * or throws std::invalid_argument. The later tests build an object as a list of key and value
 * texts, join it with objectText and compare the rewritten result with firstPlaceLastValue, a
 * plain model of how repeated keys collapse. Several of them run once with few keys and once with
 * many, expecting the same outcome.
 */
#include <gtest/gtest.h>

#include <QCborArray>
#include <QCborMap>
#include <QHash>

#include "platform/http/json.h"

using dorvane::platform::http::parseJson;
using dorvane::platform::http::writeJson;

namespace {

// One literal with the type it must read as. The type is held apart from the value because 1 and
// 1.0 are equal as doubles and differ in type alone.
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
    // As a double the largest 64-bit integer rounds up to 9223372036854775808, so the comparison
    // in the loop cannot notice a last digit lost on the way. Reading it as an integer can.
    EXPECT_EQ(parseJson("9223372036854775807")->toInteger(), 9223372036854775807LL);
}

TEST(JsonTest, ObjectsKeepTheirKeyOrderAndStringsTheirEscapes) {
    // A raw string, so the backslash escapes reach the parser undecoded. The blanks around the
    // object also show that outer white space is accepted.
    const auto value = parseJson(
        R"( {"z": 1, "a": [true, false, null], "m": {"k": "\u00e7\"\\\/\n"}, "s": "\ud83d\ude00 ü", "a": 2} )");
    ASSERT_TRUE(value.has_value());
    const QCborMap map = value->toMap();
    QStringList keys;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        keys << it.key().toString();
    // A repeated key keeps its first place and takes the last value.
    EXPECT_EQ(keys, (QStringList{"z", "a", "m", "s"}));
    // The array first stored under "a" is gone: a later value replaces the earlier one even when
    // its type differs.
    EXPECT_EQ(map.value(QStringLiteral("a")).toInteger(), 2);
    EXPECT_EQ(map.value(QStringLiteral("m")).toMap().value(QStringLiteral("k")).toString(),
              QString::fromUtf8("ç\"\\/\n"));
    EXPECT_EQ(map.value(QStringLiteral("s")).toString(), QString::fromUtf8("😀 ü"));
}

TEST(JsonTest, MalformedTextReadsAsNothing) {
    // Each text breaks a single rule of the grammar, such as a trailing comma, a leading zero, a
    // raw tab inside a string or a second value after the first. An empty or blank body counts as
    // malformed too, not as null.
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
    // Both texts are balanced and differ in depth alone, so depth is what decides. The test leaves
    // the exact limit open: 200 levels must pass and 100,000 must fail.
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
    // A whole real must be written as 1.0. Written as 1 it would read back as an integer, and the
    // map comparison at the end would fail.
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

// Three values that CBOR can hold and JSON cannot: a NaN, a byte string and a map key that is an
// integer. The writer throws for them instead of putting a substitute into the text.
TEST(JsonTest, ValuesWithoutAJsonFormAreRefused) {
    EXPECT_THROW(writeJson(QCborValue(std::numeric_limits<double>::quiet_NaN())),
                 std::invalid_argument);
    EXPECT_THROW(writeJson(QCborValue(QByteArray("bytes"))), std::invalid_argument);
    QCborMap numericKey;
    numericKey.insert(1, 2);
    EXPECT_THROW(writeJson(QCborValue(numericKey)), std::invalid_argument);
}

namespace {

// `{"k":v,...}` from pairs written in this order, repeats included.
QByteArray objectText(const QList<std::pair<QByteArray, QByteArray>>& members) {
    // Keys and values go in as they stand. A key must therefore need no escaping, and a value must
    // already be JSON text.
    QByteArray text = "{";
    for (const auto& [key, value] : members) {
        // The opening brace alone makes the size 1, so anything longer means a member has been
        // written and a comma is due.
        if (text.size() > 1)
            text += ',';
        text += '"' + key + "\":" + value;
    }
    return text + '}';
}

// The same object as a reader that keeps a repeated key at its first place
// with its last value leaves it, written compactly.
QByteArray firstPlaceLastValue(const QList<std::pair<QByteArray, QByteArray>>& members) {
    // For b=1, a=2, b=3, c=4, b=5 this ends as b=5, a=2, c=4: the later values for b overwrite
    // slot 0 and add no new slot.
    QList<std::pair<QByteArray, QByteArray>> kept;
    // Maps a key to its index in kept. An index stays right while kept grows, where a pointer to
    // an element might not.
    QHash<QByteArray, qsizetype> at;
    for (const auto& member : members) {
        if (const auto it = at.constFind(member.first); it != at.constEnd()) {
            kept[*it].second = member.second;
        } else {
            // The size before the append is the index the new member is about to get, so these two
            // steps must stay in this order.
            at.insert(member.first, kept.size());
            kept.append(member);
        }
    }
    return objectText(kept);
}

QByteArray key(int i) {
    return "k" + QByteArray::number(i);
}

}  // namespace

// Small objects and objects of many keys are made differently; both keep a
// repeated key where it first stood, with the value it was last given.
TEST(JsonTest, RepeatedKeysKeepTheirFirstPlaceAndTakeTheLastValue) {
    struct Case {
        const char* name;
        QList<std::pair<QByteArray, QByteArray>> members;
    };
    QList<Case> cases;
    cases.append({"a few keys", {{"b", "1"}, {"a", "2"}, {"b", "3"}, {"c", "4"}, {"b", "5"}}});
    // The sizes lie on both sides of sixteen, where the case names below divide. Each case gains
    // five more members, four of them repeats, so size 15 gives 20 members with 16 distinct keys.
    for (const int size : {15, 16, 17, 40, 1000}) {
        Case wide{"", {}};
        for (int i = 0; i < size; ++i)
            wide.members.emplaceBack(key(i), QByteArray::number(i));
        // Repeats of the first key, of one in the middle and of the last,
        // after the object has grown past a few keys.
        wide.members.emplaceBack(key(0), "\"first again\"");
        // The new values are containers and strings where plain numbers stood, so a replacement
        // has to carry nested content along. For size 40 this is k20.
        wide.members.emplaceBack(key(size / 2), "[1,{\"x\":null}]");
        wide.members.emplaceBack(key(size - 1), "{\"y\":2.5}");
        wide.members.emplaceBack("late", "true");
        // The first key is repeated a second time, so the string given to it above must give way
        // as well.
        wide.members.emplaceBack(key(0), "{\"z\":[]}");
        cases.append(wide);
        cases.back().name = size <= 16 ? "up to sixteen keys" : "many keys";
    }
    for (const Case& c : cases) {
        // Several sizes share a name; the member count tells them apart in a failure.
        SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(c.members.size()) + " members");
        const auto value = parseJson(objectText(c.members));
        ASSERT_TRUE(value.has_value());
        // Comparing text checks order and values together. It works because the member values are
        // spelt just as writeJson writes them.
        EXPECT_EQ(writeJson(*value), firstPlaceLastValue(c.members));
    }
}

// The same text spelt with escapes or in raw UTF-8 is the same key.
TEST(JsonTest, KeysSpeltDifferentlyAreOneKey) {
    // With 30 extra keys between the two spellings, the match also has to be found in a wide
    // object.
    for (const int padding : {0, 30}) {
        SCOPED_TRACE(padding);
        // The object is left open here; the respelt keys and the closing brace follow after the
        // padding.
        QByteArray text = R"({"a":1,"ç":2,"é":3)";
        for (int i = 0; i < padding; ++i)
            text += ",\"" + key(i) + "\":0";
        text += R"(,"\u0061":4,"\u00e7":5,"e\u0301":6})";
        const auto value = parseJson(text);
        ASSERT_TRUE(value.has_value());
        const QCborMap map = value->toMap();
        EXPECT_EQ(map.size(), 4 + padding);  // "é" and "e" + combining accent differ
        EXPECT_EQ(map.value(QStringLiteral("a")).toInteger(), 4);
        EXPECT_EQ(map.value(QString::fromUtf8("ç")).toInteger(), 5);
        EXPECT_EQ(map.value(QString::fromUtf8("é")).toInteger(), 3);
        EXPECT_EQ(map.value(QString::fromUtf8("e\u0301")).toInteger(), 6);
        // The respelt keys changed the values but not the places: "a" is still first and "ç"
        // second.
        EXPECT_EQ(map.cbegin().key().toString(), QStringLiteral("a"));
        EXPECT_EQ((map.cbegin() + 1).key().toString(), QString::fromUtf8("ç"));
    }
}

// Text written compactly without repeated keys reads back to the same text:
// key order, nesting, integers apart from reals, strings and their escapes.
TEST(JsonTest, ObjectsOfManyKeysReadBackAsWritten) {
    QByteArray wideNested = "{";
    for (int i = 0; i < 200; ++i) {
        if (i > 0)
            wideNested += ',';
        // The names count down from n199 to n0, so a writer that sorted its keys would change the
        // text.
        wideNested += "\"n" + QByteArray::number(199 - i) + "\":";
        switch (i % 5) {
            case 0:
                wideNested += "{\"a\":1,\"b\":[2,2.5,\"t\\\"\\n\\u0001\"]}";
                break;
            case 1:
                wideNested += "[{\"deep\":{\"x\":null}},false]";
                break;
            case 2:
                // The lowest 64-bit integer. Its digits without the sign exceed the largest
                // positive one, so the sign has to count before the range is judged.
                wideNested += "-9223372036854775808";
                break;
            case 3:
                wideNested += "1.0";
                break;
            default:
                wideNested += "\"i\xc5\x9f\xc3\xa7ilik \xf0\x9f\x98\x80\"";
        }
    }
    wideNested += '}';
    // The same wide object once as a list element and once as a member value, to cover building it
    // inside other containers.
    const QByteArray inList = "[" + wideNested + ",{\"inner\":" + wideNested + "}]";
    for (const QByteArray& text : {wideNested, inList}) {
        const auto value = parseJson(text);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(writeJson(*value), text);
    }
}

// A reply of 100,000 keys in no particular order, a tenth of them repeated.
TEST(JsonTest, AWideObjectIsReadWhole) {
    const int keys = 100000;
    QList<std::pair<QByteArray, QByteArray>> members;
    for (int i = 0; i < keys; ++i) {
        // 7919 shares no factor with 100,000, so k takes each value from 0 to 99,999 once, in a
        // scattered order: 0, 7919, 15838 and so on.
        const int k = int((qint64(i) * 7919) % keys);
        members.emplaceBack("key \xc3\xa7" + QByteArray::number(k), QByteArray::number(i));
    }
    // Repeats the members at 0, 10, 20 and so on, 10,000 in all. The key is copied out before the
    // call, so nothing refers into the list while it grows.
    for (int i = 0; i < keys; i += 10)
        members.emplaceBack(QByteArray(members.at(i).first),
                            "\"again " + QByteArray::number(i) + '"');
    const QByteArray text = objectText(members);

    const auto value = parseJson(text);
    ASSERT_TRUE(value.has_value());
    const QCborMap map = value->toMap();
    EXPECT_EQ(map.size(), keys);
    EXPECT_EQ(writeJson(*value), firstPlaceLastValue(members));
    EXPECT_EQ(map.value(QString::fromUtf8("key ç0")).toString(), QStringLiteral("again 0"));
    // Index 1 produced key 7919 and is not a multiple of ten, so its first value stands.
    EXPECT_EQ(map.value(QString::fromUtf8("key ç7919")).toInteger(), 1);

    // One flaw anywhere still reads as nothing.
    QByteArray trailingComma = text;
    // Each flaw sits at the very end, so the reader has taken in nearly the whole object before it
    // must give it up. This one puts a comma before the closing brace.
    trailingComma.insert(trailingComma.size() - 1, ',');
    QByteArray noColon = text;
    noColon[noColon.lastIndexOf(':')] = ' ';
    QByteArray badEscape = text;
    // The last quote closes the last value, so the bad escape lands inside that string.
    badEscape.insert(badEscape.lastIndexOf('"'), "\\x");
    for (const QByteArray& bad : {trailingComma, noColon, badEscape, text.chopped(1)})
        EXPECT_FALSE(parseJson(bad).has_value());
}

// A key is text that can be written out again: a lone surrogate escape in a
// key reads as U+FFFD (two such keys are then one). Values keep it as sent.
TEST(JsonTest, ALoneSurrogateInAKeyReadsAsTheReplacementCharacter) {
    const QString replacement(QChar::ReplacementCharacter);
    for (const int padding : {0, 30}) {
        SCOPED_TRACE(padding);
        QByteArray text = R"({"\ud800":1,"x\udc00y":"\ud800")";
        for (int i = 0; i < padding; ++i)
            text += ",\"" + key(i) + "\":0";
        text += R"(,"\udbff":2,"\ud83d\ude00":3})";
        const auto value = parseJson(text);
        ASSERT_TRUE(value.has_value());
        const QCborMap map = value->toMap();
        // Besides the padding there are three keys: the replacement character, the same between x
        // and y, and the emoji.
        EXPECT_EQ(map.size(), 3 + padding);
        EXPECT_EQ(map.cbegin().key().toString(), replacement);
        EXPECT_EQ(map.value(replacement).toInteger(), 2);
        const QString lone = QString(QChar(0xd800));
        EXPECT_EQ(map.value(QStringLiteral("x") + replacement + QStringLiteral("y")).toString(),
                  lone);
        EXPECT_EQ(map.value(QString::fromUtf8("😀")).toInteger(), 3);
    }
}
