#include "app/features/shell/presentation/app_shell.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/design_system/app_overlay.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/services/providers.h"
#include "app/core/theme/app_theme.h"
#include "app/features/quotes/application/quotes_providers.h"
#include "app/features/shell/presentation/command_palette.h"
#include "app/features/shell/presentation/desktop_sidebar.h"
#include "app/features/shell/presentation/desktop_top_bar.h"
#include "app/features/shell/presentation/mobile_navigation.h"
#include "platform/router/navigation_shell.h"
#include "platform/router/router.h"
#include "platform/state/provider_scope.h"
#include "platform/state/provider_watcher.h"

namespace dorvane::app {

namespace {

// The content area: the section's screen on the scaffold background.
class ShellContent : public QWidget {
public:
    explicit ShellContent(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("shell-content"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), AppTheme::current().palette.background);
    }
};

}  // namespace

AppShellBody::AppShellBody(QWidget* child, int currentIndex, std::function<void(int)> onSelect,
                           ShellHooks hooks, QWidget* parent)
    : QWidget(parent),
      m_child(child),
      m_index(qBound(0, currentIndex, kShellDestinationCount - 1)),
      m_onSelect(std::move(onSelect)),
      m_hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("AppShellBody"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (m_child) {
        // Held here, out of sight, until the first layout takes it.
        m_child->setParent(this);
        m_child->hide();
    }
    attach();
}

AppShellBody::~AppShellBody() = default;

bool AppShellBody::event(QEvent* event) {
    // Usually made before it is placed under the app root; it finds the
    // provider container once it is.
    if (event->type() == QEvent::ParentChange)
        attach();
    if (event->type() == QEvent::Show) {
        attach();
        if (!m_built)
            runAction([&] { buildFrame(chooseShellLayout(QSizeF(size()))); });
    }
    return QWidget::event(event);
}

void AppShellBody::attach() {
    if (m_watcher)
        return;
    platform::ProviderContainer* container = platform::ProviderScope::containerOf(this);
    if (!container)
        return;
    m_watcher = new platform::ProviderWatcher(*container, this, [this] { watchProviders(); });
    m_watcher->rebuild();
}

void AppShellBody::watchProviders() {
    try {
        // Watching the approvals also starts their check when nothing has.
        const auto approvals = m_watcher->watch(quoteApprovalsProvider);
        m_approvalsCount = approvals.valueOrNull() ? int(approvals.valueOrNull()->size()) : 0;
        if (m_built && isDesktopLayout(m_layout)) {
            const auto organization = m_watcher->watch(organizationProvider);
            const auto& org = organization.valueOrNull();
            m_hasOrganization = org && org->has_value();
            m_organizationName = m_hasOrganization ? (*org)->name : QString();
            std::optional<UserIdentity> identity;
            try {
                identity = m_watcher->watch(currentUserIdentityProvider);
            } catch (...) {
                // No identity to show: the avatar falls back to the product.
            }
            m_hasIdentity = identity.has_value();
            m_personName = identity ? identity->name : QString();
        }
    } catch (...) {
        qWarning().noquote() << "Shell could not read its providers:"
                             << errorText(std::current_exception());
    }
    if (m_sidebar)
        m_sidebar->setWorkspaceName(workspaceName());
    if (m_topBar) {
        m_topBar->setOrganizationName(m_organizationName);
        m_topBar->setPersonName(personName());
        m_topBar->setApprovalsCount(m_approvalsCount);
    }
}

QString AppShellBody::workspaceName() const {
    return m_hasOrganization ? m_organizationName : QString::fromLatin1(kDefaultWorkspaceName);
}

QString AppShellBody::personName() const {
    // The identity's name as it is; the avatar trims it and falls back
    // to the product's letter when it is blank.
    return m_hasIdentity ? m_personName : QString::fromLatin1(kDefaultPersonName);
}

