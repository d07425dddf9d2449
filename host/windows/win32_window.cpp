/*
 * Open passes `this` to window creation, DispatchProc stores it in the window's user data at
 * WM_NCCREATE, and later messages then reach HandleWindowMessage on that object. Destruction may
 * start in Close or arrive as WM_DESTROY; both routes clear m_windowHandle first, so the window is
 * not destroyed twice. A count of live objects and a registration flag, shared by the whole
 * process, decide when the window class comes and goes. Content given to AttachContent is fitted
 * to the client area at once and again at each WM_SIZE.
 */
#include "host/windows/win32_window.h"

#include <dwmapi.h>
#include <shellscalingapi.h>

#include "host/resources/resource.h"

namespace dorvane::host::win32 {

namespace {

constexpr wchar_t kWindowClassName[] = L"DORVANE_MAIN_WINDOW";
constexpr double kBaseDpi = 96.0;

// Older SDK headers lack the name; the attribute number is stable.
constexpr DWORD kUseImmersiveDarkMode = 20;

// Process-wide state of the window class; used only on the main thread.
int liveWindowCount = 0;
bool classRegistered = false;

int Scale(int value, double scale) {
    // Truncated toward zero: 12.5 physical pixels make 12.
    return static_cast<int>(value * scale);
}

// Lets the title bar and frame follow the monitor's DPI where the system has
// the call (it is missing before Windows 10 1607).
void EnableFrameDpiScaling(HWND window) {
    // The function is looked up at run time, because a direct import would keep the program from
    // starting on systems that lack it.
    HMODULE user32 = ::LoadLibraryA("User32.dll");
    if (user32 == nullptr)
        return;
    using EnableNonClientDpiScalingFn = BOOL(WINAPI*)(HWND);
    auto enable = reinterpret_cast<EnableNonClientDpiScalingFn>(
        reinterpret_cast<void*>(::GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (enable != nullptr)
        enable(window);
    ::FreeLibrary(user32);
}

}  // namespace

Win32Window::Win32Window() {
    ++liveWindowCount;
}

Win32Window::~Win32Window() {
    // The count drops before Close, so the last object finds zero there and unregisters the class.
    // Virtual calls made from this destructor reach the base versions, so a derived class's
    // DestroyContent no longer runs here.
    --liveWindowCount;
    Close();
}

bool Win32Window::Open(const std::wstring& title, Point origin, Size size) {
    Close();

    if (!classRegistered) {
        WNDCLASSW windowClass{};
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = DispatchProc;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.hIcon = ::LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(IDI_APP_ICON));
        windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kWindowClassName;
        // A failed registration shows as a failed creation below.
        ::RegisterClassW(&windowClass);
        classRegistered = true;
    }

    const POINT target{origin.x, origin.y};
    const HMONITOR monitor = ::MonitorFromPoint(target, MONITOR_DEFAULTTONEAREST);
    // At 144 DPI the scale is 1.5, so a logical width of 1280 is created 1920 pixels wide.
    const double scale = MonitorDpi(monitor) / kBaseDpi;

    // WM_NCCREATE arrives during this call, so m_windowHandle is set before it returns. The style
    // lacks WS_VISIBLE, which keeps the window hidden until it is shown explicitly.
    HWND window = ::CreateWindowExW(0, kWindowClassName, title.c_str(), WS_OVERLAPPEDWINDOW,
                                    Scale(origin.x, scale), Scale(origin.y, scale),
                                    Scale(size.width, scale), Scale(size.height, scale), nullptr,
                                    nullptr, ::GetModuleHandleW(nullptr), this);
    if (window == nullptr)
        return false;

    ApplySystemTheme(window);
    // If this fails, the hidden window still exists and belongs to this object until Close.
    return CreateContent();
}

void Win32Window::Close() {
    // An override must bear repeated calls: destroying the window below sends WM_DESTROY, whose
    // base handler calls Close again.
    DestroyContent();
    // The content window goes with its parent; a later Open must not move a
    // handle that no longer exists (or now names another window).
    m_contentWindow = nullptr;
    if (m_windowHandle != nullptr) {
        HWND window = m_windowHandle;
        // Cleared before DestroyWindow, which sends WM_DESTROY before it returns; the nested Close
        // then finds null and skips this block.
        m_windowHandle = nullptr;
        ::DestroyWindow(window);
    }
    // Zero is seen only from the last object's destructor, as a live object counts itself.
    // Clearing the flag lets a later Open register the class again.
    if (liveWindowCount == 0) {
        ::UnregisterClassW(kWindowClassName, nullptr);
        classRegistered = false;
    }
}

RECT Win32Window::ContentRect() const {
    // Stays all zeros when the call fails, for example with no window open.
    RECT rect{};
    ::GetClientRect(m_windowHandle, &rect);
    return rect;
}

bool Win32Window::Reveal() {
    return ::ShowWindow(m_windowHandle, SW_SHOWNORMAL) != 0;
}

void Win32Window::AttachContent(HWND content) {
    m_contentWindow = content;
    ::SetParent(content, m_windowHandle);
    const RECT frame = ContentRect();
    ::MoveWindow(content, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                 TRUE);
    ::SetFocus(content);
}

void Win32Window::ApplySystemTheme(HWND window) {
    DWORD lightTheme = 0;
    DWORD size = sizeof(lightTheme);
    const LSTATUS status = ::RegGetValueW(
        HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &lightTheme, &size);
    if (status != ERROR_SUCCESS)
        return;
    // A stored 0 gives TRUE, 1 gives FALSE. FALSE is sent too, so a return to the light theme
    // undoes an earlier dark title bar.
    const BOOL dark = lightTheme == 0 ? TRUE : FALSE;
    ::DwmSetWindowAttribute(window, kUseImmersiveDarkMode, &dark, sizeof(dark));
}

unsigned Win32Window::MonitorDpi(HMONITOR monitor) {
    UINT dpiX = 0;
    UINT dpiY = 0;
    if (monitor != nullptr &&
        SUCCEEDED(::GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) && dpiX != 0) {
        return dpiX;
    }
    // No per-monitor answer: the system DPI of the screen.
    HDC screen = ::GetDC(nullptr);
    const int systemDpi = screen != nullptr ? ::GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen != nullptr)
        ::ReleaseDC(nullptr, screen);
    return systemDpi > 0 ? static_cast<unsigned>(systemDpi) : 96u;
}

LRESULT CALLBACK Win32Window::DispatchProc(HWND window, UINT message, WPARAM wparam,
                                           LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        auto* self = static_cast<Win32Window*>(create->lpCreateParams);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        EnableFrameDpiScaling(window);
        self->m_windowHandle = window;
        // This result must be passed back, since FALSE here would make the creation fail.
        return ::DefWindowProcW(window, message, wparam, lparam);
    }
    // Null for messages that come before WM_NCCREATE; those get the default handling.
    auto* self = reinterpret_cast<Win32Window*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr)
        return self->HandleWindowMessage(window, message, wparam, lparam);
    return ::DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_DESTROY:
            // The system is already destroying this window, so Close must only release the
            // content.
            m_windowHandle = nullptr;
            Close();
            if (m_quitOnClose)
                ::PostQuitMessage(0);
            return 0;

        case WM_DPICHANGED: {
            // The system suggests a rectangle that suits the new DPI; a changed size then brings
            // WM_SIZE, which refits the content.
            const auto* suggested = reinterpret_cast<const RECT*>(lparam);
            ::SetWindowPos(window, nullptr, suggested->left, suggested->top,
                           suggested->right - suggested->left, suggested->bottom - suggested->top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }

        case WM_SIZE:
            if (m_contentWindow != nullptr) {
                const RECT frame = ContentRect();
                ::MoveWindow(m_contentWindow, frame.left, frame.top, frame.right - frame.left,
                             frame.bottom - frame.top, TRUE);
            }
            return 0;

        case WM_ACTIVATE:
            if (m_contentWindow != nullptr)
                ::SetFocus(m_contentWindow);
            return 0;

        case WM_DWMCOLORIZATIONCOLORCHANGED:
            ApplySystemTheme(window);
            return 0;

        default:
            return ::DefWindowProcW(window, message, wparam, lparam);
    }
}

}  // namespace dorvane::host::win32
