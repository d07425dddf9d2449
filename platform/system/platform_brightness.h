#pragma once

#include <QObject>
#include <optional>

class QDBusMessage;

namespace dorvane::platform {

// The desktop's light or dark preference for applications, followed while
// the program runs. Where the desktop cannot tell, it is light.
class PlatformBrightness : public QObject {
    Q_OBJECT
public:
    static PlatformBrightness& instance();

    bool isDark() const { return m_override.value_or(m_dark); }

    // Fixes the answer (tests, screenshots); nothing returns to the desktop's.
    void setOverride(std::optional<bool> dark);

signals:
    void changed(bool dark);

private slots:
    // The desktop portal announced a changed setting.
    void onPortalSignal(const QDBusMessage& message);

private:
    PlatformBrightness();
    void setDesktopDark(bool dark);
    void watchDesktop();

    bool m_dark = false;
    std::optional<bool> m_override;
};

}  // namespace dorvane::platform
