/*
 * Shows the service forms as a live list with a delayed search, and opens a form's detail or the
 * editor for a new one. The first build makes the views that stay; each build then picks one of
 * four states, loading, error, empty or list, and showState swaps it into the box kept for it.
 * Typing changes m_query only after a pause and then asks for a rebuild, which filters the forms
 * again. Theme and language changes reach the staying views through lookChanged, while the rows
 * take them up by being made anew.
 */
#include "app/features/service_forms/presentation/service_forms_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/components/app_button.h"
#include "app/core/design_system/components/app_card.h"
#include "app/core/design_system/components/app_empty_state.h"
#include "app/core/design_system/components/app_page_header.h"
#include "app/core/design_system/components/app_search_bar.h"
#include "app/core/design_system/components/app_skeleton.h"
#include "app/core/design_system/elided_label.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/wrap_layout.h"
#include "app/core/localization/date_formats.h"
#include "app/core/money/money.h"
#include "app/core/routing/page_navigation.h"
#include "app/core/services/clock.h"
#include "app/core/services/one_shot_timer.h"
#include "app/core/theme/app_theme.h"
#include "app/features/service_forms/application/service_forms_providers.h"
#include "app/features/service_forms/domain/service_form_rules.h"
#include "app/features/service_forms/domain/service_form_search.h"
#include "app/features/service_forms/presentation/service_form_detail_screen.h"
#include "app/features/service_forms/presentation/service_form_editor_screen.h"
#include "app/features/service_forms/presentation/service_form_widgets.h"
#include "platform/state/provider_container.h"
#include "platform/state/provider_watcher.h"

