#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "open_file_dialog/file_picker_errors.h"
#include "open_file_dialog/windows_platform_file.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using namespace dorvane::open_file_dialog;

namespace {

class PickedFileTest : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& content) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    QTemporaryDir folder;
};

// The read error a picked path gives, from size() and from readAsBytes().
template <typename T>
QString readError(QCoro::Task<T>&& reading) {
    try {
        test::await(std::move(reading));
    } catch (const FileReadException& e) {
        return e.reason();
    }
    return QStringLiteral("(read)");
}

}  // namespace

TEST_F(PickedFileTest, AnEmptyPathIsRefused) {
    try {
        WindowsPlatformFile::fromPath(QString());
        FAIL() << "no error";
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.message(), "path cannot be empty when creating WindowsPlatformFile");
        EXPECT_STREQ(e.what(), "path cannot be empty when creating WindowsPlatformFile");
    }
}

TEST_F(PickedFileTest, NamesAddressesAndReadsAFile) {
    QByteArray content(300000, '\0');
    for (int i = 0; i < content.size(); ++i)
        content[i] = char(i * 7);
    const QString path = write(QStringLiteral("şirket logosu.png"), content);
    const WindowsPlatformFile file = WindowsPlatformFile::fromPath(path);

    EXPECT_EQ(file.name(), "şirket logosu.png");
    EXPECT_EQ(file.uri(), QUrl::fromLocalFile(path));
    EXPECT_TRUE(file.uri().isLocalFile());
    EXPECT_EQ(file.uri().toLocalFile(), path);
    EXPECT_EQ(file.toString(),
              QStringLiteral("WindowsPlatformFile(name: şirket logosu.png, uri: ") +
                  QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QLatin1Char(')'));
    EXPECT_EQ(test::await(file.size()), content.size());
    EXPECT_EQ(test::await(file.readAsBytes()), content);

    // Equal by name and address; another file is not.
    EXPECT_TRUE(file == WindowsPlatformFile::fromPath(path));
    EXPECT_FALSE(file == WindowsPlatformFile::fromPath(write("other.png", "x")));

    // An empty file reads as no bytes.
    const auto empty = WindowsPlatformFile::fromPath(write("empty.png", QByteArray()));
    EXPECT_EQ(test::await(empty.size()), 0);
    EXPECT_TRUE(test::await(empty.readAsBytes()).isEmpty());
}

TEST_F(PickedFileTest, TheReadOutlivesTheFileObject) {
    const QString path = write("logo.png", "PNG bytes");
    auto file = std::make_unique<WindowsPlatformFile>(WindowsPlatformFile::fromPath(path));
    QCoro::Task<QByteArray> reading = file->readAsBytes();
    file.reset();
    EXPECT_EQ(test::await(std::move(reading)), "PNG bytes");
}

TEST_F(PickedFileTest, ReadErrorsReachTheCaller) {
    // Gone after it was picked.
    const QString gone = write("gone.png", "bytes");
    const auto goneFile = WindowsPlatformFile::fromPath(gone);
    ASSERT_TRUE(QFile::remove(gone));
    // The system's own reason, in the language the process runs in.
    const QString noSuchFile = qt_error_string(ENOENT);
    EXPECT_EQ(readError(goneFile.size()), noSuchFile);
    try {
        test::await(goneFile.readAsBytes());
        FAIL() << "read a file that is gone";
    } catch (const FileReadException& e) {
        EXPECT_EQ(e.path(), gone);
        EXPECT_EQ(e.message(), QStringLiteral("Cannot read file '%1': %2").arg(gone, noSuchFile));
    }

    // No access (root reads everything, so only an ordinary user sees it).
    if (::geteuid() != 0) {
        const QString locked = write("locked.png", "bytes");
        ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
        const auto lockedFile = WindowsPlatformFile::fromPath(locked);
        EXPECT_EQ(readError(lockedFile.readAsBytes()), qt_error_string(EACCES));
        EXPECT_EQ(readError(lockedFile.size()), qt_error_string(EACCES));
    }
}

TEST_F(PickedFileTest, OnlyARegularFileIsRead) {
    // A FIFO with no writer would block the open and the read for ever, a
    // device like /dev/zero would never end, and a folder has no bytes: all
    // are refused at once, before any byte is read.
    const QString fifo = folder.filePath(QStringLiteral("pipe.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString subfolder = folder.filePath(QStringLiteral("folder.png"));
    ASSERT_TRUE(QDir().mkdir(subfolder));
    // A link to a regular file is read through; a link to a FIFO is not.
    const QString linkToFile = folder.filePath(QStringLiteral("link.png"));
    ASSERT_TRUE(QFile::link(write("target.png", "target"), linkToFile));
    const QString linkToFifo = folder.filePath(QStringLiteral("pipe-link.png"));
    ASSERT_TRUE(QFile::link(fifo, linkToFifo));

    QElapsedTimer clock;
    clock.start();
    for (const QString& path : {fifo, subfolder, QStringLiteral("/dev/zero"), linkToFifo}) {
        const auto file = WindowsPlatformFile::fromPath(path);
        EXPECT_EQ(readError(file.readAsBytes()), "not a regular file") << path.toStdString();
        EXPECT_EQ(readError(file.size()), "not a regular file") << path.toStdString();
    }
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(test::await(WindowsPlatformFile::fromPath(linkToFile).readAsBytes()), "target");
}
