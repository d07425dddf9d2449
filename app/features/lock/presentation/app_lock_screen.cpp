/*
 * Shows the PIN pad and carries its input to the lock, either to unlock the program or to set a
 * new PIN. Clicks and typed keys meet in onKeyPressed() and onDeletePressed(), which change
 * m_entry and then let refresh() copy it to the widgets. The fourth digit starts onPinComplete(),
 * which takes a new PIN or asks the notifier to check it. Biometrics and sign-out run as
 * coroutines beside it, and the screen may be destroyed while they wait, so code after a wait
 * checks a guard or uses only local pointers.
 */
#include "app/features/lock/presentation/app_lock_screen.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "app/core/design_system/app_dialog.h"
#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/centred_column.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/services/providers.h"
#include "app/core/theme/app_theme.h"
#include "app/features/lock/domain/lock_texts.h"
#include "app/features/lock/domain/pin_shake.h"
#include "app/features/lock/domain/security_rows.h"
#include "app/features/lock/presentation/pin_dots.h"
#include "app/features/lock/presentation/pin_key_button.h"
#include "platform/router/navigator.h"
#include "platform/state/placed_watcher.h"
#include "platform/state/provider_watcher.h"

namespace dorvane::app {

namespace {

constexpr int kMaxWidth = 400;

// The round badge with the lock above the title.
class LockBadge : public QWidget {
public:
    explicit LockBadge(QWidget* parent = nullptr) : QWidget(parent) {
        setObjectName(QStringLiteral("lock-badge"));
        setFixedSize(80, 80);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const ColorScheme& scheme = AppTheme::current().colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(withOpacity(scheme.primary, 0.18), 1));
        painter.setBrush(withOpacity(scheme.primary, 0.10));
        // A pen one pixel wide runs half outside the shape's edge; drawn from 0.5 to 79.5, the
        // ring stays within the 80 pixels of the widget.
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        AppIcons::paint(painter, QStringLiteral("lock"), QRectF(rect()), 36, scheme.primary);
    }
};

}  // namespace