namespace dorvane::app {

namespace {

// Caps the content's width: a screen 1400 wide leaves 1352 between its side margins of 24, and the
// content takes 1100 of it.
constexpr int kMaxContentWidth = 1100;

}  // namespace

// --- Meta ---

Meta::Meta(const QString& icon, const QString& text, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("service-form-meta"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    auto* glyph = new AppIconLabel(icon, 16, this);
    // The colour is taken from the theme once, at construction, so a theme change reaches a fact
    // only when its row is made anew.
    glyph->setColor(AppTheme::current().colorScheme.outline);
    row->addWidget(glyph);
    QLabel* label = makeLabel(text, TextRole::bodySmall, this);
    label->setObjectName(QStringLiteral("service-form-meta-text"));
    row->addWidget(label);
}

// --- ServiceFormTile ---

ServiceFormTile::ServiceFormTile(const ServiceForm& form, const QString& localeTag,
                                 const QTimeZone& timeZone, std::function<void()> onTap,
                                 QWidget* parent)
    : QWidget(parent), m_form(form) {
    // The tile keeps its own copy of the form, so form() stays valid after the list it was built
    // from is gone.
    setObjectName(QStringLiteral("service-form-tile"));
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    auto* badge = new GradientPanel(kBrandDark, kBrandLight, 14, content);
    badge->setFixedSize(50, 50);
    auto* badgeLayout = new QVBoxLayout(badge);
    badgeLayout->setContentsMargins(0, 0, 0, 0);
    auto* icon = new AppIconLabel(QStringLiteral("business"), 24, badge);
    icon->setColor(Qt::white);
    badgeLayout->addWidget(icon, 0, Qt::AlignCenter);
    row->addWidget(badge, 0, Qt::AlignTop);

    auto* details = new QVBoxLayout;
    details->setSpacing(2);
    // A title too long for the row is cut rather than wrapped, so the tooltip carries the whole of
    // it.
    auto* title = new ElidedLabel(form.title, content);
    applyTextRole(title, TextRole::titleMedium);
    title->setToolTip(form.title);
    title->setObjectName(QStringLiteral("service-form-tile-title"));
    details->addWidget(title);
    QLabel* subtitle = makeLabel(form.customerName + QStringLiteral(" · ") + form.number,
                                 TextRole::bodyMedium, content);
    subtitle->setObjectName(QStringLiteral("service-form-tile-subtitle"));
    subtitle->setWordWrap(true);
    subtitle->setProperty("role", "variant");
    details->addWidget(subtitle);
    details->addSpacing(12);
    auto* metas = new QWidget(content);
    auto* flow = new WrapLayout(metas, 16, 8);
    flow->addWidget(new Meta(
        QStringLiteral("calendar_today"),
        formatDateSkeleton(form.serviceDate, QStringLiteral("yMMMd"), localeTag, timeZone), metas));
    // An empty technician name leaves the whole fact out, icon included; the date and the amount
    // are shown for each form.
    if (!form.technicianName.isEmpty())
        flow->addWidget(new Meta(QStringLiteral("person"), form.technicianName, metas));
    flow->addWidget(new Meta(QStringLiteral("payments"),
                             Money{form.receivedAmountMinor, form.currency}.format(localeTag),
                             metas));
    details->addWidget(metas);
    // The stretch gives the texts all the spare width and so keeps the chevron at the right edge.
    row->addLayout(details, 1);
    auto* chevron = new AppIconLabel(QStringLiteral("chevron_right"), 24, content);
    chevron->setColor(AppTheme::current().palette.muted);
    row->addWidget(chevron, 0, Qt::AlignVCenter);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // onTap is moved into the card, so nothing below may call it from here.
    auto* card =
        new AppCard(content, QMargins(16, 16, 16, 16), std::move(onTap), std::nullopt, this);
    card->setObjectName(QStringLiteral("service-form-tile-card"));
    outer->addWidget(card);
}

// --- ServiceFormsScreen ---

ServiceFormsScreen::ServiceFormsScreen(QWidget* parent) : ProviderScreen(parent) {
    // The view pointers stay null from here until the first build, so code that may run earlier,
    // such as a resize, has to test for that.
    setObjectName(QStringLiteral("ServiceFormsScreen"));
    setAutoFillBackground(true);
}

// Runs once, from the first build and before a state is shown, since showState needs m_stateBox.
// m_fab is made after the header, the search bar and the state box, so a non-null m_fab tells the
// other methods that those exist too.
void ServiceFormsScreen::attached(platform::ProviderContainer&) {
    // Made here, under the app root, so that the texts follow its language.
    auto* outer = new QHBoxLayout(this);
    // No margin at the bottom: the list runs to the screen's lower edge, and listState adds the
    // space below the last row itself.
    outer->setContentsMargins(24, 24, 24, 0);
    auto* content = new QWidget(this);
    content->setMaximumWidth(kMaxContentWidth);
    outer->addWidget(content, 1);
    // Made while the screen is shown: shown now, not on the next turn.
    content->show();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The label stays empty until showTexts at the end of this method, as do the header's texts
    // and the search field's hint.
    m_headerAction = new AppButton(
        QString(),
        [this] {
            runDetached(openNew(), QStringLiteral("Opening the service form editor failed: "));
        },
        QStringLiteral("add"));
    m_headerAction->setObjectName(QStringLiteral("new-service-form"));
    m_header = new AppPageHeader(QString(), QString(), m_headerAction, content);
    column->addWidget(m_header);
    column->addSpacing(20);
    m_search = new AppSearchBar(QString(), [this](const QString& t) { searchChanged(t); });
    m_search->setParent(content);
    column->addWidget(m_search);
    column->addSpacing(16);
    auto* stateHolder = new QWidget(content);
    // The states take the height that is left; five placeholders or an
    // empty state must not make the window taller than it is.
    stateHolder->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    m_stateBox = new QVBoxLayout(stateHolder);
    m_stateBox->setContentsMargins(0, 0, 0, 0);
    column->addWidget(stateHolder, 1);

    // A child of the screen itself and in no layout: it lies over the list, and placeNewFormAction
    // has to set its position and size by hand.
    m_fab = new QPushButton(this);
    m_fab->setObjectName(QStringLiteral("new-service-form-fab"));
    m_fab->setProperty("variant", "fab");
    m_fab->setIcon(
        AppIcons::icon(QStringLiteral("add"), AppTheme::current().colorScheme.onPrimary, 24));
    m_fab->setIconSize(QSize(24, 24));
    m_fab->setCursor(Qt::PointingHandCursor);
    // Hidden until the window's width has been looked at. showTexts below therefore leaves the
    // placing alone, and a show or resize event does it.
    m_fab->hide();
    connect(m_fab, &QPushButton::clicked, this, [this] {
        runDetached(openNew(), QStringLiteral("Opening the service form editor failed: "));
    });
    // Comes last, because it writes into the header, its button, the search field and the floating
    // button, which must all exist by then.
    showTexts();
}

void ServiceFormsScreen::showTexts() {
    // The list's states are made anew by every build; these views stay, so
    // a new language is written into them.
    m_header->setTexts(
        text(QStringLiteral("Servis formları"), QStringLiteral("Service forms")),
        text(QStringLiteral("Tamamladığınız hizmet için yapılan işlem, malzeme ve alınan tutarı "
                            "içeren profesyonel form hazırlayın."),
             QStringLiteral("Create a professional form for completed work, materials and the "
                            "amount received.")));
    const QString newForm =
        text(QStringLiteral("Yeni servis formu"), QStringLiteral("New service form"));
    m_headerAction->setLabel(newForm);
    m_fab->setText(newForm);
    m_search->field()->setPlaceholderText(text(QStringLiteral("Servis no, müşteri veya iş ara"),
                                               QStringLiteral("Search number, customer or work")));
    // A floating button on screen takes the width of its new label.
    if (!m_fab->isHidden())
        placeNewFormAction();
}

ServiceFormsScreen::~ServiceFormsScreen() {
    // A pending search never fires for a screen that is gone.
    if (m_cancelDebounce)
        m_cancelDebounce();
}

// Hides QObject::tr, so within this class tr() asks for the language and does not look up a
// translation.
bool ServiceFormsScreen::tr() const {
    return speaksTurkish(locale());
}

// Picks one of the two wordings by the locale at the time of the call. The parameter hides the
// method of the same name, hence this->tr().
QString ServiceFormsScreen::text(const QString& tr, const QString& en) const {
    return pickText(this->tr(), tr, en);
}

// Restarts the wait on each change of the text, so that only a pause leads to a rebuild. With
// keystrokes at 0, 100 and 200 ms the first two timers are cancelled and the list is filtered
// once, at about 450 ms.
void ServiceFormsScreen::searchChanged(const QString& searchText) {
    if (m_cancelDebounce) {
        m_cancelDebounce();
        m_cancelDebounce = nullptr;
    }
    // The container can supply its own timer through oneShotTimerProvider; without a container the
    // event loop's timer is used, so the search still works.
    platform::ProviderContainer* providers = container();
    const OneShotTimer startTimer =
        providers ? providers->read(oneShotTimerProvider) : OneShotTimer(startEventLoopTimer);
    // Guards the callback should it still run after the screen is gone, in addition to the cancel
    // in the destructor.
    QPointer<ServiceFormsScreen> self(this);
    m_cancelDebounce = startTimer(std::chrono::milliseconds(kSearchDebounceMs), [self] {
        if (!self)
            return;
        // This timer has run, so its cancel function is dropped; otherwise the next keystroke or
        // the destructor would call it for a finished timer.
        self->m_cancelDebounce = nullptr;
        // The query is read from the field now, at the end of the wait. It is kept in m_query, so
        // forms that change later are narrowed by the same search.
        self->m_query = serviceFormSearchQuery(self->m_search->text());
        self->rebuild();
    });
}

// A call before the first build finds m_fab null and does nothing. Nothing is lost, as attached
// reads the current theme and language itself.
void ServiceFormsScreen::lookChanged() {
    // Rows and the floating button carry colours of the theme, and the
    // screen's words its language: a new theme or language (chosen in the
    // settings while this branch stays open) shows them anew, the rows with
    // the build that follows.
    if (m_fab) {
        m_fab->setIcon(
            AppIcons::icon(QStringLiteral("add"), AppTheme::current().colorScheme.onPrimary, 24));
        showTexts();
    }
}

void ServiceFormsScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window's width decides where the new-form action stands.
    if (window() != m_window) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window();
        m_window->installEventFilter(this);
    }
    placeNewFormAction();
}

