#pragma once

#include <qcorotask.h>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/core/domain/customer.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace dorvane::app {

class AppEmptyState;
class AppSearchBar;
class CircularProgressIndicator;

// Opens the customer dialog for a new customer over the given widget and
// answers the saved customer, or nothing when it was closed without saving.
using CreateCustomer = std::function<QCoro::Task<std::optional<Customer>>(QWidget* context)>;

// The customers as a sheet: their count, "Add customer", a search over
// name, contact and e-mail, and one card per customer; tapping a card, or
// saving a new customer, closes the sheet with that customer.
class CustomerPickerSheet : public QWidget {
    Q_OBJECT
public:
    // Without `onCreateCustomer` no new customer is offered.
    CustomerPickerSheet(QList<Customer> customers, CreateCustomer onCreateCustomer,
                        QWidget* parent = nullptr);

    const QString& query() const { return m_query; }
    bool isCreating() const { return m_creating; }
    const QList<Customer>& shownCustomers() const { return m_shown; }
    AppSearchBar* searchBar() const { return m_search; }
    QPushButton* addButton() const { return m_add; }
    QString countText() const;

    // Opens the dialog for a new customer; while one is open, nothing.
    QCoro::Task<void> createCustomer();

    // Opens the sheet over `anchor`'s window at 82 % of its height; nothing
    // when it is dismissed.
    static QCoro::Task<std::optional<Customer>> show(QWidget* anchor, QList<Customer> customers,
                                                     CreateCustomer onCreateCustomer);

private:
    void refill();
    void updateCreating();

    QList<Customer> m_customers;
    CreateCustomer m_onCreate;
    QString m_query;
    QList<Customer> m_shown;
    bool m_creating = false;
    QLabel* m_count;
    QPushButton* m_add = nullptr;
    CircularProgressIndicator* m_spinner = nullptr;
    AppSearchBar* m_search;
    QScrollArea* m_scroll;
    QVBoxLayout* m_list;
    AppEmptyState* m_empty;
};

}  // namespace dorvane::app