AppLockScreen::AppLockScreen(bool setupMode, OnPinSet onPinSet, QWidget* parent)
    : QWidget(parent),
      m_entry(setupMode),
      m_onPinSet(std::move(onPinSet)),
      m_shake(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("AppLockScreen"));
    setAutoFillBackground(true);
    // Needed for typed digits to reach keyPressEvent(); showEvent() gives the focus.
    setFocusPolicy(Qt::StrongFocus);

    // A window lower than the screen's parts (a narrow one wraps the
    // subtitle onto two lines) scrolls them instead of drawing them over
    // one another; a taller one spreads them with the gaps below.
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("lock-scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The keys typed go to the screen, whatever was clicked last.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* body = new QWidget;
    const auto [column, layout] = centredColumn(body, kMaxWidth, QMargins(24, 24, 24, 24), 0);
    layout->addStretch(1);
    layout->addWidget(new LockBadge(column), 0, Qt::AlignHCenter);
    layout->addSpacing(24);
    m_title = makeLabel(QString(), TextRole::headlineSmall, column);
    m_title->setObjectName(QStringLiteral("lock-title"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    layout->addWidget(m_title);
    layout->addSpacing(8);
    m_subtitle = makeLabel(QString(), TextRole::bodyMedium, column);
    m_subtitle->setObjectName(QStringLiteral("lock-subtitle"));
    m_subtitle->setAlignment(Qt::AlignCenter);
    m_subtitle->setWordWrap(true);
    m_subtitle->setProperty("role", "variant");
    layout->addWidget(m_subtitle);
    layout->addSpacing(32);
    m_dots = new PinDots(column);
    layout->addWidget(m_dots, 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    m_error = makeLabel(QString(), TextRole::bodyMedium, column);
    m_error->setObjectName(QStringLiteral("lock-error"));
    m_error->setAlignment(Qt::AlignCenter);
    // The height is fixed so that a message appearing or going does not move the keypad.
    m_error->setFixedHeight(24);
    m_error->setProperty("role", "error");
    m_error->setFont(
        textStyle(AppTheme::current().textTheme, TextRole::bodyMedium).withWeight(600).font());
    layout->addWidget(m_error);
    // Together with the stretches above the badge and below the keypad this shares the spare
    // height 1 : 2 : 1; of 400 spare pixels 100 go on top, 200 here and 100 below.
    layout->addStretch(2);
    layout->addWidget(buildKeypad());
    layout->addStretch(1);

    auto* bottom =
        new QPushButton(setupMode ? LockTexts::cancel() : LockTexts::forgotPin(), column);
    bottom->setObjectName(setupMode ? QStringLiteral("lock-cancel")
                                    : QStringLiteral("lock-forgot-pin"));
    bottom->setProperty("variant", "text");
    bottom->setCursor(Qt::PointingHandCursor);
    if (!setupMode)
        bottom->setFont(textStyle(AppTheme::current().textTheme, TextRole::labelMedium).font());
    connect(bottom, &QPushButton::clicked, this, [this] {
        runAction([this] {
            if (m_entry.isSetupMode()) {
                leave();
            } else {
                signOut();
            }
        });
    });
    layout->addWidget(bottom, 0, Qt::AlignHCenter);
    scroll->setWidget(body);
    page->addWidget(scroll);

    // The shake: 400 ms, each error from its start.
    m_shake->setDuration(static_cast<int>(PinShake::kDuration.count()));
    // The value runs evenly from 0 to 1, as offsetAt() does the easing; an easing curve set here
    // would ease twice.
    m_shake->setStartValue(0.0);
    m_shake->setEndValue(1.0);
    connect(m_shake, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_dots->setOffset(PinShake::offsetAt(value.toDouble()));
    });
    connect(m_shake, &QVariantAnimation::finished, this, [this] { m_dots->setOffset(0); });

    // Fills the texts before a lock state is known; the watcher repeats it with each state it
    // reports.
    refresh();
    m_watch = new platform::PlacedWatcher(this, [this](platform::ProviderWatcher& watcher) {
        m_lockState = watcher.watch(appLockProvider);
        refresh();
    });
}

AppLockScreen::~AppLockScreen() {
    // A question this screen asked has no meaning once it is gone (the lock
    // opened meanwhile, by the device's prompt).
    if (m_dialog)
        m_dialog->close();
}

// Makes three rows of digits and a last one with biometrics, 0 and delete. It has to run before
// the first refresh(), which uses m_biometricKey unchecked.
QWidget* AppLockScreen::buildKeypad() {
    auto* keypad = new QWidget(this);
    keypad->setObjectName(QStringLiteral("pin-keypad"));
    auto* rows = new QVBoxLayout(keypad);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(16);
    auto addRow = [&](const QList<QWidget*>& keys) {
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        // Evenly spread: the same space before, between and after the keys.
        row->addStretch(1);
        for (QWidget* key : keys) {
            row->addWidget(key);
            row->addStretch(1);
        }
        rows->addLayout(row);
    };
    for (int first : {1, 4, 7})
        addRow({buildKeyButton(first), buildKeyButton(first + 1), buildKeyButton(first + 2)});
    // The cast holds because buildActionButton() makes a PinKeyButton, though it returns it as a
    // QWidget.
    m_biometricKey = static_cast<PinKeyButton*>(buildActionButton(
        QStringLiteral("fingerprint"), "pin-key-biometric", [this] { triggerBiometrics(); }));
    // Without biometrics its place stays, empty.
    QSizePolicy keepPlace = m_biometricKey->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_biometricKey->setSizePolicy(keepPlace);
    m_biometricKey->hide();
    addRow({m_biometricKey, buildKeyButton(0),
            buildActionButton(QStringLiteral("backspace"), "pin-key-delete",
                              [this] { onDeletePressed(); })});
    return keypad;
}

PinKeyButton* AppLockScreen::buildKeyButton(int digit) {
    PinKeyButton* key = PinKeyButton::digit(digit, this);
    connect(key, &QAbstractButton::clicked, this,
            [this, digit] { runAction([this, digit] { onKeyPressed(digit); }); });
    return key;
}

QWidget* AppLockScreen::buildActionButton(const QString& icon, const char* objectName,
                                          const std::function<void()>& onPressed) {
    PinKeyButton* key = PinKeyButton::icon(icon, this);
    key->setObjectName(QString::fromLatin1(objectName));
    connect(key, &QAbstractButton::clicked, this, [onPressed] { runAction(onPressed); });
    return key;
}

// Null while the watcher is not made or has no container, so callers check it before use.
AppLockNotifier* AppLockScreen::notifier() const {
    platform::ProviderContainer* container = m_watch ? m_watch->container() : nullptr;
    return container ? &container->notifier(appLockProvider) : nullptr;
}

// Copies the entry and the lock state to the widgets and changes neither, so it can be repeated
// freely; whoever changes m_entry calls it afterwards, or the dots and texts stay behind.
void AppLockScreen::refresh() {
    m_title->setText(m_entry.title());
    m_subtitle->setText(m_entry.subtitle());
    m_dots->setFilled(static_cast<int>(m_entry.digits().size()));
    m_error->setText(m_entry.error().value_or(QString()));
    // All three must hold: the set-up needs a typed PIN, and outside it biometrics must be
    // switched on and usable on the device.
    const bool biometrics =
        !m_entry.isSetupMode() && m_lockState.biometricsEnabled && m_lockState.canUseBiometrics;
    m_biometricKey->setIconName(biometricIconName(m_lockState.biometricLabel));
    m_biometricKey->setVisible(biometrics);
}

void AppLockScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Minimising and restoring the window is no new showing of the screen.
    if (event->spontaneous())
        return;
    // Deferred to the event loop, when the showing is finished; a screen hidden again meanwhile
    // takes no focus, and one destroyed meanwhile drops the timer.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            setFocus(Qt::OtherFocusReason);
    });
    if (m_entry.isSetupMode() || m_promptedThisShowing)
        return;
    // Once per showing, right after the first frame: only the lock screen
    // that is actually shown asks the device.
    m_promptedThisShowing = true;
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            triggerBiometrics();
    });
}