// The window's width can differ from the screen's, so its resizes are followed as well as the
// screen's own. The event is only observed: the base class answers false, and the window still
// handles it.
bool ServiceFormsScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::Resize)
        placeNewFormAction();
    return QWidget::eventFilter(watched, event);
}

void ServiceFormsScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeNewFormAction();
}

// Shows one of the two new-form actions and hides the other. The window's width decides, not the
// screen's, and 640 itself still counts as wide.
void ServiceFormsScreen::placeNewFormAction() {
    if (!m_fab)
        return;
    const bool wide = window()->width() >= kHeaderActionMinWindowWidth;
    m_headerAction->setVisible(wide);
    m_fab->setVisible(!wide);
    if (!wide) {
        m_fab->adjustSize();
        // The button is at least 56 high and stands 16 from the right and lower edges. In a screen
        // of 600 by 800, a hint of 180 by 40 becomes 180 by 56, with the top left corner at (404,
        // 728).
        const QSize size = m_fab->sizeHint().expandedTo(QSize(0, 56));
        m_fab->setGeometry(width() - size.width() - 16, height() - size.height() - 16, size.width(),
                           size.height());
        // Keeps the button on top of its sibling, the content widget, so that the list neither
        // covers it nor takes its clicks.
        m_fab->raise();
    }
}

