/*
 * Shows the reminders as loading, error or list page, following one provider through a watcher.
 * Each new state, and each change of filter, runs through rebuild, which picks the page; for a
 * list, showCards keeps, drops or makes cards by reminder id and arrangeCards puts them in order.
 * Long lists are finished over later turns of the event loop, and m_cardsGeneration stops turns
 * that belong to an older list. Edits, ticks and deletions go to the repository in coroutines and
 * do not change the cards themselves; the cards change when the provider brings a new list.
 */
#include "app/features/price_reminders/presentation/price_reminders_screen.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/core/design_system/app_bottom_sheet.h"
#include "app/core/design_system/app_dialog.h"
#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/circular_progress_indicator.h"
#include "app/core/design_system/components/app_button.h"
#include "app/core/design_system/components/app_empty_state.h"
#include "app/core/design_system/components/app_page_header.h"
#include "app/core/design_system/layout_batch.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/segmented_control.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/services/clock.h"
#include "app/core/services/providers.h"
#include "app/core/theme/app_theme.h"
#include "app/features/customers/application/customers_providers.h"
#include "app/features/price_reminders/application/price_reminders_providers.h"
#include "app/features/price_reminders/domain/price_reminder_repository.h"
#include "app/features/price_reminders/domain/reminder_editor_form.h"
#include "app/features/price_reminders/presentation/reminder_card.h"
#include "app/features/price_reminders/presentation/reminder_editor.h"
#include "app/features/price_reminders/presentation/summary.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"
#include "platform/state/provider_scope.h"
#include "platform/state/provider_watcher.h"

