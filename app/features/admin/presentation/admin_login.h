#pragma once

#include <qcorotask.h>
#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dorvane::app {

class AppIconLabel;
class CircularProgressIndicator;

// The console's own sign-in form. Signing in grants nothing by itself: the
// gate around it moves on with the account and the account's access
// record. Every refusal reads the same, so the form tells nobody whether
// an address has an account.
class AdminLogin : public QWidget {
    Q_OBJECT
public:
    explicit AdminLogin(QWidget* parent = nullptr);

    QLineEdit* emailField() const { return m_email; }
    QLineEdit* passwordField() const { return m_password; }
    QPushButton* submitButton() const { return m_submit; }
    QAction* visibilityToggle() const { return m_toggle; }
    bool isBusy() const { return m_busy; }
    bool isObscured() const { return m_obscure; }

    // The sign-in: the button and Enter in the password field. Nothing
    // happens without an e-mail and a password, nor while one runs.
    void login();
    QCoro::Task<void> runLogin();

    void setObscure(bool obscure);

private:
    void setBusy(bool busy);

    QLineEdit* m_email;
    QLineEdit* m_password;
    QAction* m_toggle;
    QPushButton* m_submit;
    AppIconLabel* m_submitIcon;
    CircularProgressIndicator* m_submitRing;
    QLabel* m_submitLabel;
    bool m_busy = false;
    bool m_obscure = true;
};

}  // namespace dorvane::app
