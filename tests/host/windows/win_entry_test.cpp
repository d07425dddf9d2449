/*
 * Checks the UTF-16 to UTF-8 conversion by calling it directly, and the splitting of the command
 * line through child processes, because a process's own command line is fixed when it starts. Each
 * child gets a chosen command line and reports its arguments as length-prefixed records.
 * DecodeArguments turns the report back into strings for comparison.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/windows/win_entry.h"
#include "tests/host/windows/test_support.h"

using dorvane::host::win32::CollectEntryArguments;
using dorvane::host::win32::WideToUtf8;
namespace test = dorvane::test::win32;

namespace {

// Each record is a four-byte size in the machine's byte order followed by that many bytes, so
// "last" takes eight bytes. An empty argument is a size of 0 and still yields an entry, which a
// separator-based format could lose.
std::vector<std::string> DecodeArguments(const std::string& report) {
    std::vector<std::string> arguments;
    size_t at = 0;
    while (at + sizeof(uint32_t) <= report.size()) {
        uint32_t size = 0;
        report.copy(reinterpret_cast<char*>(&size), sizeof(size), at);
        at += sizeof(size);
        // substr stops at the end of the report, so a record cut short gives a shorter string, and
        // the loop then ends.
        arguments.push_back(report.substr(at, size));
        at += size;
    }
    return arguments;
}

// The quotes keep a path with spaces together as the first argument.
std::wstring QuotedProgram() {
    return L"\"" + test::ProgramPath() + L"\"";
}

}  // namespace

TEST(WideToUtf8, ConvertsUtf16TextAndGivesEmptyForNullOrInvalid) {
    struct Case {
        const char* what;
        const wchar_t* text;
        std::string expected;
    };
    // Some literals are split because a hex escape takes in every hex digit after it: "\x9F"
    // directly followed by e would be read as one longer escape.
    const Case cases[] = {
        {"null", nullptr, ""},
        {"empty", L"", ""},
        {"ASCII", L"Dorvane --lang=tr 42", "Dorvane --lang=tr 42"},
        {"Turkish", L"\u0130\u015f\u00e7i \u011f\u00fcn\u00fc \u0131\u015f\u0131k",
         "\xC4\xB0\xC5\x9F\xC3\xA7i \xC4\x9F\xC3\xBCn\xC3\xBC \xC4\xB1\xC5\x9F\xC4\xB1k"},
        {"German", L"Gr\u00f6\u00dfe \u00c4pfel",
         "Gr\xC3\xB6\xC3\x9F"
         "e \xC3\x84pfel"},
        {"emoji as a surrogate pair", L"ok \xD83D\xDE00", "ok \xF0\x9F\x98\x80"},
        {"lone high surrogate",
         L"a\xD83D"
         L"b",
         ""},
        {"lone low surrogate at the end", L"ab\xDE00", ""},
        {"reversed pair", L"\xDE00\xD83D", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WideToUtf8(c.text), c.expected);
    }
}

TEST(WideToUtf8, ConvertsOnlyTheFirst32767Units) {
    std::wstring longText(40000, L'x');
    EXPECT_EQ(WideToUtf8(longText.c_str()), std::string(32767, 'x'));

    // A pair that straddles the cut leaves its first half alone: invalid.
    std::wstring straddling(32766, L'y');
    // The high surrogate lands on unit 32767, the last one kept, and its partner on unit 32768 is
    // cut off.
    straddling += L"\xD83D\xDE00";
    straddling.append(40000 - straddling.size(), L'y');
    EXPECT_EQ(WideToUtf8(straddling.c_str()), "");

    // A pair that ends exactly at the cut survives it.
    std::wstring fitting(32765, L'z');
    // Here the pair fills units 32766 and 32767, so both halves are kept.
    fitting += L"\xD83D\xDE00";
    fitting.append(40000 - fitting.size(), L'z');
    EXPECT_EQ(WideToUtf8(fitting.c_str()), std::string(32765, 'z') + "\xF0\x9F\x98\x80");
}

TEST(CollectEntryArguments, SplitsTheProcessCommandLineWithoutTheProgramPath) {
    struct Case {
        const char* what;
        std::wstring arguments;
        std::vector<std::string> expected;
    };
    // The arguments begin with a space because they are appended straight to the quoted program
    // path. In the last case the invalid argument becomes an empty string instead of vanishing, so
    // the ones after it keep their index.
    const std::vector<Case> cases = {
        {"none", L"", {}},
        {"a word and a quoted phrase",
         L" report \"a quoted phrase\"",
         {"report", "a quoted phrase"}},
        {"non-ASCII and an empty quoted argument",
         L" \u0130stanbul \"Gr\u00f6\u00dfe \u00c4\" \xD83D\xDE00 \"\" last",
         {"\xC4\xB0stanbul",
          "Gr\xC3\xB6\xC3\x9F"
          "e \xC3\x84",
          "\xF0\x9F\x98\x80", "", "last"}},
        {"quotes inside an argument",
         L" --name=\"Ay\u015fe Y\u0131lmaz\" \"say \\\"hi\\\"\"",
         {"--name=Ay\xC5\x9F"
          "e Y\xC4\xB1lmaz",
          "say \"hi\""}},
        {"an unpaired surrogate keeps its place", L" first \xD800 third", {"first", "", "third"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const test::ChildResult child = test::RunChild(L"arguments", QuotedProgram() + c.arguments);
        ASSERT_EQ(child.exitCode, 0);
        EXPECT_EQ(DecodeArguments(child.report), c.expected);
    }
}
