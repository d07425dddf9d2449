/*
 * Shows a searchable list of customers in a bottom sheet and hands back the one chosen or newly
 * created. Typing changes the query, and the cards are rebuilt from the full list each time, with
 * an empty state in their place when nothing matches. Both ways out, a card click and a finished
 * creation, close the surrounding overlay with a customer, which is the value the awaiting show()
 * returns. A creating flag shared by the two add buttons lets one creation run at a time.
 */
#include "app/features/quotes/presentation/customer_picker_sheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/design_system/app_bottom_sheet.h"
#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/button_row.h"
#include "app/core/design_system/circular_progress_indicator.h"
#include "app/core/design_system/components/app_avatar.h"
#include "app/core/design_system/components/app_button.h"
#include "app/core/design_system/components/app_card.h"
#include "app/core/design_system/components/app_empty_state.h"
#include "app/core/design_system/components/app_search_bar.h"
#include "app/core/design_system/elided_label.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/theme_follower.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/theme/app_theme.h"
#include "app/features/quotes/domain/quote_pickers.h"
#include "app/features/quotes/presentation/editor_field.h"
#include "app/features/quotes/presentation/quote_editor_components.h"

namespace dorvane::app {

namespace {

// Height set aside for the sheet's drag handle; show() subtracts it so that handle and content
// together keep to the intended share of the window.
constexpr int kSheetHandleHeight = 48;

// The header's 44 square: a green gradient with a people icon.
class PeopleBadge : public QWidget {
public:
    explicit PeopleBadge(QWidget* parent) : QWidget(parent) { setFixedSize(44, 44); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, QColor(0x10B981));
        gradient.setColorAt(1, QColor(0x0B7A5C));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
        AppIcons::paint(painter, QStringLiteral("groups"), QRectF(rect()), 24, Qt::white);
    }
};

}  // namespace

// Builds the header, search bar, list and empty state, then fills the list. The create callback
// may be empty; then no add button or spinner is made, which updateCreating() and createCustomer()
// both allow for.
CustomerPickerSheet::CustomerPickerSheet(QList<Customer> customers, CreateCustomer onCreateCustomer,
                                         QWidget* parent)
    : QWidget(parent), m_customers(std::move(customers)), m_onCreate(std::move(onCreateCustomer)) {
    setObjectName(QStringLiteral("customer-picker-sheet"));
    const AppLocalizations& texts = AppLocalizations::of(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 0, 20, 16);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new PeopleBadge(this));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    // The title gives way to the add button where the sheet is narrow.
    auto* title = new ElidedLabel(texts.quoteEditorSelectCustomer(), this);
    title->setObjectName(QStringLiteral("customer-picker-title"));
    applyTextRole(title, TextRole::titleLarge);
    titles->addWidget(title);
    // Counts the full list. Searching does not change it, as refill() leaves this label alone.
    m_count = makeLabel(texts.quoteEditorCustomerCount().arg(m_customers.size()),
                        TextRole::bodySmall, this);
    m_count->setObjectName(QStringLiteral("customer-picker-count"));
    titles->addWidget(m_count);
    header->addLayout(titles, 1);
    if (m_onCreate) {
        m_add = makeTonalButton(texts.quoteEditorAddCustomer(), QStringLiteral("person_add"), this);
        m_add->setObjectName(QStringLiteral("customer-picker-add"));
        // A child of the button and in no layout, so updateCreating() has to place it by hand.
        m_spinner = new CircularProgressIndicator(16, 2, m_add);
        m_spinner->hide();
        // A click handler cannot await, so the task is run detached; an exception rethrown by
        // createCustomer() ends up there, under the given prefix.
        connect(m_add, &QPushButton::clicked, this, [this] {
            runDetached(createCustomer(), QStringLiteral("Customer creation failed: "));
        });
        header->addWidget(makeButtonRow({m_add}, 0, this));
    }
    column->addLayout(header);

    // The query is prepared once per change and kept in m_query, from which refill() filters.
    m_search = new AppSearchBar(texts.quoteEditorSearchCustomers(), [this](const QString& text) {
        m_query = pickerQuery(text);
        refill();
    });
    column->addWidget(m_search);
    auto* divider = new QFrame(this);
    divider->setProperty("divider", true);
    divider->setFixedHeight(1);
    column->addWidget(divider);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("customer-picker-scroll"));
    // The body follows the width of the viewport, so long names are elided to fit the sheet.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    auto* body = new QWidget(m_scroll);
    m_list = new QVBoxLayout(body);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(8);
    m_scroll->setWidget(body);
    column->addWidget(m_scroll, 1);

    // A second way into createCustomer(). It shares the same flag with the header button, so using
    // both does not start two creations.
    m_empty = new AppEmptyState(
        QStringLiteral("person_search"), texts.quoteEditorNoCustomers(),
        texts.quoteEditorNoCustomersMessage(), texts.quoteEditorAddCustomer(),
        [this] { runDetached(createCustomer(), QStringLiteral("Customer creation failed: ")); },
        this);
    m_empty->setObjectName(QStringLiteral("customer-picker-empty"));
    // Without a way to make a customer, the empty state offers none.
    m_empty->button()->setVisible(static_cast<bool>(m_onCreate));
    column->addWidget(m_empty, 1);
    // Comes last because it uses the list layout, the scroll area and the empty state made above.
    refill();
}

QString CustomerPickerSheet::countText() const {
    return m_count->text();
}

