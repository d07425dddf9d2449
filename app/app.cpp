#include "app/app.h"

#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/app_routes.h"
#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_overlay.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/services/preferences_controller.h"
#include "app/core/services/providers.h"
#include "app/core/theme/app_page_transitions.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/picture_layer.h"
#include "build_settings.h"
#include "platform/router/router.h"
#include "platform/state/provider_scope.h"
#include "platform/state/provider_watcher.h"
#include "platform/system/platform_brightness.h"

namespace dorvane::app {

DorvaneApp::DorvaneApp(std::unique_ptr<platform::ProviderContainer> container,
                       platform::Router* router, QWidget* parent)
    : QWidget(parent), m_container(std::move(container)), m_router(router ? router : &appRouter()) {
    setObjectName(QStringLiteral("dorvane-app"));
    setWindowTitle(QStringLiteral("Dorvane"));
    setAutoFillBackground(true);
    new platform::ProviderScope(*m_container, this);
    AppOverlay::setOverlayHost(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_router->view());
    m_watcher = new platform::ProviderWatcher(*m_container, this, [this] { rebuild(); });
    connect(&platform::PlatformBrightness::instance(), &platform::PlatformBrightness::changed, this,
            [this] { applyTheme(true); });
    connect(&platform::PlatformBrightness::instance(), &platform::PlatformBrightness::answered,
            this, [this] { settleWhenFinal(); });
    m_watcher->rebuild();
    m_sessionWatcher =
        new platform::ProviderWatcher(*m_container, this, [this] { followSession(); });
    m_sessionWatcher->rebuild();
}

DorvaneApp::~DorvaneApp() {
    // The screens go before the container they watch.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        delete child;
    delete m_watcher.data();
    delete m_sessionWatcher.data();
}

void DorvaneApp::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The same title in every language.
    if (window() != this)
        window()->setWindowTitle(QStringLiteral("Dorvane"));
}

void DorvaneApp::rebuild() {
    try {
        follow();
    } catch (...) {
        qWarning().noquote() << "App root could not follow the preferences:"
                             << errorText(std::current_exception());
        // It stays as it is: waiting on for a first frame would only keep
        // the window hidden.
        settle();
    }
}

void DorvaneApp::follow() {
    // While the preferences load or after they failed there is no value:
    // the desktop's brightness and language decide.
    const auto preferences = m_watcher->watch(preferencesProvider);
    const std::optional<AppPreferences>& value = preferences.valueOrNull();
    m_themeMode = value ? value->themeMode : ThemeMode::System;
    const QLocale resolved =
        resolveAppLocale(value ? value->locale : std::nullopt, QLocale::system().uiLanguages());
    if (!m_themeApplied || resolved != locale()) {
        // A new language takes effect at once, the toolkit's own texts too.
        installToolkitTranslations(resolved);
        setLocale(resolved);
    }
    applyTheme(m_themeApplied);
    m_preferencesSettled = !preferences.isLoading();
    settleWhenFinal();
}

void DorvaneApp::followSession() {
    std::optional<QString> user;
    try {
        user = m_sessionWatcher->watch(currentUserIdProvider);
    } catch (...) {
        // Without a sign-in client there is no session to follow.
        return;
    }
    // Messages go with the session they belong to: an error with its retry
    // or a minute-long progress of the account signed out (here or
    // elsewhere) must not stay over the sign-in page or before the next
    // account. Messages of the moment still go by themselves, such as the
    // one that confirms an account's deletion.
    if (m_sessionUser && user != m_sessionUser) {
        if (SnackBarMessenger* messenger = SnackBarMessenger::of(this))
            messenger->clearLasting();
    }
    m_sessionUser = user;
}

void DorvaneApp::settleWhenFinal() {
    // The desktop's brightness counts only when the theme follows it.
    if (m_preferencesSettled && (m_themeMode != ThemeMode::System ||
                                 platform::PlatformBrightness::instance().hasAnswer())) {
        settle();
    }
}

void DorvaneApp::settle() {
    if (m_settled)
        return;
    m_settled = true;
    emit settled();
}

void DorvaneApp::applyTheme(bool animate) {
    Brightness next = Brightness::Light;
    switch (m_themeMode) {
        case ThemeMode::Light:
            next = Brightness::Light;
            break;
        case ThemeMode::Dark:
            next = Brightness::Dark;
            break;
        case ThemeMode::System:
            next = platform::PlatformBrightness::instance().isDark() ? Brightness::Dark
                                                                     : Brightness::Light;
            break;
    }
    if (m_themeApplied && next == m_brightness)
        return;
    QPixmap before;
    if (animate && m_themeApplied && isVisible() && AppPageTransitionsBuilder::animationsEnabled())
        before = grab();
    m_brightness = next;
    m_themeApplied = true;
    AppTheme::apply(AppTheme::build(next));
    if (!before.isNull()) {
        // The old look fades out over the new one.
        new PictureLayer(
            this, rect(), kThemeAnimationMs, QEasingCurve::Linear,
            [before](QPainter& painter, double progress) {
                painter.setOpacity(1.0 - progress);
                painter.drawPixmap(0, 0, before);
            },
            QStringLiteral("theme-fade"));
    }
}

// --- FirebaseStartupErrorApp ---------------------------------------------------

QString FirebaseStartupErrorApp::title() {
    return QStringLiteral("Dorvane başlatılamadı");
}

QString FirebaseStartupErrorApp::hint() {
    return QStringLiteral(
               "Uygulama hizmetlerine bağlanılamadı. İnternet bağlantınızı kontrol edip uygulamayı "
               "yeniden açın. "
               "Sorun sürerse ") +
           QString::fromUtf8(build::kSupportEmail) + QStringLiteral(" adresine ulaşın.");
}

FirebaseStartupErrorApp::FirebaseStartupErrorApp(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FirebaseStartupErrorApp"));
    // No theme of its own: the design system's default light look, in
    // English (United States) for the toolkit, its words Turkish.
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    const ColorScheme scheme = ColorScheme::fromSeed(QColor(0x6750A4), Brightness::Light);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, scheme.surface);
    palette.setColor(QPalette::WindowText, scheme.onSurface);
    setPalette(palette);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }")
                      .arg(cssColor(scheme.onSurface)));

    // Centred, as wide as the window allows up to 440.
    auto* outer = new QGridLayout(this);
    outer->setRowStretch(0, 1);
    outer->setRowStretch(2, 1);
    outer->setColumnStretch(0, 1);
    outer->setColumnStretch(2, 1);
    outer->setColumnStretch(1, 1000);
    auto* column = new QWidget(this);
    column->setMaximumWidth(440);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(0);
    auto* icon = new AppIconLabel(QStringLiteral("cloud_off"), 56, column);
    icon->setObjectName(QStringLiteral("startup-error-icon"));
    icon->setColor(scheme.onSurface);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addSpacing(16);
    auto text = [column, layout](const char* name, const QString& words, int pixelSize,
                                 QFont::Weight weight) {
        auto* label = new QLabel(column);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextFormat(Qt::PlainText);
        label->setText(words);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        QFont font(QStringLiteral("Roboto"));
        font.setPixelSize(pixelSize);
        font.setWeight(weight);
        label->setFont(font);
        layout->addWidget(label);
    };
    text("startup-error-title", title(), 22, QFont::Bold);
    layout->addSpacing(10);
    text("startup-error-hint", hint(), 14, QFont::Normal);
    outer->addWidget(column, 1, 1);
}

}  // namespace dorvane::app
