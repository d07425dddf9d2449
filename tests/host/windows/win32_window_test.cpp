/*
 * Opens real windows through Win32Window and reads the outcome back from the system: rectangles,
 * styles, class data, focus and visibility. A small subclass supplies a plain STATIC control as
 * content and counts teardown calls. Messages are sent with SendMessageW, which returns once they
 * are handled, so the tests need no message loop. DPI scaling is checked in child processes, and
 * title bar calls go to a recording function whose entries land in a global vector. The fixture
 * demands 96 DPI, so that asked sizes equal pixels, and empties the thread's queue after each
 * test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/windows/win32_window.h"
#include "tests/host/windows/test_support.h"

using dorvane::host::win32::Point;
using dorvane::host::win32::Size;
using dorvane::host::win32::Win32Window;
namespace test = dorvane::test::win32;

namespace {

constexpr wchar_t kThemeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// A window whose content is a plain child window, made under a hidden
// parking window so that attaching it has to move it.
class TestWindow : public Win32Window {
public:
    // Created without WS_VISIBLE and not shown later. If attaching left the content under this
    // window, the GetParent check in the first test would fail.
    TestWindow() {
        m_parking = ::CreateWindowExW(0, L"STATIC", L"parking", WS_OVERLAPPED, 0, 0, 50, 50,
                                      nullptr, nullptr, nullptr, nullptr);
    }
    // Content that was attached elsewhere outlives this call, while content still parked here
    // would go as a child of the parking window. The base destructor runs after this one, when
    // virtual calls no longer reach this class, so a DestroyContent made there is not counted.
    ~TestWindow() override { ::DestroyWindow(m_parking); }

    // Must be set before Open to have an effect.
    bool failContent = false;
    // Compare it with a value taken after Open, so that calls made while opening do not count.
    int contentsDestroyed = 0;
    // Keeps the old handle after the window is destroyed, so a test can ask IsWindow about it; the
    // next successful CreateContent overwrites it.
    HWND content = nullptr;

protected:
    bool CreateContent() override {
        if (failContent)
            return false;
        // The 10 x 10 size fits none of the client areas tested here, so a content rectangle equal
        // to the client area proves that it was resized.
        content = ::CreateWindowExW(0, L"STATIC", L"content", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                                    m_parking, nullptr, nullptr, nullptr);
        AttachContent(content);
        return true;
    }
    void DestroyContent() override { ++contentsDestroyed; }

private:
    HWND m_parking = nullptr;
};

// In screen coordinates. The zeroed start makes a failed call read as an empty rectangle instead
// of stray stack values.
RECT WindowRect(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

// Turns the right and bottom edges into a width and height: {10, 10, 650, 370} becomes "(10, 10)
// 640 x 360". Comparing text lets one EXPECT_EQ cover four numbers and print both sides legibly.
std::string Describe(const RECT& rect) {
    char text[96];
    std::snprintf(text, sizeof(text), "(%ld, %ld) %ld x %ld", rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top);
    return text;
}

std::string Describe(HWND window) {
    return Describe(WindowRect(window));
}

// The content's rectangle in its parent's client coordinates.
RECT ChildRect(HWND child) {
    // A RECT is four LONGs in a row, so its two corners can be mapped as an array of two POINTs;
    // hence the count of 2.
    RECT rect = WindowRect(child);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::wstring ClassName(HWND window) {
    wchar_t name[256] = {};
    ::GetClassNameW(window, name, 256);
    return name;
}

// One recorded call; value is -1 when the size passed was not that of a BOOL.
struct DwmCall {
    HWND window;
    DWORD attribute;
    DWORD size;
    BOOL value;
};
// Global because the replacement is a plain function pointer with no room for context. Clear it
// right before the step to be measured.
std::vector<DwmCall> dwmCalls;

HRESULT WINAPI RecordDwmSetWindowAttribute(HWND window, DWORD attribute, LPCVOID value,
                                           DWORD size) {
    // Neither TRUE nor FALSE, so an attribute of the wrong size cannot pass for a real flag.
    BOOL flag = -1;
    if (size == sizeof(BOOL))
        flag = *static_cast<const BOOL*>(value);
    dwmCalls.push_back({window, attribute, size, flag});
    return S_OK;
}

class Win32WindowTest : public testing::Test {
protected:
    // Asks about the monitor at (10, 10), where most tests open their window. A failed assertion
    // here makes googletest skip the test body.
    void SetUp() override {
        ASSERT_EQ(
            Win32Window::MonitorDpi(::MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONEAREST)),
            96u)
            << "these tests expect the prefix at 96 DPI";
    }
    // Windows local to the test body are gone by now, so messages left by their destruction are
    // removed too. A quit message left behind would show up as quitPosted in a later test.
    void TearDown() override { test::DrainThreadMessages(); }
};

}  // namespace

TEST_F(Win32WindowTest, OpensHiddenAtTheAskedRectangleWithTheProgramsClassAndIcon) {
    const HMODULE program = ::GetModuleHandleW(nullptr);
    // Handle and class name are kept outside the inner scope, to be checked after the window
    // object is gone.
    HWND handle = nullptr;
    std::wstring className;
    {
        TestWindow window;
        ASSERT_TRUE(window.Open(L"Dorvane", Point{10, 10}, Size{640, 360}));
        handle = window.GetHandle();
        ASSERT_NE(handle, nullptr);
        EXPECT_FALSE(::IsWindowVisible(handle));
        EXPECT_EQ(Describe(handle), "(10, 10) 640 x 360");
        wchar_t title[64] = {};
        ::GetWindowTextW(handle, title, 64);
        EXPECT_STREQ(title, L"Dorvane");
        const LONG_PTR style = ::GetWindowLongPtrW(handle, GWL_STYLE);
        EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
        EXPECT_EQ(::GetParent(handle), nullptr);

        className = ClassName(handle);
        WNDCLASSEXW registered{};
        // GetClassInfoExW requires the structure's size to be filled in beforehand.
        registered.cbSize = sizeof(registered);
        ASSERT_TRUE(::GetClassInfoExW(program, className.c_str(), &registered));
        EXPECT_EQ(registered.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));
        // LoadIconW hands out a shared icon, so loading the same resource twice gives equal
        // handles and comparing handles is enough.
        const HICON programIcon = ::LoadIconW(program, MAKEINTRESOURCEW(101));
        ASSERT_NE(programIcon, nullptr);
        EXPECT_EQ(registered.hIcon, programIcon);
        EXPECT_EQ(reinterpret_cast<HICON>(::GetClassLongPtrW(handle, GCLP_HICON)), programIcon);
        EXPECT_EQ(registered.hCursor, ::LoadCursorW(nullptr, IDC_ARROW));
        EXPECT_EQ(registered.hbrBackground, nullptr);
        EXPECT_EQ(registered.lpszMenuName, nullptr);
        EXPECT_EQ(registered.cbClsExtra, 0);
        EXPECT_EQ(registered.cbWndExtra, 0);

        // The content fills the client area of its new parent.
        EXPECT_EQ(::GetParent(window.content), handle);
        EXPECT_EQ(window.ContentWindow(), window.content);
        EXPECT_EQ(Describe(ChildRect(window.content)), Describe(window.ContentRect()));

        // Reveal answers whether the window had been visible before.
        EXPECT_FALSE(window.Reveal());
        EXPECT_TRUE(::IsWindowVisible(handle));
        EXPECT_TRUE(window.Reveal());
    }
    // The last window object took its window and the class with it.
    EXPECT_FALSE(::IsWindow(handle));
    WNDCLASSEXW gone{};
    gone.cbSize = sizeof(gone);
    EXPECT_FALSE(::GetClassInfoExW(program, className.c_str(), &gone));
}

TEST_F(Win32WindowTest, ScalesOriginAndSizeByTheMonitorDpiTruncating) {
    struct Case {
        DWORD dpi;
        const char* expected;  // DPI, x, y, width, height, visible
    };
    // The 96 DPI row shows the unscaled values. At 120 DPI the factor is 1.25: 10 becomes 12.5 and
    // is cut to 12, 401 becomes 501.25 and gives 501. At 168 DPI 401 becomes 701.75 and gives 701,
    // where rounding would give 702.
    const Case cases[] = {
        {96, "96 10 10 401 301 0"},
        {120, "120 12 12 501 376 0"},
        {144, "144 15 15 601 451 0"},
        {168, "168 17 17 701 526 0"},
    };
    // Each process takes the DPI from this value when it starts.
    test::ScopedUserValue logPixels(L"Control Panel\\Desktop", L"LogPixels");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        logPixels.SetDword(c.dpi);
        // RunChild waits for the child, so the registry value stays in place for as long as the
        // child needs it.
        const test::ChildResult child =
            test::RunChild(L"window", L"\"" + test::ProgramPath() + L"\"");
        ASSERT_EQ(child.exitCode, 0);
        EXPECT_EQ(child.report, c.expected);
    }
}

TEST_F(Win32WindowTest, DestroyingTheWindowPostsTheQuitMessageOnlyWhenAsked) {
    for (const bool exitOnClose : {true, false}) {
        SCOPED_TRACE(exitOnClose);
        TestWindow window;
        ASSERT_TRUE(window.Open(L"Dorvane", Point{10, 10}, Size{320, 200}));
        window.ExitLoopOnClose(exitOnClose);
        HWND handle = window.GetHandle();
        HWND content = window.content;
        // Taken after Open, so the difference below counts the closing alone.
        const int contentsBefore = window.contentsDestroyed;

        // Closing goes through default processing, which destroys the window.
        EXPECT_EQ(::SendMessageW(handle, WM_CLOSE, 0, 0), 0);
        EXPECT_FALSE(::IsWindow(handle));
        EXPECT_FALSE(::IsWindow(content));
        EXPECT_EQ(window.GetHandle(), nullptr);
        EXPECT_EQ(window.ContentWindow(), nullptr);
        EXPECT_EQ(window.contentsDestroyed, contentsBefore + 1);

        // Draining in each round keeps the quit message of the first round out of the second.
        // Without a quit message quitCode stays at its default 0, so the last check holds in both
        // rounds.
        const test::DrainResult drained = test::DrainThreadMessages();
        EXPECT_EQ(drained.quitPosted, exitOnClose);
        EXPECT_EQ(drained.quitCode, 0u);
    }
}

TEST_F(Win32WindowTest, OpeningAgainReplacesTheEarlierWindowAndContent) {
    TestWindow window;
    ASSERT_TRUE(window.Open(L"First", Point{10, 10}, Size{320, 200}));
    HWND first = window.GetHandle();
    HWND firstContent = window.content;
    const int contentsBefore = window.contentsDestroyed;
    ASSERT_TRUE(window.Open(L"Second", Point{20, 20}, Size{330, 210}));
    EXPECT_FALSE(::IsWindow(first));
    EXPECT_FALSE(::IsWindow(firstContent));
    // At least one more teardown is required; the exact number of calls during a reopening is left
    // free.
    EXPECT_GE(window.contentsDestroyed, contentsBefore + 1);
    EXPECT_NE(window.GetHandle(), nullptr);
    EXPECT_EQ(Describe(window.GetHandle()), "(20, 20) 330 x 210");
    // A window of an earlier Open does not end the loop when it goes.
    EXPECT_FALSE(test::DrainThreadMessages().quitPosted);
}

TEST_F(Win32WindowTest, FailedContentLeavesTheWindowHiddenAndOpenFalse) {
    TestWindow window;
    window.failContent = true;
    EXPECT_FALSE(window.Open(L"Dorvane", Point{10, 10}, Size{320, 200}));
    // The window exists even though Open failed, so callers must go by Open's result and not by
    // the handle. Asserted first because a null handle would also count as not visible.
    ASSERT_NE(window.GetHandle(), nullptr);
    EXPECT_FALSE(::IsWindowVisible(window.GetHandle()));
}

TEST_F(Win32WindowTest, FollowsTheSuggestedRectangleWhenTheDpiChanges) {
    TestWindow window;
    ASSERT_TRUE(window.Open(L"Dorvane", Point{10, 10}, Size{400, 300}));
    const LONG clientWidthBefore = window.ContentRect().right;
    // The size is 400 x 300 times 120/96, and the origin differs from (10, 10) so that the move is
    // tested as well as the resize.
    RECT suggested{30, 40, 30 + 500, 40 + 375};
    EXPECT_EQ(::SendMessageW(window.GetHandle(), WM_DPICHANGED, MAKEWPARAM(120, 120),
                             reinterpret_cast<LPARAM>(&suggested)),
              0);
    EXPECT_EQ(Describe(window.GetHandle()), "(30, 40) 500 x 375");
    // The resize that follows takes the content along with the client area.
    EXPECT_EQ(Describe(ChildRect(window.content)), Describe(window.ContentRect()));
    // The client rectangle starts at 0, so right is its width. The outer width grows from 400 to
    // 500 and the frame keeps its thickness, which leaves the whole 100 to the client area.
    EXPECT_EQ(window.ContentRect().right, clientWidthBefore + 100);
}

TEST_F(Win32WindowTest, ContentFollowsTheClientAreaAndTakesTheFocusOnActivation) {
    TestWindow window;
    ASSERT_TRUE(window.Open(L"Dorvane", Point{10, 10}, Size{400, 300}));
    ::SetWindowPos(window.GetHandle(), nullptr, 0, 0, 700, 500,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT client = window.ContentRect();
    // The old outer width was 400, so a wider client area can only come from the new size.
    EXPECT_GT(client.right, 400);
    EXPECT_EQ(Describe(ChildRect(window.content)), Describe(client));

    window.Reveal();
    ::SetFocus(window.GetHandle());
    // The focus must start on the outer window, or the check after WM_ACTIVATE would pass without
    // anything having moved it.
    ASSERT_EQ(::GetFocus(), window.GetHandle());
    EXPECT_EQ(::SendMessageW(window.GetHandle(), WM_ACTIVATE, WA_ACTIVE, 0), 0);
    EXPECT_EQ(::GetFocus(), window.content);
}

TEST_F(Win32WindowTest, TitleBarFollowsTheAppThemeFromTheRegistry) {
    test::ImportHook hook("dwmapi.dll", "DwmSetWindowAttribute",
                          reinterpret_cast<void*>(&RecordDwmSetWindowAttribute));
    ASSERT_TRUE(hook.installed());
    test::ScopedUserValue lightTheme(kThemeKey, L"AppsUseLightTheme");

    struct Case {
        const char* what;
        std::optional<DWORD> value;
        const wchar_t* text;
        std::optional<BOOL> dark;  // none: the title bar is not touched
    };
    const Case cases[] = {
        {"dark", 0u, nullptr, TRUE},
        {"light", 1u, nullptr, FALSE},
        {"any other number is light", 7u, nullptr, FALSE},
        {"missing", std::nullopt, nullptr, std::nullopt},
        {"not a number", std::nullopt, L"0", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A number wins over a text, and a case with neither deletes the value.
        if (c.value)
            lightTheme.SetDword(*c.value);
        else if (c.text)
            lightTheme.SetString(c.text);
        else
            lightTheme.Remove();
        dwmCalls.clear();
        TestWindow window;
        ASSERT_TRUE(window.Open(L"Dorvane", Point{10, 10}, Size{320, 200}));
        // Tests whether an expectation is present, not its value: the light cases hold FALSE and
        // go on to the checks below.
        if (!c.dark) {
            EXPECT_TRUE(dwmCalls.empty());
            continue;
        }
        ASSERT_EQ(dwmCalls.size(), 1u);
        EXPECT_EQ(dwmCalls[0].window, window.GetHandle());
        EXPECT_EQ(dwmCalls[0].attribute, 20u);
        EXPECT_EQ(dwmCalls[0].size, sizeof(BOOL));
        EXPECT_EQ(dwmCalls[0].value, *c.dark);
    }

    // A switch of the app theme reaches the title bar with the next
    // colourisation change.
    lightTheme.SetDword(1);
    TestWindow window;
    ASSERT_TRUE(window.Open(L"Dorvane", Point{10, 10}, Size{320, 200}));
    // Drops the call made by Open, so the single call expected below belongs to the message.
    dwmCalls.clear();
    lightTheme.SetDword(0);
    EXPECT_EQ(::SendMessageW(window.GetHandle(), WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0), 0);
    ASSERT_EQ(dwmCalls.size(), 1u);
    EXPECT_EQ(dwmCalls[0].window, window.GetHandle());
    EXPECT_EQ(dwmCalls[0].attribute, 20u);
    EXPECT_EQ(dwmCalls[0].value, TRUE);
}
