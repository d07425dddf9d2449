/*
 * Shows sign-in and registration as one form and runs their requests as coroutines. The
 * constructor builds the widgets once; afterwards updateMode, updateBusy, refreshIcons and
 * updateBreakpoint bring them in line with the mode, the request state, the theme and the width.
 * Requests go through submit, social or forgotPassword to a coroutine, which copies what it needs
 * before waiting and checks a guard before touching the screen again, as it may be gone by then.
 * Provider values arrive through attach and applyProviders once a provider scope is found. A
 * shared flag stops a browser hand-off.
 */
#include "app/features/auth/presentation/auth_screen.h"

#include <QAction>
#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/data/auth_repository.h"
#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/components/app_button.h"
#include "app/core/design_system/components/app_card.h"
#include "app/core/design_system/components/product_logo.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/services/providers.h"
#include "app/core/theme/app_theme.h"
#include "app/features/auth/application/auth_providers.h"
#include "app/features/auth/application/registration_flow.h"
#include "app/features/auth/domain/auth_error_messages.h"
#include "app/features/auth/presentation/auth_aside.h"
#include "app/features/auth/presentation/auth_marks.h"
#include "app/features/auth/presentation/auth_text_field.h"
#include "platform/router/router.h"
#include "platform/state/provider_scope.h"
#include "platform/state/provider_watcher.h"

