/*
 * Shows the settings page, keeps it in step with the providers it watches and starts the action
 * behind each row. build() creates the whole page and stores the few widgets that change later;
 * refresh() fills those from m_organization, m_preferences and m_lockEnabled. The watcher's
 * callback updates these three members and then calls refresh(), so build() has to run first. A
 * language or palette change builds the page again, and refresh() must follow because the new
 * widgets start without state. Choices in the drop-downs are sent to the preferences notifier, and
 * rows that need an organization go through withOrganization().
 */
#include "app/features/settings/presentation/settings_screen.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/data/auth_repository.h"
#include "app/core/design_system/app_dialog.h"
#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/centred_column.h"
#include "app/core/design_system/components/app_card.h"
#include "app/core/design_system/components/app_page_header.h"
#include "app/core/design_system/components/app_section_header.h"
#include "app/core/design_system/components/choice_box.h"
#include "app/core/design_system/components/company_logo_image.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/errors/app_errors.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/services/preferences_controller.h"
#include "app/core/services/providers.h"
#include "app/core/theme/app_theme.h"
#include "app/features/settings/domain/settings_choices.h"
#include "app/features/settings/domain/settings_texts.h"
#include "app/features/settings/presentation/settings_actions.h"
#include "app/features/settings/presentation/settings_row.h"
#include "build_settings.h"
#include "platform/channels/channel_client.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"
#include "platform/state/placed_watcher.h"
#include "platform/state/provider_watcher.h"
#include "platform/url_launcher/url_launcher.h"

namespace dorvane::app {

namespace {

// The badge of an active lock uses this pair instead of SettingsBadge's default colours.
const QColor kLockOnForeground(0x0F, 0x51, 0x32);
const QColor kLockOnBackground(0xD1, 0xE7, 0xDD);

// The product web site's address followed by `path`.
QUrl siteAddress(const QString& path) {
    QString base = QString::fromUtf8(build::kSiteUrl);
    // The paths passed in begin with a slash, so the slashes at the end of the base are removed: a
    // base ending in "//" joined with "/privacy/" has a single slash at the seam.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl(base + path);
}

QFrame* rowDivider() {
    auto* line = new QFrame;
    line->setProperty("divider", true);
    line->setFixedHeight(1);
    return line;
}

// A drop-down at the end of a row, without a frame of its own.
QComboBox* plainComboBox(const char* name) {
    auto* box = new ChoiceBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setStyleSheet(QStringLiteral(
        "QComboBox { border: none; background: transparent; padding-right: 36px; }"));
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

}  // namespace

SettingsScreen::SettingsScreen(SettingsLinks links, QWidget* parent)
    : QWidget(parent), m_links(std::move(links)) {
    setObjectName(QStringLiteral("SettingsScreen"));
    setAutoFillBackground(true);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("settings-scroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The body takes the width of the viewport, so its contents reflow with the window; horizontal
    // scrolling is switched off to match.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page->addWidget(m_scroll);
    // Must come before the watcher is created: its callback calls refresh(), which uses the rows
    // and boxes made here without a null check.
    build();
    m_watch = new platform::PlacedWatcher(this, [this](platform::ProviderWatcher& watcher) {
        m_preferences = watcher.watch(preferencesProvider).valueOrNull();
        // Two levels: the outer optional is empty while the provider has no value, the inner one
        // when its value is that there is no organization. Both end up as an empty m_organization.
        const std::optional<std::optional<Organization>> organization =
            watcher.watch(organizationProvider).valueOrNull();
        m_organization = organization ? *organization : std::nullopt;
        m_lockEnabled = watcher.watch(appLockProvider).enabled;
        refresh();
    });
}

// Can be null, so the callers check it before they read a provider. They ask at the moment of a
// tap or choice and do not keep the pointer in the page's widgets.
platform::ProviderContainer* SettingsScreen::container() const {
    return m_watch ? m_watch->container() : nullptr;
}

void SettingsScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A new language or theme: the page is made again in it, once for the
    // events that one switch brings.
    if ((event->type() == QEvent::LocaleChange || event->type() == QEvent::PaletteChange) &&
        m_content && !m_rebuildPending) {
        // Stays set until the timer fires, so further events in between schedule nothing. The test
        // of m_content above skips events that arrive before the first build().
        m_rebuildPending = true;
        // The delay also moves the rebuild out of the event being delivered, since build()
        // destroys the current page. With the screen as the timer's context, the call is dropped
        // if the screen is destroyed first.
        QTimer::singleShot(0, this, [this] {
            // Cleared before the rebuild, so a change that arrives during build() can schedule
            // another one.
            m_rebuildPending = false;
            build();
            refresh();
        });
    }
}

// If no messenger is found for this screen, the text is silently dropped.
void SettingsScreen::message(const QString& text, const QString& objectName) {
    if (SnackBarMessenger* messenger = SnackBarMessenger::of(this)) {
        SnackBarRequest request;
        request.message = text;
        request.duration = std::chrono::milliseconds(kMessageMs);
        request.objectName = objectName;
        messenger->show(std::move(request));
    }
}

// Expects rows without a parent; the layouts and the card take them over, so the returned box is
// the one widget the caller has to place.
QWidget* SettingsScreen::section(const QString& title, const QString& icon, QList<QWidget*> rows) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppSectionHeader(title, icon));
    column->addSpacing(12);
    auto* list = new QWidget;
    auto* rowsColumn = new QVBoxLayout(list);
    rowsColumn->setContentsMargins(0, 0, 0, 0);
    rowsColumn->setSpacing(0);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Dividers go between rows only: three rows get two, and a single row gets none.
        if (i > 0)
            rowsColumn->addWidget(rowDivider());
        rowsColumn->addWidget(rows[i]);
    }
    column->addWidget(new AppCard(list, QMargins(0, 0, 0, 0)));
    return box;
}

