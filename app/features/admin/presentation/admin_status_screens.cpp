/*
 * Builds the pages shown when the console has no content to offer: a ring while it waits, a
 * refusal for an account without access, and a failure notice. Each constructor puts its widgets
 * together once, with Qt parents owning them, and the layouts do the rest. The two buttons hand
 * their work to runAction: one calls the retry callback given at construction, the other signs out
 * through the repository it finds at the moment of the click. Neither button replaces its own
 * page; that is left to whoever shows it.
 */
#include "app/features/admin/presentation/admin_status_screens.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/data/auth_repository.h"
#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/circular_progress_indicator.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/services/providers.h"
#include "app/features/admin/presentation/console_style.h"
#include "platform/state/provider_scope.h"

namespace dorvane::app {

namespace {

// Takes the shared pointer by value, so the coroutine itself keeps the repository alive until
// signOut has finished, even after the click handler has returned.
QCoro::Task<void> signOutWith(std::shared_ptr<AuthRepository> repository) {
    co_await repository->signOut();
}

// A label for the centre of a card: wrapped and centred.
QLabel* centred(QLabel* label) {
    // Wrapping lets a long text grow downwards instead of forcing the card wider. The same label
    // is returned so that the call can stand around console::label.
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

}  // namespace

AdminSplash::AdminSplash(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AdminSplash"));
    auto* layout = new QVBoxLayout(this);
    auto* ring = new CircularProgressIndicator(40, 4, this);
    ring->setObjectName(QStringLiteral("admin-splash-progress"));
    ring->setColor(console::kAccent);
    layout->addWidget(ring, 0, Qt::AlignCenter);
}

// Fills the whole widget first; Qt paints the ring, a child, on top of it.
void AdminSplash::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), console::kPage);
}

AccessDenied::AccessDenied(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AccessDenied"));
    ConsolePanel* card = centredConsoleCard(this, 480);
    card->setObjectName(QStringLiteral("admin-denied-card"));
    // The cast is unchecked: centredConsoleCard has to give its card a QVBoxLayout.
    auto* column = static_cast<QVBoxLayout*>(card->layout());
    auto* shield = new AppIconLabel(QStringLiteral("gpp_bad"), 64, card);
    shield->setColor(console::kDanger);
    column->addWidget(shield, 0, Qt::AlignHCenter);
    QLabel* title = centred(console::label(QStringLiteral("Yönetici yetkisi bulunamadı"), 24,
                                           QFont::Black, console::kDisplay, card));
    title->setObjectName(QStringLiteral("admin-denied-title"));
    column->addWidget(title);
    QLabel* text = centred(console::label(
        QStringLiteral("Bu hesap platform yöneticisi olarak tanımlanmamış. Erişim giriş yapmakla "
                       "değil, sunucu tarafındaki yetki kaydıyla verilir."),
        14, QFont::Normal, console::kMuted, card));
    text->setObjectName(QStringLiteral("admin-denied-text"));
    column->addWidget(text);
    column->addSpacing(8);
    m_otherAccount = new QPushButton(QStringLiteral("Farklı hesapla giriş yap"), card);
    m_otherAccount->setObjectName(QStringLiteral("admin-denied-other-account"));
    m_otherAccount->setCursor(Qt::PointingHandCursor);
    // The container is looked up at the click and not in the constructor, when the widget may not
    // yet stand under its scope. Without a container the click does nothing.
    connect(m_otherAccount, &QPushButton::clicked, this, [this] {
        platform::ProviderContainer* container = platform::ProviderScope::containerOf(this);
        if (!container)
            return;
        // The gate shows the sign-in form once the account is gone.
        runAction([&] {
            runDetached(signOutWith(container->read(authRepositoryProvider)),
                        QStringLiteral("Signing out of the console failed: "));
        });
    });
    column->addWidget(m_otherAccount);
}

AdminError::AdminError(std::function<void()> onRetry, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AdminError"));
    auto* column = new QVBoxLayout(this);
    column->setSpacing(14);
    // This stretch and its equal at the end share the spare height, which keeps the group in the
    // vertical middle.
    column->addStretch(1);
    auto* cloud = new AppIconLabel(QStringLiteral("cloud_off"), 64, this);
    cloud->setColor(console::kMuted);
    column->addWidget(cloud, 0, Qt::AlignHCenter);
    QLabel* text = centred(console::label(QStringLiteral("Yönetim verileri yüklenemedi."), 18,
                                          QFont::Bold, console::kDisplay, this));
    text->setObjectName(QStringLiteral("admin-error-text"));
    column->addWidget(text);
    m_retry = new QPushButton(QStringLiteral("Tekrar dene"), this);
    m_retry->setObjectName(QStringLiteral("admin-error-retry"));
    m_retry->setCursor(Qt::PointingHandCursor);
    // The connection owns the moved callback, so it can run again at each click.
    connect(m_retry, &QPushButton::clicked, this,
            [onRetry = std::move(onRetry)] { runAction(onRetry); });
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

}  // namespace dorvane::app
