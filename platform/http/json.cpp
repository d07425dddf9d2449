/*
 * Converts between JSON text and QCborValue. Reading is a recursive descent over the bytes: every
 * parse method starts at m_pos, moves it past what it read, and answers nullopt on the first
 * error, which ends the whole parse. Objects are gathered in ObjectMembers, which keeps large ones
 * fast. Writing walks the value recursively into one byte array and throws std::invalid_argument
 * for what JSON cannot hold.
 */
#include "platform/http/json.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborStreamWriter>
#include <QHash>
#include <QList>
#include <QStringDecoder>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace dorvane::platform::http {

namespace {

// Far beyond any reply of the web service; it keeps a hostile body of nested
// brackets from exhausting the stack.
constexpr int kMaxDepth = 256;

// An object's members as they are read, made into a map once the object is
// complete. QCborMap::insert looks for the key among all the keys before it,
// so an object of n keys built that way takes n² steps: a reply of 60,000
// keys (under 1 MiB) took seconds on the UI thread. Here a hash finds a
// repeated key and a large map is made in one pass.
class ObjectMembers {
public:
    // A repeated key keeps its first place and takes the last value.
    void put(QString key, QCborValue value) {
        if (!m_spilled) {
            // A few keys: QCborMap::insert keeps a repeated key's place, and
            // walking a few keys costs less than a pass through CBOR.
            if (m_small.size() < kSmall || m_small.contains(key)) {
                m_small.insert(key, std::move(value));
                return;
            }
            spill();
        }
        // m_keys and m_values run in parallel, and m_index gives a key's place in both. A repeat
        // overwrites only the value at that place.
        if (const auto at = m_index.constFind(key); at != m_index.cend()) {
            m_values[*at] = std::move(value);
            return;
        }
        // The size before the append is the new key's place, so the index is filled first; the key
        // is moved away only after that.
        m_index.insert(key, m_keys.size());
        m_keys.append(std::move(key));
        m_values.append(std::move(value));
    }

    QCborMap toMap() const {
        if (!m_spilled)
            return m_small;
        // The keys once each, in order, with a stand-in value: decoding adds
        // entries without looking for them.
        QByteArray keys;
        // Keys must be distinct and valid UTF-16 by now: put() sees to the first and the parser,
        // through withoutUnpairedSurrogates(), to the second. Otherwise the decoded map could
        // differ from the lists.
        QCborStreamWriter writer(&keys);
        writer.startMap(quint64(m_keys.size()));
        for (const QString& key : m_keys) {
            writer.append(key);
            writer.appendNull();
        }
        writer.endMap();
        QCborParserError error;
        QCborMap map = QCborValue::fromCbor(keys, &error).toMap();
        Q_ASSERT(error.error == QCborError::NoError && map.size() == m_keys.size());
        // Setting a value in place takes no look-up; a list or map value is
        // shared, not copied, as insert() shares it.
        auto value = m_values.cbegin();
        // Decoding keeps the order of the keys, so the nth entry of the map belongs to the nth
        // value and the two iterators can advance together.
        for (auto it = map.begin(); it != map.end(); ++it, ++value)
            it.value() = *value;
        return map;
    }

private:
    static constexpr qsizetype kSmall = 16;

    // Past a few keys: the members move to lists with a hash of their places.
    void spill() {
        m_spilled = true;
        m_keys.reserve(kSmall * 2);
        m_values.reserve(kSmall * 2);
        m_index.reserve(kSmall * 4);
        for (auto it = m_small.cbegin(); it != m_small.cend(); ++it) {
            // Places are handed out in the map's own order, so the members keep their order
            // through the move.
            m_index.insert(it.key().toString(), m_keys.size());
            m_keys.append(it.key().toString());
            m_values.append(it.value());
        }
        m_small = QCborMap();
    }

    bool m_spilled = false;
    QCborMap m_small;
    QList<QString> m_keys;
    QList<QCborValue> m_values;
    QHash<QString, qsizetype> m_index;
};

// A large object's map is made through CBOR, whose text is UTF-8, and UTF-8
// cannot carry an unpaired surrogate (a lone \uD800-style escape). So in
// every key, whatever the size of its object, such a surrogate reads as
// U+FFFD; keys that are then the same text are one key. Values keep theirs.
QString withoutUnpairedSurrogates(QString text) {
    if (text.isValidUtf16())
        return text;
    QChar* units = text.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A proper pair is stepped over as a whole. D83D DE00 stays as it is, while D800 0041
        // becomes FFFD 0041; a low surrogate with no high one before it is replaced as well.
        if (units[i].isHighSurrogate() && i + 1 < text.size() && units[i + 1].isLowSurrogate())
            ++i;
        else if (units[i].isSurrogate())
            units[i] = QChar::ReplacementCharacter;
    }
    return text;
}

