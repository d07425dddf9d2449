#pragma once

#include <qcorotask.h>
#include <QList>
#include <QStringList>
#include <memory>
#include <optional>

#include "open_file_dialog/file_picker_platform.h"
#include "open_file_dialog/file_type.h"
#include "open_file_dialog/reply_port.h"

namespace dorvane::open_file_dialog {

// The request handed to the dialog's worker: the port it answers on (a list
// of paths, or nothing), and the kind of file to ask for.
struct OpenSaveFileArgs {
    ReplyPort<std::optional<QStringList>> replyPort;
    FileType fileType = FileType::image;
};

// The system's parameter block of the dialog together with the memory it
// points to (defined where the Windows headers are).
struct OpenFileNameW;

// The Windows form: the system's common open-file dialog, run on a worker
// thread of its own for each pick, so the UI thread keeps drawing while the
// dialog is open. Every failure ends the pick (with no file, or with the
// error), so nothing waits for ever.
class FilePickerWindows final : public FilePickerPlatform {
public:
    // Makes a new one the instance.
    static void registerWith();

    // The first picked file, or nullptr when none was picked.
    QCoro::Task<std::shared_ptr<PlatformFile>> pickFile() override;

    // Starts a worker with a new request and awaits its one answer; nothing
    // counts as no file.
    static QCoro::Task<QList<std::shared_ptr<PlatformFile>>> pickFilesInternal();
    // The worker's entry: picks and answers on the request's port.
    static void callPickFiles(OpenSaveFileArgs args);
    // Shows the dialog and blocks until the user closes it: the chosen paths,
    // or nothing when the user cancelled or the dialog failed. Fails with
    // FileDialogError when the dialog cannot be started. Worker thread only.
    std::optional<QStringList> pickFiles(const OpenSaveFileArgs& args) const;

    static std::unique_ptr<OpenFileNameW> instantiateOpenFileNameW(FileType type);
    static QStringList extractSelectedFilesFromOpenFileNameW(const OpenFileNameW& dialog);
    static void freeMemory(std::unique_ptr<OpenFileNameW> dialog);
};

}  // namespace dorvane::open_file_dialog
