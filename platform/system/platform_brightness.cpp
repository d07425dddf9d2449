/*
 * Tells whether applications should be dark, from the desktop's setting unless an override is in
 * force. On Linux a worker thread first connects to the session bus; then the portal is asked once
 * and its change signal followed. On Windows a registry value is read at once and polled, and
 * elsewhere the answer is light from the start. Each source ends in setDesktopDark(), and
 * changed() is emitted only when the effective value differs.
 */
#include "platform/system/platform_brightness.h"

#include <QCoreApplication>

#if defined(Q_OS_WIN)
#include <QSettings>
#include <QTimer>
#elif defined(Q_OS_LINUX)
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QPointer>
#include <QThreadPool>
#endif

namespace dorvane::platform {

namespace {

#if defined(Q_OS_LINUX)
constexpr const char* kPortalService = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kSettingsInterface = "org.freedesktop.portal.Settings";
constexpr const char* kAppearance = "org.freedesktop.appearance";
constexpr const char* kColorScheme = "color-scheme";

// The portal wraps the value in one or two variants, by its version.
QVariant unwrapped(QVariant value) {
    // A value wrapped twice takes two rounds and a bare one none, so both forms of answer come out
    // alike.
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}
#endif

}  // namespace

PlatformBrightness& PlatformBrightness::instance() {
    static PlatformBrightness* brightness = new PlatformBrightness();
    return *brightness;
}

// The application object is the parent and deletes this one, so instance() must first be called
// once the application exists.
PlatformBrightness::PlatformBrightness() : QObject(QCoreApplication::instance()) {
    watchDesktop();
}

void PlatformBrightness::setAnswered() {
    if (m_answered)
        return;
    // Taken before the flag changes: with an override in force there was an answer already, and
    // answered() is not emitted again.
    const bool before = hasAnswer();
    m_answered = true;
    if (!before)
        emit answered();
}

void PlatformBrightness::setOverride(std::optional<bool> dark) {
    // Compares what isDark() gives before and after, not the override itself: overriding a light
    // desktop with false emits nothing, with true emits changed(true). Clearing the override falls
    // back to the last desktop value.
    const bool before = isDark();
    const bool answeredBefore = hasAnswer();
    m_override = dark;
    if (isDark() != before)
        emit changed(isDark());
    if (hasAnswer() && !answeredBefore)
        emit answered();
}

// Under an override the desktop's value is still stored, but no signal goes out; it takes effect
// when the override is cleared.
void PlatformBrightness::setDesktopDark(bool dark) {
    const bool before = isDark();
    m_dark = dark;
    if (isDark() != before)
        emit changed(isDark());
}

#if defined(Q_OS_LINUX)

void PlatformBrightness::watchDesktop() {
    // Reaching the session bus blocks until it answers or fails (tens of
    // milliseconds where there is none): a worker waits for that, and the
    // desktop is asked from here once the connection exists.
    QPointer<PlatformBrightness> self(this);
    QThreadPool::globalInstance()->start([self] {
        const bool connected = QDBusConnection::sessionBus().isConnected();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, connected] {
                // The worker only carries the pointer along. It is tested here, on the
                // application's thread, as this object may have been deleted while the bus was
                // connecting.
                if (!self)
                    return;
                if (connected) {
                    self->askDesktop();
                } else {
                    self->setAnswered();  // nobody to ask: light
                }
            },
            Qt::QueuedConnection);
    });
}

void PlatformBrightness::askDesktop() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // 1 = prefers dark; 0 (no preference) and 2 (prefers light) are light.
    QDBusMessage read = QDBusMessage::createMethodCall(
        QString::fromLatin1(kPortalService), QString::fromLatin1(kPortalPath),
        QString::fromLatin1(kSettingsInterface), QStringLiteral("Read"));
    read << QString::fromLatin1(kAppearance) << QString::fromLatin1(kColorScheme);
    // The 2000 ms limit bounds the time during which hasAnswer() can be false because of this
    // question.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(read, 2000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        QDBusPendingReply<QVariant> reply = *w;
        // An error, a timeout included, keeps the current value and still counts as an answer. The
        // value is set before setAnswered(), so whoever reacts to answered() reads the right one.
        if (!reply.isError())
            setDesktopDark(unwrapped(reply.value()).toUInt() == 1);
        setAnswered();
    });
    bus.connect(QString::fromLatin1(kPortalService), QString::fromLatin1(kPortalPath),
                QString::fromLatin1(kSettingsInterface), QStringLiteral("SettingChanged"), this,
                SLOT(onPortalSignal(QDBusMessage)));
}

void PlatformBrightness::onPortalSignal(const QDBusMessage& message) {
    const QList<QVariant> args = message.arguments();
    // The signal is sent for other settings too. The count is checked first, since the arguments
    // are then read by index.
    if (args.size() < 3 || args[0].toString() != QLatin1String(kAppearance) ||
        args[1].toString() != QLatin1String(kColorScheme)) {
        return;
    }
    setDesktopDark(unwrapped(args[2]).toUInt() == 1);
}

#elif defined(Q_OS_WIN)

void PlatformBrightness::watchDesktop() {
    // The registry value of the apps' theme; read again now and then, as the
    // desktop announces changes only to top-level windows.
    auto read = [this] {
        QSettings settings(
            QStringLiteral(
                "HKEY_CURRENT_"
                "USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
            QSettings::NativeFormat);
        // A missing value counts as 1, which is light; only 0 means dark.
        setDesktopDark(settings.value(QStringLiteral("AppsUseLightTheme"), 1).toInt() == 0);
    };
    read();
    // Set without answered(): this runs inside the constructor, when nobody can be connected yet.
    m_answered = true;
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, read);
    // A change of theme is noticed within about five seconds.
    timer->start(5000);
}

// Both are declared for every platform, so they need a body here although nothing is asked.
void PlatformBrightness::askDesktop() {}
void PlatformBrightness::onPortalSignal(const QDBusMessage&) {}

#else

void PlatformBrightness::watchDesktop() {
    m_answered = true;
}
void PlatformBrightness::askDesktop() {}
void PlatformBrightness::onPortalSignal(const QDBusMessage&) {}

#endif

}  // namespace dorvane::platform