namespace dorvane::app {

namespace {

using namespace std::chrono_literals;

// The ids are passed on to signInWithSocial as they are and are spelled like the ones
// isValidDesktopAuthLink accepts; runSocial also compares with kApple.
const QString kGoogle = QStringLiteral("google.com");
const QString kApple = QStringLiteral("apple.com");
constexpr auto kMessageTime = 4s;
constexpr int kContentMaxWidth = 1060;
constexpr int kWideCardWidth = 480;
constexpr int kNarrowCardMaxWidth = 500;
constexpr int kPanelGap = 56;

QPushButton* textButton(const QString& name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setProperty("variant", "text");
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QPushButton* socialButton(const QString& name, const QString& label, QWidget* parent) {
    auto* button = new QPushButton(label, parent);
    button->setObjectName(name);
    button->setProperty("variant", "outlined");
    button->setCursor(Qt::PointingHandCursor);
    button->setIconSize(QSize(18, 18));
    return button;
}

QLabel* centredNote(const QString& name, const QString& text, QWidget* parent) {
    QLabel* label = makeLabel(text, TextRole::bodySmall, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// "—— veya e-posta ile devam edin ——"
QWidget* orLine(QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(12);
    auto divider = [row] {
        auto* line = new QFrame(row);
        line->setProperty("divider", true);
        line->setFixedHeight(1);
        return line;
    };
    layout->addWidget(divider(), 1);
    QLabel* text =
        makeLabel(QStringLiteral("veya e-posta ile devam edin"), TextRole::bodySmall, row);
    text->setObjectName(QStringLiteral("auth-or-line"));
    layout->addWidget(text, 0, Qt::AlignCenter);
    layout->addWidget(divider(), 1);
    return row;
}

}  // namespace

// The order matters: buildForm creates the fields that the update methods write to, and
// m_topButton, which updateMode and refreshIcons also use, has to exist before retranslate is
// called. attach comes last because it can lead to applyProviders, which updates the finished
// form.
AuthScreen::AuthScreen(bool registerMode, QWidget* parent)
    : QWidget(parent), m_register(registerMode) {
    setObjectName(QStringLiteral("AuthScreen"));

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("auth-scroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(20, 72, 20, 32);
    m_content = new QWidget(page);
    QWidget* content = m_content;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_aside = new AuthAside(content);
    row->addWidget(m_aside, 1);
    m_gap = new QWidget(content);
    m_gap->setFixedWidth(kPanelGap);
    row->addWidget(m_gap);
    m_card = new AppCard(buildForm(), QMargins(24, 24, 24, 24), {}, std::nullopt, content);
    m_card->setObjectName(QStringLiteral("auth-card"));
    row->addWidget(m_card, 0, Qt::AlignTop);
    // Centred: the content takes nearly all the room the stretches leave,
    // up to its width limit.
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addWidget(content, 1000);
    centred->addStretch(1);
    pageLayout->addStretch(1);
    pageLayout->addLayout(centred);
    pageLayout->addStretch(1);
    m_scroll->setWidget(page);

    m_topButton = textButton(QStringLiteral("auth-top-button"), this);
    connect(m_topButton, &QPushButton::clicked, this, [this] {
        runAction([this] {
            // In registration the button goes back to sign-in on this same screen; in sign-in it
            // pushes a new route, or does nothing when there is no router.
            if (m_register) {
                setRegisterMode(false);
            } else if (auto* router = platform::Router::maybeOf(this)) {
                (void)router->push(QStringLiteral("/onboarding"));
            }
        });
    });

    retranslate();
    updateMode();
    updateBusy();
    refreshIcons();
    attach();
}

// The flag is shared with the coroutine, which keeps its own pointer to it, so this write can
// still be read after the screen is destroyed.
AuthScreen::~AuthScreen() {
    // A hand-off still waiting stops at its next check.
    *m_handOffCancelled = true;
}

// Creates the form's widgets from top to bottom. Texts that depend on the language or the mode
// stay empty here and are filled by retranslate and updateMode; which parts are visible is settled
// by updateMode and updateBusy. The returned widget has no parent yet; the constructor hands it to
// the card.
QWidget* AuthScreen::buildForm() {
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("auth-form"));
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    auto* brand = new QHBoxLayout;
    brand->setSpacing(12);
    brand->addWidget(new ProductLogo(48, 12, form));
    QLabel* name = makeLabel(QStringLiteral("Dorvane"), TextRole::titleLarge, form);
    QFont nameFont = name->font();
    nameFont.setWeight(QFont::Bold);
    name->setFont(nameFont);
    brand->addWidget(name);
    brand->addStretch(1);
    column->addLayout(brand);

    auto* headings = new QVBoxLayout;
    headings->setSpacing(6);
    m_heading = makeLabel(QString(), TextRole::headlineSmall, form);
    m_heading->setObjectName(QStringLiteral("auth-heading"));
    m_heading->setWordWrap(true);
    QFont headingFont = m_heading->font();
    headingFont.setWeight(QFont::Bold);
    m_heading->setFont(headingFont);
    headings->addWidget(m_heading);
    m_subheading = makeLabel(QString(), TextRole::bodyMedium, form);
    m_subheading->setObjectName(QStringLiteral("auth-subheading"));
    m_subheading->setProperty("muted", true);
    m_subheading->setWordWrap(true);
    headings->addWidget(m_subheading);
    column->addLayout(headings);

    m_google =
        socialButton(QStringLiteral("auth-google"), QStringLiteral("Google ile devam et"), form);
    connect(m_google, &QPushButton::clicked, this, [this] { social(kGoogle); });
    column->addWidget(m_google);
    m_apple =
        socialButton(QStringLiteral("auth-apple"), QStringLiteral("Apple ile devam et"), form);
    connect(m_apple, &QPushButton::clicked, this, [this] { social(kApple); });
    column->addWidget(m_apple);
    m_appleNote = centredNote(QStringLiteral("auth-apple-unavailable"),
                              QStringLiteral("Apple ile giriş yakında. Şimdilik Google veya "
                                             "e-posta ile devam edebilirsiniz."),
                              form);
    column->addWidget(m_appleNote);

    // Prompt, code and cancel button share one widget, so updateBusy can show or hide the whole
    // hand-off with a single call.
    m_codeRow = new QWidget(form);
    m_codeRow->setObjectName(QStringLiteral("auth-hand-off"));
    auto* codeColumn = new QVBoxLayout(m_codeRow);
    codeColumn->setContentsMargins(0, 0, 0, 0);
    codeColumn->setSpacing(4);
    auto* codeLine = new QHBoxLayout;
    codeLine->setSpacing(0);
    QLabel* codePrompt =
        makeLabel(QStringLiteral("Tarayıcıdaki güvenli giriş ekranına bu kodu yazın: "),
                  TextRole::bodyMedium, m_codeRow);
    codePrompt->setWordWrap(true);
    codeLine->addWidget(codePrompt, 1);
    m_code = makeLabel(QString(), TextRole::titleMedium, m_codeRow);
    m_code->setObjectName(QStringLiteral("desktop-auth-code"));
    QFont codeFont = m_code->font();
    codeFont.setWeight(QFont::Bold);
    codeFont.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    m_code->setFont(codeFont);
    m_code->setTextInteractionFlags(Qt::TextSelectableByMouse);
    codeLine->addWidget(m_code, 0, Qt::AlignVCenter);
    codeColumn->addLayout(codeLine);
    m_cancelHandOff = textButton(QStringLiteral("auth-cancel-hand-off"), m_codeRow);
    m_cancelHandOff->setText(QStringLiteral("Girişi iptal et"));
    connect(m_cancelHandOff, &QPushButton::clicked, this, [this] { cancelHandOff(); });
    codeColumn->addWidget(m_cancelHandOff, 0, Qt::AlignLeft);
    column->addWidget(m_codeRow);

    column->addWidget(orLine(form));

    // The four registration fields sit in one container that updateMode shows or hides. Hiding
    // keeps what was typed, so a switch to sign-in and back loses nothing.
    m_registrationFields = new QWidget(form);
    auto* registration = new QVBoxLayout(m_registrationFields);
    registration->setContentsMargins(0, 0, 0, 0);
    registration->setSpacing(14);
    m_fullName = new AuthTextField(QStringLiteral("auth-full-name"),
                                   QStringLiteral("person_outline"), false, m_registrationFields);
    m_fullName->setLabel(QStringLiteral("Ad soyad"));
    registration->addWidget(m_fullName);
    m_companyName = new AuthTextField(QStringLiteral("auth-company-name"),
                                      QStringLiteral("business"), false, m_registrationFields);
    m_companyName->setLabel(QStringLiteral("Firma adı"));
    registration->addWidget(m_companyName);
    m_phone = new AuthTextField(QStringLiteral("auth-phone"), QStringLiteral("phone"), false,
                                m_registrationFields);
    m_phone->setLabel(QStringLiteral("Telefon (isteğe bağlı)"));
    m_phone->lineEdit()->setInputMethodHints(Qt::ImhPreferNumbers);
    registration->addWidget(m_phone);
    m_address = new AuthTextField(QStringLiteral("auth-address"), QStringLiteral("location_on"),
                                  true, m_registrationFields);
    m_address->setLabel(QStringLiteral("Firma adresi (isteğe bağlı)"));
    registration->addWidget(m_address);
    column->addWidget(m_registrationFields);

    m_email = new AuthTextField(QStringLiteral("auth-email"), QStringLiteral("mail_outline"), false,
                                form);
    m_email->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    column->addWidget(m_email);
    m_password = new AuthTextField(QStringLiteral("auth-password"), QStringLiteral("lock_outline"),
                                   false, form);
    m_password->lineEdit()->setEchoMode(QLineEdit::Password);
    m_password->lineEdit()->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData |
                                                Qt::ImhNoPredictiveText);
    m_passwordVisibility =
        m_password->addTrailingAction(QStringLiteral("auth-password-visibility"));
    connect(m_passwordVisibility, &QAction::triggered, this, [this] {
        m_passwordHidden = !m_passwordHidden;
        m_password->lineEdit()->setEchoMode(m_passwordHidden ? QLineEdit::Password
                                                             : QLineEdit::Normal);
        refreshIcons();
    });
    // Enter in the password field does what the submit button does; runSubmit tests m_busy once
    // more itself.
    connect(m_password->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (!m_busy)
            submit();
    });
    column->addWidget(m_password);

    m_forgotPassword = textButton(QStringLiteral("auth-forgot-password"), form);
    connect(m_forgotPassword, &QPushButton::clicked, this, [this] { forgotPassword(); });
    column->addWidget(m_forgotPassword, 0, Qt::AlignRight);

    m_submit = new AppButton(
        QString(), [this] { submit(); }, QString(), false, false, form);
    m_submit->setObjectName(QStringLiteral("auth-submit"));
    column->addWidget(m_submit);

    m_modeSwitch = textButton(QStringLiteral("auth-mode-switch"), form);
    connect(m_modeSwitch, &QPushButton::clicked, this,
            [this] { runAction([this] { setRegisterMode(!m_register); }); });
    column->addWidget(m_modeSwitch, 0, Qt::AlignHCenter);

    m_termsNote = centredNote(QStringLiteral("auth-terms-note"),
                              QStringLiteral("Kayıt olarak Kullanım Koşulları ve Gizlilik "
                                             "Politikası’nı kabul etmiş olursunuz."),
                              form);
    column->addWidget(m_termsNote);
    return form;
}

// Asks relative to the screen, so the answer is right even while the screen itself is not shown
// yet, when isVisible would be false.
bool AuthScreen::isSidePanelShown() const {
    return m_aside->isVisibleTo(this);
}

// Keeps the screen in step with changes from outside. A provider scope can be found only once the
// screen is placed under one, so placement and showing both try to attach; the base class still
// gets the event afterwards.
bool AuthScreen::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::ParentChange:
        case QEvent::Show:
            attach();
            // The language is the app root's, known once the screen is placed.
            retranslate();
            break;
        case QEvent::LocaleChange:
            retranslate();
            break;
        // The icons are pixmaps with their colours painted in, so they do not follow a new palette
        // unless made again.
        case QEvent::PaletteChange:
            refreshIcons();
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

// Can be called repeatedly: it does nothing once a watcher exists, and without a container it
// leaves m_watcher empty, so the next ParentChange or Show tries again.
void AuthScreen::attach() {
    if (m_watcher)
        return;
    platform::ProviderContainer* container = platform::ProviderScope::containerOf(this);
    if (!container)
        return;
    m_watcher = new platform::ProviderWatcher(*container, this, [this] { applyProviders(); });
    // Separate from the construction because applyProviders, the watcher's callback, reads
    // m_watcher, which has to be assigned first.
    m_watcher->rebuild();
}

// The two settings are read one after the other, so if the second read throws, the first has
// already taken its new value; a setting that could not be read keeps its old one. updateBusy runs
// in both cases.
void AuthScreen::applyProviders() {
    try {
        m_appleVisible = m_watcher->watch(appleSignInVisibleProvider);
        m_appleAvailable = m_watcher->watch(appleSignInAvailableProvider);
    } catch (...) {
        qDebug().noquote() << QStringLiteral("Apple sign-in settings could not be read: ") +
                                  errorText(std::current_exception());
    }
    updateBusy();
}

void AuthScreen::retranslate() {
    const AppLocalizations& texts = AppLocalizations::of(this);
    m_email->setLabel(texts.authEmailLabel());
    m_password->setLabel(texts.authPasswordLabel());
    m_forgotPassword->setText(texts.authForgotPassword());
    updateMode();
}

// Builds the icons anew from the current theme. Called on a palette change, and also when the mode
// or the password's visibility changes, since the top button and the eye depend on those.
void AuthScreen::refreshIcons() {
    const AppThemeData& theme = AppTheme::current();
    const QColor ink = theme.palette.ink;
    m_google->setIcon(googleMarkIcon(ink));
    m_apple->setIcon(appleMarkIcon(ink));
    m_topButton->setIcon(
        AppIcons::icon(m_register ? QStringLiteral("arrow_back") : QStringLiteral("info_outline"),
                       theme.colorScheme.primary, 20));
    // An open eye while the password is hidden, a crossed one while shown.
    m_passwordVisibility->setIcon(AppIcons::icon(
        m_passwordHidden ? QStringLiteral("visibility") : QStringLiteral("visibility_off"),
        theme.palette.muted, 20));
    m_passwordVisibility->setToolTip(m_passwordHidden ? QStringLiteral("Şifreyi göster")
                                                      : QStringLiteral("Şifreyi gizle"));
}

void AuthScreen::setRegisterMode(bool registerMode) {
    if (m_register == registerMode)
        return;
    m_register = registerMode;
    updateMode();
}

void AuthScreen::updateMode() {
    const AppLocalizations& texts = AppLocalizations::of(this);
    m_topButton->setText(m_register ? QStringLiteral("Giriş ekranı")
                                    : QStringLiteral("Tanıtıma dön"));
    // The button lies outside any layout, so it has to be fitted to its new text by hand.
    m_topButton->adjustSize();
    m_heading->setText(m_register ? QStringLiteral("Firma hesabınızı oluşturun")
                                  : QStringLiteral("Tekrar hoş geldiniz"));
    m_subheading->setText(
        m_register
            ? QStringLiteral("Firmanıza ait güvenli çalışma alanını birkaç adımda hazırlayın.")
            : QStringLiteral("Tekliflerinize ve müşteri kayıtlarınıza güvenle erişin."));
    m_registrationFields->setVisible(m_register);
    m_password->setHint(m_register ? QStringLiteral("En az 8 karakter") : QString());
    m_forgotPassword->setVisible(!m_register);
    m_submit->setLabel(m_register ? texts.authCreateAccount() : texts.authSignIn());
    m_submit->setAccessibleName(m_submit->label());
    m_modeSwitch->setText(m_register ? texts.authSignIn() : texts.authCreateAccount());
    m_termsNote->setVisible(m_register);
    m_submit->setIconName(m_register ? QStringLiteral("arrow_forward") : QStringLiteral("login"));
    refreshIcons();
}

void AuthScreen::setBusy(bool busy) {
    m_busy = busy;
    updateBusy();
}

// Derives the state of the buttons from m_busy, the two Apple settings and the hand-off code, so
// it can be called after any of them changes. Apple has three cases: not visible hides button and
// note; visible but not available shows a disabled button with the note; visible and available
// shows the button alone, enabled while not busy. The text fields stay editable during a request.
void AuthScreen::updateBusy() {
    m_google->setEnabled(!m_busy);
    m_apple->setVisible(m_appleVisible);
    m_apple->setEnabled(!m_busy && m_appleAvailable);
    m_appleNote->setVisible(m_appleVisible && !m_appleAvailable);
    m_forgotPassword->setEnabled(!m_busy);
    m_submit->setLoading(m_busy);
    m_modeSwitch->setEnabled(!m_busy);
    m_codeRow->setVisible(m_handOffCode.has_value());
}

void AuthScreen::setHandOffCode(std::optional<QString> code) {
    m_handOffCode = std::move(code);
    m_code->setText(m_handOffCode.value_or(QString()));
    updateBusy();
}

// Only raises the flag. The row and the busy state stay until signInWithSocial returns or throws,
// and runSocial then clears them.
void AuthScreen::cancelHandOff() {
    *m_handOffCancelled = true;
}

// The scroll area and the top button are placed by hand: the scroll area fills the screen and the
// button floats over its corner, hence the raise.
void AuthScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_scroll->setGeometry(rect());
    m_topButton->adjustSize();
    m_topButton->move(12, 12);
    m_topButton->raise();
    updateBreakpoint();
}

void AuthScreen::updateBreakpoint() {
    const bool wide = width() >= kSidePanelBreakpoint;
    m_aside->setVisible(wide);
    m_gap->setVisible(wide);
    if (wide) {
        m_card->setFixedWidth(kWideCardWidth);
        // At the full 1060 the aside gets what the card and the gap leave: 1060 - 480 - 56 = 524.
        m_content->setMaximumWidth(kContentMaxWidth);
    } else {
        // The card alone, in the room there is between the margins, up to
        // its limit.
        const int cardWidth = qMin(kNarrowCardMaxWidth, qMax(0, width() - 40));
        // The 40 is the page's left and right margin of 20 each: a screen 390 wide gives a card of
        // 350, and from 540 on the limit of 500 holds. The content gets the same limit, so the
        // stretches beside it centre the card.
        m_card->setFixedWidth(cardWidth);
        m_content->setMaximumWidth(cardWidth);
    }
}

void AuthScreen::paintEvent(QPaintEvent*) {
    // A soft green diagonal wash over the page colour, strongest in the top
    // left corner and again in the bottom right; between them, and in the
    // other two corners, the page colour itself.
    const AppThemeData& theme = AppTheme::current();
    QPainter painter(this);
    QLinearGradient wash(QPointF(0, 0), QPointF(width(), height()));
    const QColor page = theme.palette.background;
    const QColor green = theme.colorScheme.primary;
    wash.setColorAt(0, blend(page, green, theme.isDark() ? 0.16 : 0.10));
    wash.setColorAt(0.2, page);
    wash.setColorAt(0.8, page);
    wash.setColorAt(1, blend(page, green, theme.isDark() ? 0.10 : 0.06));
    painter.fillRect(rect(), wash);
}

// Takes the texts exactly as typed. Trimming is left to the later steps, and the password must not
// be altered at all.
AuthFormInput AuthScreen::formInput() const {
    AuthFormInput input;
    input.email = m_email->text();
    input.password = m_password->text();
    input.fullName = m_fullName->text();
    input.companyName = m_companyName->text();
    input.phone = m_phone->text();
    input.address = m_address->text();
    return input;
}

// Writes to all four checked fields, not just the failing ones: an empty text replaces the message
// of a field corrected since the last attempt. In sign-in the two name fields are not among the
// failing ones, so theirs are emptied too.
bool AuthScreen::validate() {
    const QList<AuthField> failing = failingAuthFields(formInput(), m_register);
    const QString message = AppLocalizations::of(this).authFieldRequired();
    const std::pair<AuthField, AuthTextField*> fields[] = {
        {AuthField::fullName, m_fullName},
        {AuthField::companyName, m_companyName},
        {AuthField::email, m_email},
        {AuthField::password, m_password},
    };
    for (const auto& [field, widget] : fields)
        widget->setError(failing.contains(field) ? message : QString());
    return failing.isEmpty();
}

void AuthScreen::showTimedMessage(const QString& message) {
    if (auto* messenger = SnackBarMessenger::of(this))
        messenger->show(SnackBarRequest{message, {}, kMessageTime, {}});
}

void AuthScreen::submit() {
    runDetached(runSubmit(), QStringLiteral("Sign-in failed: "));
}

void AuthScreen::social(const QString& providerId) {
    runDetached(runSocial(providerId), QStringLiteral("Social sign-in failed: "));
}

void AuthScreen::forgotPassword() {
    runDetached(runForgotPassword(), QStringLiteral("Password reset failed: "));
}

// Signs in or registers, then goes to the dashboard. Up to the first co_await the screen exists;
// after it, members are touched behind the guard alone, while the debug line and the local copies
// need no screen. m_busy is set before the wait and cleared at the end whether the request
// succeeded or threw, so a second press in between returns at once.
QCoro::Task<void> AuthScreen::runSubmit() {
    // Busy is tested first, so a press during a request does not rewrite the field errors.
    if (m_busy || !validate())
        co_return;
    platform::ProviderContainer* container = platform::ProviderScope::containerOf(this);
    if (!container)
        co_return;
    // Everything the steps need is taken now: registration goes on when the
    // gate replaces this screen as soon as the account exists.
    const AuthFormInput input = formInput();
    const bool registering = m_register;
    const QString generic = AppLocalizations::of(this).authGenericError();
    const RegistrationFlow::Services services = RegistrationFlow::servicesOf(*container);
    QPointer<platform::Router> router = platform::Router::maybeOf(this);
    ScreenGuard guard(this);
    setBusy(true);
    try {
        if (registering) {
            co_await RegistrationFlow::run(services, input);
        } else {
            // The e-mail is trimmed, but the password is sent exactly as typed, since spaces can
            // belong to it.
            co_await services.auth->signIn(input.email.trimmed(), input.password);
        }
        // Skipped when the screen was replaced during the wait, so that a late answer does not
        // move the person away from where they are.
        if (guard && router)
            router->go(QStringLiteral("/dashboard"));
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        qDebug().noquote() << signInFailureDebugLine(error);
        if (guard)
            showSnackBar(this, signInFailureMessage(error, generic));
    }
    if (guard)
        setBusy(false);
}

// Runs one Google or Apple sign-in, including a hand-off to the browser. The id is taken by value,
// so the coroutine owns a copy that outlives the caller's reference.
QCoro::Task<void> AuthScreen::runSocial(QString providerId) {
    if (m_busy || (providerId == kApple && !m_appleAvailable))
        co_return;
    platform::ProviderContainer* container = platform::ProviderScope::containerOf(this);
    if (!container)
        co_return;
    const std::shared_ptr<AuthRepository> auth = container->read(authRepositoryProvider);
    const QString generic = AppLocalizations::of(this).authGenericError();
    QPointer<platform::Router> router = platform::Router::maybeOf(this);
    ScreenGuard guard(this);
    setBusy(true);
    // A flag of this hand-off's own, so that nothing of an earlier one can
    // cancel it.
    m_handOffCancelled = std::make_shared<bool>(false);
    // A copy of the pointer, so that this run keeps reading its own flag after a later run has
    // replaced m_handOffCancelled or the screen is gone.
    const std::shared_ptr<bool> cancelled = m_handOffCancelled;
    setHandOffCode(std::nullopt);
    // The two functions below may be called after the screen is destroyed; self is null by then,
    // where this would dangle.
    QPointer<AuthScreen> self(this);
    // Named before the co_await: g++ 12 destroys a lambda temporary of a
    // co_await expression twice.
    AuthRepository::CancellationTest isCancelled = [cancelled, self] {
        // True after the cancel button or once the screen is gone, so a hand-off does not go on
        // for a screen that no longer exists.
        return *cancelled || !self;
    };
    AuthRepository::CodeReceiver showCode = [self](const QString& code) {
        if (self)
            self->setHandOffCode(code);
    };
    try {
        // An empty credential ends the sign-in without an error: no navigation and no message.
        const std::optional<cloud::UserCredential> credential =
            co_await auth->signInWithSocial(providerId, isCancelled, showCode);
        // The flag is tested again, as the cancel button may have been pressed while the last step
        // was finishing.
        if (credential && guard && !*cancelled && router)
            router->go(QStringLiteral("/dashboard"));
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        qDebug().noquote() << QStringLiteral("Social sign-in failed: ") + errorText(error);
        // Silent when the person gave up, whether with the cancel button here or at the provider;
        // the debug line above is written regardless.
        if (guard && !*cancelled && !isSocialSignInCancellation(error))
            showSnackBar(this, socialSignInFailureMessage(error, generic));
    }
    // Reached after success, failure and cancellation alike, so the form becomes usable again and
    // the used code disappears.
    if (guard) {
        setBusy(false);
        setHandOffCode(std::nullopt);
    }
}

// Requests the reset mail for the address in the e-mail field. It returns while another request
// runs but does not set m_busy itself, so the form stays usable during the wait.
QCoro::Task<void> AuthScreen::runForgotPassword() {
    if (m_busy)
        co_return;
    const QString email = m_email->text();
    // The same test as the form's e-mail rule, made here because validate would also demand a
    // password.
    if (!email.contains(QLatin1Char('@'))) {
        showTimedMessage(QStringLiteral("Önce e-posta adresinizi yazın."));
        co_return;
    }
    platform::ProviderContainer* container = platform::ProviderScope::containerOf(this);
    if (!container)
        co_return;
    const std::shared_ptr<AuthRepository> auth = container->read(authRepositoryProvider);
    ScreenGuard guard(this);
    try {
        co_await auth->resetPassword(email.trimmed());
    } catch (...) {
        // The request's failure is not shown.
        qDebug().noquote() << QStringLiteral("Password reset failed: ") +
                                  errorText(std::current_exception());
        // Leaves before the confirmation below, which would otherwise claim a mail although the
        // request failed.
        co_return;
    }
    if (guard)
        showTimedMessage(QStringLiteral("Şifre yenileme bağlantısı gönderildi."));
}

}  // namespace dorvane::app
