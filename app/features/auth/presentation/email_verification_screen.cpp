/*
 * Holds the signed-in person on a card until their e-mail address is confirmed, with ways to check
 * again, resend the mail or sign out. The screen takes its services from a provider container,
 * which attach() looks for in the constructor and again when the parent changes or the screen is
 * shown. Finding it starts a countdown that blocks resending. Resend and check run as coroutines
 * that share one busy flag, so only one of them is under way at a time. refresh() turns account,
 * countdown and busy flag into what the widgets show. A successful check does not navigate from
 * here.
 */
#include "app/features/auth/presentation/email_verification_screen.h"

#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "app/core/data/auth_repository.h"
#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/circular_progress_indicator.h"
#include "app/core/design_system/components/app_card.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/services/providers.h"
#include "app/core/theme/app_page_transitions.h"
#include "app/core/theme/app_theme.h"
#include "app/features/auth/application/auth_providers.h"
#include "app/features/auth/domain/auth_error_messages.h"
#include "build_settings.h"
#include "platform/state/provider_scope.h"

namespace dorvane::app {

namespace {

using namespace std::chrono_literals;
// Passed only with the notice of a resent mail; the other messages go through showSnackBar()
// without a time.
constexpr auto kMessageTime = 4s;

// The filled button of "Doğruladım, devam et": its check mark gives way to
// a small spinner while the check runs.
class CheckButton : public QPushButton {
public:
    // The animation runs from 0 to 1 once per turn and repeats without end, as a loop count of -1
    // means in Qt. Each step stores the phase and asks for a repaint.
    explicit CheckButton(QWidget* parent)
        : QPushButton(parent), m_spin(new QVariantAnimation(this)) {
        setObjectName(QStringLiteral("verification-check"));
        setCursor(Qt::PointingHandCursor);
        setText(QStringLiteral("Doğruladım, devam et"));
        m_spin->setStartValue(0.0);
        m_spin->setEndValue(1.0);
        m_spin->setDuration(CircularProgressIndicator::kTurnMs);
        m_spin->setLoopCount(-1);
        connect(m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            m_phase = v.toDouble();
            update();
        });
    }

    bool isSpinning() const { return m_busy; }
    // Also disables the button, so a second click cannot arrive during the check. refresh() calls
    // this on each countdown tick too, with an unchanged value.
    void setBusy(bool busy) {
        m_busy = busy;
        setEnabled(!busy);
        // Starting an animation that already runs does nothing in Qt, so a tick during a check
        // does not make the spinner jump. With animations off the spinner is still drawn, standing
        // at its last phase.
        if (busy && AppPageTransitionsBuilder::animationsEnabled())
            m_spin->start();
        else
            m_spin->stop();
        update();
    }

protected:
    // Lets the style draw the button's background only, with text and icon removed from the
    // option, and then paints both by hand. That way check mark and spinner share one box and the
    // text does not move when they swap.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text.clear();
        option.icon = QIcon();
        style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
        const ColorScheme& scheme = AppTheme::current().colorScheme;
        // A busy button is disabled, so the spinner and text take the faded colour as well.
        const QColor color = isEnabled() ? scheme.onPrimary : withOpacity(scheme.onSurface, 0.38);
        const QFontMetrics metrics(font());
        constexpr int icon = 18;
        constexpr int gap = 8;
        const int contentWidth = icon + gap + metrics.horizontalAdvance(text());
        // Icon, gap and text are centred as one group. For a text 160 wide the group is 18 + 8 +
        // 160 = 186; in a button 300 wide QRect's centre is 149, so x = 149 - 93 + 1 = 57, leaving
        // 57 on both sides. The added 1 makes up for that centre being rounded down.
        const int x = rect().center().x() - contentWidth / 2 + 1;
        const QRectF iconBox(x, rect().center().y() - icon / 2.0 + 0.5, icon, icon);
        if (m_busy) {
            CircularProgressIndicator::paint(painter, iconBox.adjusted(1, 1, -1, -1), 2, color,
                                             m_phase);
        } else {
            AppIcons::paint(painter, QStringLiteral("check"), iconBox, icon, color);
        }
        painter.setPen(color);
        painter.setFont(font());
        painter.drawText(QRect(x + icon + gap, 0, width(), height()),
                         Qt::AlignVCenter | Qt::AlignLeft, text());
    }

