#pragma once

// What the sign-in screens' tests do with the widgets: find them by object
// name, type, click and read the snack bar.

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "app/core/design_system/snack_bar.h"
#include "tests/support/test_support.h"

namespace dorvane::test {

template <typename T = QWidget>
T* child(QWidget* parent, const QString& name) {
    T* found = parent ? parent->findChild<T*>(name) : nullptr;
    EXPECT_NE(found, nullptr) << "no " << name.toStdString();
    return found;
}

// Types `text` key by key; letters beyond ASCII (ş, ğ, ü) arrive as the
// text of their key events, as an input method delivers them.
inline void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80 && c != QLatin1Char('\n')) {
            QTest::keyClick(widget, c.toLatin1());
        } else if (c == QLatin1Char('\n')) {
            QTest::keyClick(widget, Qt::Key_Return);
        } else {
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

inline void typeInto(QWidget* parent, const QString& name, const QString& text) {
    auto* edit = child<QLineEdit>(parent, name);
    if (!edit)
        return;
    edit->clear();
    typeText(edit, text);
}

inline void click(QWidget* parent, const QString& name) {
    auto* button = child<QAbstractButton>(parent, name);
    if (!button)
        return;
    EXPECT_TRUE(button->isVisible()) << name.toStdString() << " is hidden";
    EXPECT_TRUE(button->isEnabled()) << name.toStdString() << " is disabled";
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
}

inline QString labelText(QWidget* parent, const QString& name) {
    auto* label = child<QLabel>(parent, name);
    return label && label->isVisible() ? label->text() : QString();
}

// The snack bar shown in `anchor`'s app now; null when none.
inline app::SnackBar* currentSnackBar(QWidget* anchor) {
    auto* messenger = app::SnackBarMessenger::of(anchor);
    return messenger ? messenger->current() : nullptr;
}

// Waits for a snack bar with exactly that message.
inline app::SnackBar* waitForSnackBar(QWidget* anchor, const QString& message) {
    app::SnackBar* found = nullptr;
    waitUntil([&] {
        found = currentSnackBar(anchor);
        return found && found->message() == message;
    });
    EXPECT_TRUE(found && found->message() == message)
        << "expected the message \"" << message.toStdString() << "\", shown: \""
        << (found ? found->message().toStdString() : std::string("(none)")) << "\"";
    return found && found->message() == message ? found : nullptr;
}

// Closes what is shown and drops what waits, so the next message is the
// next action's.
inline void clearSnackBars(QWidget* anchor) {
    if (auto* messenger = app::SnackBarMessenger::of(anchor))
        messenger->clear();
    QCoreApplication::processEvents();
}

}  // namespace dorvane::test
