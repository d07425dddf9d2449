#include "app/app.h"

#include <QDebug>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_overlay.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/routing/app_router.h"
#include "app/core/services/preferences_controller.h"
#include "app/core/theme/app_page_transitions.h"
#include "app/core/theme/app_theme.h"
#include "build_settings.h"
#include "platform/router/router.h"
#include "platform/state/provider_scope.h"
#include "platform/state/provider_watcher.h"
#include "platform/system/platform_brightness.h"

namespace dorvane::app {

namespace {

// The old look fading out over the new one, linearly, without taking input.
class ThemeFade : public QWidget {
public:
    ThemeFade(QWidget* root, QPixmap before) : QWidget(root), m_before(std::move(before)) {
        setObjectName(QStringLiteral("theme-fade"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(root->rect());
        raise();
        show();
        auto* animation = new QVariantAnimation(this);
        animation->setStartValue(1.0);
        animation->setEndValue(0.0);
        animation->setDuration(DorvaneApp::kThemeAnimationMs);
        animation->setEasingCurve(QEasingCurve::Linear);
        connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            m_opacity = v.toDouble();
            update();
        });
        connect(animation, &QVariantAnimation::finished, this, &QObject::deleteLater);
        animation->start();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setOpacity(m_opacity);
        painter.drawPixmap(0, 0, m_before);
    }

private:
    QPixmap m_before;
    double m_opacity = 1;
};

}  // namespace

DorvaneApp::DorvaneApp(std::unique_ptr<platform::ProviderContainer> container, platform::Router* router,
                       QWidget* parent)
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
    m_watcher->rebuild();
}

DorvaneApp::~DorvaneApp() {
    // The screens go before the container they watch.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
    delete m_watcher.data();
}

void DorvaneApp::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The same title in every language.
    if (window() != this) window()->setWindowTitle(QStringLiteral("Dorvane"));
}

void DorvaneApp::rebuild() {
    try {
        follow();
    } catch (...) {
        qWarning().noquote() << "App root could not follow the preferences:" << errorText(std::current_exception());
    }
}

void DorvaneApp::follow() {
    // While the preferences load or after they failed there is no value:
    // the desktop's brightness and language decide.
    const auto preferences = m_watcher->watch(preferencesProvider);
    const std::optional<AppPreferences>& value = preferences.valueOrNull();
    m_themeMode = value ? value->themeMode : ThemeMode::System;
    const QLocale resolved = resolveAppLocale(value ? value->locale : std::nullopt, QLocale::system().uiLanguages());
    if (!m_themeApplied || resolved != locale()) {
        // A new language takes effect at once, the toolkit's own texts too.
        installToolkitTranslations(resolved);
        setLocale(resolved);
    }
    applyTheme(m_themeApplied);
}

void DorvaneApp::applyTheme(bool animate) {
    Brightness next = Brightness::Light;
    switch (m_themeMode) {
    case ThemeMode::Light: next = Brightness::Light; break;
    case ThemeMode::Dark: next = Brightness::Dark; break;
    case ThemeMode::System:
        next = platform::PlatformBrightness::instance().isDark() ? Brightness::Dark : Brightness::Light;
        break;
    }
    if (m_themeApplied && next == m_brightness) return;
    QPixmap before;
    if (animate && m_themeApplied && isVisible() && AppPageTransitionsBuilder::animationsEnabled()) before = grab();
    m_brightness = next;
    m_themeApplied = true;
    AppTheme::apply(AppTheme::build(next));
    if (!before.isNull()) new ThemeFade(this, before);
}

// --- FirebaseStartupErrorApp ---------------------------------------------------

QString FirebaseStartupErrorApp::title() {
    return QStringLiteral("Dorvane başlatılamadı");
}

QString FirebaseStartupErrorApp::hint() {
    return QStringLiteral(
               "Uygulama hizmetlerine bağlanılamadı. İnternet bağlantınızı kontrol edip uygulamayı yeniden açın. "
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
    setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(cssColor(scheme.onSurface)));

    auto* outer = new QVBoxLayout(this);
    outer->setAlignment(Qt::AlignCenter);
    auto* column = new QWidget(this);
    column->setMaximumWidth(440);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(0);
    auto* icon = new AppIconLabel(QStringLiteral("cloud_off"), 56, column);
    icon->setObjectName(QStringLiteral("startup-error-icon"));
    icon->setColor(scheme.onSurface);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addSpacing(16);
    auto* heading = new QLabel(column);
    heading->setObjectName(QStringLiteral("startup-error-title"));
    heading->setTextFormat(Qt::PlainText);
    heading->setText(title());
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    QFont titleFont(QStringLiteral("Roboto"));
    titleFont.setPixelSize(22);
    titleFont.setWeight(QFont::Bold);
    heading->setFont(titleFont);
    layout->addWidget(heading);
    layout->addSpacing(10);
    auto* body = new QLabel(column);
    body->setObjectName(QStringLiteral("startup-error-hint"));
    body->setTextFormat(Qt::PlainText);
    body->setText(hint());
    body->setAlignment(Qt::AlignCenter);
    body->setWordWrap(true);
    QFont bodyFont(QStringLiteral("Roboto"));
    bodyFont.setPixelSize(14);
    body->setFont(bodyFont);
    layout->addWidget(body);
    outer->addWidget(column, 0, Qt::AlignCenter);
}

}  // namespace dorvane::app