// Runs again when the watched forms change and when the search calls rebuild(). The staying views
// are made once; the state widget is made from scratch each time.
void ServiceFormsScreen::build(platform::ProviderWatcher& watcher) {
    if (!m_created) {
        m_created = true;
        attached(watcher.container());
    }
    const auto forms = watcher.watch(serviceFormsProvider);
    forms.when(
        [&](const QList<ServiceForm>& all) {
            const QList<ServiceForm> shown = filterServiceForms(all, m_query);
            // The flag tells why there is nothing to list. With 12 forms and no match it is true,
            // and the title speaks of the search; with no forms at all it is false, whatever the
            // query, and the title invites a first one.
            showState(shown.isEmpty() ? emptyState(!all.isEmpty()) : listState(shown));
        },
        [&](std::exception_ptr) { showState(errorState()); }, [&] { showState(loadingState()); });
}

// Puts a freshly made state in place of the last one. The scroll offset survives only from list to
// list: a loading, error or empty state in between starts the next list at the top.
void ServiceFormsScreen::showState(QWidget* state) {
    // A refreshed list stays where the user had scrolled it.
    int scrolled = 0;
    if (auto* previous = qobject_cast<QScrollArea*>(m_state.data()))
        scrolled = previous->verticalScrollBar()->value();
    if (m_state) {
        m_stateBox->removeWidget(m_state);
        m_state->hide();
        // Deletion waits for the event loop, so that a handler of the old state that led here,
        // such as its Refresh button's, can return first.
        m_state->deleteLater();
    }
    m_state = state;
    m_stateBox->addWidget(state);
    // Shown explicitly, as the layout would show a child added to a visible parent only on a later
    // turn of the event loop.
    state->show();
    if (auto* list = qobject_cast<QScrollArea*>(state)) {
        // The rows get their size first, because that sets the scroll bar's range. A value beyond
        // the range is cut to its end: with an old offset of 900 and a range of 300 after a
        // search, the list stands at 300.
        list->widget()->adjustSize();
        list->verticalScrollBar()->setValue(scrolled);
    }
}

