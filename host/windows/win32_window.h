#pragma once

// The program's top-level window in plain Win32: it registers its window
// class once, creates the window hidden and scaled to the DPI of the monitor
// it opens on, routes its messages to a virtual handler, keeps a child
// content window filling the client area, follows the user's light or dark
// app theme in the title bar and, when asked, ends the message loop when it
// is destroyed. No UI toolkit is involved, so this builds and is tested
// without one.

#include <windows.h>

#include <string>

namespace dorvane::host::win32 {

// In logical pixels (96 per inch).
struct Point {
    int x = 0;
    int y = 0;
};

struct Size {
    int width = 0;
    int height = 0;
};

class Win32Window {
public:
    Win32Window();
    virtual ~Win32Window();

    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Closes any earlier window, then creates the window hidden at `origin`
    // with the outer size `size`, both scaled by the DPI of the monitor
    // nearest the origin, and makes its content. False when the window or its
    // content cannot be made; the window is then never shown.
    bool Open(const std::wstring& title, Point origin, Size size);

    // Destroys the content and the window. The window class is unregistered
    // once no window object is left.
    void Close();

    // The client rectangle of the window.
    RECT ContentRect() const;

    // When true, destroying the window posts the quit message (exit code 0).
    void ExitLoopOnClose(bool quit) { m_quitOnClose = quit; }

    // Shows the window. Answers what the system answers: whether the window
    // had been visible before.
    bool Reveal();

    HWND GetHandle() const { return m_windowHandle; }
    HWND ContentWindow() const { return m_contentWindow; }

    // Makes the window's title bar dark exactly when the user's app theme is
    // dark. Leaves it alone when the theme cannot be read.
    static void ApplySystemTheme(HWND window);

    // The DPI of a monitor; 96 means 100 %.
    static unsigned MonitorDpi(HMONITOR monitor);

protected:
    // Handles every message that arrives once the window object is known.
    virtual LRESULT HandleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    // Makes the content at the end of Open; the base has none to make.
    virtual bool CreateContent() { return true; }
    // Releases the content; runs from Close (at destruction and when Open starts).
    virtual void DestroyContent() {}

    // Makes `content` a child filling the client area, with the keyboard focus.
    void AttachContent(HWND content);

private:
    static LRESULT CALLBACK DispatchProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    bool m_quitOnClose = false;
    HWND m_windowHandle = nullptr;
    HWND m_contentWindow = nullptr;
};

}  // namespace dorvane::host::win32