namespace dorvane::app {

namespace {

constexpr int kMaxContentWidth = 820;
// Blank room under the last card, so that it can be scrolled clear of the floating button.
constexpr int kBottomSpace = 120;
constexpr int kFabMargin = 16;
// New cards made in one turn of the event loop: more than a window shows.
constexpr int kCardsPerTurn = 30;

// The order must match both filterLabels and the enumerators' values: a clicked segment indexes
// this array, while setFilter and showList cast the enumerator back to a segment index. Segment 1,
// for example, is completed in all three.
const std::array<ReminderFilter, 3> kFilters = {ReminderFilter::pending, ReminderFilter::completed,
                                                ReminderFilter::all};

// The reminder as the list saves it: in the active organisation, written by
// the signed-in user, or by the organisation's owner when no user id is
// known. Kept apart from the screen, which may be gone when the editor saves.
QCoro::Task<void> saveForOrganization(platform::ProviderContainer* container,
                                      Organization organization, PriceReminder reminder) {
    // The container is a bare pointer, so all reads from it come before the co_await. The
    // organisation and the reminder are taken by value and live in the coroutine's frame until the
    // save ends.
    const PriceReminder placed = reminder.copyWith(organization.id);
    const QString userId = container->read(currentUserIdProvider).value_or(organization.ownerId);
    const std::shared_ptr<PriceReminderRepository> repository =
        container->read(priceReminderRepositoryProvider);
    co_await repository->save(placed, userId);
}

// Takes the repository as a shared pointer and no screen, so the change can finish after the
// screen has closed.
QCoro::Task<void> setCompletedIn(std::shared_ptr<PriceReminderRepository> repository,
                                 QString reminderId, bool completed) {
    co_await repository->setCompleted(reminderId, completed);
}

QStringList filterLabels(const AppLocalizations& texts) {
    return {texts.priceReminderFilterPending(), texts.priceReminderFilterCompleted(),
            texts.priceReminderFilterAll()};
}

}  // namespace

// Builds the widgets without most of their texts and icons, which retranslate and applyIcons fill
// in. These two need all the widgets to exist, and attach comes last because it may show a list
// straight away.
PriceRemindersScreen::PriceRemindersScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PriceRemindersScreen"));
    const AppLocalizations& texts = AppLocalizations::of(parent);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // The app bar: back and the title.
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("price-reminders-app-bar"));
    bar->setFixedHeight(64);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 0, 16, 0);
    barRow->setSpacing(8);
    m_back = new QToolButton(bar);
    m_back->setObjectName(QStringLiteral("price-reminders-back"));
    m_back->setIconSize(QSize(24, 24));
    m_back->setCursor(Qt::PointingHandCursor);
    connect(m_back, &QToolButton::clicked, this, [this] { runAction([this] { goBack(); }); });
    barRow->addWidget(m_back);
    m_barTitle = makeLabel(QString(), TextRole::titleLarge, bar);
    m_barTitle->setObjectName(QStringLiteral("price-reminders-app-bar-title"));
    barRow->addWidget(m_barTitle, 1);
    outer->addWidget(bar);

    m_stack = new QStackedWidget(this);
    outer->addWidget(m_stack, 1);

    m_loadingPage = new QWidget;
    auto* loadingLayout = new QVBoxLayout(m_loadingPage);
    loadingLayout->addWidget(new CircularProgressIndicator(36, 4, m_loadingPage), 0,
                             Qt::AlignCenter);
    m_stack->addWidget(m_loadingPage);

    m_errorPage = new QWidget;
    auto* errorLayout = new QVBoxLayout(m_errorPage);
    errorLayout->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_errorPage);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("price-reminders-scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget;
    auto* centre = new QHBoxLayout(page);
    centre->setContentsMargins(16, 8, 16, 0);
    m_content = new QWidget(page);
    m_content->setMaximumWidth(kMaxContentWidth);
    m_content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Centred and at most 820 wide: the sides take what is left. (An aligned
    // item would get its size hint's width, narrower than the room it has.)
    centre->addStretch(0);
    centre->addWidget(m_content, 1);
    centre->addStretch(0);
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(0, 0, 0, kBottomSpace);
    m_column->setSpacing(0);

    // Made once and lent to each new header by retranslate, so its click connection and icon
    // outlast a change of language.
    m_headerAdd = new QToolButton(m_content);
    m_headerAdd->setObjectName(QStringLiteral("price-reminders-header-add"));
    m_headerAdd->setProperty("variant", "filled");
    m_headerAdd->setIconSize(QSize(24, 24));
    m_headerAdd->setCursor(Qt::PointingHandCursor);
    connect(m_headerAdd, &QToolButton::clicked, this, [this] { startOpenEditor(std::nullopt); });
    // Holds the header's place at the top of the column, since retranslate replaces the header
    // itself.
    m_headerSlot = new QVBoxLayout;
    m_headerSlot->setContentsMargins(0, 0, 0, 0);
    m_column->addLayout(m_headerSlot);
    m_column->addSpacing(20);

    m_summary = new Summary(
        {}, m_filter, [this](ReminderFilter f) { setFilter(f); }, m_content);
    m_column->addWidget(m_summary);
    m_column->addSpacing(16);

    // Index 0 is pending, the value m_filter starts with.
    m_filterControl = new SegmentedControl(
        filterLabels(texts), 0, [this](int index) { setFilter(kFilters[index]); }, m_content);
    m_filterControl->setObjectName(QStringLiteral("price-reminders-filter"));
    m_column->addWidget(m_filterControl);
    m_column->addSpacing(16);

    m_cardArea = new QWidget(m_content);
    m_cardLayout = new QVBoxLayout(m_cardArea);
    m_cardLayout->setContentsMargins(0, 0, 0, 0);
    m_cardLayout->setSpacing(12);
    m_column->addWidget(m_cardArea);
    m_column->addStretch(1);
    scroll->setWidget(page);
    m_stack->addWidget(scroll);

    // The floating add button stays over every state of the list.
    m_addButton = new AppButton(
        QString(), [this] { startOpenEditor(std::nullopt); }, QStringLiteral("add"), false, false,
        this);
    m_addButton->setObjectName(QStringLiteral("price-reminder-add"));
    m_addButton->setProperty("variant", "fab");
    m_addButton->raise();

    retranslate();
    applyIcons();
    showLoading();
    // Without a provider container yet, this does nothing and the loading page stays until event()
    // tries again.
    attach();
}

void PriceRemindersScreen::applyIcons() {
    // Icons are drawn in the theme's colours; a new theme draws them again.
    const AppThemeData& theme = AppTheme::current();
    m_back->setIcon(AppIcons::icon(QStringLiteral("arrow_back"), theme.palette.ink, 24));
    m_headerAdd->setIcon(
        AppIcons::icon(QStringLiteral("note_add"), theme.colorScheme.onPrimary, 24));
}

void PriceRemindersScreen::retranslate() {
    const AppLocalizations& texts = AppLocalizations::of(this);
    m_barTitle->setText(texts.priceRemindersTitle());
    m_headerAdd->setToolTip(texts.priceReminderAdd());
    m_headerAdd->setAccessibleName(texts.priceReminderAdd());
    // The header and the error state take their texts when they are made.
    if (m_header) {
        // Deleting a widget deletes its children, so the button is moved out of the old header
        // first.
        m_headerAdd->setParent(m_content);
        delete m_header;
    }
    m_header = new AppPageHeader(texts.priceRemindersTitle(), texts.priceRemindersSubtitle(),
                                 m_headerAdd, m_content);
    m_headerSlot->addWidget(m_header);
    // setParent hides a widget, so the button must be shown again after its move.
    m_headerAdd->show();
    delete m_error;
    m_error = new AppEmptyState(
        QStringLiteral("cloud_off"), texts.priceReminderError(), texts.priceReminderError(),
        texts.priceReminderRetry(),
        [this] {
            // A new subscription in place of the failed one.
            if (platform::ProviderContainer* c = container())
                c->invalidate(priceRemindersProvider);
        },
        m_errorPage);
    m_error->setObjectName(QStringLiteral("price-reminders-error"));
    m_errorPage->layout()->addWidget(m_error);
    m_summary->retranslate();
    m_filterControl->setLabels(filterLabels(texts));
    m_addButton->setLabel(texts.priceReminderAdd());
    // The new label can change the button's size hint, and with it the button's place.
    placeAddButton();
    // The empty state is made again with the current texts.
    if (m_empty) {
        m_cardLayout->removeWidget(m_empty);
        delete m_empty;
        // Must be null before showEmpty, which would otherwise go on using the pointer to the
        // deleted widget.
        m_empty = nullptr;
        showEmpty(true);
    }
}

void PriceRemindersScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        retranslate();
    if (event->type() == QEvent::PaletteChange)
        applyIcons();
}