    QSize sizeHint() const override {
        // The style sheet may change the font, and that takes effect on polishing, so it must
        // happen before measuring. A text 160 wide gives 160 + 18 + 8 + 48 = 234 by 52.
        ensurePolished();
        return QSize(QFontMetrics(font()).horizontalAdvance(text()) + 18 + 8 + 48, 52);
    }

private:
    QVariantAnimation* m_spin;
    // Starting above zero gives the spinner a phase to be drawn at when no animation moves it.
    double m_phase = 0.15;
    bool m_busy = false;
};

// The mail icon in its soft green square.
class MailBadge : public QWidget {
public:
    explicit MailBadge(QWidget* parent) : QWidget(parent) { setFixedSize(64, 64); }

protected:
    void paintEvent(QPaintEvent*) override {
        const AppThemeData& theme = AppTheme::current();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(theme.colorScheme.primary, theme.isDark() ? 0.20 : 0.12));
        painter.drawRoundedRect(QRectF(rect()), 18, 18);
        AppIcons::paint(painter, QStringLiteral("mark_email_unread"), rect(), 32,
                        theme.colorScheme.primary);
    }
};

// The box of the account's address, in the field colour of the theme.
class AddressBox : public QWidget {
public:
    // Adding the label to this layout makes the box its parent in place of the one it was created
    // with. The screen keeps its own pointer and goes on setting the text.
    AddressBox(QLabel* address, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("verification-email-box"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(16, 14, 16, 14);
        layout->addWidget(address);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppTheme::current().palette.fieldFill);
        painter.drawRoundedRect(QRectF(rect()), AppThemeData::kControlRadius,
                                AppThemeData::kControlRadius);
    }
};

QPushButton* textButton(const QString& name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setProperty("variant", "text");
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

EmailVerificationScreen::EmailVerificationScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("EmailVerificationScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 20, 20, 20);

    // Has no parent yet; it is handed to the card at the end, once its column is filled.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(new MailBadge(content), 0, Qt::AlignHCenter);
    QLabel* title = makeLabel(QStringLiteral("E-posta adresinizi doğrulayın"),
                              TextRole::headlineSmall, content);
    title->setObjectName(QStringLiteral("verification-title"));
    QFont titleFont = title->font();
    titleFont.setWeight(QFont::Bold);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    column->addWidget(title);
    QLabel* text = makeLabel(
        QStringLiteral("Firma verilerinizi korumak için çalışma alanınızı açmadan önce e-posta "
                       "adresinizi doğrulamamız gerekiyor."),
        TextRole::bodyMedium, content);
    text->setProperty("muted", true);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);

    m_email = makeLabel(QString(), TextRole::titleSmall, content);
    m_email->setObjectName(QStringLiteral("verification-email"));
    QFont emailFont = m_email->font();
    emailFont.setWeight(QFont::Bold);
    m_email->setFont(emailFont);
    m_email->setAlignment(Qt::AlignCenter);
    m_email->setWordWrap(true);
    column->addWidget(new AddressBox(m_email, content));

    auto* check = new CheckButton(content);
    // refresh() casts this pointer back to CheckButton without a check, so no other kind of button
    // may be stored here.
    m_check = check;
    connect(m_check, &QPushButton::clicked, this, [this] { checkVerification(); });
    column->addWidget(m_check);
    // Created without text because refresh() writes its label, which depends on the seconds left.
    m_resend = textButton(QStringLiteral("verification-resend"), QString(), content);
    connect(m_resend, &QPushButton::clicked, this, [this] { resend(); });
    column->addWidget(m_resend, 0, Qt::AlignHCenter);

    auto* divider = new QFrame(content);
    divider->setProperty("divider", true);
    divider->setFixedHeight(1);
    column->addWidget(divider);
    QLabel* help = makeLabel(QStringLiteral("Yardım: ") + QString::fromUtf8(build::kSupportEmail),
                             TextRole::bodySmall, content);
    help->setObjectName(QStringLiteral("verification-help"));
    help->setAlignment(Qt::AlignCenter);
    column->addWidget(help);
    m_signOut = textButton(QStringLiteral("verification-sign-out"),
                           QStringLiteral("Farklı hesap kullan"), content);
    // The container is tested when the action runs, not when the button is connected, since the
    // screen can be built before it has one. Sign-out is started detached and its failure is only
    // logged; the screen neither waits for it nor closes itself.
    connect(m_signOut, &QPushButton::clicked, this, [this] {
        runAction([this] {
            if (!m_container)
                return;
            runDetached(m_container->read(authRepositoryProvider)->signOut(),
                        QStringLiteral("Sign-out failed: "));
        });
    });
    column->addWidget(m_signOut, 0, Qt::AlignHCenter);

    auto* card = new AppCard(content, QMargins(32, 32, 32, 28));
    card->setObjectName(QStringLiteral("verification-card"));
    card->setFixedWidth(540);
    // The card may not grow beyond its content's height, so the two stretches around it take the
    // spare room and keep it in the middle.
    card->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    outer->addStretch(1);
    outer->addWidget(card, 0, Qt::AlignHCenter);
    outer->addStretch(1);

    // Must follow the creation of all widgets, as it writes to several of them. Without a
    // container it leaves the address blank; attach() calls it again once there is one.
    refresh();
    attach();
}

