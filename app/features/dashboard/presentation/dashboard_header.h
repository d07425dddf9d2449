#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/features/dashboard/domain/dashboard_header_model.h"
#include "app/features/dashboard/presentation/width_layout_widget.h"

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace dorvane::app {

class AppAvatar;
class AppIconLabel;
class PersonalizationPill;

// The logo box of the header: the company logo on white, or the fixed
// mark (a document with a check on the brand gradient) without one.
class DashboardLogoBox : public QWidget {
    Q_OBJECT
public:
    explicit DashboardLogoBox(QWidget* parent = nullptr);

    void setLogoUrl(const QString& url);
    bool showsMark() const { return m_url.isEmpty(); }
    QWidget* logo() const { return m_logo; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_url;
    QPointer<QWidget> m_logo;
};

// The two pills under the title, stacked at the full width below 720,
// else side by side as wide as their texts.
class HeaderPills : public WidthLayoutWidget {
    Q_OBJECT
public:
    HeaderPills(PersonalizationPill* date, PersonalizationPill* status, QWidget* parent = nullptr);

    bool isStacked() const;
    QSize sizeHint() const override;

protected:
    int arrange(int width, bool apply) const override;

private:
    PersonalizationPill* m_date;
    PersonalizationPill* m_status;
};

// The dashboard's first card: logo, bell and avatar, the greeting, the
// organisation line, the date and the status sentence.
class DashboardHeader : public QWidget {
    Q_OBJECT
public:
    DashboardHeader(std::function<void(QWidget*)> onNotifications, QWidget* parent = nullptr);

    void setModel(const DashboardHeaderModel& model);
    const DashboardHeaderModel& model() const { return m_model; }

    DashboardLogoBox* logoBox() const { return m_logoBox; }
    QToolButton* notificationsButton() const { return m_bell; }
    // The count on the bell; hidden at 0.
    QLabel* badge() const { return m_badge; }
    AppAvatar* avatar() const { return m_avatar; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* organizationLabel() const { return m_organization; }
    PersonalizationPill* datePill() const { return m_datePill; }
    PersonalizationPill* statusPill() const { return m_statusPill; }
    HeaderPills* pills() const { return m_pills; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyTheme();
    void placeBadge();

    DashboardHeaderModel m_model;
    std::function<void(QWidget*)> m_onNotifications;
    DashboardLogoBox* m_logoBox;
    QToolButton* m_bell;
    QLabel* m_badge;
    AppAvatar* m_avatar = nullptr;
    QString m_avatarName;
    QWidget* m_topRow;
    QLabel* m_title;
    AppIconLabel* m_hand;
    QLabel* m_organization;
    PersonalizationPill* m_datePill;
    PersonalizationPill* m_statusPill;
    HeaderPills* m_pills;
};

// A rounded label of the header: an icon and a text, tinted with the
// primary colour when emphasised.
class PersonalizationPill : public QWidget {
    Q_OBJECT
public:
    PersonalizationPill(const QString& icon, const QString& text, bool emphasised,
                        bool fullWidth = false, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    bool isEmphasised() const { return m_emphasised; }
    bool isFullWidth() const { return m_fullWidth; }
    void setFullWidth(bool fullWidth);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyColors();
    void place();

    QString m_icon;
    QLabel* m_label;
    bool m_emphasised;
    bool m_fullWidth;
};

}  // namespace dorvane::app
