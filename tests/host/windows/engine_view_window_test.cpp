/*
 * Drives the Win32 EngineViewWindow and RunMainWindow with a scripted engine and checks the order
 * in which things happen. FakeController writes the calls it receives into the event list of an
 * Engine record and answers by the flags in that record, which the test fixture owns and which
 * outlives the controllers. A redraw request only posts a message, so a frame is drawn when the
 * thread's messages are pumped, by DrainThreadMessages or by RunMainWindow's loop; the hook then
 * runs the stored callback. Tests clear the list between stages so that each comparison covers one
 * stage.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/windows/engine_view_window.h"
#include "host/windows/win_entry.h"
#include "tests/host/windows/test_support.h"

using dorvane::host::win32::EngineViewController;
using dorvane::host::win32::EngineViewFactory;
using dorvane::host::win32::EngineViewWindow;
using dorvane::host::win32::Point;
using dorvane::host::win32::RunMainWindow;
using dorvane::host::win32::Size;
namespace test = dorvane::test::win32;

namespace {

// What the engine stand-in posts to itself to draw its next frame later, as
// an engine does from its own loop.
constexpr UINT kDrawFrame = WM_APP + 1;
// A message only the engine's hook knows.
constexpr UINT kEngineOwned = WM_APP + 2;

// Looks without removing, so the loop under test still receives the quit message afterwards. The
// filter keeps other posted messages out of the answer.
bool QuitPending() {
    MSG message;
    return ::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
}

// What the engine stand-in was asked, in order, and how it answers.
struct Engine {
    bool starts = true;
    // When false, no view window is created and ViewWindow() gives null, while HasEngine() still
    // answers by the flag above.
    bool makesView = true;
    // The message its hook claims, with the answer.
    UINT claimed = 0;
    // Returned for the claimed message only; kEngineOwned is answered with 7 whatever this holds.
    LRESULT claimedAnswer = 0;
    // A key is pressed after the first frame; its character closes the window.
    bool userTypesThenCloses = false;

    // The view's parent until the window under test attaches it. Having a parent other than the
    // host lets GetParent show whether attaching has happened yet.
    HWND parking = nullptr;
    // Set and cleared by the controller, so it is null again once the controller is gone.
    HWND view = nullptr;
    std::function<void()> nextFrame;
    std::vector<std::string> events;
};

class FakeController : public EngineViewController {
public:
    // The view starts as a child of the parking window, not of the host, which leaves the
    // attaching to the code under test.
    FakeController(Engine& engine, int width, int height, HWND host)
        : m_engine(engine), m_host(host) {
        char line[64];
        std::snprintf(line, sizeof(line), "create %dx%d", width, height);
        m_engine.events.push_back(line);
        if (m_engine.makesView) {
            m_engine.view =
                ::CreateWindowExW(0, L"STATIC", L"view", WS_CHILD | WS_VISIBLE, 0, 0, width, height,
                                  m_engine.parking, nullptr, nullptr, nullptr);
        }
    }
    // Records whether a quit message was already waiting. A window that posted the quit before
    // releasing its engine would leave "destroyed after quit" in the list and fail the closing
    // test.
    ~FakeController() override {
        m_engine.events.push_back(QuitPending() ? "destroyed after quit" : "destroyed");
        if (m_engine.view != nullptr)
            ::DestroyWindow(m_engine.view);
        m_engine.view = nullptr;
    }

    bool HasEngine() const override { return m_engine.starts; }
    HWND ViewWindow() const override { return m_engine.makesView ? m_engine.view : nullptr; }
    void RegisterPlugins() override {
        // The view's current parent gives the order away: it is still the parking window if
        // plugins are registered before the view is attached, and the host if after.
        m_engine.events.push_back(::GetParent(m_engine.view) == m_host ? "plugins (attached)"
                                                                       : "plugins");
    }
    void SetNextFrameCallback(std::function<void()> callback) override {
        m_engine.events.push_back("next frame");
        m_engine.nextFrame = std::move(callback);
    }
    // Posting instead of drawing at once lets Open() return with the window still hidden, so that
    // tests can look at the state before the first frame.
    void ForceRedraw() override {
        m_engine.events.push_back("redraw");
        ::PostMessageW(m_host, kDrawFrame, 0, 0);
    }
    // A returned value claims the message and becomes its result; nullopt leaves the message to
    // the window's own handling.
    std::optional<LRESULT> HandleTopLevelWindowProc(HWND window, UINT message, WPARAM wparam,
                                                    LPARAM) override {
        if (message == kDrawFrame) {
            // Visibility is noted before and after the callback, so "frame (hidden)" followed by
            // "shown" proves that the callback itself showed the window.
            m_engine.events.push_back(::IsWindowVisible(window) ? "frame (shown)"
                                                                : "frame (hidden)");
            // The slot is emptied before the call, so a callback runs once per request, and one
            // that asks for a further frame does not have its new request wiped.
            if (auto callback = std::exchange(m_engine.nextFrame, nullptr))
                callback();
            m_engine.events.push_back(::IsWindowVisible(window) ? "shown" : "still hidden");
            // Only the key-down is posted. The WM_CHAR that closes the window comes into being
            // only if the loop calls TranslateMessage, so a loop without it would run until the
            // watchdog ends it.
            if (m_engine.userTypesThenCloses)
                ::PostMessageW(window, WM_KEYDOWN, 'A', 0x001E0001);
            return 0;
        }
        if (message == WM_CHAR && m_engine.userTypesThenCloses) {
            m_engine.events.push_back(std::string("char ") + static_cast<char>(wparam));
            ::PostMessageW(window, WM_CLOSE, 0, 0);
            return 0;
        }
        // The test against 0 keeps the default from claiming WM_NULL, whose number is 0.
        if (message == kEngineOwned || (m_engine.claimed != 0 && message == m_engine.claimed)) {
            m_engine.events.push_back("hook claimed");
            return message == kEngineOwned ? 7 : m_engine.claimedAnswer;
        }
        return std::nullopt;
    }
    void ReloadSystemFonts() override { m_engine.events.push_back("fonts"); }

private:
    Engine& m_engine;
    HWND m_host;
};

class EngineViewWindowTest : public testing::Test {
protected:
    void SetUp() override {
        engine.parking = ::CreateWindowExW(0, L"STATIC", L"parking", WS_OVERLAPPED, 0, 0, 50, 50,
                                           nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        ::DestroyWindow(engine.parking);
        // The queue belongs to the thread and outlives the test, so a leftover frame or quit
        // message would otherwise reach the next one.
        test::DrainThreadMessages();
    }

    // The factory captures the fixture, so it may be called only while the fixture lives. Each
    // call makes a new controller that records into the same Engine.
    EngineViewFactory Factory() {
        return [this](int width, int height, HWND host) {
            return std::make_unique<FakeController>(engine, width, height, host);
        };
    }

    // Builds the expected "create" entry from the real client area, because the client size
    // differs from the outer size by the frame. A client area of 600 by 300 gives "create
    // 600x300".
    std::string ClientSize(const EngineViewWindow& window) {
        const RECT client = window.ContentRect();
        char line[64];
        std::snprintf(line, sizeof(line), "create %ldx%ld", client.right, client.bottom);
        return line;
    }

    Engine engine;
};

using Events = std::vector<std::string>;

}  // namespace

TEST_F(EngineViewWindowTest, StartsTheEngineThenShowsTheWindowWithItsFirstFrame) {
    {
        EngineViewWindow window(Factory());
        ASSERT_TRUE(window.Open(L"Dorvane", Point{10, 10}, Size{640, 360}));
        HWND handle = window.GetHandle();
        // The view is made for the client area, the plugins are registered
        // before the view is attached, and the window is still hidden.
        EXPECT_EQ(engine.events, (Events{ClientSize(window), "plugins", "next frame", "redraw"}));
        EXPECT_EQ(::GetParent(engine.view), handle);
        EXPECT_EQ(window.ContentWindow(), engine.view);
        EXPECT_FALSE(::IsWindowVisible(handle));

        // The engine draws its frame from the loop: the window shows with it.
        engine.events.clear();
        test::DrainThreadMessages();
        EXPECT_EQ(engine.events, (Events{"frame (hidden)", "shown"}));
        EXPECT_TRUE(::IsWindowVisible(handle));

        // Leaves the list empty so that the check after the scope sees only what destroying the
        // window caused.
        engine.events.clear();
    }
    // The window object releases the engine when it goes.
    EXPECT_EQ(engine.events, (Events{"destroyed"}));
}

TEST_F(EngineViewWindowTest, AnEngineOrViewThatCannotStartLeavesTheWindowHiddenAndExitsWithOne) {
    struct Case {
        const char* what;
        bool factoryGivesNothing;
        bool starts;
        bool makesView;
    };
    // Each row breaks one link of the start. In the first, the two flags stay true but have no
    // effect, because the factory is replaced by one that returns an empty pointer.
    const Case cases[] = {
        {"no controller", true, true, true},
        {"no engine", false, false, true},
        {"no view", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.events.clear();
        engine.starts = c.starts;
        engine.makesView = c.makesView;
        EngineViewFactory factory = Factory();
        if (c.factoryGivesNothing)
            factory = [](int, int, HWND) { return std::unique_ptr<EngineViewController>(); };
        auto window = std::make_unique<EngineViewWindow>(factory);
        // A message waiting before the run is still there after it: the
        // loop was never entered.
        ::PostThreadMessageW(::GetCurrentThreadId(), WM_APP + 9, 0, 0);
        EXPECT_EQ(RunMainWindow(*window, L"Dorvane", Point{10, 10}, Size{640, 360}), 1);
        MSG waiting;
        EXPECT_TRUE(::PeekMessageW(&waiting, nullptr, WM_APP + 9, WM_APP + 9, PM_REMOVE));
        // A failed start still leaves a window handle behind, so its visibility can be checked.
        ASSERT_NE(window->GetHandle(), nullptr);
        EXPECT_FALSE(::IsWindowVisible(window->GetHandle()));
        // "create" and "destroyed" entries are allowed; only the steps that follow a good start
        // are not. The substring search also catches "plugins (attached)".
        for (const std::string& event : engine.events) {
            EXPECT_EQ(event.find("plugins"), std::string::npos);
            EXPECT_NE(event, "next frame");
        }
        // Pumps what is queued, so a show that was only delayed would be caught by the next check.
        test::DrainThreadMessages();
        EXPECT_FALSE(::IsWindowVisible(window->GetHandle()));
        window.reset();
    }
}

TEST_F(EngineViewWindowTest, TheEngineSeesEveryMessageFirstAndReloadsFontsOnAFontChange) {
    EngineViewWindow window(Factory());
    ASSERT_TRUE(window.Open(L"Dorvane", Point{10, 10}, Size{640, 360}));
    HWND handle = window.GetHandle();
    test::DrainThreadMessages();
    engine.events.clear();

    EXPECT_EQ(::SendMessageW(handle, kEngineOwned, 0, 0), 7);

    // A message the hook claims never reaches the window's own handling.
    engine.claimed = WM_DPICHANGED;
    engine.claimedAnswer = 42;
    // A RECT holds edges, so this is a window of 500 by 375 at 30,40: 530 - 30 and 415 - 40.
    RECT suggested{30, 40, 530, 415};
    RECT before{};
    ::GetWindowRect(handle, &before);
    EXPECT_EQ(::SendMessageW(handle, WM_DPICHANGED, MAKEWPARAM(120, 120),
                             reinterpret_cast<LPARAM>(&suggested)),
              42);
    RECT after{};
    ::GetWindowRect(handle, &after);
    // An unchanged rectangle shows that the window did not act on the claimed message, beyond the
    // returned 42.
    EXPECT_TRUE(::EqualRect(&before, &after));

    // Unclaimed, the window follows it, and the view follows the client area.
    engine.claimed = 0;
    EXPECT_EQ(::SendMessageW(handle, WM_DPICHANGED, MAKEWPARAM(120, 120),
                             reinterpret_cast<LPARAM>(&suggested)),
              0);
    ::GetWindowRect(handle, &after);
    EXPECT_TRUE(::EqualRect(&suggested, &after));
    RECT view{};
    ::GetClientRect(engine.view, &view);
    const RECT client = window.ContentRect();
    // A client rectangle starts at 0,0, so its right and bottom are the width and height.
    EXPECT_EQ(view.right, client.right);
    EXPECT_EQ(view.bottom, client.bottom);

    EXPECT_EQ(::SendMessageW(handle, WM_FONTCHANGE, 0, 0), 0);
    // The two claims are kEngineOwned and the first WM_DPICHANGED. The second WM_DPICHANGED went
    // unclaimed and left no entry.
    EXPECT_EQ(engine.events, (Events{"hook claimed", "hook claimed", "fonts"}));
}

TEST_F(EngineViewWindowTest, ClosingTheWindowReleasesTheEngineThenEndsTheLoopWithZero) {
    engine.userTypesThenCloses = true;
    EngineViewWindow window(Factory());
    // Should the loop not end on its own, this ends it with another code.
    const UINT_PTR watchdog =
        ::SetTimer(nullptr, 0, 20000, [](HWND, UINT, UINT_PTR, DWORD) { ::PostQuitMessage(77); });
    const int code = RunMainWindow(window, L"Dorvane", Point{10, 10}, Size{640, 360});
    ::KillTimer(nullptr, watchdog);

    EXPECT_EQ(code, 0);
    // The key went through the loop's translation into a character; closing
    // released the engine before the quit message was posted.
    ASSERT_FALSE(engine.events.empty());
    // Skips the leading "create" entry, whose size varies with the frame; the check before it
    // makes begin() + 1 valid. The plain "destroyed" at the end means that no quit was waiting
    // yet.
    EXPECT_EQ(Events(engine.events.begin() + 1, engine.events.end()),
              (Events{"plugins", "next frame", "redraw", "frame (hidden)", "shown", "char a",
                      "destroyed"}));
    EXPECT_EQ(window.GetHandle(), nullptr);
    EXPECT_EQ(window.ViewController(), nullptr);
    // The loop must have consumed the one quit message; a second would end the next loop run on
    // this thread.
    EXPECT_FALSE(test::DrainThreadMessages().quitPosted);
}