EmailVerificationScreen::~EmailVerificationScreen() {
    // Ends the ticking with the screen instead of leaving the timer to find it gone.
    stopTimer();
}

bool EmailVerificationScreen::event(QEvent* event) {
    // A screen built without a parent has no scope above it at first. Both events are moments when
    // one may have appeared, so the search is repeated.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        attach();
    return QWidget::event(event);
}

// Takes effect once: after a container is found, later calls return at the top. Showing the screen
// again therefore does not restart the countdown.
void EmailVerificationScreen::attach() {
    if (m_container)
        return;
    m_container = platform::ProviderScope::containerOf(this);
    if (!m_container)
        return;
    refresh();
    // The resend becomes usable 45 s after the screen opens.
    startCooldown(VerificationCooldown::kOnOpen);
}

void EmailVerificationScreen::paintEvent(QPaintEvent*) {
    const AppThemeData& theme = AppTheme::current();
    QPainter painter(this);
    // The page colour is the pale green the screen stands on.
    painter.fillRect(rect(), theme.palette.background);
}

// Writes the current state into the widgets and is called after each change to it. The account is
// read anew each time, not cached, so a change of address shows at the next call.
void EmailVerificationScreen::refresh() {
    QString email;
    if (m_container) {
        // A failed read must not stop the rest: the address is left empty, while the buttons below
        // still get their proper state.
        try {
            if (const auto user = m_container->read(authRepositoryProvider)->currentUser())
                email = user->email;
        } catch (...) {
            qDebug().noquote() << QStringLiteral("The signed-in account could not be read: ") +
                                      errorText(std::current_exception());
        }
    }
    m_email->setText(email);
    const int remaining = m_cooldown.remaining();
    m_resend->setText(verificationResendLabel(remaining));
    // Both conditions are needed: the countdown can end during a check, and the button must stay
    // off until that check is over too.
    m_resend->setEnabled(!m_busy && remaining == 0);
    static_cast<CheckButton*>(m_check)->setBusy(m_busy);
}

void EmailVerificationScreen::setBusy(bool busy) {
    m_busy = busy;
    refresh();
}

// The member is emptied before the stop function is called, so a second call finds nothing to
// stop. It may be called with no timer running.
void EmailVerificationScreen::stopTimer() {
    if (auto stop = std::exchange(m_stopTimer, {}))
        stop();
}

// Stops the old ticker first; with two running, the count would fall by two each second. The
// refresh shows the full count at once instead of a second later.
void EmailVerificationScreen::startCooldown(int seconds) {
    stopTimer();
    m_cooldown.start(seconds);
    refresh();
    if (!m_container || seconds <= 0)
        return;
    // The timer comes from a provider, so it can be replaced there. Calling it starts the ticks
    // and returns the function that stops them, kept for stopTimer().
    const PeriodicTimer timer = m_container->read(verificationCooldownTimerProvider);
    QPointer<EmailVerificationScreen> self(this);
    m_stopTimer = timer(this, std::chrono::seconds(1), [self] {
        if (!self)
            return;
        // A false result means there is nothing left to count, so the timer ends itself. The
        // refresh comes after in both cases, so the final tick also reaches the label and the
        // button.
        if (!self->m_cooldown.tick())
            self->stopTimer();
        self->refresh();
    });
}

