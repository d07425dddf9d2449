#pragma once

#include <qcorotask.h>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace dorvane::app {

// The page that approves a desktop sign-in, reached at "/desktop-auth" with
// the request's id and provider: the person signs in with that provider,
// types the code the desktop program shows, and the page approves the
// request at the web service. Reached by no link; Turkish only.
class DesktopAuthScreen : public QWidget {
    Q_OBJECT
public:
    DesktopAuthScreen(QString id, QString provider, QWidget* parent = nullptr);

    const QString& requestId() const { return m_id; }
    const QString& provider() const { return m_provider; }
    bool isLinkValid() const { return m_valid; }
    bool isApproved() const { return m_approved; }
    bool isBusy() const { return m_busy; }
    QString shownError() const { return m_error; }

    // The approval: checks the code, signs in, approves.
    void connectRequest();

protected:
    bool event(QEvent* event) override;

private:
    QCoro::Task<void> runConnect();
    void refresh();
    void setBusy(bool busy);
    void setError(const QString& error);

    QString m_id;
    QString m_provider;
    bool m_valid;
    bool m_approved = false;
    bool m_busy = false;
    QString m_error;

    QLabel* m_headline = nullptr;
    QWidget* m_form = nullptr;
    QLineEdit* m_code = nullptr;
    QLabel* m_counter = nullptr;
    QLabel* m_errorLabel = nullptr;
    QPushButton* m_approve = nullptr;
};

}  // namespace dorvane::app
