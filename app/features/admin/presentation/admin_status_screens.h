#pragma once

#include <QWidget>
#include <functional>

class QPushButton;

namespace dorvane::app {

// The console's page while something it needs is being read: a progress
// ring on the page colour.
class AdminSplash : public QWidget {
    Q_OBJECT
public:
    explicit AdminSplash(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The refusal for a signed-in account without console access. Access comes
// from the operator's record, never from signing in; the one way on is to
// sign in with another account.
class AccessDenied : public QWidget {
    Q_OBJECT
public:
    explicit AccessDenied(QWidget* parent = nullptr);

    QPushButton* otherAccountButton() const { return m_otherAccount; }

private:
    QPushButton* m_otherAccount;
};

// What the console shows when one of its lists could not be read, with a
// button to read them all again.
class AdminError : public QWidget {
    Q_OBJECT
public:
    explicit AdminError(std::function<void()> onRetry, QWidget* parent = nullptr);

    QPushButton* retryButton() const { return m_retry; }

private:
    QPushButton* m_retry;
};

}  // namespace dorvane::app
