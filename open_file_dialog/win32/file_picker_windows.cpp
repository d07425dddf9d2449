#include "open_file_dialog/win32/file_picker_windows.h"

// clang-format off
#include <windows.h>
#include <commdlg.h>
// clang-format on

#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "open_file_dialog/file_picker_errors.h"
#include "open_file_dialog/windows_open_file_name.h"
#include "open_file_dialog/windows_platform_file.h"

namespace dorvane::open_file_dialog {

static_assert(sizeof(wchar_t) == sizeof(char16_t));
static_assert(sizeof(OPENFILENAMEW) == kOpenFileNameStructSize,
              "the parameter block of 64-bit Windows");
static_assert(OFN_HIDEREADONLY == kOfnHideReadOnly && OFN_NOCHANGEDIR == kOfnNoChangeDir &&
              OFN_FILEMUSTEXIST == kOfnFileMustExist && OFN_EXPLORER == kOfnExplorer);

// Zero-filled, allocated and freed here as one: the block and every string it
// points to. Never moved once made, so the pointers in the block stay valid.
struct OpenFileNameW {
    OPENFILENAMEW fields{};
    std::u16string title;
    std::u16string filter;
    std::u16string initialDir;
    std::vector<char16_t> file;
};

namespace {

using GetOpenFileNameWFunction = BOOL(WINAPI*)(LPOPENFILENAMEW);

LPCWSTR wide(const std::u16string& text) {
    return reinterpret_cast<LPCWSTR>(text.c_str());
}

// The dialog's system library, loaded for one pick. Only the system folder is
// searched, so a library of the same name beside the program or in the
// current folder is never loaded in its place.
class SystemLibrary {
public:
    explicit SystemLibrary(const wchar_t* name)
        : m_handle(LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
        if (!m_handle)
            throw FileDialogError(
                QStringLiteral("The file dialog could not be opened: %1 was not loaded (error %2).")
                    .arg(QString::fromWCharArray(name))
                    .arg(GetLastError()));
    }
    ~SystemLibrary() { FreeLibrary(m_handle); }
    SystemLibrary(const SystemLibrary&) = delete;
    SystemLibrary& operator=(const SystemLibrary&) = delete;

    template <typename Function>
    Function function(const char* name) const {
        FARPROC address = GetProcAddress(m_handle, name);
        if (!address)
            throw FileDialogError(
                QStringLiteral("The file dialog could not be opened: %1 was not found (error %2).")
                    .arg(QString::fromLatin1(name))
                    .arg(GetLastError()));
        return reinterpret_cast<Function>(reinterpret_cast<void*>(address));
    }

private:
    HMODULE m_handle;
};

QCoro::Task<std::shared_ptr<PlatformFile>> firstFile(
    QCoro::Task<QList<std::shared_ptr<PlatformFile>>> picking) {
    const QList<std::shared_ptr<PlatformFile>> files = co_await std::move(picking);
    co_return files.isEmpty() ? nullptr : files.first();
}

}  // namespace

void FilePickerWindows::registerWith() {
    FilePickerPlatform::setInstance(std::make_shared<FilePickerWindows>());
}

QCoro::Task<std::shared_ptr<PlatformFile>> FilePickerWindows::pickFile() {
    return firstFile(pickFilesInternal());
}

QCoro::Task<QList<std::shared_ptr<PlatformFile>>> FilePickerWindows::pickFilesInternal() {
    OpenSaveFileArgs args{ReplyPort<std::optional<QStringList>>(), FileType::image};
    const auto reply = args.replyPort.receiver();
    // A thread of its own, not one of a pool: the dialog holds it until the
    // user closes it. The worker shares nothing with us but the port.
    std::thread(&FilePickerWindows::callPickFiles, std::move(args)).detach();
    const std::optional<std::optional<QStringList>> message = co_await reply.firstMessage();
    QList<std::shared_ptr<PlatformFile>> files;
    if (message && *message) {
        for (const QString& path : **message)
            files.append(
                std::make_shared<WindowsPlatformFile>(WindowsPlatformFile::fromPath(path)));
    }
    co_return files;
}

void FilePickerWindows::callPickFiles(OpenSaveFileArgs args) {
    try {
        const FilePickerWindows picker;
        args.replyPort.send(picker.pickFiles(args));
    } catch (...) {
        args.replyPort.sendError(std::current_exception());
    }
}

std::optional<QStringList> FilePickerWindows::pickFiles(const OpenSaveFileArgs& args) const {
    const SystemLibrary library(L"comdlg32.dll");
    const auto getOpenFileName = library.function<GetOpenFileNameWFunction>("GetOpenFileNameW");
    std::unique_ptr<OpenFileNameW> dialog = instantiateOpenFileNameW(args.fileType);
    // Blocks this worker, not the UI thread, until the user closes the dialog.
    const BOOL result = getOpenFileName(&dialog->fields);
    std::optional<QStringList> paths;
    if (result == 1)
        paths = extractSelectedFilesFromOpenFileNameW(*dialog);
    freeMemory(std::move(dialog));
    return paths;
}

std::unique_ptr<OpenFileNameW> FilePickerWindows::instantiateOpenFileNameW(FileType type) {
    auto dialog = std::make_unique<OpenFileNameW>();
    dialog->title = openFileNameTitle();
    dialog->filter = fileTypeToFileFilter(type);
    dialog->file.assign(std::size_t(kOpenFileNameBufferLength), u'\0');
    OPENFILENAMEW& fields = dialog->fields;
    fields.lStructSize = kOpenFileNameStructSize;
    fields.lpstrTitle = wide(dialog->title);
    fields.lpstrFile = reinterpret_cast<LPWSTR>(dialog->file.data());
    fields.nMaxFile = DWORD(kOpenFileNameBufferLength);
    fields.lpstrFilter = wide(dialog->filter);
    // Empty: the dialog chooses the folder it starts in.
    fields.lpstrInitialDir = wide(dialog->initialDir);
    fields.Flags = kOpenFileNameFlags;
    return dialog;
}

QStringList FilePickerWindows::extractSelectedFilesFromOpenFileNameW(const OpenFileNameW& dialog) {
    return extractSelectedFiles(std::u16string_view(dialog.file.data(), dialog.file.size()));
}

void FilePickerWindows::freeMemory(std::unique_ptr<OpenFileNameW> dialog) {
    dialog.reset();
}

}  // namespace dorvane::open_file_dialog