void EmailVerificationScreen::showTimedMessage(const QString& message) {
    // With no messenger found for the screen the message is dropped, and the action that sent it
    // goes on.
    if (auto* messenger = SnackBarMessenger::of(this))
        messenger->show(SnackBarRequest{message, {}, kMessageTime, {}});
}

void EmailVerificationScreen::resend() {
    runDetached(runResend(), QStringLiteral("Verification e-mail failed: "));
}

void EmailVerificationScreen::checkVerification() {
    runDetached(runCheck(), QStringLiteral("Verification check failed: "));
}

// Sends the mail again and, on success, starts the longer wait before the next one. After the
// first co_await members are used only while the guard still holds.
QCoro::Task<void> EmailVerificationScreen::runResend() {
    // Repeats the conditions that disable the button, so a call made in another way cannot send a
    // second mail early.
    if (m_cooldown.isCoolingDown() || m_busy || !m_container)
        co_return;
    // The local shared pointer keeps the repository alive until the coroutine ends, even if the
    // screen and its container pointer go first.
    const std::shared_ptr<AuthRepository> auth = m_container->read(authRepositoryProvider);
    ScreenGuard guard(this);
    setBusy(true);
    try {
        co_await auth->sendVerificationEmail();
        if (!guard)
            co_return;
        // Reached only when sending did not throw, so a failed attempt can be repeated without
        // waiting. Its refresh still sees the busy flag set; the buttons are released by
        // setBusy(false) at the end.
        startCooldown(VerificationCooldown::kAfterResend);
        showTimedMessage(QStringLiteral("Doğrulama e-postası yeniden gönderildi."));
    } catch (...) {
        // Only the sign-in service's failures are shown; any other reaches
        // the debug output alone.
        const std::exception_ptr error = std::current_exception();
        qDebug().noquote() << QStringLiteral("Verification e-mail failed: ") + errorText(error);
        // Three outcomes are told apart: no value means nothing is shown, an empty string gives
        // the general text below, and any other string is shown as it is.
        const std::optional<QString> message = signInServiceMessage(error);
        if (guard && message)
            showSnackBar(this,
                         message->isEmpty() ? QStringLiteral("E-posta gönderilemedi.") : *message);
    }
    // Success and failure both come through here. The early return above skips it only when the
    // screen no longer exists.
    if (guard)
        setBusy(false);
}

// Asks the service whether the address is confirmed by now. The countdown is not consulted, so
// checking is possible while resending is still blocked.
QCoro::Task<void> EmailVerificationScreen::runCheck() {
    if (m_busy || !m_container)
        co_return;
    const std::shared_ptr<AuthRepository> auth = m_container->read(authRepositoryProvider);
    ScreenGuard guard(this);
    setBusy(true);
    try {
        // The status has to be fetched anew, because the confirmation happens outside this screen,
        // through the link in the mail.
        const bool verified = co_await auth->reloadVerificationStatus();
        if (!guard)
            co_return;
        // Not being confirmed yet is an ordinary answer, not an error: it gets its own message and
        // the screen stays usable.
        showSnackBar(this, verified ? QStringLiteral("E-posta adresiniz doğrulandı. Hoş geldiniz!")
                                    : QStringLiteral("Doğrulama henüz tamamlanmamış. E-postadaki "
                                                     "bağlantıya dokunun."));
        if (verified)
            refresh();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        qDebug().noquote() << QStringLiteral("Verification check failed: ") + errorText(error);
        // Sorted as in runResend(): a failure without a message stays in the debug output, and the
        // person sees only the button become active again.
        const std::optional<QString> message = signInServiceMessage(error);
        if (guard && message) {
            showSnackBar(this, message->isEmpty() ? QStringLiteral("Doğrulama kontrol edilemedi.")
                                                  : *message);
        }
    }
    if (guard)
        setBusy(false);
}

}  // namespace dorvane::app