// Rebuilds the cards from m_customers and m_query, then shows either the list or the empty state.
// Both have the same stretch in the column, so the visible one takes the space.
void CustomerPickerSheet::refill() {
    // takeAt() hands over the item but not its widget, so each is deleted separately. The trailing
    // stretch has no widget, and deleting null does nothing.
    while (QLayoutItem* item = m_list->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_shown = filterCustomers(m_customers, m_query);
    for (const Customer& customer : m_shown) {
        auto* content = new QWidget;
        auto* row = new QHBoxLayout(content);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        row->addWidget(new AppAvatar(customer.name, 46, content));
        auto* lines = new QVBoxLayout;
        lines->setSpacing(2);
        auto* name = new ElidedLabel(customer.name, content);
        applyTextRole(name, TextRole::titleMedium);
        lines->addWidget(name);
        auto* line = new ElidedLabel(customerCardLine(customer), content);
        applyTextRole(line, TextRole::bodySmall);
        lines->addWidget(line);
        row->addLayout(lines, 1);
        auto* arrow = new AppIconLabel(QStringLiteral("arrow_forward_ios"), 16, content);
        ThemeFollower::attach(arrow,
                              [arrow] { arrow->setColor(AppTheme::current().palette.muted); });
        row->addWidget(arrow);
        // The click handler outlives this loop, and `customer` refers into m_shown, which the next
        // refill replaces. The handler therefore keeps its own copy.
        const Customer picked = customer;
        auto* card = new AppCard(content, QMargins(14, 12, 14, 12), [this, picked] {
            // The overlay is looked up at the click, because the first refill runs in the
            // constructor, before show() has put this widget into a sheet.
            if (AppOverlay* overlay = AppOverlay::of(this))
                overlay->close(picked);
        });
        card->setObjectName(QStringLiteral("customer-picker-card"));
        card->setAccessibleName(customer.name);
        m_list->addWidget(card);
        // Shown only after the layout has given it a parent; a widget without one would open as a
        // window of its own.
        card->show();
    }
    // Keeps a few cards at the top instead of spreading them over the height.
    m_list->addStretch(1);
    m_scroll->setVisible(!m_shown.isEmpty());
    m_empty->setVisible(m_shown.isEmpty());
}

// Brings both add buttons in line with m_creating. Call it once per change of the flag: a second
// call while creating would save the already cleared icon and lose the real one.
void CustomerPickerSheet::updateCreating() {
    if (!m_add)
        return;
    m_add->setEnabled(!m_creating);
    if (m_creating) {
        // The spinner takes the icon's place.
        m_add->setProperty("savedIcon", QVariant::fromValue(m_add->icon()));
        m_add->setIcon(QIcon());
        // Centred in height: a button 40 high puts the 16 pixel spinner at 12 from the top. Worked
        // out at each start, as the height is not settled in the constructor.
        m_spinner->setGeometry(22, (m_add->height() - 16) / 2, 16, 16);
        m_spinner->show();
    } else {
        m_spinner->hide();
        m_add->setIcon(m_add->property("savedIcon").value<QIcon>());
    }
    m_empty->button()->setEnabled(!m_creating);
}

// Runs the create callback and closes the sheet with its customer. The flag is set before the
// first suspension, so a second click meanwhile returns at once.
QCoro::Task<void> CustomerPickerSheet::createCustomer() {
    if (m_creating || !m_onCreate)
        co_return;
    m_creating = true;
    updateCreating();
    // The sheet may be destroyed while the callback is awaited. The guard is taken beforehand and
    // tested after it, before any member is touched.
    ScreenGuard guard(this);
    // A copy in the coroutine's own frame, so the callable stays alive even if the sheet and its
    // member go during the wait.
    const CreateCustomer create = m_onCreate;
    std::optional<Customer> customer;
    try {
        customer = co_await create(this);
    } catch (...) {
        // The dialog reports its own failures; the picker only sees a
        // customer or nothing.
        if (guard) {
            m_creating = false;
            updateCreating();
        }
        // Rethrown after the buttons are restored, so that the detached runner receives the
        // failure.
        throw;
    }
    if (!guard)
        co_return;
    m_creating = false;
    updateCreating();
    // No customer means that nothing was created: the picker stays open with its list and query as
    // they were.
    if (customer) {
        if (AppOverlay* overlay = AppOverlay::of(this))
            overlay->close(*customer);
    }
}

QCoro::Task<std::optional<Customer>> CustomerPickerSheet::show(QWidget* anchor,
                                                               QList<Customer> customers,
                                                               CreateCustomer onCreateCustomer) {
    auto* content =
        new CustomerPickerSheet(std::move(customers), std::move(onCreateCustomer), anchor);
    const QWidget* host = AppOverlay::hostFor(anchor);
    // 82 % of the window for the whole sheet, its drag handle included.
    content->setFixedHeight(qRound((host ? host->height() : 600) * 0.82) - kSheetHandleHeight);
    BottomSheetOptions options;
    options.scrollControlled = true;
    options.objectName = QStringLiteral("customer-picker-overlay");
    AppBottomSheet* sheet = AppBottomSheet::show(anchor, content, options);
    // Suspends until the overlay closes; the value passed to close() by a card or by
    // createCustomer() arrives here as a Customer.
    co_return co_await sheet->resultAs<Customer>();
}

}  // namespace dorvane::app
