/*
 * Runs the introduction: a stack of pages, a row of sliding dots, and buttons that leave. Drags
 * and arrow keys both end in showPage, which limits the index, fills the page's labels and then
 * moves the stack and the dots together to keep them in step. Texts travel from retranslate
 * through setTexts into each page, which holds them back until its first fill. Router and provider
 * container are looked up from the widget when needed, so the screen also works where there is
 * neither.
 */
#include "app/features/onboarding/presentation/onboarding_screen.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/components/app_button.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/services/preferences_controller.h"
#include "app/core/theme/app_page_transitions.h"
#include "app/core/theme/app_theme.h"
#include "platform/router/router.h"
#include "platform/state/provider_container.h"
#include "platform/state/provider_scope.h"

namespace dorvane::app {

namespace {

// A drag of this many pixels turns the page.
constexpr int kSwipeDistance = 60;

// The position here is the page index, and retranslate lists titles and texts in the same order,
// so a page moved in one place has to move in the others too. Fewer names than kPageCount would
// leave null entries at the end.
const char* const kPageIcons[OnboardingScreen::kPageCount] = {"description", "people_outline",
                                                              "picture_as_pdf", "insights"};

// Assistive technologies read each page as a heading.
QAccessibleInterface* pageAccessibility(const QString& className, QObject* object) {
    // The name has to match what the meta-object reports, namespace included; after a rename the
    // test would simply stop matching and the heading role would be lost. The widget test is what
    // makes the cast valid.
    if (className == QLatin1String("dorvane::app::OnboardingPage") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Heading);
    // Null passes the question on, so other classes keep their usual interfaces.
    return nullptr;
}

}  // namespace

OnboardingPage::OnboardingPage(const QString& icon, QWidget* parent) : QWidget(parent) {
    // The static makes the installation happen once, with the first page built, however many pages
    // follow.
    static const bool installed = [] {
        QAccessible::installFactory(pageAccessibility);
        return true;
    }();
    Q_UNUSED(installed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 16, 32, 16);
    column->setSpacing(20);
    // This stretch and the equal one at the end share the spare height, which centres the content
    // vertically.
    column->addStretch(1);
    m_icon = new AppIconLabel(icon, 104, this);
    column->addWidget(m_icon, 0, Qt::AlignHCenter);
    // Both labels are created empty; their texts come in through fill.
    m_title = makeLabel(QString(), TextRole::headlineMedium, this);
    m_title->setObjectName(QStringLiteral("onboarding-title"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    column->addWidget(m_title);
    m_text = makeLabel(QString(), TextRole::bodyLarge, this);
    m_text->setObjectName(QStringLiteral("onboarding-text"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    m_text->setProperty("muted", true);
    column->addWidget(m_text);
    column->addStretch(1);
    m_icon->setColor(AppTheme::current().colorScheme.primary);
}

void OnboardingPage::setTexts(const QString& title, const QString& text) {
    m_titleText = title;
    m_bodyText = text;
    setAccessibleName(title);
    setAccessibleDescription(text);
    // The icon holds a fixed colour, so it is set again on each call. That lets refreshIcons
    // recolour a page by handing it its own texts.
    m_icon->setColor(AppTheme::current().colorScheme.primary);
    // Before the first fill the texts are only remembered; afterwards a change of language reaches
    // the labels at once.
    if (m_filled)
        fill();
}

void OnboardingPage::fill() {
    m_filled = true;
    m_title->setText(m_titleText);
    m_text->setText(m_bodyText);
}

QString OnboardingPage::title() const {
    return m_titleText;
}

QString OnboardingPage::text() const {
    return m_bodyText;
}

OnboardingDots::OnboardingDots(int count, QWidget* parent)
    : QWidget(parent), m_count(count), m_animation(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("onboarding-dots"));
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(kAnimationMs);
    // One progress value from 0 to 1 drives all dots, and each step asks for a repaint.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_progress = v.toDouble();
        update();
    });
}

void OnboardingDots::setCurrent(int index) {
    // Asking for the next page on the last one arrives here with an unchanged index, and must not
    // replay the slide.
    if (index == m_current)
        return;
    // The old index has to be saved before it is overwritten, since dotWidth blends between the
    // two. A change during a slide starts again from the full widths of the page being left.
    m_previous = m_current;
    m_current = index;
    m_animation->stop();
    if (AppPageTransitionsBuilder::animationsEnabled()) {
        m_progress = 0;
        m_animation->start();
    } else {
        // Full progress makes dotWidth return the final widths straight away.
        m_progress = 1;
    }
    update();
}

// Blends linearly from the width under the previous page to that under the current one. Going from
// page 0 to 1 at progress 0.25, dot 0 is 24 - 16 * 0.25 = 20 wide and dot 1 is 8 + 16 * 0.25 = 12.
// Their sum stays 32, so the row keeps its length while it slides.
double OnboardingDots::dotWidth(int index) const {
    auto target = [this](int i, int current) { return i == current ? 24.0 : 8.0; };
    return target(index, m_previous) +
           (target(index, m_current) - target(index, m_previous)) * m_progress;
}

QSize OnboardingDots::sizeHint() const {
    // One long dot, the short dots, and the gaps between them: for four dots 24 + 24 + 24 = 72,
    // the same total that paintEvent adds up.
    return QSize(24 + (m_count - 1) * 8 + (m_count - 1) * 8, 8);
}

void OnboardingDots::paintEvent(QPaintEvent*) {
    const AppThemeData& theme = AppTheme::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    double total = 0;
    for (int i = 0; i < m_count; ++i)
        total += dotWidth(i) + (i > 0 ? 8 : 0);
    // Centres the row when the layout gives more room than the size hint: at a width of 100, a row
    // of 72 starts at 14.
    double x = (width() - total) / 2.0;
    const double y = (height() - 8) / 2.0;
    for (int i = 0; i < m_count; ++i) {
        const double w = dotWidth(i);
        // The colour changes at once with the current index; only the widths slide.
        painter.setBrush(i == m_current ? theme.colorScheme.primary
                                        : theme.colorScheme.outlineVariant);
        painter.drawRoundedRect(QRectF(x, y, w, 8), 4, 4);
        x += w + 8;
    }
}

OnboardingScreen::OnboardingScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OnboardingScreen"));
    setAutoFillBackground(true);
    // Without a focus policy the arrow keys would not reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 24);
    column->setSpacing(16);

    auto* bar = new QHBoxLayout;
    m_back = new QToolButton(this);
    m_back->setObjectName(QStringLiteral("onboarding-back"));
    m_back->setToolTip(QStringLiteral("Geri"));
    m_back->setIconSize(QSize(24, 24));
    connect(m_back, &QToolButton::clicked, this, [this] {
        runAction([this] {
            // The router is looked up on the click, because the screen may be built before it is
            // placed under one.
            if (auto* router = platform::Router::maybeOf(this))
                router->pop();
        });
    });
    bar->addWidget(m_back);
    bar->addStretch(1);
    m_skip = new QPushButton(QStringLiteral("Geç"), this);
    m_skip->setObjectName(QStringLiteral("onboarding-skip"));
    m_skip->setProperty("variant", "text");
    m_skip->setCursor(Qt::PointingHandCursor);
    connect(m_skip, &QPushButton::clicked, this, [this] { runAction([this] { finish(); }); });
    bar->addWidget(m_skip);
    column->addLayout(bar);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("onboarding-pages"));
    for (const char* icon : kPageIcons)
        m_pages->addWidget(new OnboardingPage(QString::fromLatin1(icon), m_pages));
    // The filter sits on the stack and on each page, since a mouse event that a page ignores goes
    // on to its parent. One press or release can therefore pass through eventFilter twice.
    m_pages->installEventFilter(this);
    for (int i = 0; i < kPageCount; ++i)
        m_pages->widget(i)->installEventFilter(this);
    column->addWidget(m_pages, 1);

