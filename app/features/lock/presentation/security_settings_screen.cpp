/*
 * Shows the lock settings as a card of rows and carries out what the rows ask for. A watcher on
 * the lock state stores each new state and calls rebuild(), which replaces the row tiles when the
 * rows differ. Clicks go the other way: a tile's callback starts a coroutine that may show a
 * dialog or push the PIN page, then calls the lock notifier, and the card changes when the state
 * comes back through the watcher. Since the page or the notifier can go during a wait, the
 * coroutines hold them through guarded pointers and test these again after waiting.
 */
#include "app/features/lock/presentation/security_settings_screen.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/core/design_system/app_dialog.h"
#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/centred_column.h"
#include "app/core/design_system/components/app_card.h"
#include "app/core/design_system/components/app_section_header.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/services/providers.h"
#include "app/core/theme/app_theme.h"
#include "app/features/lock/domain/lock_texts.h"
#include "app/features/lock/presentation/app_lock_screen.h"
#include "app/features/lock/presentation/security_row_tile.h"
#include "platform/router/navigator.h"
#include "platform/state/placed_watcher.h"
#include "platform/state/provider_watcher.h"

namespace dorvane::app {

namespace {

// A dark green that carries white text well.
const QColor kSuccessGreen(0x2E7D32);

// Runs once a new PIN has been typed twice: the set-up page closes by
// itself meanwhile, and this goes on even when the settings page has gone.
QCoro::Task<void> enableWithPin(QPointer<SecuritySettingsScreen> screen,
                                QPointer<AppLockNotifier> lock, QString pin) {
    // The QPointer turns null when the notifier is destroyed, so it is tested before each use that
    // follows a possible wait.
    if (!lock)
        co_return;
    bool biometrics = false;
    const AppLockState state = lock->state();
    // Without biometrics on the device, or without a page to put the question on, the PIN is still
    // stored, with biometrics off.
    if (state.canUseBiometrics && screen) {
        DialogOptions options;
        options.objectName = QStringLiteral("biometrics-dialog");
        AppDialog* dialog = showAlertDialog(
            screen, LockTexts::biometricsQuestionTitle(state.biometricLabel),
            LockTexts::biometricsQuestionMessage(state.biometricLabel),
            {DialogAction{LockTexts::pinOnly(), false, DialogAction::Style::Text,
                          QStringLiteral("biometrics-pin-only")},
             DialogAction{LockTexts::enableBiometrics(), true, DialogAction::Style::Filled,
                          QStringLiteral("biometrics-enable")}},
            options);
        // A dialog closed without a choice has no result and counts as PIN only.
        biometrics = (co_await dialog->resultAs<bool>()).value_or(false);
        if (!lock)
            co_return;
    }
    co_await lock->setPinAndEnable(std::move(pin), biometrics);
}

// The parameters are taken by value because the coroutine outlives the call: its frame keeps these
// copies across each co_await, whereas the caller's `pin` is just a reference.
QCoro::Task<void> changeToPin(QPointer<SecuritySettingsScreen> screen,
                              QPointer<AppLockNotifier> lock, QString pin) {
    if (!lock)
        co_return;
    // The biometrics choice stays as it was.
    co_await lock->setPinAndEnable(std::move(pin), lock->state().biometricsEnabled);
    // The page is needed for the message alone; by now the PIN change has been awaited, whether or
    // not the page still exists.
    if (!screen)
        co_return;
    if (SnackBarMessenger* messenger = SnackBarMessenger::of(screen)) {
        SnackBarRequest request;
        request.message = LockTexts::pinChanged();
        request.duration = std::chrono::milliseconds(SecuritySettingsScreen::kPinChangedMs);
        request.objectName = QStringLiteral("pin-changed-snack-bar");
        request.background = kSuccessGreen;
        messenger->show(std::move(request));
    }
}

}  // namespace

SecuritySettingsScreen::SecuritySettingsScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SecuritySettingsScreen"));
    setAutoFillBackground(true);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    // The app bar.
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("security-app-bar"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 8, 16, 8);
    barRow->setSpacing(8);
    m_back = new QToolButton(bar);
    m_back->setObjectName(QStringLiteral("security-back"));
    paintBackIcon();
    m_back->setIconSize(QSize(24, 24));
    m_back->setFixedSize(40, 40);
    m_back->setCursor(Qt::PointingHandCursor);
    m_back->setAccessibleName(QStringLiteral("Geri"));
    // Hidden until showEvent() can tell whether there is a page to go back to.
    m_back->hide();
    connect(m_back, &QToolButton::clicked, this, [this] {
        if (platform::Navigator* navigator = platform::Navigator::maybeOf(this))
            navigator->pop();
    });
    barRow->addWidget(m_back);
    QLabel* barTitle = makeLabel(LockTexts::securityAppBarTitle(), TextRole::titleLarge, bar);
    barTitle->setObjectName(QStringLiteral("security-app-bar-title"));
    barRow->addWidget(barTitle, 1);
    page->addWidget(bar);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("security-scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("security-body"));
    const auto [list, column] = centredColumn(body, kMaxWidth, QMargins(24, 16, 24, 32), 0);

    // The header block.
    auto* header = new QWidget(list);
    header->setObjectName(QStringLiteral("security-header"));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(16);
    headerRow->addWidget(new SectionIconBox(QStringLiteral("shield"), header), 0, Qt::AlignTop);
    auto* headerTexts = new QVBoxLayout;
    headerTexts->setSpacing(6);
    QLabel* title = makeLabel(LockTexts::securityTitle(), TextRole::headlineSmall, header);
    title->setObjectName(QStringLiteral("security-title"));
    title->setWordWrap(true);
    headerTexts->addWidget(title);
    QLabel* lead = makeLabel(LockTexts::securityLead(), TextRole::bodyMedium, header);
    lead->setObjectName(QStringLiteral("security-lead"));
    lead->setWordWrap(true);
    lead->setProperty("role", "variant");
    headerTexts->addWidget(lead);
    headerRow->addLayout(headerTexts, 1);
    column->addWidget(header);
    column->addSpacing(28);

    column->addWidget(new AppSectionHeader(LockTexts::lockSettingsSection(), QStringLiteral("lock"),
                                           QString(), nullptr, list));
    column->addSpacing(12);

    auto* rowsHost = new QWidget;
    m_rows = new QVBoxLayout(rowsHost);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    auto* card = new AppCard(rowsHost, QMargins(0, 0, 0, 0), {}, std::nullopt, list);
    card->setObjectName(QStringLiteral("security-card"));
    column->addWidget(card);
    // The stretch takes up the spare height, so the header and card stay at the top of a tall
    // window.
    column->addStretch(1);

    scroll->setWidget(body);
    page->addWidget(scroll, 1);

    // The first rows come from the initial m_lockState, before the watcher exists. This has to
    // come after m_rows is created, because rebuild() fills that layout.
    rebuild();
    m_watch = new platform::PlacedWatcher(this, [this](platform::ProviderWatcher& watcher) {
        m_lockState = watcher.watch(appLockProvider);
        rebuild();
    });
}

void SecuritySettingsScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Back, where there is a page to go back to.
    const platform::Navigator* navigator = platform::Navigator::maybeOf(this);
    // The button needs a navigator, a page beneath, and this widget being the current page itself.
    // Placed inside another page, it would otherwise pop that outer page. The test is repeated at
    // each show, as the stack may have changed.
    m_back->setVisible(navigator && navigator->canPop() && navigator->currentPage() == this);
}

void SecuritySettingsScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A new theme arrives as a new palette.
    if (event->type() == QEvent::PaletteChange)
        paintBackIcon();
}

// The colour is fixed when the icon is made, so a change of theme needs a new icon.
void SecuritySettingsScreen::paintBackIcon() {
    m_back->setIcon(
        AppIcons::icon(QStringLiteral("arrow_back"), AppTheme::current().colorScheme.onSurface));
}

// Gives null while there is no watcher or the watcher has no container, so callers have to test
// the result.
AppLockNotifier* SecuritySettingsScreen::notifier() const {
    platform::ProviderContainer* container = m_watch ? m_watch->container() : nullptr;
    return container ? &container->notifier(appLockProvider) : nullptr;
}

void SecuritySettingsScreen::rebuild() {
    const QList<SecurityRow> rows = securityRows(m_lockState);
    // Equal rows keep their tiles, and with them the keyboard focus and hover state; a state
    // change that does not affect the rows costs nothing here.
    if (m_shownRows == rows)
        return;
    m_shownRows = rows;
    // takeAt() hands over the layout item but not its widget, so the two are disposed of
    // separately. The loop ends when the layout is empty and takeAt() returns null.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // deleteLater() leaves the tile alive until control is back in the event loop, so one
            // whose handler is still running is not destroyed under it. Hiding it first keeps the
            // old row from showing beside the new ones in the meantime.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Dividers go between rows, not around them: three rows get two.
        if (i > 0) {
            auto* divider = new QFrame;
            divider->setProperty("divider", true);
            divider->setFixedHeight(1);
            m_rows->addWidget(divider);
        }
        std::function<void(bool)> onChanged;
        // Each kind needs a case here, because an empty std::function throws
        // std::bad_function_call when the tile calls it.
        switch (rows[i].kind) {
            case SecurityRow::Kind::appLock:
                onChanged = [this](bool on) { toggleAppLock(on); };
                break;
            case SecurityRow::Kind::biometrics:
                onChanged = [this](bool on) {
                    // The notifier is looked up at the click, not when the row is built, since the
                    // first rows are made before m_watch is set.
                    if (AppLockNotifier* lock = notifier()) {
                        runDetached(lock->updateBiometricsEnabled(on),
                                    QStringLiteral("Biometrics setting could not be stored: "));
                    }
                };
                break;
            case SecurityRow::Kind::changePin:
                // The argument is ignored: a chevron row passes a fixed true.
                onChanged = [this](bool) { changePin(); };
                break;
        }
        // The tile copies the row, so a switch takes its new position by being replaced here. If
        // the request is cancelled the rows stay equal, and the old tile has already put its
        // switch back.
        m_rows->addWidget(new SecurityRowTile(rows[i], std::move(onChanged)));
    }
}

