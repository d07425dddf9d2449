#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace dorvane::app {

// Keeps the colours that a widget fixes when it is built (a style sheet, an
// icon painted into a pixmap) in step with the theme: a dialog or a message
// left open while the theme turns light or dark is recoloured like one
// opened afresh.
class ThemeFollower : public QObject {
    Q_OBJECT
public:
    // Runs `apply` now and again whenever `widget`'s style or palette
    // changes; `apply` reads the colours from AppTheme::current().
    static void attach(QWidget* widget, std::function<void()> apply);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ThemeFollower(QWidget* widget, std::function<void()> apply);
    void run();

    std::function<void()> m_apply;
    // A style sheet set by `apply` sends a style change of its own.
    bool m_applying = false;
};

}  // namespace dorvane::app
