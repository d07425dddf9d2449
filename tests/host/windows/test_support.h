#pragma once

// Helpers for the Win32 host tests under Wine: child processes of this test
// program, registry values restored after a test, and interception of one
// imported system call of this program.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace dorvane::test::win32 {

// The environment variable that makes this program run a child task instead
// of the tests, and the one naming the file the child reports into.
inline constexpr wchar_t kChildTaskVariable[] = L"DORVANE_WIN32_TEST_CHILD";
inline constexpr wchar_t kChildReportVariable[] = L"DORVANE_WIN32_TEST_REPORT";

// Runs the child task of main.cpp, if this process is a child; its exit code
// when it was one.
std::optional<int> RunChildTask();

struct ChildResult {
    int exitCode = -1;
    std::string report;  // the bytes the child wrote to its report file
};

// Starts this program as a child with `commandLine` (given whole, with the
// program's own quoted path first, exactly as CreateProcess takes it) to run
// `task`, waits for it and reads its report.
ChildResult RunChild(const std::wstring& task, const std::wstring& commandLine);

// The path of this program.
std::wstring ProgramPath();

// A registry value under HKEY_CURRENT_USER, restored (or deleted again) when
// this object goes.
class ScopedUserValue {
public:
    ScopedUserValue(std::wstring key, std::wstring name);
    ~ScopedUserValue();
    ScopedUserValue(const ScopedUserValue&) = delete;
    ScopedUserValue& operator=(const ScopedUserValue&) = delete;

    void SetDword(DWORD value);
    void SetString(const std::wstring& value);
    void Remove();

private:
    std::wstring m_key;
    std::wstring m_name;
    bool m_existed = false;
    DWORD m_type = 0;
    std::vector<BYTE> m_data;
};

// Replaces the address this program calls for `function` of `dll` with
// `replacement` while the object lives. Fails the test when the program does
// not import that function.
class ImportHook {
public:
    ImportHook(const char* dll, const char* function, void* replacement);
    ~ImportHook();
    ImportHook(const ImportHook&) = delete;
    ImportHook& operator=(const ImportHook&) = delete;

    bool installed() const { return m_slot != nullptr; }

private:
    void** m_slot = nullptr;
    void* m_original = nullptr;
};

// Removes every message waiting for this thread, the quit message included;
// answers whether a quit message was among them and its exit code.
struct DrainResult {
    bool quitPosted = false;
    WPARAM quitCode = 0;
    std::vector<UINT> messages;
};
DrainResult DrainThreadMessages();

}  // namespace dorvane::test::win32