PriceRemindersScreen::~PriceRemindersScreen() = default;

platform::ProviderContainer* PriceRemindersScreen::container() const {
    return platform::ProviderScope::containerOf(this);
}

bool PriceRemindersScreen::event(QEvent* event) {
    // Made before it is placed under the app root; it finds the provider
    // container once it is.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        attach();
    return QWidget::event(event);
}

void PriceRemindersScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeAddButton();
}

// The button is in no layout, so it is placed by hand after each resize and each new label. In a
// screen 400 wide, a button 120 wide starts at 400 - 120 - 16 = 264.
void PriceRemindersScreen::placeAddButton() {
    const QSize size = m_addButton->sizeHint();
    m_addButton->setGeometry(width() - size.width() - kFabMargin,
                             height() - size.height() - kFabMargin, size.width(), size.height());
    m_addButton->raise();
}

void PriceRemindersScreen::attach() {
    // Show and ParentChange can come many times; one watcher serves the screen for good.
    if (m_watcher)
        return;
    platform::ProviderContainer* c = container();
    if (!c)
        return;
    // The watcher is stored before its first rebuild, because rebuild gives up while m_watcher is
    // null.
    m_watcher = new platform::ProviderWatcher(*c, this, [this] { rebuild(); });
    m_watcher->rebuild();
}

void PriceRemindersScreen::rebuild() {
    if (!m_watcher)
        return;
    try {
        // A change of filter takes this same path, so the tiles, the cards and the empty state are
        // always worked out together from one state.
        const auto state = m_watcher->watch(priceRemindersProvider);
        state.when([this](const QList<PriceReminder>& list) { showList(list); },
                   [this](std::exception_ptr) { showError(); }, [this] { showLoading(); });
    } catch (...) {
        // This also catches what showList throws, so a list that cannot be displayed ends on the
        // error page too.
        qDebug().noquote() << QStringLiteral("Showing the price reminders failed: ") +
                                  errorText(std::current_exception());
        showError();
    }
}

