/*
 * Lets the Win32 tests start child processes, change registry values of the user, redirect
 * imported functions and empty the thread's message queue. RunChild starts this same program with
 * a task name and a report path in the environment; in the child, RunChildTask reads both, runs
 * the task and writes the answer to the report file, which the parent reads and deletes.
 * ScopedUserValue and ImportHook remember what they replace and put it back in their destructors,
 * so nested ones on the same target must end in reverse order.
 */
#include "tests/host/windows/test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "host/windows/win32_window.h"
#include "host/windows/win_entry.h"

namespace dorvane::test::win32 {

// A path that does not fit is cut and reported with the full buffer size, so only a smaller length
// proves that it is complete. The buffer doubles until then: 260, 520, 1040. A failing call
// reports 0 and gives an empty path.
std::wstring ProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

namespace {

// Passing 0 as the number makes the system pick a unique name and create the empty file, so the
// caller has a file to delete, not just a name.
std::wstring TemporaryFilePath() {
    wchar_t folder[MAX_PATH + 1];
    ::GetTempPathW(MAX_PATH + 1, folder);
    wchar_t file[MAX_PATH + 1];
    ::GetTempFileNameW(folder, L"dvt", 0, file);
    return file;
}

// Binary mode keeps the bytes as written, which the length-prefixed argument report needs. A file
// that cannot be opened gives an empty string.
std::string ReadWholeFile(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// The child inherits this process's environment, so the two variables are set just before the
// start and cleared right after it; otherwise later children would run the task too. They are
// shared by the whole process, so calls must not overlap.
ChildResult RunChild(const std::wstring& task, const std::wstring& commandLine) {
    ChildResult result;
    const std::wstring reportPath = TemporaryFilePath();
    ::SetEnvironmentVariableW(kChildTaskVariable, task.c_str());
    ::SetEnvironmentVariableW(kChildReportVariable, reportPath.c_str());

    // CreateProcessW may write into the command line, so it gets a copy. The program is named
    // separately, which leaves the caller free to pass any command line, whatever its first word.
    std::wstring mutableCommandLine = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const BOOL started = ::CreateProcessW(ProgramPath().c_str(), mutableCommandLine.data(), nullptr,
                                          nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
    ::SetEnvironmentVariableW(kChildTaskVariable, nullptr);
    ::SetEnvironmentVariableW(kChildReportVariable, nullptr);
    if (!started) {
        ADD_FAILURE() << "CreateProcessW failed: " << ::GetLastError();
        ::DeleteFileW(reportPath.c_str());
        return result;
    }
    // A child still running after 60 seconds is ended with code 99, and the short second wait lets
    // that take effect before the exit code is read.
    if (::WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) {
        ADD_FAILURE() << "the child did not finish";
        ::TerminateProcess(process.hProcess, 99);
        ::WaitForSingleObject(process.hProcess, 5000);
    }
    DWORD exitCode = 0;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    result.exitCode = static_cast<int>(exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    result.report = ReadWholeFile(reportPath);
    ::DeleteFileW(reportPath.c_str());
    return result;
}

// The first query asks only for the size, the second fetches the data. Any type is accepted and
// remembered, so that the destructor can restore the value just as it was.
ScopedUserValue::ScopedUserValue(std::wstring key, std::wstring name)
    : m_key(std::move(key)), m_name(std::move(name)) {
    DWORD size = 0;
    if (::RegGetValueW(HKEY_CURRENT_USER, m_key.c_str(), m_name.c_str(), RRF_RT_ANY, &m_type,
                       nullptr, &size) == ERROR_SUCCESS) {
        m_data.resize(size);
        m_existed = ::RegGetValueW(HKEY_CURRENT_USER, m_key.c_str(), m_name.c_str(), RRF_RT_ANY,
                                   &m_type, m_data.data(), &size) == ERROR_SUCCESS;
        // Trims the buffer to the size the second read reported.
        m_data.resize(size);
    }
}

ScopedUserValue::~ScopedUserValue() {
    if (m_existed) {
        ::RegSetKeyValueW(HKEY_CURRENT_USER, m_key.c_str(), m_name.c_str(), m_type, m_data.data(),
                          static_cast<DWORD>(m_data.size()));
    } else {
        // The value could not be read at the start, so whatever the test wrote is deleted rather
        // than overwritten.
        Remove();
    }
}

// A failing ASSERT returns from this method only; the calling test goes on with the failure
// recorded.
void ScopedUserValue::SetDword(DWORD value) {
    ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER, m_key.c_str(), m_name.c_str(), REG_DWORD, &value,
                                sizeof(value)),
              ERROR_SUCCESS);
}

void ScopedUserValue::SetString(const std::wstring& value) {
    // The size is in bytes and includes the closing null: a text of 2 characters is stored as 6
    // bytes.
    ASSERT_EQ(
        ::RegSetKeyValueW(HKEY_CURRENT_USER, m_key.c_str(), m_name.c_str(), REG_SZ, value.c_str(),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
        ERROR_SUCCESS);
}

void ScopedUserValue::Remove() {
    ::RegDeleteKeyValueW(HKEY_CURRENT_USER, m_key.c_str(), m_name.c_str());
}

// Finds the function in the program's own import table and overwrites the address its calls go
// through. Calls made by other modules, or through an address from GetProcAddress, still reach the
// original.
ImportHook::ImportHook(const char* dll, const char* function, void* replacement) {
    auto* base = reinterpret_cast<BYTE*>(::GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    auto* descriptor = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
    // The table ends with an entry whose Name is 0. An address of 0 for the table itself means
    // there are no imports, and is tested first so that no descriptor is read.
    for (; imports.VirtualAddress != 0 && descriptor->Name != 0; ++descriptor) {
        const char* name = reinterpret_cast<const char*>(base + descriptor->Name);
        // The loader overwrites the FirstThunk array with addresses, so function names can be read
        // only from the OriginalFirstThunk array; a descriptor without one is passed over.
        if (_stricmp(name, dll) != 0 || descriptor->OriginalFirstThunk == 0)
            continue;
        auto* lookup = reinterpret_cast<IMAGE_THUNK_DATA*>(base + descriptor->OriginalFirstThunk);
        auto* address = reinterpret_cast<IMAGE_THUNK_DATA*>(base + descriptor->FirstThunk);
        // Both arrays run in step: the name found at one index belongs to the address at the same
        // index.
        for (; lookup->u1.AddressOfData != 0; ++lookup, ++address) {
            // An import by ordinal has no name to compare.
            if (IMAGE_SNAP_BY_ORDINAL(lookup->u1.Ordinal))
                continue;
            const auto* byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + lookup->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) != 0)
                continue;
            m_slot = reinterpret_cast<void**>(&address->u1.Function);
            // The page may be read-only, so it is made writable for the exchange and then given
            // back its earlier protection.
            DWORD protection = 0;
            ::VirtualProtect(m_slot, sizeof(void*), PAGE_READWRITE, &protection);
            m_original = *m_slot;
            *m_slot = replacement;
            ::VirtualProtect(m_slot, sizeof(void*), protection, &protection);
            return;
        }
    }
    ADD_FAILURE() << "this program does not import " << function << " from " << dll;
}

ImportHook::~ImportHook() {
    // Without a matching import no slot was changed, so there is nothing to restore.
    if (m_slot == nullptr)
        return;
    DWORD protection = 0;
    ::VirtualProtect(m_slot, sizeof(void*), PAGE_READWRITE, &protection);
    *m_slot = m_original;
    ::VirtualProtect(m_slot, sizeof(void*), protection, &protection);
}

// Also handles messages that are posted while it runs, as it stops only at an empty queue.
// Messages are dispatched without translation, so key messages produce no characters here.
DrainResult DrainThreadMessages() {
    DrainResult result;
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // The quit is reported to the caller rather than ending the loop, so messages after it
            // are still drained.
            result.quitPosted = true;
            result.quitCode = message.wParam;
            continue;
        }
        result.messages.push_back(message.message);
        ::DispatchMessageW(&message);
    }
    return result;
}

}  // namespace dorvane::test::win32