SettingsRow* SettingsScreen::orgRow(const char* name, const QString& icon, const QString& title,
                                    const OrganizationAction& action) {
    // The action is captured by copy because the row outlives the reference passed in. The
    // organization is not captured: withOrganization() reads it at the tap, so a row built before
    // it was loaded still works afterwards.
    auto* row = new SettingsRow(icon, title, [this, action] { withOrganization(action); });
    row->setObjectName(QString::fromLatin1(name));
    return row;
}

QComboBox* SettingsScreen::languageBox() {
    QComboBox* box = plainComboBox("settings-language-choice");
    for (const settings_choices::LanguageChoice& choice : settings_choices::languages())
        box->addItem(choice.label, choice.code);
    // activated is emitted for a choice by the user and not for setCurrentIndex(), so refresh()
    // can select an entry without storing it again.
    connect(box, &QComboBox::activated, this, [this, box](int index) {
        platform::ProviderContainer* graph = container();
        if (!graph)
            return;
        const QString code = box->itemData(index).toString();
        // The app root switches the language of the whole program, this page
        // included, once the preference is stored.
        runDetached(graph->notifier(preferencesProvider).setLocale(QLocale(code)),
                    QStringLiteral("Language not stored: "));
    });
    return box;
}

QComboBox* SettingsScreen::themeBox() {
    const AppLocalizations& l10n = AppLocalizations::of(this);
    QComboBox* box = plainComboBox("settings-theme-choice");
    // The mode is stored as an int in the item data. The handler below casts it back and refresh()
    // searches for the same int, so the three places have to agree on the type.
    box->addItem(l10n.settingsThemeSystem(), int(ThemeMode::System));
    box->addItem(l10n.settingsThemeLight(), int(ThemeMode::Light));
    box->addItem(l10n.settingsThemeDark(), int(ThemeMode::Dark));
    connect(box, &QComboBox::activated, this, [this, box](int index) {
        platform::ProviderContainer* graph = container();
        if (!graph)
            return;
        const auto mode = ThemeMode(box->itemData(index).toInt());
        runDetached(graph->notifier(preferencesProvider).setThemeMode(mode),
                    QStringLiteral("Theme not stored: "));
    });
    return box;
}

