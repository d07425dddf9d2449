#pragma once

#include <qcorotask.h>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimeZone>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/core/design_system/provider_screen.h"
#include "app/core/domain/customer.h"
#include "app/core/domain/organization.h"
#include "app/core/domain/service_form.h"
#include "app/features/products/domain/product.h"
#include "app/features/service_forms/domain/service_form_draft.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace dorvane::platform {
class ProviderContainer;
class ProviderWatcher;
}  // namespace dorvane::platform

namespace dorvane::app {

class AppButton;
class DetailPageFrame;
class AppDropdownField;
class AppFormField;
class AppIconLabel;
class CircularProgressIndicator;

// The banner at the top of the editor: what a service form is for.
class IntroCard : public QWidget {
    Q_OBJECT
public:
    explicit IntroCard(bool tr, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// One line of the editor: its name, quantity, unit and rate, its amount
// without discount or tax, and buttons to change or remove it.
class ServiceItemTile : public QWidget {
    Q_OBJECT
public:
    ServiceItemTile(const QuoteItem& item, const QString& currency, const QString& localeTag,
                    std::function<void()> onEdit, std::function<void()> onDelete,
                    QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Writes a new service form or changes a saved one. Saving a new form takes
// the organisation's next number and stores it as completed; a changed form
// keeps its number, currency and status. On success the page closes with
// the saved ServiceForm; leaving it any other way stores nothing.
class ServiceFormEditorScreen : public ProviderScreen {
    Q_OBJECT
public:
    explicit ServiceFormEditorScreen(std::optional<ServiceForm> form = std::nullopt,
                                     QWidget* parent = nullptr);

    const std::optional<ServiceForm>& form() const { return m_form; }

    // The Turkish text for a Turkish locale, else the English one.
    QString text(const QString& tr, const QString& en) const;
    // "Bu alan zorunludur." / "This field is required." for a blank text.
    std::optional<QString> required(const QString& text) const;
    // The totals of the lines as they stand; nothing when they are too
    // large to total.
    std::optional<QuoteTotals> totals() const;

    // Lets the user pick the service date (from 3650 days before now to 365
    // days after).
    QCoro::Task<void> pickDate();
    // Opens the line dialog to add a line (no index) or change the one at
    // `index`; a line it returns goes into the list and the received amount
    // follows when it was empty or zero.
    QCoro::Task<void> showItemEditor(QString currency, QList<Product> products,
                                     std::optional<int> index = std::nullopt);
    // Validates, numbers a new form, stores it and closes with it.
    QCoro::Task<void> save();

    bool isSaving() const { return m_saving; }
    const QList<QuoteItem>& lines() const { return m_lines; }
    QDateTime serviceDate() const { return m_serviceDate; }
    std::optional<QString> customerId() const { return m_customerId; }
    // What the fields hold now.
    ServiceFormDraft draft() const;

protected:
    // Shows the watched providers' current values; the first time (placed
    // under the app root, so that the texts follow its language) it makes
    // the screen's views.
    void build(platform::ProviderWatcher& watcher) override;
    void lookChanged() override;

private:
    void attached(platform::ProviderContainer& container);

    bool m_created = false;
    void createContent();
    void applyThemeColours();
    bool tr() const;
    QString localeTag() const;
    QString currency() const;
    QWidget* sectionTitle(const QString& icon, const QString& title, const QString& subtitle);
    QWidget* buildCustomerCard();
    QWidget* buildWorkCard();
    QWidget* buildLinesCard();
    QWidget* buildHandoverCard();
    void refreshLines();
    void refreshDate();
    void setSaving(bool saving);
    void applyReceivedAmountFill();
    void deleteLine(int index);

    std::optional<ServiceForm> m_form;
    bool m_saving = false;
    QList<QuoteItem> m_lines;
    std::optional<QString> m_customerId;
    QDateTime m_serviceDate;
    QTimeZone m_timeZone = QTimeZone::systemTimeZone();  // whose calendar days are shown

    // What the last build saw of the watched providers.
    QList<Customer> m_customers;
    QList<Product> m_products;
    std::optional<Organization> m_organization;

    DetailPageFrame* m_frame = nullptr;
    QPushButton* m_saveAction = nullptr;
    CircularProgressIndicator* m_saveProgress = nullptr;
    AppButton* m_submit = nullptr;
    AppDropdownField* m_customer = nullptr;
    QPushButton* m_date = nullptr;
    QList<AppIconLabel*> m_dateIcons;
    QPushButton* m_addItem = nullptr;
    QLabel* m_dateText = nullptr;
    AppFormField* m_technician = nullptr;
    AppFormField* m_equipment = nullptr;
    AppFormField* m_title = nullptr;
    AppFormField* m_fault = nullptr;
    AppFormField* m_work = nullptr;
    AppFormField* m_received = nullptr;
    AppFormField* m_approval = nullptr;
    AppFormField* m_notes = nullptr;
    QVBoxLayout* m_linesBox = nullptr;
    QPointer<QWidget> m_linesContent;
};

}  // namespace dorvane::app
