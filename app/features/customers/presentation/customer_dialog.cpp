/*
 * Builds the customer form, opens it and carries a press of Save through to the repository. The
 * constructor takes the starting texts from CustomerFormInput::of(), lays out three sections and
 * shows the dialog at its end. onSave() starts save(), which reads the fields once, checks them,
 * awaits the write and closes with the stored customer as the result. showCustomerEditor() is the
 * awaiting side of that: it suspends until the dialog has its result. An exception on the way
 * becomes banner text, and the form keeps what was typed.
 */
#include "app/features/customers/presentation/customer_dialog.h"

#include <QDebug>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/core/design_system/breakpoint_row_layout.h"
#include "app/core/design_system/components/app_avatar.h"
#include "app/core/design_system/components/app_form_field.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/services/active_member.h"
#include "app/features/customers/application/customers_providers.h"
#include "app/features/customers/data/customer_repository.h"
#include "app/features/customers/domain/customer_save_errors.h"
#include "platform/channels/platform_exception.h"
#include "platform/state/provider_scope.h"

namespace dorvane::app {

namespace {
constexpr int kMaxWidth = 720;
constexpr int kAvatarSize = 52;
// From this width of the contact section's content, e-mail and phone
// stand side by side.
constexpr int kSideBySideWidth = 560;
}  // namespace

// A null context ends the call with nothing, the same answer as a dialog closed without saving.
// Callers that hold a QPointer to their screen can therefore pass it on even if the screen has
// gone.
QCoro::Task<std::optional<Customer>> showCustomerEditor(QWidget* context,
                                                        std::optional<Customer> existing) {
    if (!context)
        co_return std::nullopt;
    CustomerDialog* dialog = CustomerDialog::show(context, std::move(existing));
    co_return co_await dialog->resultAs<Customer>();
}

// The constructor also opens the dialog, so there is no separate open step for the caller.
CustomerDialog* CustomerDialog::show(QWidget* anchor, std::optional<Customer> existing) {
    return new CustomerDialog(anchor, std::move(existing));
}

CustomerDialog::CustomerDialog(QWidget* anchor, std::optional<Customer> existing)
    : FormDialog(anchor, kMaxWidth, QStringLiteral("customer-dialog")),
      m_existing(std::move(existing)) {
    const AppLocalizations& l10n = AppLocalizations::of(anchor);
    // Read from m_existing, not from the parameter: the parameter was moved from in the
    // initializer list above.
    const CustomerFormInput initial = CustomerFormInput::of(m_existing);

    m_avatar = new AppAvatar(QString(), kAvatarSize);
    m_avatar->setObjectName(QStringLiteral("customer-dialog-avatar"));
    // The avatar has to exist by now because the header is built around it. Whether there is an
    // existing customer decides only the title here; the other texts serve both cases.
    buildFrame(headerBackdrop(m_avatar),
               {m_existing ? l10n.customerEditTitle() : l10n.customersAdd(),
                l10n.customerDialogSubtitle(), l10n.formCancel(), l10n.formSave()});

    // A call through a function pointer gets no default arguments, so each call below passes key,
    // options and starting text in full.
    const auto field = &AppFormField::withText;

    auto* info = new QWidget;
    auto* infoColumn = new QVBoxLayout(info);
    infoColumn->setContentsMargins(0, 0, 0, 0);
    infoColumn->setSpacing(12);
    m_name = field(
        QStringLiteral("customer-name"),
        {l10n.formNameLabel(), l10n.customerNameHint(), QStringLiteral("storefront"), 1, true},
        initial.name);
    m_contact =
        field(QStringLiteral("customer-contact"),
              {l10n.customerContactPerson(), QString(), QStringLiteral("person_outline"), 1, true},
              initial.contactName);
    infoColumn->addWidget(m_name);
    infoColumn->addWidget(m_contact);
    addSection(
        new CustomerFormSection(QStringLiteral("business"), l10n.customerSectionInfo(), info));

    auto* contact = new QWidget;
    contact->setObjectName(QStringLiteral("customer-contact-row"));
    auto* contactRow = new BreakpointRowLayout(kSideBySideWidth, 2, 12, contact);
    m_email = field(QStringLiteral("customer-email"),
                    {l10n.customerEmail(), QString(), QStringLiteral("mail_outline"), 1, true,
                     Qt::ImhEmailCharactersOnly},
                    initial.email);
    m_phone = field(QStringLiteral("customer-phone"),
                    {l10n.customerPhone(), QString(), QStringLiteral("phone"), 1, true,
                     Qt::ImhDialableCharactersOnly},
                    initial.phone);
    contactRow->addWidget(m_email);
    contactRow->addWidget(m_phone);
    addSection(new CustomerFormSection(QStringLiteral("contact_phone"),
                                       l10n.customerSectionContact(), contact));

    auto* more = new QWidget;
    auto* moreColumn = new QVBoxLayout(more);
    moreColumn->setContentsMargins(0, 0, 0, 0);
    moreColumn->setSpacing(12);
    m_address = field(QStringLiteral("customer-address"),
                      {l10n.customerAddress(), QString(), QStringLiteral("location_on"), 2},
                      initial.address);
    m_notes = field(QStringLiteral("customer-notes"),
                    {l10n.customerNotes(), QString(), QStringLiteral("notes"), 3}, initial.notes);
    moreColumn->addWidget(m_address);
    moreColumn->addWidget(m_notes);
    addSection(new CustomerFormSection(QStringLiteral("location_on"), l10n.customerSectionAddress(),
                                       more, l10n.customerOptional()));

    // Only the name changes the header; the other fields do not.
    connect(m_name, &AppFormField::textChanged, this, [this] { refreshPreview(); });
    // The avatar was made with an empty name, and the connection above comes after the field got
    // its starting text. Without this call the header would show no name until the first
    // keystroke.
    refreshPreview();

    open();
    if (!m_existing) {
        // A new customer starts with the name, so the cursor is put there at once.
        m_name->editor()->setFocus(Qt::OtherFocusReason);
    } else {
        // Nothing is typed into until the user picks a field; Esc and Tab work.
        setFocus(Qt::OtherFocusReason);
    }
}

// The values are matched to CustomerFormInput by position alone. All six are texts, so swapping
// two of them would still compile and would store, say, the phone as the e-mail. Nothing is
// trimmed here.
CustomerFormInput CustomerDialog::input() const {
    return {m_name->text(),  m_contact->text(), m_email->text(),
            m_phone->text(), m_address->text(), m_notes->text()};
}

// Trimming serves only the test for a blank name: three spaces give the general word for a
// customer, while "  Ann" is handed to the avatar as typed.
void CustomerDialog::refreshPreview() {
    const QString typed = m_name->text();
    m_avatar->setName(typed.trimmed().isEmpty() ? AppLocalizations::of(this).customerSingular()
                                                : typed);
}

// Both fields are set on each call, with an empty text where the check passed, so a message from
// an earlier press of Save does not stay beside a corrected field.
void CustomerDialog::showFieldErrors(const CustomerFormErrors& errors) {
    const AppLocalizations& l10n = AppLocalizations::of(this);
    m_name->setError(errors.name ? l10n.formRequiredField() : QString());
    m_email->setError(errors.email ? l10n.customerInvalidEmail() : QString());
}

// onSave() is an ordinary virtual method and cannot await, so the coroutine is started detached.
void CustomerDialog::onSave() {
    runDetached(save(), QStringLiteral("Customer save failed: "));
}

// The typed values are copied before the first suspension, so what is written is exactly what was
// checked, even if a field changes meanwhile. After the co_await the dialog may be gone, which is
// why each later use of it stands behind the guard.
QCoro::Task<void> CustomerDialog::save() {
    const CustomerFormInput typed = input();
    const CustomerFormErrors errors = validateCustomerForm(typed);
    // Shown before the early return and also when all is valid, because this is what clears old
    // messages.
    showFieldErrors(errors);
    if (!errors.isValid())
        co_return;
    // Set only once the form has passed its checks, so the early return above has nothing to undo.
    // Both handlers below swallow their exception, so control reaches the matching reset at the
    // end.
    setSaving(true);
    setBannerText(QString());

    ScreenGuard guard(this);
    // Fetched before the await, since the widget needed for the lookup may no longer exist when
    // the handler wants the text.
    const QString generic = AppLocalizations::of(this).workspaceGenericError();
    platform::ProviderContainer* container = platform::ProviderScope::containerOf(this);
    const QString id = m_existing ? m_existing->id : QString();
    try {
        // Inside the try on purpose: an exception from finding the member or the repository is
        // shown in the banner just like a failed write.
        const ActiveMember member = currentActiveMember(container);
        const auto repository = container->read(customerRepositoryProvider);
        Customer customer = buildCustomer(typed, id, member.organization);
        // The id that save() returns replaces the one passed in. For a new customer this is where
        // it first gets one, and the caller receives the customer with it.
        customer.id = co_await repository->save(customer, member.uid);
        if (guard)
            close(customer);
    } catch (const platform::PlatformException& e) {
        // Platform exceptions carry a code, and the banner text is chosen by that code. The log
        // line is written even when the dialog has gone; the banner is not.
        qDebug().noquote()
            << QStringLiteral("Customer save failed [%1]: %2").arg(e.code(), e.message());
        if (guard)
            setBannerText(firebaseSaveError(e.code()));
    } catch (...) {
        // Other exceptions have no code to go by, so their text decides, with the generic message
        // handed over as well. std::current_exception() has to be called inside the handler.
        const QString text = errorText(std::current_exception());
        qDebug().noquote() << QStringLiteral("Customer save failed: ") + text;
        if (guard)
            setBannerText(customerSaveError(text, generic));
    }
    if (guard)
        setSaving(false);
}

}  // namespace dorvane::app