void SettingsScreen::build() {
    const AppLocalizations& l10n = AppLocalizations::of(this);
    // Read before the old page is replaced and set again at the end, so a change of language or
    // theme does not throw the reader back to the top. On the first build it is 0.
    const int scrolled = m_scroll->verticalScrollBar()->value();
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("settings-body"));
    const auto [list, column] = centredColumn(body, kMaxWidth, QMargins(24, 24, 24, 32), 24);
    column->addWidget(new AppPageHeader(l10n.settingsTitle(), l10n.settingsSubtitle()));

    // Business.
    m_logoRow = orgRow("settings-row-logo", QStringLiteral("image"), l10n.settingsCompanyLogo(),
                       &SettingsActions::logo);
    m_signatureRow = orgRow("settings-row-signature", QStringLiteral("edit_note"),
                            l10n.settingsSignature(), &SettingsActions::signature);
    // Not made with orgRow(), so it opens even while no organization is loaded. Its badge is fixed
    // here and refresh() does not touch it.
    auto* reminders = new SettingsRow(QStringLiteral("edit_note"), l10n.settingsPriceReminders(),
                                      [this] { openPriceReminders(); });
    reminders->setObjectName(QStringLiteral("settings-row-price-reminders"));
    reminders->setBadge(SettingsBadge{l10n.settingsBadgeNew()});
    column->addWidget(
        section(l10n.settingsSectionBusiness(), QStringLiteral("storefront"),
                {orgRow("settings-row-company", QStringLiteral("storefront"),
                        l10n.settingsCompanyName(), &SettingsActions::company),
                 m_logoRow, m_signatureRow, reminders,
                 orgRow("settings-row-taxes", QStringLiteral("percent"), l10n.settingsTaxes(),
                        &SettingsActions::taxes),
                 orgRow("settings-row-quote-settings", QStringLiteral("request_quote"),
                        l10n.settingsQuoteSettings(), &SettingsActions::quoteSettings)}));

    // Appearance.
    m_language = languageBox();
    m_theme = themeBox();
    auto* language =
        new SettingsListTile(QStringLiteral("language"), l10n.settingsLanguage(), m_language);
    language->setObjectName(QStringLiteral("settings-language"));
    auto* theme =
        new SettingsListTile(QStringLiteral("brightness_6"), l10n.settingsTheme(), m_theme);
    theme->setObjectName(QStringLiteral("settings-theme"));
    column->addWidget(section(l10n.settingsSectionAppearance(), QStringLiteral("palette"),
                              {language, theme,
                               orgRow("settings-row-pdf-design", QStringLiteral("document_scanner"),
                                      l10n.settingsPdfDesign(), &SettingsActions::pdfDesign)}));

    // Account.
    m_securityRow = new SettingsRow(QStringLiteral("lock"), SettingsTexts::securityRow(),
                                    [this] { openSecuritySettings(); });
    m_securityRow->setObjectName(QStringLiteral("settings-row-security"));
    column->addWidget(
        section(l10n.settingsSectionAccount(), QStringLiteral("manage_accounts"),
                {orgRow("settings-row-profile", QStringLiteral("person"), l10n.settingsProfile(),
                        &SettingsActions::profile),
                 orgRow("settings-row-notifications", QStringLiteral("notifications"),
                        l10n.settingsNotifications(), &SettingsActions::notifications),
                 m_securityRow}));

    // Support.
    auto* help = new SettingsRow(QStringLiteral("help"), l10n.settingsHelp(), [this] {
        runDetached(SettingsActions::help(this), QStringLiteral("Help failed: "));
    });
    help->setObjectName(QStringLiteral("settings-row-help"));
    // A copy of the colour at build time. It does not go stale, because a palette change builds
    // the page again.
    const QColor muted = AppTheme::current().palette.muted;
    // A function and not one shared widget, since each tile takes ownership of the mark it is
    // given.
    auto externalMark = [muted] {
        auto* mark = new AppIconLabel(QStringLiteral("open_in_new"), 18);
        mark->setColor(muted);
        return mark;
    };
    auto* privacy = new SettingsListTile(
        QStringLiteral("privacy_tip"), l10n.settingsPrivacy(), externalMark(), [this] {
            runDetached(openUrl(siteAddress(QStringLiteral("/privacy/"))),
                        QStringLiteral("Privacy page failed: "));
        });
    privacy->setObjectName(QStringLiteral("settings-privacy"));
    auto* terms =
        new SettingsListTile(QStringLiteral("gavel"), l10n.settingsTerms(), externalMark(), [this] {
            runDetached(openUrl(siteAddress(QStringLiteral("/#/terms"))),
                        QStringLiteral("Terms page failed: "));
        });
    terms->setObjectName(QStringLiteral("settings-terms"));
    column->addWidget(section(l10n.settingsSectionSupport(), QStringLiteral("support_agent"),
                              {help, privacy, terms}));

    // More actions.
    auto* signOut =
        new SettingsListTile(QStringLiteral("logout"), l10n.settingsSignOut(), nullptr, [this] {
            // Looked up at the tap; without a container the tap does nothing.
            platform::ProviderContainer* graph = container();
            if (!graph)
                return;
            // No question and no message: the gate leaves the shell.
            runDetached(graph->read(authRepositoryProvider)->signOut(),
                        QStringLiteral("Sign-out failed: "));
        });
    signOut->setObjectName(QStringLiteral("settings-sign-out"));
    // The error colour sets this tile apart from the others; the tap only opens the question in
    // confirmDeletion().
    auto* deletion = new SettingsListTile(
        QStringLiteral("delete_forever"), l10n.settingsDeleteAccount(), nullptr,
        [this] { runDetached(confirmDeletion(), QStringLiteral("Account deletion failed: ")); },
        AppTheme::current().colorScheme.error);
    deletion->setObjectName(QStringLiteral("settings-delete-account"));
    column->addWidget(
        section(l10n.settingsSectionMore(), QStringLiteral("tune"), {signOut, deletion}));
    column->addStretch(1);

    // On a rebuild the old page is hidden before the new one takes its place; on the first build
    // there is none.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = body;
    // QScrollArea deletes the widget it held before, and the old rows and boxes go with it. The
    // members that pointed to them were given new widgets above, so a new member of this kind has
    // to be assigned in build() too.
    m_scroll->setWidget(body);
    // The scroll bar limits the value to its range, so a position beyond the end of the new page
    // becomes the last possible one.
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

