#pragma once

#include <qcorotask.h>
#include <optional>

#include "app/core/design_system/components/app_form_section.h"
#include "app/core/design_system/form_dialog.h"
#include "app/core/domain/customer.h"
#include "app/features/customers/domain/customer_form.h"

namespace dorvane::app {

class AppAvatar;
class AppFormField;

// Opens the customer dialog over `context`'s window, for `existing` or for
// a new customer, and completes with the customer as saved (with its
// document id) or with nothing when the dialog is closed without saving.
// It never fails: a failed save is shown inside the dialog, which stays open.
QCoro::Task<std::optional<Customer>> showCustomerEditor(
    QWidget* context, std::optional<Customer> existing = std::nullopt);

// The groups of the customer form.
using CustomerFormSection = AppFormSection;

// The one place where a customer is created or changed: name, contact
// person, e-mail, phone, address and notes, checked when Save is pressed,
// written trimmed with the organisation's country code.
class CustomerDialog : public FormDialog {
    Q_OBJECT
public:
    // Opens the dialog; its result() is the saved Customer, or empty.
    static CustomerDialog* show(QWidget* anchor, std::optional<Customer> existing);

    const std::optional<Customer>& existing() const { return m_existing; }
    AppAvatar* avatar() const { return m_avatar; }
    CustomerFormInput input() const;

private:
    CustomerDialog(QWidget* anchor, std::optional<Customer> existing);

    void onSave() override;
    QCoro::Task<void> save();
    // The header's avatar follows the name as it is typed.
    void refreshPreview();
    void showFieldErrors(const CustomerFormErrors& errors);

    std::optional<Customer> m_existing;
    AppAvatar* m_avatar = nullptr;
    AppFormField* m_name = nullptr;
    AppFormField* m_contact = nullptr;
    AppFormField* m_email = nullptr;
    AppFormField* m_phone = nullptr;
    AppFormField* m_address = nullptr;
    AppFormField* m_notes = nullptr;
};

}  // namespace dorvane::app
