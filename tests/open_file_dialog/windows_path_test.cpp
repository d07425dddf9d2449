/*
 * Checks, as plain string work, how Windows paths are joined, how their last name is found and how
 * they become file addresses. Both tests run a table and print the inputs of a failing row.
 */
#include <gtest/gtest.h>

#include "open_file_dialog/windows_path.h"

using namespace dorvane::open_file_dialog;

TEST(WindowsPath, JoinsWithOneSeparator) {
    struct Case {
        QString folder, name, joined;
    };
    // A slash of either kind at the folder's end, or a backslash leading the name, is not doubled.
    // A bare "C:" means the current folder of that drive, so a separator would change its meaning.
    // A name with its own drive or share replaces the folder.
    const Case cases[] = {
        {"C:\\Images", "logo.png", "C:\\Images\\logo.png"},
        {"C:\\Images\\", "logo.png", "C:\\Images\\logo.png"},
        {"C:\\", "logo.png", "C:\\logo.png"},
        {"C:/Images/", "logo.png", "C:/Images/logo.png"},
        {"C:\\Images", "\\logo.png", "C:\\Images\\logo.png"},
        {"C:", "logo.png", "C:logo.png"},
        {"\\\\server\\share", "logo.png", "\\\\server\\share\\logo.png"},
        {"C:\\Images", "D:\\logo.png", "D:\\logo.png"},
        {"C:\\Images", "\\\\server\\share\\logo.png", "\\\\server\\share\\logo.png"},
        {"", "logo.png", "logo.png"},
        {"C:\\Images", "", "C:\\Images"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(joinWindowsPath(c.folder, c.name), c.joined)
            << c.folder.toStdString() << " + " << c.name.toStdString();
}

TEST(WindowsPath, NamesAndAddressesAPath) {
    struct Case {
        QString path, name, uri;
    };
    // A trailing separator is skipped for the name but kept in the address. A share's server
    // becomes the host.
    const Case cases[] = {
        {"C:\\Images\\logo.png", "logo.png", "file:///C:/Images/logo.png"},
        {"C:/Images/logo.png", "logo.png", "file:///C:/Images/logo.png"},
        {"C:\\Belgeler\\Şirket logosu.png", "Şirket logosu.png",
         "file:///C:/Belgeler/%C5%9Eirket%20logosu.png"},
        {"\\\\server\\share\\a b.png", "a b.png", "file://server/share/a%20b.png"},
        {"C:\\Images\\", "Images", "file:///C:/Images/"},
        {"C:\\Images\\100%#1.png", "100%#1.png", "file:///C:/Images/100%25%231.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windowsFileName(c.path), c.name) << c.path.toStdString();
        // Full encoding is asked for because the default form may show spaces and non-ASCII
        // letters decoded.
        EXPECT_EQ(windowsFileUri(c.path).toString(QUrl::FullyEncoded), c.uri)
            << c.path.toStdString();
    }
}
