/*
 * Shows the customer list and turns its clicks and typing into dialogs, pages and filtering.
 * build() watches customersProvider and puts one of four views into the frame: loading, an error
 * with retry, an empty state or the rows. Typing stores a new m_query and calls rebuild(), which
 * filters without making rows again as long as the list is unchanged. Adding and opening run as
 * detached coroutines whose results are dropped.
 */
#include "app/features/customers/presentation/customers_screen.h"

#include <QPointer>
#include <QVBoxLayout>

#include "app/core/design_system/components/app_empty_state.h"
#include "app/core/design_system/components/app_record_row.h"
#include "app/core/design_system/components/app_search_bar.h"
#include "app/core/design_system/components/app_section_header.h"
#include "app/core/design_system/list_screen_frame.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/localization/app_localizations.h"
#include "app/features/customers/application/customers_providers.h"
#include "app/features/customers/domain/customer_search.h"
#include "app/features/customers/presentation/customer_detail_screen.h"
#include "app/features/customers/presentation/customer_dialog.h"
#include "platform/router/navigator.h"
#include "platform/state/provider_watcher.h"

namespace dorvane::app {

// Only the empty layout is made here. The frame follows in the first build() or lookChanged(),
// whichever comes first.
CustomersScreen::CustomersScreen(QWidget* parent) : ProviderScreen(parent) {
    setObjectName(QStringLiteral("CustomersScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void CustomersScreen::lookChanged() {
    // The search keeps what was typed; every text is made anew.
    const QString typed = m_frame ? m_frame->searchBar()->text() : QString();
    // The typed text had to be read before this. m_frame is a plain pointer and dangles from here
    // until makeFrame() sets it again, so nothing in between may use it.
    delete m_frame;
    // Without this, fillRows() could take an unchanged list for one whose rows are already in
    // place. Forgetting it makes new rows in the new language or theme.
    m_listed.reset();
    makeFrame();
    m_frame->searchBar()->setText(typed);
}

void CustomersScreen::makeFrame() {
    const AppLocalizations& l10n = AppLocalizations::of(this);
    m_frame = new ListScreenFrame(
        {l10n.customersTitle(), l10n.customersSubtitle(), l10n.customersAdd(),
         QStringLiteral("person_add"), l10n.customersSearchHint()},
        [this] { addCustomer(); },
        [this](const QString& text) {
            // Stored before rebuild(), because build() reads m_query to choose the visible rows.
            m_query = customerSearchQuery(text);
            rebuild();
        },
        this);
    layout()->addWidget(m_frame);
    // Shown now, not on the next turn: a frame made again for another
    // language or theme is laid out before it is first drawn.
    m_frame->show();
}

void CustomersScreen::addCustomer() {
    // What the dialog saves reaches the list through the live stream.
    runDetached(
        [](QPointer<CustomersScreen> self) -> QCoro::Task<void> {
            // The lambda captures nothing and takes the screen as a parameter because parameters
            // are copied into the coroutine's own frame. A capture would live in the lambda
            // object, a temporary that is destroyed at the end of this statement while the dialog
            // is still open.
            co_await showCustomerEditor(self);
        }(this),
        QStringLiteral("Customer dialog failed: "));
}

// The customer is taken by value so that the coroutine has its own copy across the await. Without
// a navigator above this widget the call does nothing.
QCoro::Task<void> CustomersScreen::openCustomer(Customer customer) {
    auto* navigator = platform::Navigator::maybeOf(this);
    if (!navigator)
        co_return;
    // The pushed page keeps the edit callback and may call it after this screen has been deleted.
    // The QPointer is null by then, and the callback yields nothing instead of opening a dialog.
    QPointer<CustomersScreen> self(this);
    auto onEdit = [self](Customer shown) -> QCoro::Task<std::optional<Customer>> {
        if (!self)
            co_return std::nullopt;
        co_return co_await showCustomerEditor(self, std::move(shown));
    };
    // What the page closes with is of no use here.
    co_await navigator->push(new CustomerDetailScreen(std::move(customer), onEdit));
}

// Leaves m_rows with one row per customer in the same order, so m_rows[i] belongs to customers[i].
// build() relies on that. The list alone does not prove that the rows still exist; m_section turns
// null when the header widget is deleted, and then they are made again.
void CustomersScreen::fillRows(const QList<Customer>& customers) {
    if (m_listed == customers && m_section)
        return;
    const AppLocalizations& l10n = AppLocalizations::of(this);
    QList<QWidget*> widgets;
    m_section = new AppSectionHeader(l10n.customersTitle(), QStringLiteral("group"),
                                     l10n.customersCount().arg(customers.size()));
    m_section->setObjectName(QStringLiteral("customers-section"));
    widgets.append(m_section);
    m_rows.clear();
    for (const Customer& customer : customers) {
        // The customer is captured by copy, as the click comes long after the loop variable has
        // gone.
        auto* row = new AppRecordRow(
            {customer.name, customerRowSubtitle(customer), QString(), QString()}, [this, customer] {
                runDetached(openCustomer(customer), QStringLiteral("Customer page failed: "));
            });
        row->setObjectName(QStringLiteral("customer-row"));
        m_rows.append(row);
        widgets.append(row);
    }
    m_frame->setList(nullptr, widgets);
    m_listed = customers;
}

void CustomersScreen::build(platform::ProviderWatcher& watcher) {
    if (!m_frame)
        makeFrame();
    const AppLocalizations& l10n = AppLocalizations::of(this);
    const auto state = watcher.watch(customersProvider);
    // Passed by value into the error state, whose button outlives this call to build(). The
    // container is looked up at the time of the click and may be null then.
    auto retry = [this] {
        if (auto* c = container())
            c->invalidate(customersProvider);
    };
    state.when(
        [&](const QList<Customer>& customers) {
            const QList<Customer> matches = matchingCustomers(customers, m_query);
            // Two cases end here, no customers at all and none that match the search. Only the
            // title tells them apart.
            if (matches.isEmpty()) {
                auto* empty = new AppEmptyState(
                    QStringLiteral("group"),
                    customers.isEmpty() ? l10n.customersEmptyTitle() : l10n.customersSearchHint(),
                    l10n.customersEmptyMessage(), l10n.customersAdd(), [this] { addCustomer(); });
                empty->setObjectName(QStringLiteral("customers-empty"));
                m_frame->showState(empty);
                return;
            }
            // Rows are made for the whole list, not for the matches, which keeps the indexes of
            // both lists equal. With three customers and one match there are three rows, two of
            // them hidden.
            fillRows(customers);
            for (int i = 0; i < customers.size(); ++i)
                m_rows[i]->setVisible(customerMatches(customers.at(i), m_query));
            // fillRows() writes the full count and only when it makes rows, so the number of
            // matches has to be set on each pass.
            m_section->setSubtitle(l10n.customersCount().arg(matches.size()));
            m_frame->showListPage();
        },
        [&](std::exception_ptr) {
            auto* failed =
                new AppEmptyState(QStringLiteral("cloud_off"), l10n.workspaceGenericError(),
                                  l10n.workspaceGenericError(), l10n.workspaceRetry(), retry);
            failed->setObjectName(QStringLiteral("customers-error"));
            m_frame->showState(failed);
        },
        [&] { m_frame->showLoading(); });
}

}  // namespace dorvane::app