// Switching on goes through the PIN page and switching off through a confirmation; neither touches
// the switch itself.
void SecuritySettingsScreen::toggleAppLock(bool on) {
    if (on) {
        runDetached(switchOn(), QStringLiteral("App lock could not be switched on: "));
    } else {
        runDetached(switchOff(), QStringLiteral("App lock could not be switched off: "));
    }
}

void SecuritySettingsScreen::changePin() {
    runDetached(replacePin(), QStringLiteral("PIN could not be changed: "));
}

QCoro::Task<void> SecuritySettingsScreen::switchOn() {
    platform::Navigator* navigator = platform::Navigator::maybeOf(this);
    // The notifier is fetched before the PIN page opens, so the callback below does not depend on
    // this page to find it.
    QPointer<AppLockNotifier> lock(notifier());
    if (!navigator || !lock)
        co_return;
    QPointer<SecuritySettingsScreen> self(this);
    // The callback captures guarded pointers instead of `this`, as it may run after this page has
    // gone. It starts enableWithPin() as a task of its own, so storing the PIN is not tied to the
    // coroutine waiting on push() below.
    auto* setup = new AppLockScreen(true, [self, lock](const QString& pin) {
        runDetached(enableWithPin(self, lock, pin),
                    QStringLiteral("App lock could not be switched on: "));
    });
    // Left with "Vazgeç": nothing is stored and the switch stays off.
    co_await navigator->push(setup);
}

QCoro::Task<void> SecuritySettingsScreen::switchOff() {
    // Remembers whether this page still exists, for the test after the dialog.
    ScreenGuard guard(this);
    DialogOptions options;
    options.objectName = QStringLiteral("disable-lock-dialog");
    AppDialog* dialog =
        showAlertDialog(this, LockTexts::disableTitle(), LockTexts::disableMessage(),
                        {DialogAction{LockTexts::cancel(), false, DialogAction::Style::Text,
                                      QStringLiteral("disable-lock-cancel")},
                         DialogAction{LockTexts::disable(), true, DialogAction::Style::Filled,
                                      QStringLiteral("disable-lock-confirm")}},
                        options);
    // Closing the dialog without a choice counts as cancelling, and the lock stays on.
    const bool confirmed = (co_await dialog->resultAs<bool>()).value_or(false);
    // The guard has to be tested before notifier() is called, because that reads members of this
    // page.
    if (!guard || !confirmed)
        co_return;
    QPointer<AppLockNotifier> lock(notifier());
    if (lock)
        co_await lock->disableAppLock();
}

// Follows the same path as switchOn(), but hands the PIN to changeToPin(), which asks no
// biometrics question and reports success in a snack bar.
QCoro::Task<void> SecuritySettingsScreen::replacePin() {
    platform::Navigator* navigator = platform::Navigator::maybeOf(this);
    QPointer<AppLockNotifier> lock(notifier());
    if (!navigator || !lock)
        co_return;
    QPointer<SecuritySettingsScreen> self(this);
    // The old PIN is not asked for: whoever is here has opened the lock.
    auto* setup = new AppLockScreen(true, [self, lock](const QString& pin) {
        runDetached(changeToPin(self, lock, pin), QStringLiteral("PIN could not be changed: "));
    });
    // Leaving the PIN page early means the callback does not run, and the old PIN stays in force.
    co_await navigator->push(setup);
}

}  // namespace dorvane::app
