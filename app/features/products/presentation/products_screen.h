#pragma once

#include <qcorotask.h>
#include <QList>
#include <QPointer>
#include <QString>
#include <optional>

#include "app/core/design_system/provider_screen.h"
#include "app/features/products/domain/product.h"

namespace dorvane::app {

class AppRecordRow;
class AppSectionHeader;
class CategoryChipRow;
class ListScreenFrame;

// The catalogue section of the shell: the organisation's products and
// services as the live list delivers them, filtered by category chips and
// the search; an entry opens its page, the add action the product dialog.
class ProductsScreen : public ProviderScreen {
    Q_OBJECT
public:
    explicit ProductsScreen(QWidget* parent = nullptr);

    ListScreenFrame* frame() const { return m_frame; }
    CategoryChipRow* chips() const { return m_chips; }
    const QString& query() const { return m_query; }
    const std::optional<QString>& selectedCategory() const { return m_selectedCategory; }

    // Pushes the entry's page; its edit action opens the dialog from here.
    QCoro::Task<void> openProduct(Product product);
    // Opens the product dialog for `product` (none: a new entry).
    void showEditor(std::optional<Product> product);

protected:
    void build(platform::ProviderWatcher& watcher) override;
    void lookChanged() override;

private:
    void makeFrame();
    // Makes a row for each entry, when the list is not the one the rows
    // were made for; typing and picking only show and hide them.
    void fillRows(const QList<Product>& products);

    ListScreenFrame* m_frame = nullptr;
    std::optional<QList<Product>> m_listed;
    QList<QPointer<AppRecordRow>> m_rows;
    QPointer<AppSectionHeader> m_section;
    CategoryChipRow* m_chips = nullptr;
    QString m_query;
    std::optional<QString> m_selectedCategory;
};

}  // namespace dorvane::app
