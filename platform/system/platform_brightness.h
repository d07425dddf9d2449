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

    // Whether isDark() is the desktop's answer yet: false only while the
    // first question to the desktop is on its way (a bounded wait).
    bool hasAnswer() const { return m_answered || m_override.has_value(); }

    // Fixes the answer (tests, screenshots); nothing returns to the desktop's.
    void setOverride(std::optional<bool> dark);

signals:
    void changed(bool dark);
    // hasAnswer() became true.
    void answered();

private slots:
    // The desktop portal announced a changed setting.
    void onPortalSignal(const QDBusMessage& message);

private:
    PlatformBrightness();
    void setDesktopDark(bool dark);
    void watchDesktop();
    void askDesktop();
    void setAnswered();

    bool m_dark = false;
    bool m_answered = false;
    std::optional<bool> m_override;
};

}  // namespace dorvane::platform
