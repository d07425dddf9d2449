/*
 * Runs the dialogs of the settings page and saves what they answer. An action that edits the
 * organisation opens its dialog, awaits the result and checks through its ScreenGuard that the
 * page still exists before it reads services from the page's provider container. The change then
 * goes through save(), which surrounds the write with progress, success and failure messages and
 * keeps the write's exceptions from travelling further. The writes are separate coroutines holding
 * shared pointers, copies or a QPointer and nothing of the page, so they can finish after it is
 * gone. A dismissed dialog ends its action with nothing written.
 */
#include "app/features/settings/presentation/settings_actions.h"

#include <QCborMap>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "app/core/data/auth_repository.h"
#include "app/core/data/organization_repository.h"
#include "app/core/design_system/app_dialog.h"
#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/design_system/toggle_switch.h"
#include "app/core/errors/app_errors.h"
#include "app/core/services/preferences_controller.h"
#include "app/core/services/providers.h"
#include "app/core/theme/app_theme.h"
#include "app/features/settings/domain/save_feedback.h"
#include "app/features/settings/domain/settings_validation.h"
#include "app/features/settings/presentation/pdf_template_picker_dialog.h"
#include "app/features/settings/presentation/settings_form_dialog.h"
#include "build_settings.h"
#include "platform/channels/channel_client.h"
#include "platform/state/provider_container.h"
#include "platform/state/provider_scope.h"
#include "platform/url_launcher/url_launcher.h"

