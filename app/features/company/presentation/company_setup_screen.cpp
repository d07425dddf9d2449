#include "app/features/company/presentation/company_setup_screen.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/data/organization_repository.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/centred_column.h"
#include "app/core/design_system/components/app_button.h"
#include "app/core/design_system/components/app_form_field.h"
#include "app/core/design_system/components/choice_box.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/services/providers.h"
#include "app/features/company/domain/company_setup_rules.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/router/router.h"
#include "platform/state/placed_watcher.h"
#include "platform/state/provider_container.h"
#include "platform/state/provider_watcher.h"

namespace dorvane::app {

namespace {

// The signed-in account as the provider graph has it now; reading a failed
// sign-in state raises its error.
std::optional<cloud::User> currentUser(platform::ProviderContainer& container) {
    const std::optional<std::optional<cloud::User>> user =
        container.read(authStateProvider).value();
    return user ? *user : std::nullopt;
}

QLabel* fieldLabel(QWidget* parent, const char* name) {
    QLabel* label = makeLabel(QString(), TextRole::labelLarge, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// Shows the state's code in a list of choices; a code the list does not
// offer (older registration data) is shown as itself at the end, so that
// the list shows what will be saved.
void selectCode(QComboBox* box, const QString& code) {
    int index = box->findData(code);
    if (index < 0) {
        box->addItem(code, code);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

}  // namespace

CompanySetupScreen::CompanySetupScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CompanySetupScreen"));
    setAutoFillBackground(true);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("company-setup-app-bar"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(24, 16, 24, 8);
    m_title = makeLabel(QString(), TextRole::titleLarge, bar);
    m_title->setObjectName(QStringLiteral("company-setup-title"));
    barRow->addWidget(m_title, 1);
    page->addWidget(bar);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("company-setup-scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    const auto [form, column] = centredColumn(body, kMaxFormWidth, QMargins(24, 8, 24, 32), 16);
    form->setObjectName(QStringLiteral("company-setup-form"));

    m_name = new AppFormField(QStringLiteral("company-name"), {}, form);
    m_contact = new AppFormField(QStringLiteral("company-contact"), {}, form);
    AppFormField::Options phone;
    phone.inputHints = Qt::ImhDialableCharactersOnly;
    m_phone = new AppFormField(QStringLiteral("company-phone"), phone, form);
    AppFormField::Options address;
    address.lines = 3;
    m_address = new AppFormField(QStringLiteral("company-address"), address, form);
    for (AppFormField* field : {m_name, m_contact, m_phone, m_address})
        column->addWidget(field);

    m_countryLabel = fieldLabel(form, "company-country-label");
    m_countryBox = new ChoiceBox(form);
    m_countryBox->setObjectName(QStringLiteral("company-country"));
    for (const company_setup::Choice& choice : company_setup::countryChoices())
        m_countryBox->addItem(choice.label, choice.code);
    m_currencyLabel = fieldLabel(form, "company-currency-label");
    m_currencyBox = new ChoiceBox(form);
    m_currencyBox->setObjectName(QStringLiteral("company-currency"));
    for (const QString& code : company_setup::currencyChoices())
        m_currencyBox->addItem(code, code);
    for (auto [label, box] :
         {std::pair{m_countryLabel, m_countryBox}, std::pair{m_currencyLabel, m_currencyBox}}) {
        auto* group = new QVBoxLayout;
        group->setSpacing(6);
        group->addWidget(label);
        group->addWidget(box);
        label->setBuddy(box);
        column->addLayout(group);
    }
    showChoices();
    connect(m_countryBox, &QComboBox::activated, this,
            [this](int index) { m_country = m_countryBox->itemData(index).toString(); });
    connect(m_currencyBox, &QComboBox::activated, this,
            [this](int index) { m_currency = m_currencyBox->itemData(index).toString(); });

    column->addSpacing(8);
    m_button = new AppButton(QString(), {}, QString(), true, false, form);
    m_button->setObjectName(QStringLiteral("company-setup-save"));
    m_button->setOnPressed(
        [this] { runDetached(save(), QStringLiteral("Company setup failed: ")); });
    column->addWidget(m_button);
    column->addStretch(1);

    scroll->setWidget(body);
    page->addWidget(scroll, 1);

    retranslate();
    updateButton();
    // The registration data is read once, right after the screen is first
    // placed, so its first frame already shows the button's spinner.
    m_watch = new platform::PlacedWatcher(this, [this](platform::ProviderWatcher&) {
        if (m_prefillStarted)
            return;
        m_prefillStarted = true;
        runDetached(prefillRegistrationDetails(), QStringLiteral("Company setup prefill failed: "));
    });
}

platform::ProviderContainer* CompanySetupScreen::container() const {
    return m_watch ? m_watch->container() : nullptr;
}

void CompanySetupScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        retranslate();
}

void CompanySetupScreen::retranslate() {
    const AppLocalizations& l10n = AppLocalizations::of(this);
    m_title->setText(l10n.companySetupTitle());
    m_name->setLabel(l10n.companySetupName());
    m_contact->setLabel(l10n.companySetupContact());
    m_phone->setLabel(l10n.companySetupPhone());
    m_address->setLabel(l10n.companySetupAddress());
    m_countryLabel->setText(l10n.companySetupCountry());
    m_currencyLabel->setText(l10n.companySetupCurrency());
    m_button->setLabel(l10n.companySetupSave());
    // A shown message follows the language too.
    if (!m_name->error().isEmpty())
        m_name->setError(l10n.companySetupRequired());
}

void CompanySetupScreen::showChoices() {
    selectCode(m_countryBox, m_country);
    selectCode(m_currencyBox, m_currency);
}

void CompanySetupScreen::updateButton() {
    m_button->setLoading(m_loading || m_saving);
}

void CompanySetupScreen::setLoading(bool loading) {
    m_loading = loading;
    updateButton();
}

void CompanySetupScreen::setSaving(bool saving) {
    m_saving = saving;
    updateButton();
}

QCoro::Task<void> CompanySetupScreen::prefillRegistrationDetails() {
    ScreenGuard guard(this);
    platform::ProviderContainer* graph = container();
    if (!graph) {
        setLoading(false);
        co_return;
    }
    std::exception_ptr unhandled;
    try {
        const std::optional<cloud::User> user = currentUser(*graph);
        if (!user) {
            setLoading(false);
            co_return;
        }
        const std::shared_ptr<OrganizationRepository> repository =
            graph->read(organizationRepositoryProvider);
        try {
            const RegistrationProfile profile =
                co_await repository->registrationProfile(user->uid, user->displayName, user->email);
            if (!guard)
                co_return;
            m_name->setText(profile.companyName);
            m_contact->setText(profile.displayName);
            m_phone->setText(profile.phone);
            m_address->setText(profile.address);
            m_country = profile.countryCode;
            m_currency = profile.currency;
            showChoices();
        } catch (const cloud::CloudException&) {
            // Without the stored data the form is still usable: the contact
            // person from the account, everything else as it was.
            if (guard)
                m_contact->setText(user->displayName);
        }
    } catch (...) {
        unhandled = std::current_exception();
    }
    if (guard)
        setLoading(false);
    if (unhandled)
        std::rethrow_exception(unhandled);
}

QCoro::Task<void> CompanySetupScreen::save() {
    const AppLocalizations& l10n = AppLocalizations::of(this);
    const bool nameMissing = m_name->text().trimmed().isEmpty();
    m_name->setError(nameMissing ? l10n.companySetupRequired() : QString());
    if (nameMissing || m_saving || m_loading)
        co_return;
    platform::ProviderContainer* graph = container();
    if (!graph)
        co_return;
    const std::optional<cloud::User> user = currentUser(*graph);
    if (!user)
        co_return;

    const QString contactName = company_setup::contactName(
        m_contact->text(),
        user->displayName.isEmpty() ? std::nullopt : std::optional<QString>(user->displayName),
        user->email.isEmpty() ? std::nullopt : std::optional<QString>(user->email));
    setSaving(true);

    ScreenGuard guard(this);
    QPointer<platform::Router> router(platform::Router::maybeOf(this));
    const std::shared_ptr<OrganizationRepository> repository =
        graph->read(organizationRepositoryProvider);
    OrganizationRepository::NewOrganization organization;
    organization.address = m_address->text().trimmed();
    organization.contactName = contactName;
    organization.countryCode = m_country;
    organization.currency = m_currency;
    organization.email = user->email;
    organization.name = m_name->text().trimmed();
    organization.phone = m_phone->text().trimmed();
    organization.userId = user->uid;

    std::exception_ptr failure;
    try {
        co_await repository->create(organization);
        // The gates and every screen read the new organisation; the
        // container outlives this screen, the screen's guard says whether
        // it is still here.
        if (guard)
            graph->invalidate(organizationProvider);
        if (guard && router)
            router->go(QStringLiteral("/dashboard"));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard)
        co_return;
    if (failure) {
        if (SnackBarMessenger* messenger = SnackBarMessenger::of(this)) {
            SnackBarRequest request;
            request.message = company_setup::failureMessage(failure);
            request.duration = std::chrono::milliseconds(kFailureMs);
            request.objectName = QStringLiteral("company-setup-failure");
            messenger->show(std::move(request));
        }
    }
    setSaving(false);
}

}  // namespace dorvane::app