// Holds only a view of the text, which must outlive the parser. A failed method leaves m_pos where
// it stopped, so there is no going back to try another reading.
class Parser {
public:
    explicit Parser(QByteArrayView text) : m_text(text) {}

    std::optional<QCborValue> parseDocument() {
        skipSpace();
        auto value = parseValue(0);
        if (!value)
            return std::nullopt;
        skipSpace();
        // Anything but white space after the value fails the document: "1 2" is refused. Empty
        // text fails earlier, as no value starts with the '\0' that peek() gives at the end.
        if (m_pos != m_text.size())
            return std::nullopt;
        return value;
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    // The '\0' at the end matches none of the characters the parser looks for, so callers can
    // compare without a bounds check of their own.
    char peek() const { return atEnd() ? '\0' : m_text[m_pos]; }

    void skipSpace() {
        while (!atEnd()) {
            const char c = m_text[m_pos];
            // JSON allows just these four as white space; isspace() would accept more.
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                break;
            ++m_pos;
        }
    }

    bool consumeWord(QByteArrayView word) {
        // What follows the word is left to the caller: in "truex" the word is taken, and the "x"
        // then fails as neither a separator nor the end.
        if (m_text.sliced(m_pos).startsWith(word)) {
            m_pos += word.size();
            return true;
        }
        return false;
    }

    std::optional<QCborValue> parseValue(int depth) {
        // The outermost value has depth 0 and the content of n open brackets has depth n. So 256
        // nested arrays may hold a value, while a 257th is accepted only when empty, because its
        // content would be at depth 257.
        if (depth > kMaxDepth)
            return std::nullopt;
        switch (peek()) {
            case '{':
                return parseObject(depth + 1);
            case '[':
                return parseArray(depth + 1);
            case '"': {
                auto text = parseString();
                if (!text)
                    return std::nullopt;
                return QCborValue(*text);
            }
            case 't':
                if (consumeWord("true"))
                    return QCborValue(true);
                return std::nullopt;
            case 'f':
                if (consumeWord("false"))
                    return QCborValue(false);
                return std::nullopt;
            case 'n':
                if (consumeWord("null"))
                    return QCborValue(nullptr);
                return std::nullopt;
            default:
                // Also the way out for characters that start no value: parseNumber() refuses
                // whatever is not a minus sign or a digit.
                return parseNumber();
        }
    }

    std::optional<QCborValue> parseObject(int depth) {
        ++m_pos;  // '{'
        skipSpace();
        // The empty object is handled apart, because the loop below insists on a key. That also
        // makes it refuse a comma before the closing brace, as in {"a":1,}.
        if (peek() == '}') {
            ++m_pos;
            return QCborValue(QCborMap());
        }
        ObjectMembers members;
        while (true) {
            skipSpace();
            if (peek() != '"')
                return std::nullopt;
            auto key = parseString();
            if (!key)
                return std::nullopt;
            skipSpace();
            if (peek() != ':')
                return std::nullopt;
            ++m_pos;
            skipSpace();
            auto value = parseValue(depth);
            if (!value)
                return std::nullopt;
            // The key is repaired before put() compares it, so two keys that become the same text
            // count as a repeat and the last value wins.
            members.put(withoutUnpairedSurrogates(std::move(*key)), std::move(*value));
            skipSpace();
            if (peek() == ',') {
                ++m_pos;
                continue;
            }
            if (peek() == '}') {
                ++m_pos;
                return QCborValue(members.toMap());
            }
            return std::nullopt;
        }
    }

    std::optional<QCborValue> parseArray(int depth) {
        ++m_pos;  // '['
        QCborArray array;
        skipSpace();
        // Only an array with nothing in it may close here. After a comma the loop asks for a
        // value, so [1,] fails when parseValue() meets the bracket.
        if (peek() == ']') {
            ++m_pos;
            return QCborValue(array);
        }
        while (true) {
            skipSpace();
            auto value = parseValue(depth);
            if (!value)
                return std::nullopt;
            array.append(*value);
            skipSpace();
            if (peek() == ',') {
                ++m_pos;
                continue;
            }
            if (peek() == ']') {
                ++m_pos;
                return QCborValue(array);
            }
            return std::nullopt;
        }
    }

    std::optional<char16_t> parseHex4() {
        // Exactly four digits are needed; checking here lets the loop read without looking for the
        // end.
        if (m_pos + 4 > m_text.size())
            return std::nullopt;
        char16_t unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = m_text[m_pos++];
            // Each digit shifts the earlier ones up by four bits: 00e9 goes through 0, 0, 0xe and
            // ends as 0xe9.
            unit <<= 4;
            if (c >= '0' && c <= '9')
                unit |= char16_t(c - '0');
            else if (c >= 'a' && c <= 'f')
                unit |= char16_t(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                unit |= char16_t(c - 'A' + 10);
            else
                return std::nullopt;
        }
        return unit;
    }

    std::optional<QString> parseString() {
        ++m_pos;         // opening quote
        QByteArray raw;  // UTF-8 between escapes
        QString result;
        // Decodes the plain bytes gathered so far and appends them. They are decoded as a run, not
        // one by one, because a character may take several bytes; bytes that are not valid UTF-8
        // fail the string.
        auto flushRaw = [&]() -> bool {
            if (raw.isEmpty())
                return true;
            // Stateless, so a character cut off at the end of the run is an error instead of being
            // held back for a next call.
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString part = decoder.decode(raw);
            if (decoder.hasError())
                return false;
            result += part;
            raw.clear();
            return true;
        };
        while (true) {
            if (atEnd())
                return std::nullopt;
            // Going byte by byte is sound in UTF-8: every byte of a multi-byte character is 0x80
            // or above, so none can pass for a quote or a backslash.
            const char c = m_text[m_pos++];
            if (c == '"')
                break;
            // JSON wants control characters escaped. The cast matters where char is signed: bytes
            // from 0x80 up would be negative and be refused as well.
            if (static_cast<unsigned char>(c) < 0x20)
                return std::nullopt;
            if (c != '\\') {
                raw.append(c);
                continue;
            }
            // The plain text before an escape must be in the result before the escape's own
            // character, or the order would change. The second test catches a backslash that ends
            // the input.
            if (!flushRaw() || atEnd())
                return std::nullopt;
            const char escape = m_text[m_pos++];
            switch (escape) {
                case '"':
                    result += QLatin1Char('"');
                    break;
                case '\\':
                    result += QLatin1Char('\\');
                    break;
                case '/':
                    result += QLatin1Char('/');
                    break;
                case 'b':
                    result += QLatin1Char('\b');
                    break;
                case 'f':
                    result += QLatin1Char('\f');
                    break;
                case 'n':
                    result += QLatin1Char('\n');
                    break;
                case 'r':
                    result += QLatin1Char('\r');
                    break;
                case 't':
                    result += QLatin1Char('\t');
                    break;
                case 'u': {
                    auto unit = parseHex4();
                    if (!unit)
                        return std::nullopt;
                    result += QChar(*unit);
                    break;
                }
                default:
                    return std::nullopt;
            }
        }
        if (!flushRaw())
            return std::nullopt;
        return result;
    }

    // First walks the JSON number grammar to find where the number ends, then converts exactly
    // that stretch. A fraction or an exponent makes it a real even when its value is whole: 1 is
    // read as an integer, 1.0 and 1e0 as reals.
    std::optional<QCborValue> parseNumber() {
        const qsizetype start = m_pos;
        bool integral = true;
        if (peek() == '-')
            ++m_pos;
        if (peek() == '0') {
            // Nothing may follow a leading zero but a fraction or an exponent: of "01" only the 0
            // is taken, and the 1 left over fails in the caller.
            ++m_pos;
        } else if (peek() >= '1' && peek() <= '9') {
            while (peek() >= '0' && peek() <= '9')
                ++m_pos;
        } else {
            return std::nullopt;
        }
        if (peek() == '.') {
            integral = false;
            ++m_pos;
            if (!(peek() >= '0' && peek() <= '9'))
                return std::nullopt;
            while (peek() >= '0' && peek() <= '9')
                ++m_pos;
        }
        if (peek() == 'e' || peek() == 'E') {
            integral = false;
            ++m_pos;
            if (peek() == '+' || peek() == '-')
                ++m_pos;
            if (!(peek() >= '0' && peek() <= '9'))
                return std::nullopt;
            while (peek() >= '0' && peek() <= '9')
                ++m_pos;
        }
        const char* first = m_text.data() + start;
        const char* last = m_text.data() + m_pos;
        if (integral) {
            qint64 value = 0;
            // from_chars ignores the locale, so the decimal point is a point everywhere.
            // 9223372036854775807 still fits; one more is out of range and goes on to be read as a
            // real.
            const auto [end, error] = std::from_chars(first, last, value);
            if (error == std::errc() && end == last)
                return QCborValue(value);
            // Too large for 64 bits: read it as a real, as JSON readers do.
        }
        double real = 0;
        const auto [end, error] = std::from_chars(first, last, real);
        if (end != last)
            return std::nullopt;
        // from_chars leaves its target untouched when out of range, so the result is chosen here:
        // 1e400 becomes infinity and 1e-400 becomes zero, each with the sign of the text.
        // writeValue() refuses such an infinity if it is written again.
        if (error == std::errc::result_out_of_range) {
            real = (*first == '-') ? -HUGE_VAL : HUGE_VAL;
            // A magnitude below the smallest real reads as zero.
            if (QByteArrayView(first, last).contains("e-") ||
                QByteArrayView(first, last).contains("E-"))
                real = (*first == '-') ? -0.0 : 0.0;
        } else if (error != std::errc()) {
            return std::nullopt;
        }
        return QCborValue(real);
    }

    QByteArrayView m_text;
    qsizetype m_pos = 0;
};

void writeString(QByteArray& out, const QString& text) {
    out.append('"');
    // Works on the UTF-8 bytes: only quotes, backslashes and control characters are escaped, and
    // bytes of other characters go out unchanged.
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        switch (c) {
            case '"':
                out.append("\\\"");
                break;
            case '\\':
                out.append("\\\\");
                break;
            case '\b':
                out.append("\\b");
                break;
            case '\f':
                out.append("\\f");
                break;
            case '\n':
                out.append("\\n");
                break;
            case '\r':
                out.append("\\r");
                break;
            case '\t':
                out.append("\\t");
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out.append(QByteArray("\\u00") +
                               QByteArray::number(static_cast<unsigned char>(c), 16)
                                   .rightJustified(2, '0'));
                } else {
                    out.append(c);
                }
        }
    }
    out.append('"');
}