namespace dorvane::app {

namespace {

using Capitalization = FieldSetup::Capitalization;
using Keyboard = FieldSetup::Keyboard;

using Validator = std::function<std::optional<QString>(const QString&)>;

Validator requiredText() {
    return [](const QString& text) { return SettingsActions::required(text); };
}

// The FieldSetup is filled by position, in an order that differs from the parameters here:
// capitalization comes before maxLines in the call, so that the arguments with defaults stand
// last, but after suffix in the struct. A new member has to be placed with both orders in mind.
FieldSetup fieldSetup(const QString& initial, Keyboard keyboard, const QString& label,
                      Capitalization capitalization, int maxLines = 1, Validator validator = {},
                      const QString& suffix = QString()) {
    return FieldSetup{
        initial, keyboard, label, maxLines, suffix, capitalization, std::move(validator)};
}

// Without a messenger the message is dropped silently. The kind decides the object name, the icon
// or progress sign, and for a failure the background; the other two kinds keep the request's own
// default background.
void showSaveMessage(SnackBarMessenger* messenger, const SaveMessage& message) {
    if (!messenger)
        return;
    // The message on screen goes first, so that the outcome of a save takes the place of its
    // progress message.
    messenger->hideCurrent();
    SnackBarRequest request;
    request.message = message.text;
    request.duration = message.duration;
    switch (message.kind) {
        case SaveMessage::Kind::progress:
            request.objectName = QStringLiteral("settings-save-progress");
            request.progress = true;
            break;
        case SaveMessage::Kind::success:
            request.objectName = QStringLiteral("settings-save-success");
            request.leadingIcon = QStringLiteral("check_circle");
            break;
        case SaveMessage::Kind::failure:
            request.objectName = QStringLiteral("settings-save-failure");
            request.leadingIcon = QStringLiteral("error");
            request.background = AppTheme::current().colorScheme.error;
            break;
    }
    messenger->show(std::move(request));
}

// The writes, as plain coroutines over what they need (nothing of the page).

QCoro::Task<void> writeCompanyProfile(std::shared_ptr<OrganizationRepository> organizations,
                                      std::shared_ptr<AuthRepository> auth,
                                      std::optional<QString> userId,
                                      OrganizationRepository::CompanyProfile profile) {
    // Checked inside the write and not before it, so that a missing session comes out of save() as
    // a failed save with its message.
    if (!userId)
        throw StateError(SettingsTexts::noSession());
    // The callers leave the user id unset, and it is filled in here once it is known to exist.
    profile.userId = *userId;
    // Goes first and outside the try block: if the organisation cannot be written, the exception
    // ends the whole write and the account's display name is not touched.
    co_await organizations->updateCompanyProfile(profile);
    // From here on a failure is logged and swallowed, so save() still reports a success.
    try {
        co_await auth->updateDisplayName(profile.contactName);
    } catch (...) {
        // The organisation holds the new name; the account's own display
        // name follows at the next change.
        qDebug().noquote() << QStringLiteral("Display name not updated: ") +
                                  errorText(std::current_exception());
    }
}

// Stores the rate twice, in the organisation and in the preferences. The organisation goes first,
// so a failed update leaves the preference at its former value.
QCoro::Task<void> writeTaxRate(std::shared_ptr<OrganizationRepository> organizations, QString orgId,
                               qint64 basisPoints, QPointer<PreferencesController> preferences) {
    // Built outside the initializer list: g++ 12 refuses a string literal
    // inside one in a coroutine.
    QCborMap changes;
    changes.insert(PreferencesController::defaultTaxBasisPointsKey(), basisPoints);
    co_await organizations->updateOrganization(orgId, changes);
    // The controller belongs to the provider graph and can be destroyed while the update above is
    // awaited, which empties the QPointer. The organisation holds the new rate by then, and save()
    // reports a failure.
    if (!preferences)
        throw StateError(QString::fromLatin1("The preferences are no longer available."));
    co_await preferences->setDefaultTaxBasisPoints(basisPoints);
}

// The arguments are taken by value, so that the coroutine's frame keeps them alive for as long as
// the update runs, whatever becomes of the caller's copies.
QCoro::Task<void> writeOrganization(std::shared_ptr<OrganizationRepository> organizations,
                                    QString orgId, QCborMap changes) {
    co_await organizations->updateOrganization(orgId, changes);
}

// The saves of the forms, with the services of the page's provider graph
// taken before anything is awaited. The writes are named values: g++ 12
// destroys a capturing lambda made inside an awaited expression twice.
QCoro::Task<void> saveCompanyProfile(QWidget* page, platform::ProviderContainer& graph,
                                     OrganizationRepository::CompanyProfile profile) {
    const auto organizations = graph.read(organizationRepositoryProvider);
    const auto auth = graph.read(authRepositoryProvider);
    const std::optional<QString> userId = graph.read(currentUserIdProvider);
    // The capture copies the shared pointers, the user id and the profile. The services therefore
    // stay alive until the write ends, even if the page and its graph go first; `page` and `graph`
    // are not captured.
    const SettingsActions::Write write = [=] {
        return writeCompanyProfile(organizations, auth, userId, profile);
    };
    co_await SettingsActions::save(page, write);
}

// Serves the actions that change nothing but fields of the organisation, with no account name or
// preference to bring in line afterwards.
QCoro::Task<void> saveOrganizationChanges(QWidget* page, platform::ProviderContainer& graph,
                                          QString orgId, QCborMap changes) {
    const auto organizations = graph.read(organizationRepositoryProvider);
    const SettingsActions::Write write = [=] {
        return writeOrganization(organizations, orgId, changes);
    };
    co_await SettingsActions::save(page, write);
}

// The notification preferences: two switches over copies of the flags.
class NotificationPreferences : public QWidget {
public:
    NotificationPreferences(bool email, bool reminders) {
        setObjectName(QStringLiteral("notification-preferences"));
        // At most this wide: in a narrow window it follows the dialog's panel.
        setMaximumWidth(520);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(12);
        QLabel* heading = makeLabel(SettingsTexts::notificationsTitle(), TextRole::headlineSmall);
        heading->setObjectName(QStringLiteral("dialog-title"));
        column->addWidget(heading);
        m_email = addRow(column, SettingsTexts::emailNotifications(),
                         SettingsTexts::emailNotificationsHint(), email,
                         QStringLiteral("notifications-email"));
        m_reminders = addRow(column, SettingsTexts::reminderNotifications(),
                             SettingsTexts::reminderNotificationsHint(), reminders,
                             QStringLiteral("notifications-reminders"));
        auto* actions = new QHBoxLayout;
        actions->addStretch(1);
        auto* cancel = new QPushButton(SettingsTexts::cancel());
        cancel->setObjectName(QStringLiteral("notifications-cancel"));
        cancel->setProperty("variant", "text");
        connect(cancel, &QPushButton::clicked, this, [this] {
            // Closing without a value makes notifications() receive nothing, so flipped switches
            // are forgotten.
            if (AppOverlay* overlay = AppOverlay::of(this))
                overlay->close();
        });
        auto* save = new QPushButton(SettingsTexts::save());
        save->setObjectName(QStringLiteral("notifications-save"));
        connect(save, &QPushButton::clicked, this, [this] {
            // Both switches are read at the click and answered in the order e-mail, reminders. The
            // pair's type and order must match what notifications() asks of resultAs() and unpacks
            // as first and second; two swapped flags would still compile.
            if (AppOverlay* overlay = AppOverlay::of(this))
                overlay->close(
                    std::pair<bool, bool>(m_email->isChecked(), m_reminders->isChecked()));
        });
        actions->addWidget(cancel);
        actions->addWidget(save);
        column->addLayout(actions);
    }

private:
    // Builds one line of title, hint and switch, and returns the switch so that its state can be
    // read when the user saves.
    static ToggleSwitch* addRow(QVBoxLayout* column, const QString& title, const QString& hint,
                                bool on, const QString& name) {
        auto* row = new QHBoxLayout;
        row->setSpacing(16);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(makeLabel(title, TextRole::bodyLarge));
        QLabel* sub = makeLabel(hint, TextRole::bodySmall);
        sub->setWordWrap(true);
        texts->addWidget(sub);
        row->addLayout(texts, 1);
        auto* toggle = new ToggleSwitch;
        toggle->setObjectName(name);
        toggle->setChecked(on);
        // The title is a separate label, so assistive tools need it as the name of the switch
        // itself.
        toggle->setAccessibleName(title);
        row->addWidget(toggle);
        // The row's labels and switch were created without a parent; adding the row to a column
        // that is already installed on the widget gives them one.
        column->addLayout(row);
        return toggle;
    }