void AppShellBody::setCurrentIndex(int index) {
    index = qBound(0, index, kShellDestinationCount - 1);
    if (index == m_index)
        return;
    m_index = index;
    if (m_sidebar)
        m_sidebar->setCurrentIndex(index);
    if (m_topBar)
        m_topBar->setCurrentIndex(index);
    if (!isDesktopLayout(m_layout) && m_built) {
        // The mobile bar and the floating button depend on the index.
        runAction([&] { buildFrame(m_layout); });
    }
}

void AppShellBody::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const ShellLayout next = chooseShellLayout(QSizeF(size()));
    if (!m_built || next != m_layout)
        runAction([&] { buildFrame(next); });
    else
        placeFab();
}

bool AppShellBody::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_frame && event->type() == QEvent::Resize)
        placeFab();
    return QWidget::eventFilter(watched, event);
}

void AppShellBody::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (!m_built)
        return;
    // A new language or theme: the frame is made again in it.
    const bool localeChanged = event->type() == QEvent::LocaleChange && locale() != m_builtLocale;
    const bool themeChanged =
        (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) &&
        AppTheme::current().brightness != m_builtBrightness;
    if (localeChanged || themeChanged)
        runAction([&] { buildFrame(m_layout); });
}

void AppShellBody::paintEvent(QPaintEvent*) {
    const ColorScheme& s = AppTheme::current().colorScheme;
    QPainter painter(this);
    painter.fillRect(rect(),
                     s.surfaceContainerLowest.isValid() ? s.surfaceContainerLowest : s.surface);
}

void AppShellBody::buildFrame(ShellLayout layout) {
    // The child leaves the old frame before it goes.
    if (m_child) {
        m_child->hide();
        m_child->setParent(this);
    }
    if (m_frame) {
        m_frame->hide();
        m_frame->deleteLater();
    }
    m_frame = nullptr;
    m_content = nullptr;
    m_sidebar = nullptr;
    m_topBar = nullptr;
    m_mobileBar = nullptr;
    m_fab = nullptr;
    m_layout = layout;
    m_built = true;
    m_builtLocale = locale();
    m_builtBrightness = AppTheme::current().brightness;
    // The desktop layout follows the organisation and the identity too: what
    // it watches is collected anew before its parts are made from it.
    if (m_watcher)
        m_watcher->rebuild();

    // The app root speaks a supported language; a shell shown on its own
    // falls back as the texts do.
    const QLocale language = resolveAppLocale(locale(), {});
    const AppLocalizations& texts = lookupAppLocalizations(language);
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("shell-frame"));
    // The floating button stands over the frame's corner: it moves when the
    // frame gets its size, which a frame made while the shell already has
    // its own size gets only later, from the shell's layout.
    frame->installEventFilter(this);
    m_frame = frame;
    QPointer<AppShellBody> self(this);
    auto onSelect = [self](int index) {
        if (self)
            self->select(index);
    };
    auto onNewQuote = [self] {
        if (self)
            self->newQuote();
    };
    auto onNewServiceForm = [self] {
        if (self)
            self->newServiceForm();
    };
    m_content = new ShellContent(frame);

    if (isDesktopLayout(layout)) {
        const bool expanded = layout == ShellLayout::DesktopExpanded;
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        DesktopSidebar::Actions sidebarActions{onSelect, onNewQuote, onNewServiceForm, [self] {
                                                   if (self)
                                                       self->openSettings();
                                               }};
        m_sidebar =
            new DesktopSidebar(expanded, m_index, workspaceName(), sidebarActions, language, frame);
        row->addWidget(m_sidebar);
        auto* main = new QWidget(frame);
        auto* column = new QVBoxLayout(main);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        // What the bar opens is opened over the shell, not over the bar: the
        // bar is made again with every change of layout, language or theme,
        // and an overlay goes with what it was opened from.
        auto onNotifications = [self, show = m_hooks.showNotifications] {
            if (self && show)
                show(self);
        };
        DesktopTopBar::Actions barActions{onSelect, onNewQuote, onNewServiceForm,
                                          [self] {
                                              if (self)
                                                  self->openCommandPalette();
                                          },
                                          onNotifications};
        // The top bar is compact exactly when the sidebar is not expanded.
        m_topBar = new DesktopTopBar(!expanded, m_index, m_organizationName, personName(),
                                     m_approvalsCount, barActions, language, main);
        column->addWidget(m_topBar);
        m_content->setParent(main);
        column->addWidget(m_content, 1);
        row->addWidget(main, 1);
    } else {
        const bool shortWindow = layout == ShellLayout::MobileShort;
        auto* column = new QVBoxLayout(frame);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(m_content, 1);
        m_mobileBar = new MobileNavigation(shortWindow, m_index, onSelect, language, frame);
        column->addWidget(m_mobileBar);
        const ShellFabAction action = shellFabAction(m_index);
        if (action != ShellFabAction::None) {
            const bool service = action == ShellFabAction::NewServiceForm;
            QString label;
            if (service)
                label = shortWindow ? serviceLabel(language, true) : newServiceLabel(language);
            else
                label = texts.shellNewQuote();
            m_fab = new ShellFab(!shortWindow, label,
                                 service ? std::function<void()>(onNewServiceForm)
                                         : std::function<void()>(onNewQuote),
                                 frame);
        }
    }
    if (m_child) {
        m_child->setParent(m_content);
        m_content->layout()->addWidget(m_child);
        m_child->show();
    }
    static_cast<QVBoxLayout*>(this->layout())->addWidget(frame);
    frame->show();
    placeFab();
}

