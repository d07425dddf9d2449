/*
 * Builds a page that lets a person approve a pending request by typing its code and signing in
 * with Google or Apple. The link's id and provider are checked once in the constructor, and a
 * failed check leaves only a headline. The button and the Return key both lead through
 * connectRequest() to the coroutine runConnect(), which checks the code, signs in, fetches a token
 * and posts the approval. State lives in the busy, approved and error members, and refresh() turns
 * them into what the widgets show, so a change to them must be followed by it.
 */
#include "app/features/auth/presentation/desktop_auth_screen.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/data/auth_repository.h"
#include "app/core/data/desktop_auth_service.h"
#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/errors/app_errors.h"
#include "app/core/services/providers.h"
#include "app/core/theme/app_theme.h"
#include "app/features/auth/application/auth_providers.h"
#include "app/features/auth/domain/desktop_auth_rules.h"
#include "app/features/auth/presentation/auth_marks.h"
#include "platform/state/provider_scope.h"

namespace dorvane::app {

namespace {

const QString kApple = QStringLiteral("apple.com");
const QString kWrongForm = QStringLiteral("Dorvane uygulamasında görünen 8 karakterli kodu yazın.");
const QString kNotApproved = QStringLiteral(
    "Giriş onaylanamadı. Kodu kontrol edin; süre dolduysa uygulamadan yeniden başlatın.");
// Used for both the input's limit and the counter, so the two agree: three typed characters show
// as "3/8".
constexpr int kCodeLength = 8;

}  // namespace

// The check reads the members, not the parameters, which have been moved from by then. It
// therefore needs m_id and m_provider to be declared before m_valid in the class, as members are
// initialised in that order.
DesktopAuthScreen::DesktopAuthScreen(QString id, QString provider, QWidget* parent)
    : QWidget(parent),
      m_id(std::move(id)),
      m_provider(std::move(provider)),
      m_valid(isValidDesktopAuthLink(m_id, m_provider)) {
    setObjectName(QStringLiteral("DesktopAuthScreen"));
    setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // The bar with the page's title.
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("desktop-auth-bar"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(20, 14, 20, 14);
    QLabel* title = makeLabel(QStringLiteral("Dorvane • Güvenli giriş"), TextRole::titleLarge, bar);
    title->setObjectName(QStringLiteral("desktop-auth-title"));
    barRow->addWidget(title);
    outer->addWidget(bar);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent because setWidget() below hands it to the scroll area, which then
    // owns it.
    auto* page = new QWidget;
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(24, 32, 24, 32);
    auto* content = new QWidget(page);
    content->setMaximumWidth(480);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto* icon = new AppIconLabel(QStringLiteral("devices"), 72, content);
    icon->setObjectName(QStringLiteral("desktop-auth-icon"));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    m_headline = makeLabel(QString(), TextRole::headlineSmall, content);
    m_headline->setObjectName(QStringLiteral("desktop-auth-headline"));
    m_headline->setAlignment(Qt::AlignCenter);
    m_headline->setWordWrap(true);
    column->addWidget(m_headline);

    m_form = new QWidget(content);
    m_form->setObjectName(QStringLiteral("desktop-auth-form"));
    auto* form = new QVBoxLayout(m_form);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(10);
    QLabel* warning = makeLabel(
        QStringLiteral("Yalnızca kendi başlattığınız giriş isteğini onaylayın. Size mesajla "
                       "gönderilen kodları buraya yazmayın. Uygulamanızda görünen kodu girerek "
                       "seçtiğiniz hesabın bu cihaza bağlanmasına izin verirsiniz."),
        TextRole::bodyMedium, m_form);
    warning->setObjectName(QStringLiteral("desktop-auth-warning"));
    warning->setWordWrap(true);
    form->addWidget(warning);
    QLabel* codeLabel =
        makeLabel(QStringLiteral("Uygulamadaki bağlantı kodu"), TextRole::labelLarge, m_form);
    form->addWidget(codeLabel);
    m_code = new QLineEdit(m_form);
    m_code->setObjectName(QStringLiteral("desktop-auth-code-input"));
    m_code->setMaxLength(kCodeLength);
    m_code->setInputMethodHints(Qt::ImhPreferUppercase | Qt::ImhNoPredictiveText);
    m_code->setAccessibleName(codeLabel->text());
    codeLabel->setBuddy(m_code);
    // Return takes the same path as the button, but a line edit can send it whatever the button's
    // state, so the busy flag is tested here.
    connect(m_code, &QLineEdit::returnPressed, this, [this] {
        if (!m_busy)
            connectRequest();
    });
    form->addWidget(m_code);
    m_counter = makeLabel(QString(), TextRole::bodySmall, m_form);
    m_counter->setObjectName(QStringLiteral("desktop-auth-counter"));
    m_counter->setAlignment(Qt::AlignRight);
    // Each edit rewrites the counter. An error already shown stays until the next attempt, as
    // refresh() does not clear it.
    connect(m_code, &QLineEdit::textChanged, this, [this] { refresh(); });
    form->addWidget(m_counter);
    m_errorLabel = makeLabel(QString(), TextRole::bodyMedium, m_form);
    m_errorLabel->setObjectName(QStringLiteral("desktop-auth-error"));
    m_errorLabel->setProperty("role", QStringLiteral("error"));
    m_errorLabel->setWordWrap(true);
    form->addWidget(m_errorLabel);
    m_approve = new QPushButton(m_form);
    m_approve->setObjectName(QStringLiteral("desktop-auth-approve"));
    m_approve->setCursor(Qt::PointingHandCursor);
    m_approve->setIconSize(QSize(18, 18));
    connect(m_approve, &QPushButton::clicked, this, [this] { connectRequest(); });
    form->addWidget(m_approve);
    column->addWidget(m_form);

    // The content has a stretch of 1000 against 1 on either side, so it takes nearly the whole
    // width of a narrow window. Once it reaches its maximum of 480, the two side stretches share
    // the rest equally and keep it centred.
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addWidget(content, 1000);
    centred->addStretch(1);
    pageColumn->addLayout(centred);
    pageColumn->addStretch(1);
    scroll->setWidget(page);
    outer->addWidget(scroll, 1);
    // Gives the headline, counter, button text and icon their first values; they were created
    // empty above.
    refresh();
}

bool DesktopAuthScreen::event(QEvent* event) {
    // The button's icon is drawn in a theme colour, so it has to be made again when the palette
    // changes.
    if (event->type() == QEvent::PaletteChange)
        refresh();
    return QWidget::event(event);
}

// Derives every changing widget from the members and changes none of them, so it can be called at
// any time after construction. Approved is tested before valid, since an approved page also has a
// valid link.
void DesktopAuthScreen::refresh() {
    m_headline->setText(m_approved ? QStringLiteral("Bağlantı onaylandı. Dorvane uygulamasına "
                                                    "dönebilirsiniz.")
                        : m_valid  ? QStringLiteral("Masaüstü uygulamanıza bağlanın")
                                   : QStringLiteral("Geçersiz giriş bağlantısı."));
    // With a bad link or after approval the whole form goes, leaving no field or button to start
    // another attempt.
    m_form->setVisible(m_valid && !m_approved);
    m_code->setEnabled(!m_busy);
    m_counter->setText(QStringLiteral("%1/%2").arg(m_code->text().size()).arg(kCodeLength));
    m_errorLabel->setText(m_error);
    m_errorLabel->setVisible(!m_error.isEmpty());
    const bool apple = m_provider == kApple;
    m_approve->setText(m_busy  ? QStringLiteral("Onaylanıyor…")
                       : apple ? QStringLiteral("Apple ile bağlanmayı onayla")
                               : QStringLiteral("Google ile bağlanmayı onayla"));
    const QColor onPrimary = AppTheme::current().colorScheme.onPrimary;
    m_approve->setIcon(apple ? appleMarkIcon(onPrimary)
                             : AppIcons::icon(QStringLiteral("login"), onPrimary, 18));
    m_approve->setEnabled(!m_busy);
}

void DesktopAuthScreen::setBusy(bool busy) {
    m_busy = busy;
    refresh();
}

void DesktopAuthScreen::setError(const QString& error) {
    m_error = error;
    refresh();
}

// Starts the coroutine and returns at once; the outcome arrives later through the members and
// refresh().
void DesktopAuthScreen::connectRequest() {
    runDetached(runConnect(), QStringLiteral("Desktop sign-in approval failed: "));
}

// Runs one approval from start to end. Each exit after setBusy(true) passes the last lines, which
// release the form if the page still exists.
QCoro::Task<void> DesktopAuthScreen::runConnect() {
    // Repeats the tests the widgets make, because connectRequest() is public and can be called
    // while the form is hidden or disabled.
    if (m_busy || !m_valid || m_approved)
        co_return;
    // The code is checked before any sign-in, so a mistyped one costs no trip to the provider. The
    // accepted form is kept in a local and used later in place of the input's text.
    const std::optional<QString> code = acceptableApprovalCode(m_code->text());
    if (!code) {
        setError(kWrongForm);
        co_return;
    }
    platform::ProviderContainer* container = platform::ProviderScope::containerOf(this);
    if (!container)
        co_return;
    // Everything needed later is read into locals before the first co_await. The page can be
    // destroyed while the coroutine is suspended, and its members may then no longer be touched.
    const std::shared_ptr<AuthRepository> auth = container->read(authRepositoryProvider);
    cloud::FirebaseAuth* client = container->read(firebaseAuthProvider);
    const DesktopAuthServiceFactory makeService = container->read(desktopAuthServiceProvider);
    const QString id = m_id;
    const bool apple = m_provider == kApple;
    // Tested after the suspensions below, before each use of a member.
    ScreenGuard guard(this);
    // Cleared without a refresh of its own, since setBusy(true) redraws the old error away
    // together with the busy state.
    m_error.clear();
    setBusy(true);
    try {
        // Stays empty when the sign-in is abandoned. The block below is then skipped and the form
        // comes back unlocked, with no error and the code still in place.
        std::optional<cloud::UserCredential> credential;
        if (apple)
            credential = co_await auth->signInWithApple();
        else
            credential = co_await auth->signInWithGoogle();
        // A closed Google window gives nothing, and nothing is said.
        if (credential) {
            // This and the empty-token case throw so that they end in the same handler as a failed
            // request.
            if (!client->currentUser())
                throw StateError(QStringLiteral("No account is signed in."));
            // The token is asked for after the sign-in, so it belongs to the account just chosen.
            // By Firebase's convention, true asks for a new token instead of a cached one.
            const QString token = co_await client->getIdToken(true);
            if (token.isEmpty())
                throw StateError(QStringLiteral("The account gave no ID token."));
            QCborMap body;
            body.insert(QStringLiteral("id"), id);
            body.insert(QStringLiteral("code"), *code);
            const DesktopAuthService service = makeService();
            // The reply is not looked at: a refusal has to arrive as an exception. The page counts
            // as approved only if this line returns normally.
            co_await service.request(QStringLiteral("approve"), body, token);
            if (guard)
                m_approved = true;
        }
    } catch (...) {
        // Every failure gives the person the same text, whatever step it came from; the detail
        // goes to the debug output. This also runs when the page is gone, as it uses no member.
        qDebug().noquote() << QStringLiteral("Desktop sign-in approval failed: ") +
                                  errorText(std::current_exception());
        if (guard)
            m_error = kNotApproved;
    }
    // This refresh shows whatever was set above: the approved headline with the form hidden, or
    // the error with the form enabled again.
    if (guard)
        setBusy(false);
}

}  // namespace dorvane::app