    ToggleSwitch* m_email;
    ToggleSwitch* m_reminders;
};

// The help dialog: the support address and a button that opens a mail to it.
class HelpCentre : public QWidget {
public:
    HelpCentre() {
        setObjectName(QStringLiteral("help-centre"));
        // At most this wide: in a narrow window it follows the dialog's panel.
        setMaximumWidth(520);
        const QString address = QString::fromUtf8(build::kSupportEmail);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        QLabel* heading = makeLabel(SettingsTexts::helpTitle(), TextRole::headlineSmall);
        heading->setObjectName(QStringLiteral("dialog-title"));
        column->addWidget(heading);
        column->addSpacing(16);
        QLabel* lead = makeLabel(SettingsTexts::helpLead(), TextRole::bodyMedium);
        lead->setObjectName(QStringLiteral("help-lead"));
        lead->setWordWrap(true);
        column->addWidget(lead);
        column->addSpacing(16);
        auto* row = new QHBoxLayout;
        row->setSpacing(16);
        auto* icon = new AppIconLabel(QStringLiteral("mail"), 24);
        icon->setColor(AppTheme::current().colorScheme.primary);
        row->addWidget(icon);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        QLabel* mail = makeLabel(address, TextRole::bodyLarge);
        mail->setObjectName(QStringLiteral("help-address"));
        texts->addWidget(mail);
        texts->addWidget(makeLabel(SettingsTexts::helpResponseTime(), TextRole::bodySmall));
        row->addLayout(texts, 1);
        column->addLayout(row);
        column->addSpacing(20);

        auto* actions = new QHBoxLayout;
        actions->addStretch(1);
        auto* close = new QPushButton(SettingsTexts::close());
        close->setObjectName(QStringLiteral("help-close"));
        close->setProperty("variant", "text");
        connect(close, &QPushButton::clicked, this, [this] {
            if (AppOverlay* overlay = AppOverlay::of(this))
                overlay->close();
        });
        auto* ask = new QPushButton(SettingsTexts::askSupport());
        ask->setObjectName(QStringLiteral("help-ask-support"));
        ask->setIcon(
            AppIcons::icon(QStringLiteral("send"), AppTheme::current().colorScheme.onPrimary, 18));
        // `address` is a local of the constructor, so the handler keeps its own copy for a click
        // that comes later.
        connect(ask, &QPushButton::clicked, this, [this, address] {
            // A click handler cannot await, so the coroutine is started detached, with a text that
            // names the operation should it fail.
            runDetached(askSupport(this, address), QStringLiteral("Support mail failed: "));
        });
        actions->addWidget(close);
        actions->addWidget(ask);
        column->addLayout(actions);
    }

private:
    // Being static, it receives the widget as a plain pointer, which may dangle after the await
    // because the dialog can be closed meanwhile. The guard is therefore made first and asked
    // before `self` is used again.
    static QCoro::Task<void> askSupport(QWidget* self, QString address) {
        ScreenGuard guard(self);
        QUrl mail;
        mail.setScheme(QStringLiteral("mailto"));
        // The address becomes the path and the subject a query item, which gives a link of the
        // form mailto:address?subject=text.
        mail.setPath(address);
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("subject"), SettingsTexts::supportSubject());
        mail.setQuery(query);
        bool opened = false;
        try {
            opened = co_await platform::launchUrl(platform::defaultMessenger(), mail);
        } catch (...) {
            // A thrown error counts the same as a launch that answered false: both lead to the
            // message that names the address, so the user can still write to it by hand.
            opened = false;
        }
        // The dialog stays open either way.
        if (!opened && guard)
            SettingsActions::showMessage(self, SettingsTexts::mailNotOpened(address));
    }
};

// Answers null for a null page, which the callers treat as having nothing to do. The page must
// still exist when it is passed, so after an await the guard has to be asked before this is
// called.
platform::ProviderContainer* containerOf(QWidget* page) {
    return page ? platform::ProviderScope::containerOf(page) : nullptr;
}

}  // namespace

