#pragma once

#include <QAbstractButton>
#include <QList>
#include <QTimeZone>
#include <functional>

#include "app/core/design_system/components/app_card.h"
#include "app/core/domain/service_form.h"

class QLabel;

namespace dorvane::app {

class AppButton;
class ClampedLabel;

// The newest service form as one tappable row: a history icon, its title,
// its customer and date, and a chevron.
class ServiceFormRow : public QAbstractButton {
    Q_OBJECT
public:
    explicit ServiceFormRow(QWidget* parent = nullptr);

    void set(const QString& title, const QString& subtitle);
    ClampedLabel* titleLabel() const { return m_title; }
    ClampedLabel* subtitleLabel() const { return m_subtitle; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ClampedLabel* m_title;
    ClampedLabel* m_subtitle;
};

// The service-form card: the number of forms, buttons to create one and
// to see them all, and the newest form. Its title block and buttons share
// one row from a content width of 720; below, the buttons stand under it.
class ServiceWorkspaceCard : public AppCard {
    Q_OBJECT
public:
    ServiceWorkspaceCard(std::function<void()> onViewAll, std::function<void()> onCreate,
                         QWidget* parent = nullptr);

    // `forms` newest first; dates written for `localeTag` on `zone`'s calendar.
    void setForms(const QList<ServiceForm>& forms, const QString& localeTag, const QTimeZone& zone);

    QLabel* titleLabel() const { return m_title; }
    QLabel* countLabel() const { return m_count; }
    AppButton* createButton() const { return m_create; }
    AppButton* viewAllButton() const { return m_viewAll; }
    ServiceFormRow* latestRow() const { return m_latest; }
    // Whether the buttons share the title block's row.
    bool buttonsBeside() const;

private:
    QLabel* m_title;
    QLabel* m_count;
    AppButton* m_create;
    AppButton* m_viewAll;
    QWidget* m_divider;
    ServiceFormRow* m_latest;
    QWidget* m_body;
};

}  // namespace dorvane::app