// ---------------------------------------------------------------------------
// Child tasks

namespace dorvane::test::win32 {

namespace {

// The first call counts the closing null and the second does not: for "abc" they give 4 and 3, and
// the final resize drops the null. A missing and an empty variable both give an empty string.
std::wstring Variable(const wchar_t* name) {
    const DWORD size = ::GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0)
        return {};
    std::wstring value(size, L'\0');
    value.resize(::GetEnvironmentVariableW(name, value.data(), size));
    return value;
}

// Each argument as its length (4 bytes, little-endian) and its bytes.
std::string ArgumentsTask() {
    std::string report;
    for (const std::string& argument : host::win32::CollectEntryArguments()) {
        // The length in front keeps empty arguments and ones with blanks or line breaks apart:
        // "ab" becomes 02 00 00 00 61 62.
        const uint32_t size = static_cast<uint32_t>(argument.size());
        report.append(reinterpret_cast<const char*>(&size), sizeof(size));
        report += argument;
    }
    return report;
}

// The monitor's DPI and the rectangle the window was created with.
std::string WindowTask() {
    host::win32::Win32Window window;
    if (!window.Open(L"Scaled", host::win32::Point{10, 10}, host::win32::Size{401, 301}))
        return "not opened";
    RECT frame{};
    ::GetWindowRect(window.GetHandle(), &frame);
    const HMONITOR monitor = ::MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONEAREST);
    char line[128];
    // After the DPI come left, top, width and height, then 1 or 0 for visible. Width and height
    // are differences of edges, to be compared with the requested 401 by 301.
    std::snprintf(line, sizeof(line), "%u %ld %ld %ld %ld %d",
                  host::win32::Win32Window::MonitorDpi(monitor), frame.left, frame.top,
                  frame.right - frame.left, frame.bottom - frame.top,
                  ::IsWindowVisible(window.GetHandle()) ? 1 : 0);
    return line;
}

}  // namespace

// No value means that this is not a child and the tests should run. Otherwise the result is the
// exit code: 0 for a written report, 3 for an unknown task, 2 when the report file could not be
// opened.
std::optional<int> RunChildTask() {
    const std::wstring task = Variable(kChildTaskVariable);
    if (task.empty())
        return std::nullopt;
    std::string report;
    if (task == L"arguments") {
        report = ArgumentsTask();
    } else if (task == L"window") {
        report = WindowTask();
    } else {
        return 3;
    }
    std::ofstream out(Variable(kChildReportVariable).c_str(), std::ios::binary | std::ios::trunc);
    out << report;
    return out ? 0 : 2;
}

}  // namespace dorvane::test::win32