// --- Shared operations ---

QCoro::Task<void> SettingsActions::save(QWidget* page, Write write,
                                        std::optional<QString> progressMessage,
                                        QString successMessage) {
    // Made before the first suspension, while the page is known to exist; afterwards the guard is
    // the way to tell whether `page` may still be used.
    ScreenGuard guard(page);
    const SaveFeedback feedback(std::move(progressMessage), std::move(successMessage));
    // The messenger belongs to the app's window, not the page: a progress
    // message stays there when the page goes.
    if (const std::optional<SaveMessage> started = feedback.onStart())
        showSaveMessage(page ? SnackBarMessenger::of(page) : nullptr, *started);
    // The exception is kept and dealt with after the try block, so that success and failure end in
    // the same step below. It is not thrown on, and the awaiting action finishes normally in both
    // cases.
    std::exception_ptr failure;
    try {
        co_await write();
    } catch (...) {
        failure = std::current_exception();
    }
    std::optional<SaveMessage> ended;
    if (failure) {
        // Logged whether or not the page is still there, because the user sees a message only if
        // the feedback has one to give.
        qDebug().noquote() << QStringLiteral("Settings save failed: ") + errorText(failure);
        ended = feedback.onFailure(failure, guard.isAlive());
    } else {
        ended = feedback.onSuccess(guard.isAlive());
    }
    // Asked now, not before the write: the page may be behind the lock.
    // Nothing has ended for a page that is gone, so `page` is still there.
    if (ended)
        showSaveMessage(SnackBarMessenger::of(page), *ended);
}

