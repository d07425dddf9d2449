#pragma once

#include <qcorotask.h>
#include <QList>
#include <QPointer>
#include <QString>
#include <optional>

#include "app/core/design_system/provider_screen.h"
#include "app/core/domain/customer.h"

namespace dorvane::app {

class AppRecordRow;
class AppSectionHeader;
class ListScreenFrame;

// The customers section of the shell: the organisation's customers as the
// live list delivers them, filtered as the user types; a row opens the
// customer's page, the add action the customer dialog.
class CustomersScreen : public ProviderScreen {
    Q_OBJECT
public:
    explicit CustomersScreen(QWidget* parent = nullptr);

    ListScreenFrame* frame() const { return m_frame; }
    // The search text as matched: trimmed and lower-cased.
    const QString& query() const { return m_query; }

    // Pushes the customer's page; its edit action opens the dialog from here.
    QCoro::Task<void> openCustomer(Customer customer);

protected:
    void build(platform::ProviderWatcher& watcher) override;
    void lookChanged() override;

private:
    void makeFrame();
    void addCustomer();
    // Makes a row for each customer, when the list is not the one the rows
    // were made for; typing only shows and hides them.
    void fillRows(const QList<Customer>& customers);

    ListScreenFrame* m_frame = nullptr;
    std::optional<QList<Customer>> m_listed;
    QList<QPointer<AppRecordRow>> m_rows;
    QPointer<AppSectionHeader> m_section;
    QString m_query;
};

}  // namespace dorvane::app
