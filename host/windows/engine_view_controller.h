#pragma once

// What the main window needs of the UI engine's view controller: the engine
// with its view, made for a size in physical pixels. The engine itself lies
// outside this code; the entry point hands the window a factory that starts
// it on the project.

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>

namespace dorvane::host::win32 {

class EngineViewController {
public:
    // Destroys the view and shuts the engine down.
    virtual ~EngineViewController() = default;

    // False when the engine could not be started.
    virtual bool HasEngine() const = 0;
    // The child window the engine draws in; null when there is no view.
    virtual HWND ViewWindow() const = 0;

    // Registers the platform plugins on the engine.
    virtual void RegisterPlugins() = 0;
    // Runs `callback` once, after the engine has drawn its next frame.
    virtual void SetNextFrameCallback(std::function<void()> callback) = 0;
    // Draws a frame even if nothing else asks for one.
    virtual void ForceRedraw() = 0;
    // Lets the engine see a message of the top-level window first: a result
    // when the engine handled it.
    virtual std::optional<LRESULT> HandleTopLevelWindowProc(HWND window, UINT message,
                                                            WPARAM wparam, LPARAM lparam) = 0;
    // Takes up fonts installed or removed while the program runs.
    virtual void ReloadSystemFonts() = 0;
};

// Starts the engine with a view of `width` x `height` physical pixels for the
// top-level window `host`. Null, or a controller without engine or view, when
// that fails.
using EngineViewFactory =
    std::function<std::unique_ptr<EngineViewController>(int width, int height, HWND host)>;

}  // namespace dorvane::host::win32