QWidget* ServiceFormsScreen::loadingState() {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("service-forms-loading"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    for (int i = 0; i < 5; ++i)
        column->addWidget(new AppSkeleton(132, box));
    // The stretch takes the height that is left, so the placeholders keep to the top.
    column->addStretch(1);
    return box;
}

QWidget* ServiceFormsScreen::errorState() {
    auto* state =
        new AppEmptyState(QStringLiteral("cloud_off"),
                          text(QStringLiteral("Servis formları alınamadı"),
                               QStringLiteral("Could not load service forms")),
                          text(QStringLiteral("Bağlantınızı kontrol edip yeniden deneyin."),
                               QStringLiteral("Check your connection and try again.")),
                          text(QStringLiteral("Yenile"), QStringLiteral("Refresh")), [this] {
                              // Nothing is redrawn from here: build watches this provider, and
                              // what follows the invalidation is shown through it.
                              if (platform::ProviderContainer* providers = container())
                                  providers->invalidate(serviceFormsProvider);
                          });
    state->setObjectName(QStringLiteral("service-forms-error"));
    return state;
}

// `filtered` changes only the title; the explanation, the button and its action are the same in
// both cases.
QWidget* ServiceFormsScreen::emptyState(bool filtered) {
    auto* state = new AppEmptyState(
        QStringLiteral("business"),
        filtered ? text(QStringLiteral("Eşleşen servis formu yok"),
                        QStringLiteral("No matching service form"))
                 : text(QStringLiteral("İlk servis formunuzu oluşturun"),
                        QStringLiteral("Create your first service form")),
        text(QStringLiteral("Yapılan işlem, kullanılan malzemeler, alınan tutar ve imza alanlarını "
                            "tek formda toplayın."),
             QStringLiteral("Put completed work, materials, amount received and signatures in one "
                            "form.")),
        text(QStringLiteral("Servis formu oluştur"), QStringLiteral("Create service form")),
        [this] {
            runDetached(openNew(), QStringLiteral("Opening the service form editor failed: "));
        });
    state->setObjectName(QStringLiteral("service-forms-empty"));
    return state;
}

// Makes a tile for each form at once, not just for those in view, so the work of a rebuild grows
// with the length of the list.
QWidget* ServiceFormsScreen::listState(const QList<ServiceForm>& forms) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("service-forms-list"));
    // The rows follow the width of the visible area. With the horizontal bar off, whatever a row
    // cannot fit into that width is out of reach.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* rows = new QWidget;
    auto* column = new QVBoxLayout(rows);
    // Room below the last row, clear of the floating button.
    column->setContentsMargins(0, 0, 0, 120);
    column->setSpacing(12);
    const QString tag = localeTagOf(locale());
    // Read once for all rows, so that their dates are shown on the same calendar. Without a
    // container the system clock's zone is used.
    platform::ProviderContainer* providers = container();
    const QTimeZone zone =
        (providers ? providers->read(clockProvider) : AppClock::system()).timeZone;
    for (const ServiceForm& form : forms) {
        // The tap handler holds a copy of the form, since the list it comes from belongs to the
        // build and is gone by the time of a tap.
        column->addWidget(new ServiceFormTile(form, tag, zone, [this, form] {
            runDetached(openDetail(form), QStringLiteral("Opening the service form failed: "));
        }));
    }
    // Keeps a short list's rows at the top instead of spreading them over the height.
    column->addStretch(1);
    scroll->setWidget(rows);
    return scroll;
}

// Takes the form by value: the coroutine's frame then owns a copy, which lasts while the task is
// suspended, whatever happens to the tile that was tapped. The page factory holds a copy of its
// own.
QCoro::Task<void> ServiceFormsScreen::openDetail(ServiceForm form) {
    // Named here rather than made inside the awaited call: g++ 12 destroys
    // lambdas that are temporaries of a co_await expression twice.
    const std::function<QWidget*()> page = [form] { return new ServiceFormDetailScreen(form); };
    QCoro::Task<std::any> closed =
        pushPage(this, QStringLiteral("/service-forms/detail"), std::any(form), page);
    co_await std::move(closed);
}

// The route gets an empty argument, as the editor starts without a form. The task ends once the
// page has closed.
QCoro::Task<void> ServiceFormsScreen::openNew() {
    // A saved form reaches the list through the live list; the result is
    // not needed here.
    const std::function<QWidget*()> page = [] { return new ServiceFormEditorScreen(); };
    QCoro::Task<std::any> closed =
        pushPage(this, QStringLiteral("/service-forms/new"), std::any(), page);
    co_await std::move(closed);
}

}  // namespace dorvane::app
