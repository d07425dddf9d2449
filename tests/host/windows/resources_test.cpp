/*
 * Reads the resources of the running test program back through the system's own calls and checks
 * the version block, the manifest and the icon, then looks at the app library DLL in the data
 * folder. The manifest and icon tests take raw bytes from the loaded program with ResourceBytes,
 * and the packed icon structs are laid over those bytes. The version test reads the program file
 * by its path instead. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "tests/host/windows/test_support.h"

namespace test = dorvane::test::win32;

namespace {

// The resources compiled into this program are the host's own (dorvane.rc).
std::string ResourceBytes(const wchar_t* type, const wchar_t* name) {
    // A null name stands for the program itself, so a DLL's resources are not searched.
    const HMODULE program = ::GetModuleHandleW(nullptr);
    HRSRC found = ::FindResourceW(program, name, type);
    if (found == nullptr)
        return {};
    HGLOBAL loaded = ::LoadResource(program, found);
    // The pointer leads into the loaded program and needs no release. The bytes are copied with
    // their explicit size, because a resource has no closing null and may contain zeros.
    const auto* bytes = static_cast<const char*>(::LockResource(loaded));
    return std::string(bytes, ::SizeofResource(program, found));
}

// Searching resumes one character after each hit, so overlapping matches count too: "aa" occurs
// twice in "aaa".
size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

#pragma pack(push, 2)
struct IconGroupHeader {
    WORD reserved;
    WORD type;
    WORD count;
};
// Packed to 2 bytes this takes 14 bytes, the size stored in the resource. Natural alignment would
// round it up to 16 and make the size check ask for too much.
struct IconGroupEntry {
    BYTE width;
    BYTE height;
    BYTE colors;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    // The name of the RT_ICON resource that holds this entry's image.
    WORD id;
};
#pragma pack(pop)

}  // namespace

TEST(HostResources, VersionBlockReadBackFromTheExecutable) {
    const std::wstring path = test::ProgramPath();
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> block(size);
    ASSERT_TRUE(::GetFileVersionInfoW(path.c_str(), 0, size, block.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The pointer returned leads into block, which must therefore outlive the values read from it.
    ASSERT_TRUE(::VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // 1.0.0.10
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    // Each DWORD packs two 16-bit parts, the high one first: 0x00010000 is 1.0 and 0x0000000A is
    // 0.10.
    EXPECT_EQ(fixed->dwFileVersionLS, 0x0000000Au);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x0000000Au);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    // One string table: US English, code page 1252.
    WORD* translations = nullptr;
    ASSERT_TRUE(::VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                                 reinterpret_cast<void**>(&translations), &length));
    // The length is in bytes here: 4 means exactly one pair of language and code page.
    ASSERT_EQ(length, 2 * sizeof(WORD));
    EXPECT_EQ(translations[0], 0x0409);
    EXPECT_EQ(translations[1], 1252);

    struct Field {
        const wchar_t* name;
        const wchar_t* expected;  // null: present and not empty
    };
    const Field fields[] = {
        {L"CompanyName", L"Quendrix"},    {L"FileVersion", L"1.0.0+10"},
        {L"InternalName", L"Dorvane"},    {L"ProductName", L"Dorvane"},
        {L"ProductVersion", L"1.0.0+10"}, {L"OriginalFilename", L"dorvane.exe"},
        {L"FileDescription", nullptr},    {L"LegalCopyright", nullptr},
    };
    for (const Field& field : fields) {
        SCOPED_TRACE(std::string(field.name, field.name + wcslen(field.name)));
        // The table's name is that pair in hexadecimal: 0409 for the language and 04e4 for 1252.
        const std::wstring query = std::wstring(L"\\StringFileInfo\\040904e4\\") + field.name;
        wchar_t* value = nullptr;
        ASSERT_TRUE(::VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value),
                                     &length));
        ASSERT_NE(value, nullptr);
        // A field without an expected text must be longer than 10 characters.
        if (field.expected)
            EXPECT_STREQ(value, field.expected);
        else
            EXPECT_GT(wcslen(value), 10u);
    }
}

TEST(HostResources, ManifestAsksForInvokerLevelPerMonitorDpiAndWindows10) {
    // Type 24 is RT_MANIFEST, and 1 is the name under which a program's own manifest is stored.
    const std::string manifest = ResourceBytes(MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(1));
    ASSERT_FALSE(manifest.empty());
    EXPECT_EQ(Count(manifest, "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"),
              1u);
    EXPECT_EQ(Count(manifest, ">PerMonitorV2</dpiAwareness>"), 1u);
    // One entry in all, and one with the exact Id below, together mean that no other system is
    // listed.
    EXPECT_EQ(Count(manifest, "<supportedOS "), 1u);
    EXPECT_EQ(Count(manifest, "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"), 1u);

    // The system read it: this process runs per-monitor DPI aware.
    EXPECT_EQ(::GetAwarenessFromDpiAwarenessContext(::GetThreadDpiAwarenessContext()),
              DPI_AWARENESS_PER_MONITOR_AWARE);
}

TEST(HostResources, IconGroup101HoldsOne256PixelPngImage) {
    const std::string group = ResourceBytes(RT_GROUP_ICON, MAKEINTRESOURCEW(101));
    ASSERT_GE(group.size(), sizeof(IconGroupHeader) + sizeof(IconGroupEntry));
    IconGroupHeader header{};
    // Copied out rather than cast in place, since the string's bytes carry no alignment promise
    // for the struct.
    std::memcpy(&header, group.data(), sizeof(header));
    EXPECT_EQ(header.type, 1);
    ASSERT_EQ(header.count, 1);
    IconGroupEntry entry{};
    std::memcpy(&entry, group.data() + sizeof(header), sizeof(entry));
    // 0 stands for 256.
    EXPECT_EQ(entry.width, 0);
    EXPECT_EQ(entry.height, 0);

    const std::string image = ResourceBytes(RT_ICON, MAKEINTRESOURCEW(entry.id));
    ASSERT_EQ(image.size(), entry.bytes);
    // The eight-byte PNG signature, given with its length so the comparison covers exactly these
    // bytes.
    EXPECT_EQ(image.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // The PNG's own header says 256 x 256.
    ASSERT_GE(image.size(), 24u);
    // Bytes 16 to 23 hold width and height, high byte first: 00 00 01 00 is 256. The explicit
    // length is needed because the text begins with a zero.
    EXPECT_EQ(image.substr(16, 8), std::string("\0\0\1\0\0\0\1\0", 8));
}

TEST(HostResources, TheAppLibraryDllLandsInTheDataFolderBesideTheProgram) {
    std::wstring folder = test::ProgramPath();
    // Cuts at the last separator, leaving the folder without a trailing slash.
    folder.resize(folder.find_last_of(L"\\/"));
    const std::wstring library = folder + L"\\data\\app.so";
    HMODULE loaded = ::LoadLibraryExW(library.c_str(), nullptr, 0);
    ASSERT_NE(loaded, nullptr) << "no DLL at data\\app.so";
    // The lookup uses the plain name, which works because the routine is exported with C linkage.
    EXPECT_NE(::GetProcAddress(loaded, "dorvane_main"), nullptr);
    ::FreeLibrary(loaded);
    // Failing to get attributes is the expected result: no copy of the library lies directly
    // beside the program.
    EXPECT_EQ(::GetFileAttributesW((folder + L"\\app.so").c_str()), INVALID_FILE_ATTRIBUTES);
}
