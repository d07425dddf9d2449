/*
 * Pins the values meant for the Windows file dialog and the parsing of the buffer it fills. The
 * filter and the answer are both runs of NUL-ended strings closed by an empty string, so the tests
 * write them as counted string literals, in which the embedded NULs survive.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "open_file_dialog/windows_open_file_name.h"

using namespace dorvane::open_file_dialog;
using namespace std::string_literals;
using namespace std::string_view_literals;

TEST(WindowsOpenFileName, ParameterValues) {
    // The exact code units the dialog is given: label, NUL, patterns, NUL,
    // and the NUL that ends the list of filters.
    const std::u16string expected =
        u"Images (*.bmp,*.gif,*.jpeg,*.jpg,*.png,*.webp)\0*.bmp;*.gif;*.jpeg;*.jpg;*.png;*.webp\0\0"s;
    const std::u16string filter = fileTypeToFileFilter(FileType::image);
    EXPECT_EQ(filter, expected);
    // The parts add up to 86 units. A filter built from a plain C string would stop at its first
    // NUL, after 46.
    EXPECT_EQ(filter.size(), 46u + 1u + 37u + 2u);
    EXPECT_EQ(std::u16string_view(filter).substr(filter.size() - 2), u"\0\0"sv);

    EXPECT_EQ(kOpenFileNameFlags, 0x8100Cu);
    EXPECT_EQ(kOpenFileNameStructSize, 152u);
    EXPECT_EQ(kOpenFileNameBufferLength, 2129920);
    EXPECT_EQ(openFileNameTitle(), u"Select File");
    EXPECT_EQ(toString(FileType::image), "FileType.image");
}

TEST(WindowsOpenFileName, ReadsTheAnswerBuffer) {
    struct Case {
        const char* what;
        std::u16string buffer;
        QStringList paths;
    };
    // These zeros supply the empty string that ends the list. The rows without them try other
    // endings.
    const std::u16string rest(32, u'\0');
    // A lone string is a full path; with more, the first is the folder and the rest are names
    // joined to it. A string counts only once its NUL is inside the buffer, so the trailing "sta"
    // is dropped while logo.png before it still gives a path.
    const Case cases[] = {
        {"one full path", u"C:\\Images\\logo.png\0"s + rest, {"C:\\Images\\logo.png"}},
        {"a folder and several names",
         u"C:\\Images\0logo.png\0stamp.jpg\0"s + rest,
         {"C:\\Images\\logo.png", "C:\\Images\\stamp.jpg"}},
        {"a drive's root keeps one separator",
         u"D:\\\0a.png\0b.png\0"s + rest,
         {"D:\\a.png", "D:\\b.png"}},
        {"a share", u"\\\\server\\share\0a b.png\0"s + rest, {"\\\\server\\share\\a b.png"}},
        {"letters beyond Latin-1 and a surrogate pair",
         u"C:\\Resimler\\şirket 🖼.png\0"s + rest,
         {QStringLiteral("C:\\Resimler\\şirket 🖼.png")}},
        {"nothing chosen", rest, {}},
        {"no buffer at all", u""s, {}},
        {"what follows the empty string is not read",
         u"C:\\a.png\0\0C:\\b.png\0\0"s,
         {"C:\\a.png"}},
        {"a string the buffer cuts off is dropped",
         u"C:\\Images\0logo.png\0sta"s,
         {"C:\\Images\\logo.png"}},
        {"a lone cut-off string gives nothing", u"C:\\Imag"s, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(extractSelectedFiles(c.buffer), c.paths) << c.what;
}