// For a single message outside a save, such as a mail that could not be opened. A null page or a
// window without a messenger makes it do nothing, and unlike showSaveMessage() it does not hide
// the message on screen first.
void SettingsActions::showMessage(QWidget* page, const QString& text) {
    if (!page)
        return;
    if (SnackBarMessenger* messenger = SnackBarMessenger::of(page)) {
        SnackBarRequest request;
        request.message = text;
        request.duration = SnackBarMessenger::kDefaultDuration;
        request.objectName = QStringLiteral("settings-message");
        messenger->show(std::move(request));
    }
}

std::optional<QString> SettingsActions::required(const std::optional<QString>& text) {
    return settings_validation::required(text);
}

// --- Forms ---

QCoro::Task<void> SettingsActions::company(QWidget* page, Organization organization) {
    ScreenGuard guard(page);
    FormFields fields;
    // The keys are repeated as plain text where formValue() reads the result, so a renamed key has
    // to change in both places.
    fields.append({QStringLiteral("name"),
                   fieldSetup(organization.name, Keyboard::text, SettingsTexts::companyName(),
                              Capitalization::words, 1, requiredText())});
    fields.append(
        {QStringLiteral("contactName"),
         fieldSetup(organization.contactName, Keyboard::text, SettingsTexts::contactName(),
                    Capitalization::words, 1, requiredText())});
    // No validator is passed for the phone and the address, unlike the two names above, which are
    // required.
    fields.append(
        {QStringLiteral("phone"), fieldSetup(organization.phone, Keyboard::phone,
                                             SettingsTexts::phone(), Capitalization::none)});
    fields.append({QStringLiteral("address"),
                   fieldSetup(organization.address, Keyboard::streetAddress,
                              SettingsTexts::companyAddress(), Capitalization::sentences, 3)});
    const std::optional<FormResult> result = co_await SettingsFormDialog::show(
        page, SettingsTexts::companyTitle(), SettingsTexts::companySubtitle(), fields);
    // The guard is asked first, since looking up the container through a page that went away
    // during the dialog would touch a dangling pointer. A null graph then ends the action together
    // with the case of a dismissed form.
    platform::ProviderContainer* graph = guard ? containerOf(page) : nullptr;
    if (!result || !graph)
        co_return;
    // The user id stays unset here, because writeCompanyProfile() fills it in.
    OrganizationRepository::CompanyProfile profile;
    profile.address = formValue(*result, QStringLiteral("address"));
    profile.contactName = formValue(*result, QStringLiteral("contactName"));
    profile.name = formValue(*result, QStringLiteral("name"));
    profile.orgId = organization.id;
    profile.phone = formValue(*result, QStringLiteral("phone"));
    co_await saveCompanyProfile(page, *graph, profile);
}