void PriceRemindersScreen::showLoading() {
    m_view = View::loading;
    // The turns still due would make cards into a page nobody sees.
    ++m_cardsGeneration;
    m_stack->setCurrentWidget(m_loadingPage);
}

void PriceRemindersScreen::showError() {
    m_view = View::error;
    ++m_cardsGeneration;
    m_stack->setCurrentWidget(m_errorPage);
}

void PriceRemindersScreen::showList(const QList<PriceReminder>& reminders) {
    m_view = View::content;
    // The tiles count the whole list; only the cards below are filtered.
    m_summary->setReminders(reminders);
    m_summary->setFilter(m_filter);
    m_filterControl->setSelectedIndex(static_cast<int>(m_filter));
    const QList<PriceReminder> shown = filterReminders(reminders, m_filter);
    showCards(shown);
    showEmpty(shown.isEmpty());
    // Index 2 is the scroll area, the third page added in the constructor; no member points to it.
    m_stack->setCurrentIndex(2);
}

void PriceRemindersScreen::showCards(const QList<PriceReminder>& shown) {
    m_shownReminders = shown;
    // A turn still due holds an index into the older list, which would mean a different reminder
    // in this one.
    ++m_cardsGeneration;
    // Cards of reminders no longer shown go at once; the others are kept
    // (with their focus), moved to their new places and given the new state.
    QSet<QString> ids;
    for (const PriceReminder& reminder : shown)
        ids.insert(reminder.id);
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        if (ids.contains(it.key())) {
            ++it;
            continue;
        }
        // Hidden now but deleted later, so that a handler of this card that is still running can
        // return first.
        ReminderCard* gone = it.value();
        m_cardLayout->removeWidget(gone);
        gone->hide();
        gone->deleteLater();
        it = m_cards.erase(it);
    }
    // The top of the list shows at once; a long list (it has no cap) gets
    // the rest of its cards over the next turns of the event loop, unseen
    // until all are made, so that the window keeps answering and the list
    // is laid out once more rather than once per turn.
    const qsizetype next = makeCards(0);
    // Places the first batch together with all kept cards, including those that stand further down
    // the list.
    arrangeCards();
    // With 100 new reminders, the call above makes cards 0 to 29 and answers 30. The later turns
    // go on from 30, 60 and 90; the last one answers 100, and only then do the other 70 cards
    // appear.
    if (next < m_shownReminders.size())
        makeCardsLater(next);
}

qsizetype PriceRemindersScreen::makeCards(qsizetype from) {
    const QTimeZone zone =
        container() ? container()->read(clockProvider).timeZone : QTimeZone::systemTimeZone();
    int made = 0;
    for (qsizetype i = from; i < m_shownReminders.size(); ++i) {
        const PriceReminder& reminder = m_shownReminders[i];
        // Tested before the limit, so a card that exists uses up none of the turn, and the index
        // returned is that of a card still to be made.
        if (m_cards.contains(reminder.id))
            continue;
        if (made == kCardsPerTurn)
            return i;
        ++made;
        // The callbacks keep the id, not the reminder: a kept card is given newer data by
        // setReminder, and a click should act on that. The lookup also makes a click do nothing
        // once the card has left m_cards, though the widget may exist a little longer.
        const QString id = reminder.id;
        auto* card = new ReminderCard(
            reminder, zone,
            [this, id](bool value) {
                if (m_cards.contains(id))
                    toggle(m_cards.value(id)->reminder(), value);
            },
            [this, id] {
                if (m_cards.contains(id))
                    startOpenEditor(m_cards.value(id)->reminder());
            },
            [this, id] {
                if (m_cards.contains(id))
                    runDetached(deleteReminder(m_cards.value(id)->reminder()),
                                QStringLiteral("Deleting the price reminder failed: "));
            },
            m_cardArea);
        // The card is in m_cards but not yet in the layout; arrangeCards inserts and shows it.
        card->hide();
        // Styled and sized for the list now, in this turn, so that showing
        // it later lays it out once, where it goes.
        card->ensurePolished();
        if (const int width = m_cardArea->width(); width > 0)
            card->resize(width, card->heightForWidth(width));
        m_cards.insert(id, card);
    }
    return m_shownReminders.size();
}

