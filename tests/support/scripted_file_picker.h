#pragma once

#include <QString>
#include <exception>
#include <memory>

namespace dorvane::open_file_dialog {
class FilePickerPlatform;
}

namespace dorvane::test {

// The open-file dialog with its answers scripted by the test: each
// FilePicker::pickFile() takes the next answer (a picked path, a cancel or a
// failure), on a later turn of the event loop as a real dialog would give
// it. Installed as the instance while it lives; the one before it comes
// back when it goes. A pick with nothing scripted is a test failure and
// picks nothing.
class ScriptedFilePicker {
public:
    ScriptedFilePicker();
    ~ScriptedFilePicker();
    ScriptedFilePicker(const ScriptedFilePicker&) = delete;
    ScriptedFilePicker& operator=(const ScriptedFilePicker&) = delete;

    // The next pick gives the file at `path` (WindowsPlatformFile::fromPath).
    void pickPath(const QString& path);
    // The next pick gives no file, as when the user cancels.
    void cancel();
    // The next pick fails with `error`.
    void fail(std::exception_ptr error);

    // Picks asked for so far, and answers not yet taken.
    int pickCount() const;
    int pendingAnswers() const;

    struct State;  // shared with the installed instance

private:
    std::shared_ptr<State> m_state;
    std::shared_ptr<open_file_dialog::FilePickerPlatform> m_previous;
};

}  // namespace dorvane::test