QCoro::Task<void> SettingsActions::profile(QWidget* page, Organization organization) {
    ScreenGuard guard(page);
    platform::ProviderContainer* graph = containerOf(page);
    if (!graph)
        co_return;
    // The identity is read once, when the form opens.
    const std::optional<UserIdentity> identity = graph->read(currentUserIdentityProvider);
    const QString contact = organization.contactName.trimmed();
    // A contact name of nothing but spaces counts as empty. The order is the trimmed contact name,
    // then the signed-in identity's name, then an empty text, which the required field does not
    // let through unchanged.
    const QString initialName =
        !contact.isEmpty() ? contact : (identity ? identity->name : QString());
    const QString subtitle = identity && identity->email ? *identity->email : QString();
    FormFields fields;
    fields.append({QStringLiteral("displayName"),
                   fieldSetup(initialName, Keyboard::text, SettingsTexts::displayName(),
                              Capitalization::words, 1, requiredText())});
    fields.append(
        {QStringLiteral("phone"), fieldSetup(organization.phone, Keyboard::phone,
                                             SettingsTexts::phone(), Capitalization::none)});
    const std::optional<FormResult> result =
        co_await SettingsFormDialog::show(page, SettingsTexts::profileTitle(), subtitle, fields);
    // Looked up again, because the container read before the form opened may not have outlived the
    // wait.
    graph = guard ? containerOf(page) : nullptr;
    if (!result || !graph)
        co_return;
    OrganizationRepository::CompanyProfile profile;
    // The profile is written as a whole, so the address and company name, which this form does not
    // show, are carried over from the organisation as it was when the action began.
    profile.address = organization.address;
    // The name typed here is stored as the organisation's contact name, and writeCompanyProfile()
    // passes the same text on as the account's display name.
    profile.contactName = formValue(*result, QStringLiteral("displayName"));
    profile.name = organization.name;
    profile.orgId = organization.id;
    profile.phone = formValue(*result, QStringLiteral("phone"));
    co_await saveCompanyProfile(page, *graph, profile);
}

QCoro::Task<void> SettingsActions::taxes(QWidget* page, Organization organization) {
    ScreenGuard guard(page);
    FormFields fields;
    // The rate is kept in basis points, hundredths of a percent, but edited as a percentage: 20 %
    // is 2000 basis points. taxRateFieldText() makes the text for the field, and
    // taxRateBasisPoints() turns the answer back into a whole number.
    fields.append(
        {QStringLiteral("defaultTaxBasisPoints"),
         fieldSetup(settings_validation::taxRateFieldText(organization.defaultTaxBasisPoints),
                    Keyboard::decimal, SettingsTexts::taxRate(), Capitalization::none, 1,
                    settings_validation::taxRate, QStringLiteral("%"))});
    const std::optional<FormResult> result = co_await SettingsFormDialog::show(
        page, SettingsTexts::taxTitle(), SettingsTexts::taxSubtitle(), fields);
    platform::ProviderContainer* graph = guard ? containerOf(page) : nullptr;
    if (!result || !graph)
        co_return;
    const std::optional<qint64> basisPoints = settings_validation::taxRateBasisPoints(
        formValue(*result, QStringLiteral("defaultTaxBasisPoints")));
    if (!basisPoints)
        co_return;  // the form let only valid rates through
    const auto organizations = graph->read(organizationRepositoryProvider);
    // The preferences are held without ownership, unlike the repository; the QPointer becomes null
    // if the controller is destroyed, and writeTaxRate() checks for that after its first await.
    QPointer<PreferencesController> preferences(&graph->notifier(preferencesProvider));
    // With the id and the rate as separate values, the lambda copies just these and not the whole
    // organisation.
    const QString orgId = organization.id;
    const qint64 rate = *basisPoints;
    const Write write = [=] { return writeTaxRate(organizations, orgId, rate, preferences); };
    co_await save(page, write);
}

