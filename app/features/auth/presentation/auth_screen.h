#pragma once

#include <qcorotask.h>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "app/features/auth/domain/auth_form_rules.h"

class QAction;
class QLabel;
class QPushButton;
class QScrollArea;

namespace dorvane::platform {
class ProviderWatcher;
}

namespace dorvane::app {

class AppButton;
class AppCard;
class AuthAside;
class AuthTextField;

// Sign-in with e-mail and password, registration of a new account with its
// company, the password-reset mail, and Google or Apple through the browser
// hand-off. Two modes, switched in place; after success it goes to
// "/dashboard", where the gates take over.
class AuthScreen : public QWidget {
    Q_OBJECT
public:
    // At this window width and above the side panel stands beside the form.
    static constexpr int kSidePanelBreakpoint = 940;

    explicit AuthScreen(bool registerMode, QWidget* parent = nullptr);
    ~AuthScreen() override;

    bool isRegisterMode() const { return m_register; }
    bool isBusy() const { return m_busy; }
    // The code to type in the browser while a hand-off waits.
    std::optional<QString> handOffCode() const { return m_handOffCode; }
    bool isSidePanelShown() const;

    void setRegisterMode(bool registerMode);
    // The main action: sign in, or register.
    void submit();
    // Google ("google.com") or Apple ("apple.com") through the browser.
    void social(const QString& providerId);
    void forgotPassword();
    // "Girişi iptal et": the waiting hand-off stops at its next check.
    void cancelHandOff();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> runSubmit();
    QCoro::Task<void> runSocial(QString providerId);
    QCoro::Task<void> runForgotPassword();

    void attach();
    void applyProviders();
    void retranslate();
    void refreshIcons();
    void updateMode();
    void updateBusy();
    void updateBreakpoint();
    void setBusy(bool busy);
    void setHandOffCode(std::optional<QString> code);
    bool validate();
    AuthFormInput formInput() const;
    void showTimedMessage(const QString& message);

    QWidget* buildForm();

    bool m_register;
    bool m_busy = false;
    bool m_passwordHidden = true;
    bool m_appleVisible = true;
    bool m_appleAvailable = true;
    std::optional<QString> m_handOffCode;
    // Shared with the hand-off, which may outlive the screen: set by
    // "Girişi iptal et" and when the screen goes.
    std::shared_ptr<bool> m_handOffCancelled = std::make_shared<bool>(false);
    QPointer<platform::ProviderWatcher> m_watcher;

    QScrollArea* m_scroll = nullptr;
    QWidget* m_content = nullptr;
    QWidget* m_gap = nullptr;
    AuthAside* m_aside = nullptr;
    AppCard* m_card = nullptr;
    QPushButton* m_topButton = nullptr;
    QLabel* m_heading = nullptr;
    QLabel* m_subheading = nullptr;
    QPushButton* m_google = nullptr;
    QPushButton* m_apple = nullptr;
    QLabel* m_appleNote = nullptr;
    QWidget* m_codeRow = nullptr;
    QLabel* m_code = nullptr;
    QPushButton* m_cancelHandOff = nullptr;
    QWidget* m_registrationFields = nullptr;
    AuthTextField* m_fullName = nullptr;
    AuthTextField* m_companyName = nullptr;
    AuthTextField* m_phone = nullptr;
    AuthTextField* m_address = nullptr;
    AuthTextField* m_email = nullptr;
    AuthTextField* m_password = nullptr;
    QAction* m_passwordVisibility = nullptr;
    QPushButton* m_forgotPassword = nullptr;
    AppButton* m_submit = nullptr;
    QPushButton* m_modeSwitch = nullptr;
    QLabel* m_termsNote = nullptr;
};

}  // namespace dorvane::app
