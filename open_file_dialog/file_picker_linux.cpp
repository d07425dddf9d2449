#include "open_file_dialog/file_picker_linux.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "open_file_dialog/windows_platform_file.h"
#include "platform/async/completer.h"

namespace dorvane::open_file_dialog {

namespace {

// The window the dialog stays in front of: the active one, but never
// another file dialog (or a message it shows), whose closing would take this
// one along.
QWidget* ownerWindow() {
    QWidget* window = QApplication::activeWindow();
    for (QWidget* widget = window; widget; widget = widget->parentWidget()) {
        if (qobject_cast<QFileDialog*>(widget))
            window = widget->parentWidget() ? widget->parentWidget()->window() : nullptr;
    }
    return window;
}

// Qt's dialog answers a name that does not exist with a message box run in
// an event loop of its own; this one shows the same message without one and
// stays open for another name.
class ExistingFileDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override {
        for (const QString& file : selectedFiles()) {
            if (QFileInfo::exists(file))
                continue;
            auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(),
                                        QFileDialog::tr("%1\nFile not found.\nPlease verify the "
                                                        "correct file name was given.")
                                            .arg(QFileInfo(file).fileName()),
                                        QMessageBox::Ok, this);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->open();
            return;
        }
        QFileDialog::accept();
    }
};

QCoro::Task<std::shared_ptr<PlatformFile>> runDialog() {
    auto* dialog = new ExistingFileDialog(ownerWindow(), QStringLiteral("Select File"));
    // Qt's own dialog on every desktop: the filter below and the behaviour
    // are the same everywhere, and tested.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // Picking a file needs no renaming, deleting or new folders (whose
    // questions Qt would ask in loops of their own).
    dialog->setOption(QFileDialog::ReadOnly);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(FilePickerLinux::imageNameFilter());
    dialog->setWindowModality(Qt::NonModal);

    // The pick resumes from the event loop, not from inside the dialog's
    // own signal or destructor.
    platform::Completer<QString> chosen;
    auto finish = [chosen](const QString& path) {
        QTimer::singleShot(0, [chosen, path] { chosen.complete(path); });
    };
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, finish](int result) {
        const QStringList files = dialog->selectedFiles();
        finish(result == QDialog::Accepted && !files.isEmpty() ? files.first() : QString());
        dialog->deleteLater();
    });
    // Closed with its owner window: no file.
    QObject::connect(dialog, &QObject::destroyed, [finish] { finish(QString()); });
    dialog->show();

    const QString path = co_await chosen.future();
    if (path.isEmpty())
        co_return std::shared_ptr<PlatformFile>();
    co_return std::make_shared<WindowsPlatformFile>(WindowsPlatformFile::fromPath(path));
}

}  // namespace

void FilePickerLinux::registerWith() {
    FilePickerPlatform::setInstance(std::make_shared<FilePickerLinux>());
}

QCoro::Task<std::shared_ptr<PlatformFile>> FilePickerLinux::pickFile() {
    return runDialog();
}

QString FilePickerLinux::imageNameFilter() {
    const QStringList extensions = {"bmp", "gif", "jpeg", "jpg", "png", "webp"};
    QStringList patterns;
    for (const QString& extension : extensions)
        patterns.append(QStringLiteral("*.") + extension);
    for (const QString& extension : extensions)
        patterns.append(QStringLiteral("*.") + extension.toUpper());
    // With the details hidden the dialog shows what stands before the last
    // parenthesis, which is the Windows filter's label.
    return QStringLiteral("Images (*.bmp,*.gif,*.jpeg,*.jpg,*.png,*.webp) (") +
           patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

}  // namespace dorvane::open_file_dialog
