#pragma once

#include <qcorotask.h>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/core/design_system/provider_screen.h"
#include "app/core/domain/customer.h"
#include "app/core/domain/organization.h"
#include "app/core/domain/service_form.h"

class QBoxLayout;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace dorvane::platform {
class ProviderContainer;
class ProviderWatcher;
}  // namespace dorvane::platform

namespace dorvane::app {

class DetailPageFrame;

// A titled card of plain text lines; blank lines are left out.
class InfoCard : public QWidget {
    Q_OBJECT
public:
    InfoCard(const QString& icon, const QString& title, const QStringList& lines,
             QWidget* parent = nullptr);
};

// A titled card with one block of running text; a highlighted one is tinted
// with the primary colour.
class ReportSection : public QWidget {
    Q_OBJECT
public:
    ReportSection(const QString& icon, const QString& title, const QString& text, bool highlighted,
                  QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_highlighted;
};

// The call to send the form to the customer by e-mail: the customer's
// address (or how to add one) and the sender; its button is disabled while
// `onSend` is empty.
class ServiceEmailDeliveryCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowMinWidth = 650;

    ServiceEmailDeliveryCard(const Customer& customer, const QString& companyName,
                             std::function<void()> onSend, bool tr, QWidget* parent = nullptr);

    QPushButton* button() const { return m_button; }
    void setOnSend(std::function<void()> onSend);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    QBoxLayout* m_row;
    QPushButton* m_button;
    std::function<void()> m_onSend;
};

// One saved service form as a report, with its PDF, share, e-mail, edit and
// delete actions. It shows the form it was opened with until the editor
// hands back a changed one; the customer and the organisation follow their
// live values.
class ServiceFormDetailScreen : public ProviderScreen {
    Q_OBJECT
public:
    explicit ServiceFormDetailScreen(ServiceForm form, QWidget* parent = nullptr);

    const ServiceForm& form() const { return m_form; }
    bool tr() const;
    QString text(const QString& tr, const QString& en) const;
    bool isBusy() const { return m_busy; }
    // The customer as the last build resolved it (the stand-in when the
    // list does not hold the form's customer).
    const Customer& customer() const { return m_customer; }

    // Opens the editor with the form and shows the form it hands back.
    QCoro::Task<void> edit();
    // Asks, then removes the form from the lists and closes the page.
    QCoro::Task<void> deleteForm();
    // Renders the PDF and hands it to the platform, or to the share sheet.
    QCoro::Task<void> pdf(Customer customer, bool systemShare = false);
    // The e-mail button: a customer without an address is told so.
    QCoro::Task<void> handleEmailAction(Customer customer);
    // Asks, renders, sends through the web service and offers the link.
    QCoro::Task<void> emailPdf(Customer customer);

protected:
    // Shows the watched providers' current values; the first time (placed
    // under the app root, so that the texts follow its language) it makes
    // the screen's views.
    void build(platform::ProviderWatcher& watcher) override;
    void lookChanged() override;

private:
    void attached(platform::ProviderContainer& container);

    bool m_created = false;
    QString localeTag() const;
    // Writes the current language's words into the app bar.
    void showBarTexts();
    void render();
    void setBusy(bool busy);
    QWidget* headerCard();
    QWidget* actionRow();
    QWidget* itemsCard();
    QWidget* receivedCard();
    QWidget* handoverCard();
    QCoro::Task<void> showResultDialog(QString publicUrl, QString organizationName);

    ServiceForm m_form;
    QTimeZone m_timeZone = QTimeZone::systemTimeZone();  // whose calendar days are shown
    bool m_busy = false;
    Customer m_customer;
    std::optional<Organization> m_organization;

    DetailPageFrame* m_frame = nullptr;
    QToolButton* m_editAction = nullptr;
    QToolButton* m_deleteAction = nullptr;
    QList<QPointer<QPushButton>> m_documentButtons;
    QPointer<ServiceEmailDeliveryCard> m_deliveryCard;
};

}  // namespace dorvane::app