void AppShellBody::placeFab() {
    if (!m_fab || !m_frame || !m_mobileBar)
        return;
    m_frame->layout()->activate();
    // Its style (font, padding) decides its width.
    m_fab->ensurePolished();
    const QSize hint = m_fab->sizeHint();
    const int barTop = m_frame->height() - m_mobileBar->height();
    m_fab->setGeometry(m_frame->width() - 16 - hint.width(), barTop - 16 - hint.height(),
                       hint.width(), hint.height());
    m_fab->show();
    m_fab->raise();
}

void AppShellBody::select(int index) {
    if (m_onSelect) {
        runAction([&] { m_onSelect(index); });
        return;
    }
    // Outside the routed shell a destination replaces the location.
    if (auto* router = platform::Router::maybeOf(this))
        runAction([&] { router->go(shellDestinationPath(index)); });
}

void AppShellBody::push(const QString& location) {
    if (auto* router = platform::Router::maybeOf(this))
        runAction([&] { (void)router->push(location); });
}

void AppShellBody::newQuote() {
    push(QStringLiteral("/quotes/new"));
}

void AppShellBody::newServiceForm() {
    push(QStringLiteral("/service-forms/new"));
}

void AppShellBody::openSettings() {
    if (auto* router = platform::Router::maybeOf(this))
        runAction([&] { router->go(shellDestinationPath(kShellSettingsIndex)); });
}

AppOverlay* AppShellBody::openCommandPalette() {
    QPointer<AppShellBody> self(this);
    CommandPalette::Actions actions{[self](int index) {
                                        if (self)
                                            self->select(index);
                                    },
                                    [self] {
                                        if (self)
                                            self->newQuote();
                                    },
                                    [self] {
                                        if (self)
                                            self->newServiceForm();
                                    }};
    // The shell, which lives as long as the commands lead somewhere; it
    // closes the palette when it goes (the session ends).
    return CommandPalette::show(this, std::move(actions));
}

// --- AppShell ----------------------------------------------------------------

AppShell::AppShell(platform::NavigationShell* shell, ShellHooks hooks, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("AppShell"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QPointer<platform::NavigationShell> navigation(shell);
    m_body = new AppShellBody(
        shell, shell ? shell->currentIndex() : 0,
        [navigation](int index) {
            if (!navigation)
                return;
            // The section shown again returns to its first page; another
            // one reappears as it was left.
            navigation->goBranch(index, index == navigation->currentIndex());
        },
        std::move(hooks), this);
    layout->addWidget(m_body);
    if (shell) {
        connect(shell, &platform::NavigationShell::currentIndexChanged, m_body,
                &AppShellBody::setCurrentIndex);
    }
}

}  // namespace dorvane::app
