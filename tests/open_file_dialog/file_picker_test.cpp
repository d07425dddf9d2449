/*
 * Checks how the static pick call reaches whichever picker is installed at that moment. The first
 * test runs against the default instance, which has no dialog; the other two put a scripted picker
 * in its place and take its answers through the event loop. The installed instance is shared by
 * the whole process, so those two keep the scripted picker in an inner scope and then check that
 * the former instance is back.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "open_file_dialog/file_picker.h"
#include "open_file_dialog/file_picker_errors.h"
#include "open_file_dialog/file_picker_platform.h"
#include "tests/support/scripted_file_picker.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using namespace dorvane::open_file_dialog;

TEST(FilePicker, TheDefaultInstanceHasNoDialog) {
    ASSERT_TRUE(FilePickerPlatform::hasDefaultInstance());
    ASSERT_NE(dynamic_cast<MethodChannelFilePicker*>(FilePickerPlatform::instance().get()),
              nullptr);
    // The failure comes at the call itself, before anything is awaited.
    try {
        auto task = FilePicker::pickFile();
        FAIL() << "no error at the call";
    } catch (const UnimplementedError& e) {
        EXPECT_EQ(e.message(), "pickFile() has not been implemented.");
    }
    // The default implementation's own pick fails the same way.
    try {
        test::await(FilePickerPlatform::instance()->pickFile());
        FAIL() << "no error";
    } catch (const UnimplementedError& e) {
        EXPECT_EQ(e.message(), "pickFile() has not been implemented.");
    }
    // No implementation at all is not an implementation.
    EXPECT_THROW(FilePickerPlatform::setInstance(nullptr), ArgumentError);
    // The refused null must leave the earlier default in place rather than an empty slot.
    EXPECT_TRUE(FilePickerPlatform::hasDefaultInstance());
}

TEST(FilePicker, AScriptedPickerAnswersEachPickInTurn) {
    QTemporaryDir folder;
    const QString logo = folder.filePath(QStringLiteral("logo.png"));
    QFile file(logo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("PNG");
    // Closing flushes the three bytes, so the later read through the picked file finds them.
    file.close();
    // Taken before the scripted picker is built, because building it replaces the instance.
    const auto previous = FilePickerPlatform::instance();
    {
        test::ScriptedFilePicker picker;
        EXPECT_FALSE(FilePickerPlatform::hasDefaultInstance());
        // Answers are taken in the order they are queued: the path, then the cancel, which arrives
        // as a null file, then the error, which is thrown from the awaited task.
        picker.pickPath(logo);
        picker.cancel();
        picker.fail(std::make_exception_ptr(FileDialogError(QStringLiteral("no dialog"))));

        // Like a real dialog, the answer comes on a later turn of the loop.
        QCoro::Task<std::shared_ptr<PlatformFile>> first = FilePicker::pickFile();
        EXPECT_FALSE(first.isReady());
        const std::shared_ptr<PlatformFile> picked = test::await(std::move(first));
        ASSERT_NE(picked, nullptr);
        EXPECT_EQ(picked->name(), "logo.png");
        EXPECT_EQ(picked->uri(), QUrl::fromLocalFile(logo));
        EXPECT_EQ(test::await(picked->readAsBytes()), "PNG");

        EXPECT_EQ(test::await(FilePicker::pickFile()), nullptr);
        EXPECT_THROW(test::await(FilePicker::pickFile()), FileDialogError);
        EXPECT_EQ(picker.pickCount(), 3);
        EXPECT_EQ(picker.pendingAnswers(), 0);
    }
    EXPECT_EQ(FilePickerPlatform::instance(), previous);
}

TEST(FilePicker, APickRunsOnWhenTheInstanceIsReplaced) {
    const auto previous = FilePickerPlatform::instance();
    // Declared outside the scope so that the task outlives the picker that started it.
    QCoro::Task<std::shared_ptr<PlatformFile>> pending;
    {
        auto picker = std::make_unique<test::ScriptedFilePicker>();
        // The test does not create this file; the result is checked by name and its bytes are not
        // read.
        picker->pickPath(QStringLiteral("/tmp/picked.png"));
        pending = FilePicker::pickFile();
        picker.reset();  // the scripted instance is replaced while its pick runs
    }
    EXPECT_EQ(FilePickerPlatform::instance(), previous);
    const auto picked = test::await(std::move(pending));
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->name(), "picked.png");
}
