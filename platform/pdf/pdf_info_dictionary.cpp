/*
 * Appends a new revision of the information object to the bytes of a PDF. setPdfInfoEntry starts
 * at the last startxref, follows it to the cross-reference table and the trailer, and from there
 * to the old information object, whose entries it writes back with one replaced or added. Cursor
 * does the reading: its calls skip leading white space and comments, move past what they read and
 * throw on syntax they cannot follow. Values travel as raw bytes, so strings, arrays and
 * references in them come through unchanged.
 */
#include "platform/pdf/pdf_info_dictionary.h"

#include <QList>
#include <QMap>
#include <cctype>
#include <utility>

namespace dorvane::platform::pdf {

namespace {

[[noreturn]] void fail(const char* why) {
    throw std::runtime_error(std::string("The PDF cannot be updated: ") + why);
}

bool isWhite(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

bool isDelimiter(char c) {
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' ||
           c == '}' || c == '/' || c == '%';
}

// Reads the object syntax of a PDF file far enough to copy values verbatim.
class Cursor {
public:
    Cursor(const QByteArray& data, qsizetype pos) : m_data(data), m_pos(pos) {}

    qsizetype pos() const { return m_pos; }

    void skipWhite() {
        while (m_pos < m_data.size()) {
            const char c = m_data.at(m_pos);
            if (isWhite(c)) {
                ++m_pos;
            } else if (c == '%') {
                // Stops at the line end, which the outer loop then skips as white space.
                while (m_pos < m_data.size() && m_data.at(m_pos) != '\n' &&
                       m_data.at(m_pos) != '\r')
                    ++m_pos;
            } else {
                break;
            }
        }
    }

    // Compares only the next bytes, not a whole token. The skipped white space stays skipped even
    // when the answer is false. At the end of the data the answer is false too, so loops that wait
    // for a closing mark must test for the end themselves.
    bool startsWith(const char* text) {
        skipWhite();
        return m_data.mid(m_pos, qstrlen(text)) == text;
    }

    void expect(const char* text) {
        if (!startsWith(text))
            fail("unexpected syntax");
        m_pos += qstrlen(text);
    }

    // A regular token: a number, a keyword or a name.
    QByteArray token() {
        skipWhite();
        const qsizetype start = m_pos;
        // The slash is itself a delimiter and would end the loop below at once, so it is taken
        // first: "/Author(" gives "/Author".
        if (m_pos < m_data.size() && m_data.at(m_pos) == '/')
            ++m_pos;
        while (m_pos < m_data.size() && !isWhite(m_data.at(m_pos)) &&
               !isDelimiter(m_data.at(m_pos)))
            ++m_pos;
        // Nothing was read, because the data ended or a delimiter stands here. Throwing keeps
        // loops over tokens from standing still.
        if (m_pos == start)
            fail("token expected");
        return m_data.mid(start, m_pos - start);
    }

    // Moves past one complete value (an indirect reference counts as one)
    // and answers its bytes.
    QByteArray value() {
        skipWhite();
        const qsizetype start = m_pos;
        skipValue();
        // "12 0 R": two integers and R make one reference.
        const qsizetype afterFirst = m_pos;
        if (isInteger(m_data.mid(start, afterFirst - start))) {
            // A second cursor looks ahead, so m_pos moves only when all three parts are there. "12
            // 0 R" is answered whole; in "12 /Root" the answer is just "12".
            Cursor look(m_data, afterFirst);
            look.skipWhite();
            // The digit test comes before token(), which would throw on a delimiter such as the
            // ">>" after the last value of a dictionary.
            if (look.m_pos < m_data.size() && std::isdigit(uchar(m_data.at(look.m_pos)))) {
                const QByteArray generation = look.token();
                if (isInteger(generation) && look.startsWith("R")) {
                    look.m_pos += 1;
                    m_pos = look.m_pos;
                }
            }
        }
        return m_data.mid(start, m_pos - start);
    }

    // Entries of a dictionary as (key, raw value) pairs, in file order.
    QList<std::pair<QByteArray, QByteArray>> dictionary() {
        expect("<<");
        QList<std::pair<QByteArray, QByteArray>> entries;
        while (!startsWith(">>")) {
            if (m_pos >= m_data.size())
                fail("unterminated dictionary");
            const QByteArray key = token();
            if (!key.startsWith('/'))
                fail("name expected");
            entries.append({key, value()});
        }
        m_pos += 2;
        return entries;
    }

private:
    static bool isInteger(const QByteArray& text) {
        if (text.isEmpty())
            return false;
        for (char c : text)
            if (!std::isdigit(uchar(c)))
                return false;
        return true;
    }

    // Moves past one value without joining references: in an array, "12 0 R" passes as three
    // tokens, which covers the same bytes. Arrays and dictionaries recurse for what they hold.
    void skipValue() {
        skipWhite();
        if (m_pos >= m_data.size())
            fail("value expected");
        const char c = m_data.at(m_pos);
        if (c == '(') {
            skipLiteralString();
        } else if (m_data.mid(m_pos, 2) == "<<") {
            // Tested before the single '<', which would take this for a hexadecimal string. The
            // entries are dropped; only the move past ">>" counts.
            dictionary();
        } else if (c == '<') {
            const qsizetype end = m_data.indexOf('>', m_pos);
            if (end < 0)
                fail("unterminated string");
            m_pos = end + 1;
        } else if (c == '[') {
            ++m_pos;
            while (!startsWith("]")) {
                if (m_pos >= m_data.size())
                    fail("unterminated array");
                skipValue();
            }
            ++m_pos;
        } else {
            token();
        }
    }

    // Counts parentheses, since a literal string may hold balanced pairs: "(a(b)c)" goes through
    // depths 1, 2, 1, 0 and ends at the last one.
    void skipLiteralString() {
        int depth = 0;
        while (m_pos < m_data.size()) {
            const char c = m_data.at(m_pos++);
            if (c == '\\') {
                // The escaped character is stepped over unread, so "\)" does not close the string.
                ++m_pos;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')') {
                if (--depth == 0)
                    return;
            }
        }
        fail("unterminated string");
    }

    // A reference, not a copy: the bytes must outlive the cursor.
    const QByteArray& m_data;
    qsizetype m_pos;
};

// Writes UTF-16 in hexadecimal behind a byte order mark, so no character needs escaping. Setting
// bit 16 forces five digits and mid(1) drops the first: 'A' is 0x41, becomes 10041, then 0041. A
// character beyond 16 bits is two QChars and goes out as its surrogate pair.
QByteArray textString(const QString& value) {
    QByteArray hex = "<FEFF";
    for (QChar c : value)
        hex += QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper();
    return hex + '>';
}

}  // namespace

QByteArray setPdfInfoEntry(const QByteArray& pdf, const QByteArray& key, const QString& value) {
    // The last one counts, because a file that was updated before holds one for each revision.
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (startxref < 0)
        fail("no startxref");
    Cursor tail(pdf, startxref + 9);
    bool ok = false;
    const qint64 xrefOffset = tail.token().toLongLong(&ok);
    if (!ok || xrefOffset <= 0 || xrefOffset >= pdf.size())
        fail("bad startxref");

    // The cross-reference table: where each object starts.
    Cursor xref(pdf, xrefOffset);
    // Only the plain-text table is read; a cross-reference stream at this offset ends in the
    // exception.
    xref.expect("xref");
    QMap<qint64, qint64> offsets;
    while (!xref.startsWith("trailer")) {
        const qint64 first = xref.token().toLongLong(&ok);
        if (!ok)
            fail("bad cross-reference section");
        const qint64 count = xref.token().toLongLong(&ok);
        if (!ok || count < 0)
            fail("bad cross-reference section");
        for (qint64 i = 0; i < count; ++i) {
            // An entry is three tokens: offset, generation, and "n" for an object in use. Others
            // are read past but not kept.
            const qint64 offset = xref.token().toLongLong();
            xref.token();
            if (xref.token() == "n")
                offsets.insert(first + i, offset);
        }
    }
    xref.expect("trailer");
    const auto trailer = xref.dictionary();

    QByteArray size, root, info, id;
    for (const auto& [name, raw] : trailer) {
        if (name == "/Size")
            size = raw;
        if (name == "/Root")
            root = raw;
        if (name == "/Info")
            info = raw;
        if (name == "/ID")
            id = raw;
    }
    if (size.isEmpty() || root.isEmpty())
        fail("incomplete trailer");
    qint64 objectCount = size.toLongLong(&ok);
    if (!ok)
        fail("bad trailer size");

    // The revised information object keeps every other entry as it was.
    qint64 infoNumber = objectCount;
    qint64 infoGeneration = 0;
    QList<std::pair<QByteArray, QByteArray>> entries;
    if (!info.isEmpty()) {
        // The raw reference may hold line breaks or several spaces; simplified() leaves single
        // ones to split at.
        const QList<QByteArray> parts = info.simplified().split(' ');
        if (parts.size() != 3)
            fail("bad information reference");
        infoNumber = parts[0].toLongLong();
        infoGeneration = parts[1].toLongLong();
        // The table just read must list the object; earlier tables behind /Prev are not followed.
        // The table appended below does list it, so another entry can be set on the result.
        if (!offsets.contains(infoNumber))
            fail("information object not found");
        Cursor object(pdf, offsets.value(infoNumber));
        object.token();
        object.token();
        object.expect("obj");
        entries = object.dictionary();
    } else {
        ++objectCount;
    }
    const QByteArray name = '/' + key;
    // Removing before appending keeps the key single. The other entries keep their order and the
    // new one comes last.
    entries.removeIf([&](const auto& entry) { return entry.first == name; });
    entries.append({name, textString(value)});

    QByteArray out = pdf;
    if (!out.endsWith('\n'))
        out += '\n';
    // Taken after the added line break and before the object, since the table must give the exact
    // byte where the object starts.
    const qint64 objectOffset = out.size();
    out += QByteArray::number(infoNumber) + ' ' + QByteArray::number(infoGeneration) + " obj\n<<\n";
    for (const auto& [entryName, raw] : entries)
        out += entryName + ' ' + raw + '\n';
    out += ">>\nendobj\n";
    const qint64 newXref = out.size();
    out += "xref\n" + QByteArray::number(infoNumber) + " 1\n";
    // Table entries have a fixed length of 20 bytes, hence the zeros and the space before the line
    // break. Offset 1234 is written as 0000001234.
    out += QByteArray::number(objectOffset).rightJustified(10, '0') + ' ' +
           QByteArray::number(infoGeneration).rightJustified(5, '0') + " n \n";
    out += "trailer\n<<\n/Size " + QByteArray::number(objectCount) + "\n/Root " + root +
           "\n/Info " + QByteArray::number(infoNumber) + ' ' + QByteArray::number(infoGeneration) +
           " R\n/Prev " + QByteArray::number(xrefOffset) + '\n';
    // The identifier is carried over because readers use the newest trailer.
    if (!id.isEmpty())
        out += "/ID " + id + '\n';
    out += ">>\nstartxref\n" + QByteArray::number(newXref) + "\n%%EOF\n";
    return out;
}

}  // namespace dorvane::platform::pdf
