#pragma once

#include <qcorotask.h>
#include <functional>
#include <optional>

#include "app/core/design_system/provider_screen.h"
#include "app/core/domain/customer.h"

namespace dorvane::app {

class DetailPageFrame;

// One customer's page: a header with its name and contact person, three
// figures from its quotes, its phone and e-mail, its four newest quotes and
// its notes. It shows its own copy of the customer, which only its edit
// action replaces; the figures follow the live quote list.
class CustomerDetailScreen : public ProviderScreen {
    Q_OBJECT
public:
    // Opens the customer dialog for the customer as shown, and yields what
    // it saved, or nothing.
    using EditCallback = std::function<QCoro::Task<std::optional<Customer>>(Customer)>;

    CustomerDetailScreen(Customer customer, EditCallback onEdit, QWidget* parent = nullptr);

    const Customer& customer() const { return m_customer; }
    DetailPageFrame* frame() const { return m_frame; }

    // Runs the edit callback and shows the customer it yields.
    QCoro::Task<void> edit();
    // Asks, marks the customer deleted and leaves the page.
    QCoro::Task<void> remove();

protected:
    void build(platform::ProviderWatcher& watcher) override;
    void lookChanged() override;

private:
    void makeFrame();

    Customer m_customer;
    EditCallback m_onEdit;
    DetailPageFrame* m_frame = nullptr;
};

}  // namespace dorvane::app