void PriceRemindersScreen::makeCardsLater(qsizetype from) {
    // The screen is the timer's context object, so a turn still due when the screen is destroyed
    // never runs. The generation is taken now and compared when the turn comes.
    QTimer::singleShot(0, this, [this, generation = m_cardsGeneration, from] {
        if (generation != m_cardsGeneration)
            return;
        const qsizetype next = makeCards(from);
        if (next < m_shownReminders.size())
            makeCardsLater(next);
        else
            arrangeCards();
    });
}

void PriceRemindersScreen::arrangeCards() {
    const LayoutBatch batch(m_cardLayout);
    // Counts only cards that exist, so reminders still waiting for theirs leave no gap in the
    // layout's indexes.
    int place = 0;
    for (const PriceReminder& reminder : std::as_const(m_shownReminders)) {
        ReminderCard* card = m_cards.value(reminder.id);
        if (!card)
            continue;
        card->setReminder(reminder);
        // Only cards out of place are moved. When A, B, C becomes C, A, B, moving C to 0 already
        // puts A at 1 and B at 2. A new card has index -1 and is always inserted.
        if (m_cardLayout->indexOf(card) != place) {
            m_cardLayout->removeWidget(card);
            m_cardLayout->insertWidget(place, card);
        }
        card->show();
        ++place;
    }
}

void PriceRemindersScreen::showEmpty(bool shown) {
    const AppLocalizations& texts = AppLocalizations::of(this);
    // The filter for all shares the pending title, so switching between these two keeps the same
    // widget.
    const QString title = m_filter == ReminderFilter::completed
                              ? texts.priceReminderEmptyCompleted()
                              : texts.priceReminderEmptyPending();
    if (m_empty && (!shown || title != m_emptyTitle)) {
        m_cardLayout->removeWidget(m_empty);
        m_empty->hide();
        m_empty->deleteLater();
        m_empty = nullptr;
    }
    // An empty state still here at this point has the right title and is kept.
    if (!shown || m_empty)
        return;
    m_emptyTitle = title;
    m_empty = new AppEmptyState(
        QStringLiteral("edit_note"), title, texts.priceReminderEmptyMessage(),
        texts.priceReminderAdd(), [this] { startOpenEditor(std::nullopt); }, m_cardArea);
    m_empty->setObjectName(QStringLiteral("price-reminders-empty"));
    m_cardLayout->addWidget(m_empty);
    m_empty->show();
}

// Reads the layout because m_cards, a hash, has no order. The empty state is skipped by the cast,
// and cards not yet placed are not included.
QList<ReminderCard*> PriceRemindersScreen::cards() const {
    QList<ReminderCard*> shown;
    for (int i = 0; i < m_cardLayout->count(); ++i) {
        if (auto* card = qobject_cast<ReminderCard*>(m_cardLayout->itemAt(i)->widget()))
            shown << card;
    }
    return shown;
}

void PriceRemindersScreen::setFilter(ReminderFilter filter) {
    m_filter = filter;
    // The tiles and the segments can both set the filter, so each is told about a choice made in
    // the other.
    m_filterControl->setSelectedIndex(static_cast<int>(filter));
    m_summary->setFilter(filter);
    // Before a watcher exists this does nothing, but the filter is stored and used for the first
    // list.
    rebuild();
}

void PriceRemindersScreen::toggle(const PriceReminder& reminder, bool completed) {
    platform::ProviderContainer* c = container();
    if (!c)
        return;
    // The box keeps its value; the store's next list brings the new one.
    // A failure is not reported here: the list keeps what the store says.
    runAction([&] {
        runDetached(
            setCompletedIn(c->read(priceReminderRepositoryProvider), reminder.id, completed),
            QStringLiteral("Changing the price reminder's completion failed: "));
    });
}

void PriceRemindersScreen::startOpenEditor(std::optional<PriceReminder> reminder) {
    runDetached(openEditor(std::move(reminder)),
                QStringLiteral("Opening the price reminder editor failed: "));
}