// Brings the stored widgets in line with the members. It can be called any number of times: equal
// badges are skipped and an existing thumbnail is reused.
void SettingsScreen::refresh() {
    const AppLocalizations& l10n = AppLocalizations::of(this);
    const QString logoUrl = m_organization ? m_organization->logoUrl : QString();
    const bool hasLogo = settings_choices::hasPicture(logoUrl);
    const bool hasSignature =
        m_organization && settings_choices::hasPicture(m_organization->signatureUrl);
    const std::optional<SettingsBadge> ready = SettingsBadge{l10n.settingsBadgeReady()};
    m_logoRow->setBadge(hasLogo ? ready : std::nullopt);
    m_signatureRow->setBadge(hasSignature ? ready : std::nullopt);
    // Null when the row has no leading image, as after a rebuild; the thumbnail is then created
    // anew further down.
    auto* thumbnail = qobject_cast<CompanyLogoImage*>(m_logoRow->leadingImage());
    if (!hasLogo) {
        m_logoRow->setLeadingImage(nullptr);
    } else if (thumbnail) {
        // The existing view only gets the address, which avoids replacing the widget at each
        // change of a provider.
        thumbnail->setLogoUrl(logoUrl);
    } else {
        auto* image = new CompanyLogoImage(logoUrl);
        image->setObjectName(QStringLiteral("settings-logo-thumbnail"));
        m_logoRow->setLeadingImage(image);
    }
    m_securityRow->setBadge(
        m_lockEnabled ? std::optional<SettingsBadge>(SettingsBadge{
                            SettingsTexts::securityOn(), kLockOnForeground, kLockOnBackground})
                      : std::nullopt);

    // Blocks the box's signals until the method returns, so the selection made here is not
    // announced as a change.
    const QSignalBlocker languageBlock(m_language);
    // findData() gives -1 for a value that is not in the list, and the box then shows no
    // selection.
    m_language->setCurrentIndex(
        m_language->findData(settings_choices::languageValue(m_preferences, locale())));
    const QSignalBlocker themeBlock(m_theme);
    m_theme->setCurrentIndex(m_theme->findData(int(settings_choices::themeValue(m_preferences))));
}

