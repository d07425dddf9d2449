#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QLocale>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;

namespace dorvane::app {

class ElidedLabel;

// The top bar's search field. It is read-only: only a click opens the
// command palette; no key does, and "Ctrl K" after it is a label.
class ShellSearchField : public QLineEdit {
    Q_OBJECT
public:
    ShellSearchField(const QString& hint, std::function<void()> onTap, QWidget* parent = nullptr);

    QLabel* shortcutBadge() const { return m_badge; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::function<void()> m_onTap;
    QLabel* m_badge;
};

// The round avatar that leads to the settings.
class ShellAvatar : public QAbstractButton {
    Q_OBJECT
public:
    // `locale`: the language of the screens, whose upper case the letter follows.
    ShellAvatar(const QString& personName, const QLocale& locale, QWidget* parent = nullptr);
    void setPersonName(const QString& personName);
    QString initial() const { return m_initial; }

    QSize sizeHint() const override { return QSize(40, 40); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLocale m_locale;
    QString m_initial;
};

// The bell with the approvals count.
class ApprovalsBell : public QWidget {
    Q_OBJECT
public:
    ApprovalsBell(const QString& tooltip, std::function<void()> onPressed,
                  QWidget* parent = nullptr);
    void setCount(int count);
    QToolButton* button() const { return m_button; }
    QLabel* badge() const { return m_badge; }

private:
    QToolButton* m_button;
    QLabel* m_badge;
};

// The desktop layout's top bar, 76 high: the destination's title (with the
// organisation beneath it when not compact), the search field, new quote,
// the bell and the avatar.
class DesktopTopBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 76;
    static constexpr int kSearchMaxWidth = 480;

    struct Actions {
        std::function<void(int)> onSelect;
        std::function<void()> onNewQuote;
        std::function<void()> onNewServiceForm;
        std::function<void()> onSearch;  // opens the command palette
        std::function<void()> onShowNotifications;
    };

    DesktopTopBar(bool compact, int currentIndex, const QString& organizationName,
                  const QString& personName, int approvalsCount, Actions actions,
                  const QLocale& locale, QWidget* parent = nullptr);

    bool isCompact() const { return m_compact; }
    void setCurrentIndex(int index);
    void setOrganizationName(const QString& name);
    void setPersonName(const QString& name);
    void setApprovalsCount(int count);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_compact;
    QLocale m_locale;
    QLabel* m_title;
    ElidedLabel* m_organization;
    ShellAvatar* m_avatar;
    ApprovalsBell* m_bell;
};

}  // namespace dorvane::app
