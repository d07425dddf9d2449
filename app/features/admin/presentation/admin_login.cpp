/*
 * Shows the console's sign-in card and runs one sign-in at a time as a coroutine. The button and
 * Enter in the password field both reach login(), which starts runLogin() and does not wait for
 * it. runLogin() checks the input, marks the form busy, awaits the repository and, on failure,
 * shows a fixed message. Success triggers no navigation here. The form may be destroyed during the
 * await, so no member may be touched afterwards before the guard has been tested.
 */
#include "app/features/admin/presentation/admin_login.h"

#include <QAction>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/data/auth_repository.h"
#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/circular_progress_indicator.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/services/providers.h"
#include "app/features/admin/domain/admin_gate.h"
#include "app/features/admin/presentation/console_style.h"
#include "platform/router/router.h"
#include "platform/state/provider_scope.h"

namespace dorvane::app {

namespace {

using namespace std::chrono_literals;

// The one text for whatever signIn() throws, a lost connection as much as a wrong password.
const QString kRefused = QStringLiteral("Yönetici girişi doğrulanamadı.");

// A field's label above it and its icon at its start.
QLineEdit* field(QVBoxLayout* column, const QString& name, const QString& label,
                 const QString& icon, QWidget* parent) {
    // Caption and field get a layout of their own, so they stay 6 px apart whatever spacing the
    // card's column uses.
    auto* pair = new QVBoxLayout;
    pair->setSpacing(6);
    QLabel* caption = console::label(label, 13, QFont::DemiBold, console::kMuted, parent);
    pair->addWidget(caption);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setAccessibleName(label);
    // Decoration: nothing is connected to this action, unlike the trailing one on the password
    // field.
    edit->addAction(AppIcons::icon(icon, console::kMuted, 20), QLineEdit::LeadingPosition);
    // Ties the caption to its field, so a mnemonic added to the label would move the focus there.
    caption->setBuddy(edit);
    pair->addWidget(edit);
    column->addLayout(pair);
    return edit;
}

}  // namespace

AdminLogin::AdminLogin(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AdminLogin"));
    ConsolePanel* card = centredConsoleCard(this, 460);
    card->setObjectName(QStringLiteral("admin-login-card"));
    // Relies on centredConsoleCard() giving the card a QVBoxLayout. The cast checks nothing, so
    // with another layout type the calls below would be undefined behaviour.
    auto* column = static_cast<QVBoxLayout*>(card->layout());

    auto* badge =
        new IconTile(QStringLiteral("admin_panel_settings"), console::kAccent, 64, 34, card);
    badge->setFilledCircle(Qt::white);
    column->addWidget(badge, 0, Qt::AlignHCenter);
    QLabel* title = console::label(QStringLiteral("Dorvane Yönetim Merkezi"), 26, QFont::Black,
                                   console::kDisplay, card);
    title->setObjectName(QStringLiteral("admin-login-title"));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    column->addWidget(title);
    QLabel* line = console::label(
        QStringLiteral("Bu alan yalnızca yetkilendirilmiş platform yöneticilerine açıktır."), 14,
        QFont::Normal, console::kMuted, card);
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    column->addWidget(line);
    column->addSpacing(8);

    m_email = field(column, QStringLiteral("admin-login-email"),
                    QStringLiteral("Yönetici e-postası"), QStringLiteral("alternate_email"), card);
    // Hints for on-screen keyboards; text from a hardware keyboard is not checked by them.
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    m_password = field(column, QStringLiteral("admin-login-password"), QStringLiteral("Şifre"),
                       QStringLiteral("lock"), card);
    // Added without an icon or text; setObscure(true) below supplies both, so it has to run after
    // this line.
    m_toggle = m_password->addAction(QIcon(), QLineEdit::TrailingPosition);
    m_toggle->setObjectName(QStringLiteral("admin-login-toggle-password"));
    connect(m_toggle, &QAction::triggered, this, [this] { setObscure(!m_obscure); });
    // Enter here moves on to the password and does not submit, even when both fields are filled.
    connect(m_email, &QLineEdit::returnPressed, m_password, [this] { m_password->setFocus(); });
    connect(m_password, &QLineEdit::returnPressed, this, [this] { login(); });
    setObscure(true);
    column->addSpacing(6);

    // The button's icon gives way to a small ring while a sign-in runs.
    m_submit = new QPushButton(card);
    m_submit->setObjectName(QStringLiteral("admin-login-submit"));
    m_submit->setCursor(Qt::PointingHandCursor);
    // The button has no text of its own, since a child label shows the words. Without this name a
    // screen reader would have nothing to read.
    m_submit->setAccessibleName(QStringLiteral("Güvenli giriş yap"));
    auto* content = new QHBoxLayout(m_submit);
    content->setContentsMargins(16, 0, 16, 0);
    content->setSpacing(10);
    content->addStretch(1);
    m_submitIcon = new AppIconLabel(QStringLiteral("login"), 20, m_submit);
    m_submitIcon->setColor(Qt::white);
    content->addWidget(m_submitIcon);
    m_submitRing = new CircularProgressIndicator(18, 2, m_submit);
    m_submitRing->setObjectName(QStringLiteral("admin-login-progress"));
    m_submitRing->setColor(console::kMuted);
    // Matches m_busy, which starts false; from here on setBusy() swaps icon and ring.
    m_submitRing->hide();
    content->addWidget(m_submitRing);
    m_submitLabel = console::label(QStringLiteral("Güvenli giriş yap"), 15, QFont::DemiBold,
                                   Qt::white, m_submit);
    content->addWidget(m_submitLabel);
    content->addStretch(1);
    for (QWidget* part : {static_cast<QWidget*>(m_submitIcon), static_cast<QWidget*>(m_submitRing),
                          static_cast<QWidget*>(m_submitLabel)}) {
        // The children lie on top of the button and would receive the mouse themselves. With this
        // attribute hover and clicks go to the button beneath.
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    connect(m_submit, &QPushButton::clicked, this, [this] { login(); });
    column->addWidget(m_submit);

    auto* home = new QPushButton(QStringLiteral("Dorvane ana sayfasına dön"), card);
    home->setObjectName(QStringLiteral("admin-login-home"));
    home->setProperty("variant", "text");
    home->setCursor(Qt::PointingHandCursor);
    connect(home, &QPushButton::clicked, this, [this] {
        runAction([this] {
            if (platform::Router* router = platform::Router::maybeOf(this))
                router->go(QStringLiteral("/"));
        });
    });
    column->addWidget(home, 0, Qt::AlignHCenter);
}

// Sets the echo mode, icon and tip together, so they can't disagree. The text in the field is
// kept.
void AdminLogin::setObscure(bool obscure) {
    m_obscure = obscure;
    m_password->setEchoMode(obscure ? QLineEdit::Password : QLineEdit::Normal);
    // An open eye while the password is hidden, a crossed one while shown.
    m_toggle->setIcon(
        AppIcons::icon(obscure ? QStringLiteral("visibility") : QStringLiteral("visibility_off"),
                       console::kMuted, 20));
    // Names what the next click does, not the present state: while the password is hidden it
    // offers to show it.
    const QString tip =
        obscure ? QStringLiteral("Şifreyi göster") : QStringLiteral("Şifreyi gizle");
    m_toggle->setToolTip(tip);
    m_toggle->setText(tip);
}

// Disabling the button stops clicks but not Enter in the password field, which is why runLogin()
// tests m_busy as well. The label carries an explicit colour, so it has to be greyed by hand.
void AdminLogin::setBusy(bool busy) {
    m_busy = busy;
    m_submit->setEnabled(!busy);
    m_submitIcon->setVisible(!busy);
    m_submitRing->setVisible(busy);
    m_submitLabel->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                     .arg(busy ? console::kMuted.name() : QStringLiteral("white")));
}

// A plain entry point for signals, which can't await. Code that needs to know when the attempt has
// ended can await runLogin() instead.
void AdminLogin::login() {
    runDetached(runLogin(), QStringLiteral("Console sign-in failed: "));
}

QCoro::Task<void> AdminLogin::runLogin() {
    // A second submit (Enter while the button is disabled) waits for the
    // first to end.
    if (m_busy)
        co_return;
    // Copies what it needs out of the fields before the await. Without a request the coroutine
    // ends silently, with no message and no busy state.
    const std::optional<AdminSignIn> request =
        adminSignInRequest(m_email->text(), m_password->text());
    // Looked up before setBusy(true), so the early return has nothing to undo.
    platform::ProviderContainer* container = platform::ProviderScope::containerOf(this);
    if (!request || !container)
        co_return;
    // This local reference lives in the coroutine's frame and keeps the repository alive during
    // the await, even if the form goes away.
    const std::shared_ptr<AuthRepository> repository = container->read(authRepositoryProvider);
    // Has to be made before the await, while the form certainly exists; afterwards it tells
    // whether it still does.
    ScreenGuard guard(this);
    setBusy(true);
    // Carries the outcome out of the handler, so the guard is tested before any widget is touched,
    // on failure as on success.
    bool refused = false;
    try {
        co_await repository->signIn(request->email, request->password);
    } catch (...) {
        // The reason stays out of sight: which addresses have accounts is
        // nobody's business here.
        qDebug().noquote() << QStringLiteral("Console sign-in failed: ") +
                                  errorText(std::current_exception());
        refused = true;
    }
    // Signed in, the gate has usually replaced the form by now.
    if (!guard)
        co_return;
    if (refused) {
        SnackBarRequest message;
        message.message = kRefused;
        message.duration = 4s;
        message.objectName = QStringLiteral("admin-login-refused");
        SnackBarMessenger::of(this)->show(message);
    }
    // Reached after a refusal, and after a success if the form is still there. The fields keep
    // their text, so a typing error can be corrected and sent again.
    setBusy(false);
}

}  // namespace dorvane::app