void SettingsScreen::withOrganization(const OrganizationAction& action) {
    // Also the case when the provider has answered that there is no organization; the user gets
    // the same message as during loading.
    if (!m_organization) {
        message(SettingsTexts::organizationLoading(), QStringLiteral("settings-loading-message"));
        return;
    }
    runDetached(action(this, *m_organization), QStringLiteral("Settings action failed: "));
}

QCoro::Task<void> SettingsScreen::openUrl(QUrl url) {
    // The screen can be destroyed while the launch is awaited, so the guard is tested before
    // message() uses it.
    ScreenGuard guard(this);
    bool opened = false;
    try {
        opened = co_await platform::launchUrl(platform::defaultMessenger(), url);
    } catch (...) {
        // An exception counts as a link that did not open, so both kinds of failure lead to the
        // same message.
        opened = false;
    }
    if (!opened && guard)
        message(SettingsTexts::linkNotOpened(), QStringLiteral("settings-link-message"));
}

void SettingsScreen::openPriceReminders() {
    // The router is preferred. Only without one does the navigator push the page made by the link,
    // and if that is missing as well the tap has no effect.
    if (platform::Router* router = platform::Router::maybeOf(this)) {
        // On top of the settings; the result is not needed.
        router->push(QStringLiteral("/price-reminders"));
        return;
    }
    platform::Navigator* navigator = platform::Navigator::maybeOf(this);
    if (navigator && m_links.priceReminders)
        navigator->push(m_links.priceReminders());
}

void SettingsScreen::openSecuritySettings() {
    platform::Navigator* navigator = platform::Navigator::maybeOf(this);
    // The link is a factory that may be unset, so it is tested before the call; each tap makes a
    // new page.
    if (navigator && m_links.securitySettings)
        navigator->push(m_links.securitySettings());
}

// Asks first, then deletes the account and reports the outcome. Each co_await can outlast the
// screen, so the guard is tested again after both of them.
QCoro::Task<void> SettingsScreen::confirmDeletion() {
    ScreenGuard guard(this);
    const AppLocalizations& l10n = AppLocalizations::of(this);
    DialogOptions options;
    options.objectName = QStringLiteral("delete-account-dialog");
    AppDialog* dialog = showAlertDialog(
        this, l10n.settingsDeleteAccount(), SettingsTexts::deletionContent(),
        {DialogAction{l10n.settingsDeleteCancel(), false, DialogAction::Style::Text,
                      QStringLiteral("delete-account-cancel")},
         DialogAction{l10n.settingsDeleteAccount(), true, DialogAction::Style::Filled,
                      QStringLiteral("delete-account-confirm")}},
        options);
    // Closing the dialog without pressing a button gives no value, which counts as a refusal.
    const bool confirmed = (co_await dialog->resultAs<bool>()).value_or(false);
    // The guard is tested first because container() reads a member of the screen.
    platform::ProviderContainer* graph = guard ? container() : nullptr;
    if (!confirmed || !graph)
        co_return;
    // The shared pointer held in the coroutine keeps the repository alive until deleteAccount()
    // has finished.
    const std::shared_ptr<AuthRepository> auth = graph->read(authRepositoryProvider);
    QString failure;
    // Kept apart from the text, because a failure can come without one: the catch-all below sets
    // only this flag.
    bool failed = false;
    try {
        co_await auth->deleteAccount();
    } catch (const StateError& e) {
        failed = true;
        failure = e.message();
    } catch (...) {
        failed = true;
    }
    if (!guard)
        co_return;
    if (!failed) {
        message(SettingsTexts::deletionRequested(), QStringLiteral("settings-deletion-requested"));
        co_return;
    }
    // The text of a StateError is shown as it is. Other exceptions, and a StateError with an empty
    // message, get the general text.
    message(failure.isEmpty() ? SettingsTexts::deletionFailed() : failure,
            QStringLiteral("settings-deletion-failed"));
}

}  // namespace dorvane::app