QCoro::Task<void> SettingsActions::quoteSettings(QWidget* page, Organization organization) {
    ScreenGuard guard(page);
    FormFields fields;
    fields.append(
        {QStringLiteral("quotePrefix"),
         fieldSetup(organization.quotePrefix, Keyboard::text, SettingsTexts::quotePrefix(),
                    Capitalization::characters, 1, settings_validation::quotePrefix)});
    fields.append({QStringLiteral("defaultValidityDays"),
                   fieldSetup(QString::number(organization.defaultValidityDays), Keyboard::number,
                              SettingsTexts::validity(), Capitalization::none, 1,
                              settings_validation::validityDays, SettingsTexts::days())});
    // The payment terms and the note below have no validator, so this setup puts no rule on
    // leaving them empty.
    fields.append({QStringLiteral("defaultPaymentTerms"),
                   fieldSetup(organization.defaultPaymentTerms, Keyboard::text,
                              SettingsTexts::paymentTerms(), Capitalization::sentences, 2)});
    fields.append({QStringLiteral("defaultNotes"),
                   fieldSetup(organization.defaultNotes, Keyboard::text,
                              SettingsTexts::defaultNote(), Capitalization::sentences, 3)});
    const std::optional<FormResult> result = co_await SettingsFormDialog::show(
        page, SettingsTexts::quoteTitle(), SettingsTexts::quoteSubtitle(), fields);
    platform::ProviderContainer* graph = guard ? containerOf(page) : nullptr;
    if (!result || !graph)
        co_return;
    // Parsed back from the field's text, so that the map holds the validity as an integer and not
    // as a string. A text that gives no number ends the action before anything is written.
    const std::optional<qint64> days = settings_validation::validityDaysValue(
        formValue(*result, QStringLiteral("defaultValidityDays")));
    if (!days)
        co_return;
    QCborMap changes;
    // The prefix passes through storedQuotePrefix() on its way out, so the stored text may differ
    // from the typed one. The four values travel in one map and are saved with a single update.
    changes.insert(QStringLiteral("quotePrefix"), settings_validation::storedQuotePrefix(formValue(
                                                      *result, QStringLiteral("quotePrefix"))));
    changes.insert(QStringLiteral("defaultValidityDays"), *days);
    changes.insert(QStringLiteral("defaultPaymentTerms"),
                   formValue(*result, QStringLiteral("defaultPaymentTerms")));
    changes.insert(QStringLiteral("defaultNotes"),
                   formValue(*result, QStringLiteral("defaultNotes")));
    co_await saveOrganizationChanges(page, *graph, organization.id, changes);
}

QCoro::Task<void> SettingsActions::notifications(QWidget* page, Organization organization) {
    ScreenGuard guard(page);
    auto* content = new NotificationPreferences(organization.emailNotifications,
                                                organization.reminderNotifications);
    DialogOptions options;
    // 520 is the limit that NotificationPreferences sets on its own width, so a change to one
    // calls for a change to the other.
    options.maxWidth = 520 + 48;
    options.objectName = QStringLiteral("notifications-dialog");
    AppDialog* dialog = AppDialog::show(page, content, options);
    const std::optional<std::pair<bool, bool>> flags =
        co_await dialog->resultAs<std::pair<bool, bool>>();
    platform::ProviderContainer* graph = guard ? containerOf(page) : nullptr;
    if (!flags || !graph)
        co_return;
    // Both flags are written even if just one of them was switched.
    const QCborMap changes{{QStringLiteral("emailNotifications"), flags->first},
                           {QStringLiteral("reminderNotifications"), flags->second}};
    co_await saveOrganizationChanges(page, *graph, organization.id, changes);
}

QCoro::Task<void> SettingsActions::pdfDesign(QWidget* page, Organization organization) {
    ScreenGuard guard(page);
    // Empty when the picker was dismissed, which ends the action below; otherwise the id is stored
    // exactly as the picker answered it.
    const std::optional<QString> id =
        co_await showPdfTemplatePicker(page, organization.pdfTemplate);
    platform::ProviderContainer* graph = guard ? containerOf(page) : nullptr;
    if (!id || !graph)
        co_return;
    // Written also when it is the current design.
    const QCborMap changes{{QStringLiteral("pdfTemplate"), *id}};
    co_await saveOrganizationChanges(page, *graph, organization.id, changes);
}

// Needs no ScreenGuard, since nothing touches the page once the dialog has been awaited.
QCoro::Task<void> SettingsActions::help(QWidget* page) {
    DialogOptions options;
    options.maxWidth = 520 + 48;
    options.objectName = QStringLiteral("help-dialog");
    AppDialog* dialog = AppDialog::show(page, new HelpCentre, options);
    // The result is ignored: the wait just makes the returned task last as long as the dialog.
    co_await dialog->result();
}

}  // namespace dorvane::app
