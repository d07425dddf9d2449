/*
 * Reads the desktop's colour scheme over D-Bus and writes the chosen one as a property on an X11
 * window. A read starts on a pool thread, which waits for the session bus, then returns to the
 * application's thread, where the portal is asked asynchronously and the callback runs. On
 * platforms other than Linux the read answers Unknown at once and the write does nothing.
 */
#include "host/system_theme.h"

#include <QGuiApplication>
#include <QPointer>
#include <QThreadPool>
#include <QWidget>

#if defined(Q_OS_LINUX)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#endif

namespace dorvane::host {

#if defined(Q_OS_LINUX)

namespace {

// The portal wraps the value in one or two variants depending on its version.
QVariant unwrap(QVariant value) {
    // Peels one layer a pass: a variant holding a variant holding 1 takes two passes to give 1,
    // and a plain value passes through untouched.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    return value;
}

void askPortal(QObject* context, std::function<void(ColorSchemePreference)> done) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"),
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
    call << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
    // The watcher is a child of the context, so destroying the context drops the pending answer. A
    // portal that stays silent for 2000 ms counts as an error.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 2000), context);
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, context,
        [done = std::move(done)](QDBusPendingCallWatcher* w) {
            // Deleted later because the watcher is still emitting the signal that runs this.
            w->deleteLater();
            QDBusPendingReply<QVariant> reply = *w;
            if (reply.isError()) {
                done(ColorSchemePreference::Unknown);
                return;
            }
            // 1 = prefers dark, 2 = prefers light, 0 = no preference.
            const uint scheme = unwrap(reply.value()).toUInt();
            // Anything but 1 ends as Light, including 0 and a value that is no number; Unknown is
            // kept for a failed call.
            done(scheme == 1 ? ColorSchemePreference::Dark : ColorSchemePreference::Light);
        });
}

}  // namespace

void readColorSchemePreference(QObject* context, std::function<void(ColorSchemePreference)> done) {
    // Reaching the session bus blocks until it answers or fails (tens of
    // milliseconds where there is none): a worker waits for that, and the
    // question is asked from here once the connection exists.
    QPointer<QObject> guard(context);
    QThreadPool::globalInstance()->start([guard, done = std::move(done)]() mutable {
        // Qt keeps this connection and shares it, so the sessionBus() call in askPortal() finds it
        // already made.
        const bool connected = QDBusConnection::sessionBus().isConnected();
        // Posted to the application object, not the context, which may be gone by now; the guard
        // is tested only on the thread that runs this.
        QMetaObject::invokeMethod(
            qApp,
            [guard, connected, done = std::move(done)]() mutable {
                if (!guard)
                    return;
                if (!connected) {
                    done(ColorSchemePreference::Unknown);
                    return;
                }
                askPortal(guard.data(), std::move(done));
            },
            Qt::QueuedConnection);
    });
}

void applyTitleBarTheme(QWidget* window, ColorSchemePreference preference) {
    if (!window || preference == ColorSchemePreference::Unknown)
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Without an X11 connection, as on Wayland, there is no window property to set.
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    // winId() creates the native window if there is none yet, so a window still hidden can be
    // marked.
    const xcb_window_t xid = static_cast<xcb_window_t>(window->winId());
    auto atom = [connection](const char* name) -> xcb_atom_t {
        // The 0 lets the server create a missing atom, so NONE means that the request failed. Each
        // lookup waits for a server reply.
        auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(qstrlen(name)), name);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        const xcb_atom_t result = reply ? reply->atom : XCB_ATOM_NONE;
        free(reply);
        return result;
    };
    const xcb_atom_t variant = atom("_GTK_THEME_VARIANT");
    const xcb_atom_t utf8 = atom("UTF8_STRING");
    if (variant == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE)
        return;
    const QByteArray value = preference == ColorSchemePreference::Dark ? "dark" : "light";
    // With 8-bit units the length is the byte count without a terminator: 4 for "dark", 5 for
    // "light".
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xid, variant, utf8, 8,
                        static_cast<uint32_t>(value.size()), value.constData());
    // XCB queues requests; the flush sends this one now.
    xcb_flush(connection);
}

#else

// Here the callback runs before the function returns, so callers must not count on a later turn of
// the event loop.
void readColorSchemePreference(QObject*, std::function<void(ColorSchemePreference)> done) {
    done(ColorSchemePreference::Unknown);
}

void applyTitleBarTheme(QWidget*, ColorSchemePreference) {}

#endif

}  // namespace dorvane::host