// Appends to the caller's buffer as it goes, so an exception from deep inside a list or map leaves
// half a text there; writeJson() uses a buffer of its own that is dropped with it.
void writeValue(QByteArray& out, const QCborValue& value) {
    switch (value.type()) {
        case QCborValue::Null:
            out.append("null");
            return;
        case QCborValue::False:
            out.append("false");
            return;
        case QCborValue::True:
            out.append("true");
            return;
        case QCborValue::Integer:
            out.append(QByteArray::number(value.toInteger()));
            return;
        case QCborValue::Double: {
            const double real = value.toDouble();
            if (!std::isfinite(real))
                throw std::invalid_argument("JSON cannot hold a non-finite number");
            char buffer[32];
            // Writes the shortest text that reads back as the same double. That takes at most 24
            // characters, so the buffer cannot run out and the result needs no error check.
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, real);
            QByteArray text(buffer, result.ptr - buffer);
            // Keep a whole real recognisable as a real when it is read back.
            if (!text.contains('.') && !text.contains('e'))
                text.append(".0");
            out.append(text);
            return;
        }
        case QCborValue::String:
            writeString(out, value.toString());
            return;
        case QCborValue::Array: {
            out.append('[');
            bool first = true;
            for (const QCborValue& element : value.toArray()) {
                if (!first)
                    out.append(',');
                first = false;
                writeValue(out, element);
            }
            out.append(']');
            return;
        }
        case QCborValue::Map: {
            out.append('{');
            bool first = true;
            // Kept in a variable so that both iterators of the loop belong to one living map.
            // Members are written in the order the map holds them.
            const QCborMap map = value.toMap();
            for (auto it = map.cbegin(); it != map.cend(); ++it) {
                if (!it.key().isString())
                    throw std::invalid_argument("JSON object keys must be text");
                if (!first)
                    out.append(',');
                first = false;
                writeString(out, it.key().toString());
                out.append(':');
                writeValue(out, it.value());
            }
            out.append('}');
            return;
        }
        // Reached by byte strings, undefined and other CBOR types; they are refused rather than
        // written as null.
        default:
            throw std::invalid_argument("This value has no JSON form");
    }
}

}  // namespace

// The view is used only during the call, and the result holds its own data. nullopt means the text
// is not one whole JSON value, while a JSON null gives a value that holds null.
std::optional<QCborValue> parseJson(QByteArrayView text) {
    return Parser(text).parseDocument();
}

QByteArray writeJson(const QCborValue& value) {
    QByteArray out;
    writeValue(out, value);
    return out;
}

}  // namespace dorvane::platform::http