QCoro::Task<void> PriceRemindersScreen::openEditor(std::optional<PriceReminder> reminder) {
    platform::ProviderContainer* c = container();
    // Quick clicks open one sheet.
    if (m_editorOpen || !c)
        co_return;
    // Set before the first co_await, so a second click while the data is still loading is turned
    // away as well.
    m_editorOpen = true;
    // The screen can be destroyed during any co_await below; the guard must be tested before a
    // member is touched again.
    ScreenGuard guard(this);
    auto close = [&] {
        if (guard)
            m_editorOpen = false;
    };
    std::optional<Organization> organization;
    QList<Customer> customers;
    try {
        organization = co_await c->future(organizationProvider);
        // Customers are loaded only for an organisation; without one the editor does not open.
        if (guard && organization)
            customers = co_await c->future(customersProvider);
    } catch (...) {
        // Nothing is shown: the sheet just does not open.
        qDebug().noquote() << QStringLiteral("Opening the price reminder editor failed: ") +
                                  errorText(std::current_exception());
        // A list that failed stays failed until it subscribes again; the next
        // click should try anew, not fail at once.
        if (c->read(customersProvider).status() ==
            platform::AsyncValue<QList<Customer>>::Status::Error)
            c->invalidate(customersProvider);
        close();
        co_return;
    }
    // Tested again because the screen may have gone while the customers were loading.
    if (!guard || !organization) {
        close();
        co_return;
    }
    const AppClock clock = c->read(clockProvider);
    // Holds the container and a copy of the organisation, not the screen. The reminder is saved to
    // the organisation found when the sheet opened, even if another becomes active meanwhile.
    ReminderEditor::SaveAction onSave = [c, org = *organization](PriceReminder built) {
        return saveForOrganization(c, org, std::move(built));
    };
    auto* editor = new ReminderEditor(std::move(reminder), sortCustomersByName(customers),
                                      std::move(onSave), clock, this);
    AppBottomSheet* sheet = showReminderEditorSheet(this, editor);
    // The result itself is not used, as saving goes through onSave. The wait keeps m_editorOpen
    // set until the sheet is done.
    co_await sheet->result();
    close();
}

QCoro::Task<void> PriceRemindersScreen::deleteReminder(PriceReminder reminder) {
    platform::ProviderContainer* c = container();
    if (!c)
        co_return;
    const AppLocalizations& texts = AppLocalizations::of(this);
    // Fetched before the dialog is awaited: after that neither the screen nor the container is
    // used, and the shared pointer keeps the repository alive. The reminder is a copy for the same
    // reason, since its card may be gone by then.
    const std::shared_ptr<PriceReminderRepository> repository =
        c->read(priceReminderRepositoryProvider);
    DialogOptions options;
    options.objectName = QStringLiteral("price-reminder-delete-dialog");
    AppDialog* dialog = showAlertDialog(
        this, texts.priceReminderDeleteTitle(), texts.priceReminderDeleteMessage(),
        {DialogAction{texts.priceReminderCancel(), false, DialogAction::Style::Text,
                      QStringLiteral("price-reminder-delete-cancel")},
         DialogAction{texts.priceReminderDeleteTitle(), true, DialogAction::Style::Filled,
                      QStringLiteral("price-reminder-delete-confirm")}},
        options);
    const std::optional<bool> confirmed = co_await dialog->resultAs<bool>();
    // Only the confirm button deletes: not Cancel, not a dismissed dialog.
    if (!confirmed.value_or(false))
        co_return;
    // The user chose to delete; that holds even if the list closed meanwhile.
    co_await repository->remove(reminder.id);
}

void PriceRemindersScreen::goBack() {
    // With a router, a screen that has nothing beneath it goes to the dashboard instead of
    // popping. The return keeps the navigator below from popping as well.
    if (platform::Router* router = platform::Router::maybeOf(this)) {
        if (router->canPop())
            router->pop();
        else
            router->go(QStringLiteral("/dashboard"));
        return;
    }
    // Pushed as a plain page where there is no router.
    if (platform::Navigator* navigator = platform::Navigator::maybeOf(this))
        navigator->pop();
}

}  // namespace dorvane::app