    m_dots = new OnboardingDots(kPageCount, this);
    column->addWidget(m_dots, 0, Qt::AlignHCenter);

    // The label starts empty and is set by retranslate.
    m_start = new AppButton(
        QString(), [this] { finish(); }, QString(), false, false, this);
    m_start->setObjectName(QStringLiteral("onboarding-start"));
    column->addWidget(m_start);

    // These calls come last because they use the pages, the start button and the back button. Only
    // the first page is filled here; showPage fills the others when they are turned to.
    retranslate();
    updateBack();
    page(0)->fill();
}

int OnboardingScreen::currentPage() const {
    return m_pages->currentIndex();
}

OnboardingPage* OnboardingScreen::page(int index) const {
    // The cast holds because the constructor adds nothing but OnboardingPage widgets to the stack.
    return static_cast<OnboardingPage*>(m_pages->widget(index));
}

void OnboardingScreen::showPage(int index) {
    // Callers may step past either end: 4 becomes 3 and -1 becomes 0, so swipes and keys need no
    // range check.
    const int page = qBound(0, index, kPageCount - 1);
    // Filled before the switch, so that the page does not appear with empty labels.
    this->page(page)->fill();
    m_pages->setCurrentIndex(page);
    m_dots->setCurrent(page);
}

void OnboardingScreen::finish() {
    // Without a container nothing is stored, but the user still leaves the screen.
    if (auto* container = platform::ProviderScope::containerOf(this)) {
        runDetached(container->notifier(preferencesProvider).completeOnboarding(),
                    QStringLiteral("Onboarding could not be stored: "));
    }
    auto* router = platform::Router::maybeOf(this);
    if (!router)
        return;
    if (router->canPop())
        router->pop();
    else
        router->go(QStringLiteral("/"));
}