void AppLockScreen::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Lets the next real showing ask again; a minimised window keeps the flag and so brings no
    // second prompt on return.
    if (!event->spontaneous())
        m_promptedThisShowing = false;
}

// Typed keys take the same path as the buttons. Qt numbers the digit keys in order, so Key_7 -
// Key_0 is 7; other keys go on to the base class.
void AppLockScreen::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        onKeyPressed(key - Qt::Key_0);
        event->accept();
        return;
    }
    if (key == Qt::Key_Backspace) {
        onDeletePressed();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AppLockScreen::feel(Haptic) {
    // This desktop has no haptic actuator: the feedback the keys call for is
    // not played.
}

void AppLockScreen::playError(Haptic haptic) {
    feel(haptic);
    // start() does nothing on a running animation, so a second error within 400 ms needs the stop
    // to shake from the start.
    m_shake->stop();
    m_shake->start();
    refresh();
}

void AppLockScreen::onKeyPressed(int digit) {
    const PinEntry::KeyOutcome outcome = m_entry.pressDigit(digit);
    feel(outcome.haptic);
    // Comes before the check so that the fourth dot is filled while the check runs. A fifth press
    // reports no completion and starts no second check.
    refresh();
    if (outcome.complete)
        runDetached(onPinComplete(), QStringLiteral("PIN check failed: "));
}

void AppLockScreen::onDeletePressed() {
    feel(m_entry.pressDelete());
    refresh();
}

void AppLockScreen::triggerError(const QString& message) {
    playError(m_entry.setError(message));
}

// Runs once four digits are in. The set-up branch is decided within PinEntry alone; the unlock
// branch waits for the notifier and acts here on a wrong PIN only.
QCoro::Task<void> AppLockScreen::onPinComplete() {
    if (m_entry.isSetupMode()) {
        const PinEntry::SetupResult result = m_entry.completeSetup();
        switch (result.step) {
            case PinEntry::SetupStep::firstEntered:
                // Empties the dots and changes the title to the confirming one.
                refresh();
                break;
            case PinEntry::SetupStep::mismatch:
                playError(result.haptic);
                break;
            case PinEntry::SetupStep::confirmed: {
                // Taken before the callback, which may destroy this screen; leave() must not run
                // then.
                ScreenGuard guard(this);
                // Its result is not awaited; the caller goes on by itself.
                if (const OnPinSet onPinSet = m_onPinSet)
                    runAction([onPinSet, pin = result.pin] { onPinSet(pin); });
                if (guard)
                    leave();
                break;
            }
        }
        co_return;
    }
    AppLockNotifier* lock = notifier();
    if (!lock)
        co_return;
    // Taken before the wait, as the screen can be destroyed during it; m_entry is touched
    // afterwards only if the guard still holds.
    ScreenGuard guard(this);
    // A failing store reaches no handler here: the digits stay as they are.
    const bool correct = co_await lock->verifyAndUnlockWithPin(m_entry.digits());
    // Right: the gate puts the content in this screen's place.
    if (!guard || correct)
        co_return;
    // rejectPin() runs first, as the argument, so playError() refreshes with the digits gone and
    // the error set.
    playError(m_entry.rejectPin());
}

void AppLockScreen::leave() {
    // Pops only while this screen is the current page: if the callback has already moved on, the
    // page now shown stays.
    platform::Navigator* navigator = platform::Navigator::maybeOf(this);
    if (navigator && navigator->currentPage() == this)
        navigator->pop();
}

void AppLockScreen::triggerBiometrics() {
    runDetached(runBiometrics(), QStringLiteral("Biometric unlock failed: "));
}

QCoro::Task<void> AppLockScreen::runBiometrics() {
    QPointer<AppLockNotifier> lock(notifier());
    if (!lock)
        co_return;
    // The state is read here because the prompt after a showing arrives without having looked at
    // the conditions of the biometric key.
    const AppLockState state = lock->state();
    if (!state.biometricsEnabled || !state.canUseBiometrics)
        co_return;
    // Whichever opens the lock first wins; an answer that comes after this
    // screen has gone changes only the lock state.
    co_await lock->tryBiometricUnlock();
}

void AppLockScreen::signOut() {
    // One question at a time.
    if (m_dialog && m_dialog->isVisible())
        return;
    runDetached(runSignOut(), QStringLiteral("App lock sign-out failed: "));
}

// Asks first, then signs out, then switches the lock off; a no or a failure ends it at that step,
// and the later ones do not run.
QCoro::Task<void> AppLockScreen::runSignOut() {
    ScreenGuard guard(this);
    DialogOptions options;
    options.objectName = QStringLiteral("sign-out-dialog");
    AppDialog* dialog =
        showAlertDialog(this, LockTexts::signOutTitle(), LockTexts::signOutMessage(),
                        {DialogAction{LockTexts::cancel(), false, DialogAction::Style::Text,
                                      QStringLiteral("sign-out-cancel")},
                         DialogAction{LockTexts::signOut(), true, DialogAction::Style::Filled,
                                      QStringLiteral("sign-out-confirm")}},
                        options);
    // Kept so that signOut() sees an open question and the destructor can close it.
    m_dialog = dialog;
    const std::optional<bool> answer = co_await dialog->resultAs<bool>();
    if (!guard)
        co_return;
    m_dialog = nullptr;
    // An empty answer counts as no.
    if (!answer.value_or(false))
        co_return;

    // From here the flow must not lean on this screen: container, client, notifier and host are
    // fetched into locals before the sign-out is awaited.
    platform::ProviderContainer* container = m_watch->container();
    if (!container)
        co_return;
    cloud::FirebaseAuth* auth = container->read(firebaseAuthProvider);
    QPointer<AppLockNotifier> lock(&container->notifier(appLockProvider));
    // The gates replace this screen once the account is signed out; the
    // rest of the flow goes on without it.
    QPointer<QWidget> host(AppOverlay::hostFor(this));
    // Signed out first: a sign-out that fails must not leave the program
    // open with the lock switched off.
    try {
        // A missing client is thrown so that it ends in the same message as a failed sign-out.
        if (!auth)
            throw std::runtime_error("No sign-in client.");
        co_await auth->signOut();
    } catch (...) {
        qDebug().noquote() << QStringLiteral("App lock sign-out failed: ") +
                                  errorText(std::current_exception());
        if (host)
            showSnackBar(host, LockTexts::signOutFailed());
        // The lock stays on, as disableAppLock() is not reached.
        co_return;
    }
    // The notifier may have gone during the sign-out; the QPointer is null then and the flow ends.
    if (!lock)
        co_return;
    try {
        co_await lock->disableAppLock();
    } catch (...) {
        qDebug().noquote() << QStringLiteral("App lock could not be switched off: ") +
                                  errorText(std::current_exception());
        // The sign-out is already done and is not undone here. If the host has gone as well, the
        // failure is only logged.
        if (host)
            showSnackBar(host, LockTexts::lockNotCleared());
    }
}

}  // namespace dorvane::app
