#pragma once

#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include "host/system_theme.h"

namespace dorvane::host {

// The program's top-level window: created hidden at a position and size in
// logical pixels (the toolkit scales them by the screen's DPI), keeps one
// content widget filling its client area, follows the desktop's light or dark
// title bar, and ends the event loop when it closes if asked to.
class HostWindow : public QWidget {
    Q_OBJECT
public:
    HostWindow();
    ~HostWindow() override;

    // Closes any earlier content, creates the window hidden and asks the
    // subclass for its content. False when the content cannot be made; the
    // window then never becomes visible.
    bool open(const QString& title, const QPoint& origin, const QSize& size);

    // Shows the window; the content's first frame calls this.
    bool reveal();

    // When true, closing the window ends the event loop with exit code 0.
    void setQuitOnClose(bool quit) { m_quitOnClose = quit; }

    QWidget* content() const { return m_content.data(); }

    // The last preference applied to the title bar (for tests and logs).
    ColorSchemePreference titleBarTheme() const { return m_titleBarTheme; }

protected:
    virtual bool createContent() { return true; }
    virtual void destroyContent() {}

    // Makes `content` fill the client area and take the keyboard focus.
    void attachContent(QWidget* content);
    void closeContent();
    void applySystemTheme();

    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPointer<QWidget> m_content;
    bool m_quitOnClose = false;
    ColorSchemePreference m_titleBarTheme = ColorSchemePreference::Unknown;
};

}  // namespace dorvane::host