bool OnboardingScreen::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::ParentChange:
        // The constructor may run before the screen has its final parent, so what depends on the
        // surrounding widgets is looked up again here.
        case QEvent::Show:
            updateBack();
            retranslate();
            break;
        case QEvent::LocaleChange:
            retranslate();
            break;
        // Icons are drawn in a fixed colour and do not follow the palette by themselves.
        case QEvent::PaletteChange:
            refreshIcons();
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

bool OnboardingScreen::eventFilter(QObject* watched, QEvent* event) {
    // Swiping: a horizontal drag over the pages turns them.
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton)
                m_dragStartX = qRound(mouse->globalPosition().x());
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (m_dragStartX >= 0 && mouse->button() == Qt::LeftButton) {
                const int distance = qRound(mouse->globalPosition().x()) - m_dragStartX;
                // Cleared before the page turns, so the same release seen again by the stack finds
                // no drag and cannot turn a second page.
                m_dragStartX = -1;
                // Dragging left goes forward: from x 300 to 240 gives -60 and turns the page,
                // while 241 gives -59 and does nothing.
                if (distance <= -kSwipeDistance)
                    showPage(currentPage() + 1);
                else if (distance >= kSwipeDistance)
                    showPage(currentPage() - 1);
            }
            break;
        }
        default:
            break;
    }
    // The base filter returns false, so the pages still receive the events that were watched here.
    return QWidget::eventFilter(watched, event);
}

void OnboardingScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Right) {
        showPage(currentPage() + 1);
    } else if (event->key() == Qt::Key_Left) {
        showPage(currentPage() - 1);
    } else {
        // Other keys go to the base class, which leaves them for the parent widgets.
        QWidget::keyPressEvent(event);
    }
}

void OnboardingScreen::retranslate() {
    const AppLocalizations& texts = AppLocalizations::of(this);
    const QString titles[kPageCount] = {texts.onboardingTitle1(), texts.onboardingTitle2(),
                                        texts.onboardingTitle3(), texts.onboardingTitle4()};
    const QString bodies[kPageCount] = {texts.onboardingText1(), texts.onboardingText2(),
                                        texts.onboardingText3(), texts.onboardingText4()};
    for (int i = 0; i < kPageCount; ++i)
        page(i)->setTexts(titles[i], bodies[i]);
    m_start->setLabel(texts.onboardingStart());
}

// Gives each page the texts it already has, purely for the recolouring that setTexts does along
// the way.
void OnboardingScreen::refreshIcons() {
    updateBackIcon();
    for (int i = 0; i < kPageCount; ++i)
        page(i)->setTexts(page(i)->title(), page(i)->text());
}

void OnboardingScreen::updateBack() {
    // Only when there is a page to go back to.
    const auto* router = platform::Router::maybeOf(this);
    // Visibility is set first because updateBackIcon reads it. isHidden reflects this explicit
    // choice even before the window is on screen, so the arrow is ready for the first show.
    m_back->setVisible(router && router->canPop());
    updateBackIcon();
}

void OnboardingScreen::updateBackIcon() {
    // Drawn only for an arrow that is shown: on a first start there is
    // nothing to go back to, and the first icon of a size costs the icon
    // font's set-up before the first frame.
    if (!m_back->isHidden()) {
        m_back->setIcon(
            AppIcons::icon(QStringLiteral("arrow_back"), AppTheme::current().palette.ink, 24));
    }
}

}  // namespace dorvane::app
