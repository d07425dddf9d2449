/*
 * Runs the life of a top-level window around content that a subclass supplies. open() drops old
 * content, sets the geometry, starts the theme query and calls createContent(); attachContent()
 * puts the widget in the layout. Closing or destroying the window goes through closeContent(), and
 * a ThemeChange event starts the theme query again.
 */
#include "host/host_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QVBoxLayout>

namespace dorvane::host {

HostWindow::HostWindow() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

HostWindow::~HostWindow() {
    // Only this class's empty destroyContent() can run here, so a subclass that owns content must
    // call closeContent() in its own destructor.
    closeContent();
}

bool HostWindow::open(const QString& title, const QPoint& origin, const QSize& size) {
    closeContent();
    setWindowTitle(title);
    // Position of the frame, size of the client area, both in logical pixels.
    move(origin);
    resize(size);
    applySystemTheme();
    return createContent();
}

bool HostWindow::reveal() {
    show();
    return true;
}

void HostWindow::attachContent(QWidget* content) {
    m_content = content;
    content->setParent(this);
    layout()->addWidget(content);
    content->show();
    content->setFocus(Qt::OtherFocusReason);
}

void HostWindow::closeContent() {
    // The hook runs while m_content is still set, and must bear repeated calls, since open(),
    // closing and destruction all come here.
    destroyContent();
    m_content = nullptr;
}

void HostWindow::applySystemTheme() {
    QPointer<HostWindow> self(this);
    readColorSchemePreference(this, [self](ColorSchemePreference preference) {
        if (!self)
            return;
        // A desktop that cannot tell is treated as light: the bar keeps its default.
        self->m_titleBarTheme = preference == ColorSchemePreference::Dark
                                    ? ColorSchemePreference::Dark
                                    : ColorSchemePreference::Light;
        applyTitleBarTheme(self, self->m_titleBarTheme);
    });
}

void HostWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    closeContent();
    if (m_quitOnClose)
        QCoreApplication::exit(0);
}

void HostWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    switch (event->type()) {
        case QEvent::ActivationChange:
            if (isActiveWindow() && m_content)
                m_content->setFocus(Qt::ActiveWindowFocusReason);
            break;
        case QEvent::ThemeChange:
            applySystemTheme();
            break;
        default:
            break;
    }
}

}  // namespace dorvane::host
