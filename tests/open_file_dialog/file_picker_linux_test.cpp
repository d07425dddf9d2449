/*
 * Drives the Linux file picker through the Qt file dialog it opens. A test starts a pick, which
 * returns a pending task, finds the dialog among the application's windows, types or clicks in it
 * as a user would, and then awaits the task. The result is a file, or null when the dialog is
 * cancelled, closed or destroyed with its window. The fixture installs the Linux picker for each
 * test, puts the earlier one back afterwards, and supplies a temporary folder for the files.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/core/theme/app_theme.h"
#include "open_file_dialog/file_picker.h"
#include "open_file_dialog/file_picker_errors.h"
#include "open_file_dialog/file_picker_linux.h"
#include "open_file_dialog/file_picker_platform.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using namespace dorvane::open_file_dialog;

namespace {

using Pick = QCoro::Task<std::shared_ptr<PlatformFile>>;

// Hidden dialogs are left out, so one that was already dismissed but not yet deleted does not
// count as open.
QList<QFileDialog*> openDialogs() {
    QList<QFileDialog*> dialogs;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(window); dialog && dialog->isVisible())
            dialogs.append(dialog);
    }
    return dialogs;
}

class LinuxFilePickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before registering, which replaces the instance.
        previous = FilePickerPlatform::instance();
        FilePickerLinux::registerWith();
        ASSERT_TRUE(folder.isValid());
    }

    void TearDown() override {
        // A test that stopped at a failed assertion can leave its dialog open, and shownDialog in
        // the next test would then find two. The loop runs over a separate list, so hiding dialogs
        // does not disturb it.
        for (QFileDialog* dialog : openDialogs())
            dialog->reject();
        FilePickerPlatform::setInstance(previous);
    }

    // The file is flushed and closed when the QFile goes at the return, so the content is on disk
    // for the caller. EXPECT is used because ASSERT cannot return from a function that has a
    // result.
    QString write(const QString& name, const QByteArray& content = "bytes") {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    // The one dialog that the pick opened, once it shows.
    static QFileDialog* shownDialog() {
        // Stays null when no dialog appears or when several are open, so callers check the result;
        // a test with two dialogs has to search openDialogs itself.
        QFileDialog* shown = nullptr;
        test::waitUntil([&] {
            const auto dialogs = openDialogs();
            shown = dialogs.size() == 1 ? dialogs.first() : nullptr;
            return shown != nullptr;
        });
        return shown;
    }

    // Relies on the object name that Qt's own widget dialog gives this field; a native desktop
    // dialog would have no such child.
    static QLineEdit* nameField(QFileDialog* dialog) {
        return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    }

    static QAbstractButton* button(QFileDialog* dialog, QDialogButtonBox::StandardButton which) {
        return dialog->findChild<QDialogButtonBox*>()->button(which);
    }

    // Types a path into the name field and presses Enter, as a user would:
    // into the focused field of the active dialog (without focus the dialog
    // writes its own selection into the field).
    static void enter(QFileDialog* dialog, const QString& path) {
        QApplication::setActiveWindow(dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        QLineEdit* field = nameField(dialog);
        field->setFocus();
        // Removes whatever name is there, such as one refused earlier, so the typed path stands
        // alone.
        field->clear();
        for (const QChar c : path) {
            // Letters beyond ASCII come as text without a key code of their own.
            if (c.unicode() < 128)
                QTest::keyClick(field, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
        }
        // For a file this accepts the dialog; for a folder it opens the folder and the dialog
        // stays.
        QTest::keyClick(field, Qt::Key_Return);
    }

    // Runs a whole pick for tests that care about the file and not about the dialog. Null means
    // that no dialog showed or that the pick gave no file, so callers must check it.
    static std::shared_ptr<PlatformFile> choose(const QString& path) {
        Pick pick = FilePicker::pickFile();
        QFileDialog* dialog = shownDialog();
        if (!dialog)
            return nullptr;
        enter(dialog, path);
        return test::await(std::move(pick));
    }

    // What the dialog lists in `dir` once it has read the folder.
    static QSet<QString> listed(QFileDialog* dialog, const QString& dir) {
        auto* model = dialog->findChild<QFileSystemModel*>();
        auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
        QSet<QString> names;
        test::waitUntil([&] {
            // Model and view must both have reached the folder; before that the rows could belong
            // to the one shown earlier.
            if (QDir(model->rootPath()) != QDir(dir) || view->rootIndex() != model->index(dir))
                return false;
            // The condition may run several times while the folder loads, so each run starts from
            // an empty set.
            names.clear();
            const QModelIndex root = model->index(dir);
            for (int row = 0; row < model->rowCount(root); ++row) {
                // QFileSystemModel can show names that fail the filter as disabled rows instead of
                // hiding them, so a row counts as offered only when it is enabled.
                const QModelIndex index = model->index(row, 0, root);
                if (index.flags() & Qt::ItemIsEnabled)
                    names.insert(index.data().toString());
            }
            // A folder with no enabled entry never meets this condition, so the helper is meant
            // for folders that have at least one.
            return !names.isEmpty();
        });
        // The folder is read on a thread of the model's: one more turn for stragglers.
        QTest::qWait(0);
        return names;
    }

    std::shared_ptr<FilePickerPlatform> previous;
    // Deleted with its content when the fixture object goes, which is after TearDown has dismissed
    // the dialogs.
    QTemporaryDir folder;
};

}  // namespace

TEST_F(LinuxFilePickerTest, PickingAFileGivesItsNameAndAddress) {
    const QString logo = write(QStringLiteral("şirket logosu.png"), "PNG bytes");
    const QString folderBefore = QDir::currentPath();

    Pick pick = FilePicker::pickFile();
    QFileDialog* dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    // Turns null when the dialog is deleted, so the test can watch for that without touching a
    // dangling pointer.
    QPointer<QFileDialog> watched = dialog;
    EXPECT_EQ(dialog->windowTitle(), "Select File");
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->windowModality(), Qt::NonModal);
    // pickFile has returned while the choice is still open, so the caller is not held up by the
    // dialog.
    EXPECT_FALSE(pick.isReady());

    enter(dialog, logo);
    const std::shared_ptr<PlatformFile> picked = test::await(std::move(pick));
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->name(), "şirket logosu.png");
    EXPECT_EQ(picked->uri(), QUrl::fromLocalFile(logo));
    // "PNG bytes" is nine bytes long.
    EXPECT_EQ(test::await(picked->size()), 9);
    EXPECT_EQ(test::await(picked->readAsBytes()), "PNG bytes");
    // The dialog goes away, and the process stays in the folder it was in.
    EXPECT_TRUE(test::waitUntil([&] { return watched.isNull(); }));
    EXPECT_EQ(QDir::currentPath(), folderBefore);
}

TEST_F(LinuxFilePickerTest, CancellingGivesNoFileAndTheNextPickOpensANewDialog) {
    Pick first = FilePicker::pickFile();
    QPointer<QFileDialog> firstDialog = shownDialog();
    ASSERT_FALSE(firstDialog.isNull());
    QTest::mouseClick(button(firstDialog, QDialogButtonBox::Cancel), Qt::LeftButton);
    EXPECT_EQ(test::await(std::move(first)), nullptr);
    // Being dismissed only hides a dialog; this waits until the object itself is deleted.
    EXPECT_TRUE(test::waitUntil([&] { return firstDialog.isNull(); }));

    const QString logo = write(QStringLiteral("logo.png"));
    Pick second = FilePicker::pickFile();
    QFileDialog* secondDialog = shownDialog();
    ASSERT_NE(secondDialog, nullptr);
    enter(secondDialog, logo);
    const auto picked = test::await(std::move(second));
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->name(), "logo.png");

    // Closing the dialog's window is a cancel too.
    Pick third = FilePicker::pickFile();
    QFileDialog* thirdDialog = shownDialog();
    ASSERT_NE(thirdDialog, nullptr);
    thirdDialog->close();
    EXPECT_EQ(test::await(std::move(third)), nullptr);
}

TEST_F(LinuxFilePickerTest, TheFilterOffersOnlyImagesInAnyLetterCase) {
    // c.Jpg and g.WebP match neither the lower-case nor the upper-case patterns letter for letter,
    // so listing them depends on a comparison that ignores case. Among the others, "png" has no
    // dot, "j.png.txt" has the extension in the middle and "l.pngx" runs on past it.
    const QStringList images = {"a.png", "B.PNG", "c.Jpg", "d.jpeg", "e.GIF", "f.bmp", "g.WebP"};
    const QStringList others = {"h.txt", "i.svg", "j.png.txt", "png", "k.tiff", "l.pngx"};
    for (const QString& name : images + others)
        write(name);

    Pick pick = FilePicker::pickFile();
    QFileDialog* dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->nameFilters(),
              QStringList{"Images (*.bmp,*.gif,*.jpeg,*.jpg,*.png,*.webp) (*.bmp *.gif *.jpeg "
                          "*.jpg *.png *.webp *.BMP *.GIF *.JPEG *.JPG *.PNG *.WEBP)"});
    // The one choice reads as the Windows dialog's filter does.
    auto* kinds = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_EQ(kinds->count(), 1);
    // The entry shows the label with the first bracket; the second bracket, with the patterns that
    // do the matching, is left off.
    EXPECT_EQ(kinds->currentText(), "Images (*.bmp,*.gif,*.jpeg,*.jpg,*.png,*.webp)");

    enter(dialog, folder.path());  // a folder's path opens the folder
    // Compared as sets, so the order in which the dialog sorts the names does not matter.
    EXPECT_EQ(listed(dialog, folder.path()), QSet<QString>(images.begin(), images.end()));
    QTest::mouseClick(button(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
    EXPECT_EQ(test::await(std::move(pick)), nullptr);
}

TEST_F(LinuxFilePickerTest, ANameThatDoesNotExistIsRefused) {
    Pick pick = FilePicker::pickFile();
    QFileDialog* dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    enter(dialog, folder.filePath(QStringLiteral("missing.png")));
    // The Open button is off, Enter shows why without a loop of its own (the
    // test goes on while it shows), and the dialog stays open.
    EXPECT_FALSE(button(dialog, QDialogButtonBox::Open)->isEnabled());
    QMessageBox* message = nullptr;
    // Looked up anew on each try because the box does not have to exist yet. The assertion guards
    // the uses of the pointer below.
    ASSERT_TRUE(test::waitUntil([&] {
        message = dialog->findChild<QMessageBox*>();
        return message && message->isVisible();
    }));
    EXPECT_EQ(message->text(),
              "missing.png\nFile not found.\nPlease verify the correct file name was given.");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(pick.isReady());
    // The box has to go first: enter needs the file dialog to become the active window again.
    QTest::mouseClick(message->button(QMessageBox::Ok), Qt::LeftButton);

    // Naming an existing one instead is taken.
    const QString logo = write(QStringLiteral("logo.png"));
    // This continues the pick begun at the top, which the refused name left pending.
    enter(dialog, logo);
    const auto picked = test::await(std::move(pick));
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->uri(), QUrl::fromLocalFile(logo));
}

TEST_F(LinuxFilePickerTest, TheWindowKeepsTurningWhileTheDialogIsOpen) {
    Pick pick = FilePicker::pickFile();
    QFileDialog* dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    int ticks = 0;
    QTimer timer;
    // The timer is declared after the counter and so is destroyed before it; the captured
    // reference stays valid for every tick.
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(1);
    // Ten ticks of a 1 ms timer, with the pick still pending, show that events are handled while
    // the dialog is open.
    EXPECT_TRUE(test::waitUntil([&] { return ticks >= 10; }));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(pick.isReady());
    dialog->reject();
    EXPECT_EQ(test::await(std::move(pick)), nullptr);
}

TEST_F(LinuxFilePickerTest, ReadErrorsAfterPickingReachTheCaller) {
    // Deleted between the pick and the read.
    const QString logo = write(QStringLiteral("logo.png"));
    const auto picked = choose(logo);
    ASSERT_NE(picked, nullptr);
    // The picked object stays usable as an object, but size and readAsBytes both go back to the
    // disk and fail.
    ASSERT_TRUE(QFile::remove(logo));
    EXPECT_THROW(test::await(picked->size()), FileReadException);
    try {
        test::await(picked->readAsBytes());
        FAIL() << "read a file that is gone";
    } catch (const FileReadException& e) {
        EXPECT_EQ(e.path(), logo);
        // The expected text is built from the error code, so the check does not depend on the
        // wording or language of the system's messages.
        EXPECT_EQ(e.reason(), qt_error_string(ENOENT));
    }

    // A FIFO passes the dialog's filter by its name, and is refused when read.
    const QString fifo = folder.filePath(QStringLiteral("pipe.png"));
    // Nothing writes to this FIFO, so an ordinary blocking open for reading would hang the test.
    // The refusal has to come before that.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const auto pipe = choose(fifo);
    ASSERT_NE(pipe, nullptr);
    // Both ways of reading are tried, each with its own try block, because the first exception
    // would otherwise skip the second call.
    for (bool readBytes : {false, true}) {
        try {
            if (readBytes)
                test::await(pipe->readAsBytes());
            else
                test::await(pipe->size());
            FAIL() << "a FIFO was read";
        } catch (const FileReadException& e) {
            EXPECT_EQ(e.reason(), "not a regular file");
        }
    }
}

TEST_F(LinuxFilePickerTest, TheDialogStaysInFrontOfTheWindowAndGoesWithIt) {
    // Held by a plain pointer because the test deletes the window itself, halfway through.
    auto* window = new QWidget;
    window->resize(640, 480);
    window->show();
    // The picker is expected to take the active window as the dialog's parent, so the window must
    // be active before the pick starts.
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    Pick pick = FilePicker::pickFile();
    QPointer<QFileDialog> dialog = shownDialog();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(dialog->parentWidget(), window);
    EXPECT_TRUE(dialog->isWindow());

    // A second pick while the first is open gets a dialog of its own, also
    // in front of the window, not of the first dialog.
    QApplication::setActiveWindow(dialog);
    Pick second = FilePicker::pickFile();
    QFileDialog* secondDialog = nullptr;
    test::waitUntil([&] { return openDialogs().size() == 2; });
    // shownDialog gives null while two are open, so the new dialog is found as the one that is not
    // the first.
    for (QFileDialog* open : openDialogs()) {
        if (open != dialog)
            secondDialog = open;
    }
    ASSERT_NE(secondDialog, nullptr);
    EXPECT_EQ(secondDialog->parentWidget(), window);

    // Deletes both dialogs as children of the window, without a button being pressed. Each pick
    // must still finish, with null, or the code awaiting it would wait forever.
    delete window;
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(test::await(std::move(pick)), nullptr);
    EXPECT_EQ(test::await(std::move(second)), nullptr);
}

// Writes one picture of the dialog for each theme into a folder next to the binaries. It checks
// that the pictures can be saved, not what they look like.
TEST_F(LinuxFilePickerTest, Screenshots) {
    for (const char* name : {"logo.png", "stamp.jpg", "signature.PNG", "notes.txt"})
        write(QString::fromLatin1(name));
    QDir().mkdir(folder.filePath(QStringLiteral("Photos")));
    const QString shots = test::binDir() + QStringLiteral("/../screenshots");
    QDir().mkpath(shots);
    for (const bool dark : {false, true}) {
        // Applied before the pick, so that the dialog is created under the theme it is pictured
        // in.
        app::AppTheme::apply(dark ? app::AppTheme::dark() : app::AppTheme::light());
        Pick pick = FilePicker::pickFile();
        QFileDialog* dialog = shownDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->resize(760, 480);
        enter(dialog, folder.path());
        // Called for its waiting alone: the picture should show the folder's entries and not a
        // list still loading.
        listed(dialog, folder.path());
        EXPECT_TRUE(
            dialog->grab().save(shots + (dark ? QStringLiteral("/open-file-dialog-dark.png")
                                              : QStringLiteral("/open-file-dialog-light.png"))));
        dialog->reject();
        EXPECT_EQ(test::await(std::move(pick)), nullptr);
    }
    // Theme, style sheet and palette belong to the whole application, so they are reset here for
    // the tests that run afterwards in this process.
    app::AppTheme::apply(app::AppTheme::light());
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QPalette());
}
