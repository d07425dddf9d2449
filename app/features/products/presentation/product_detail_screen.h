#pragma once

#include <functional>

#include "app/core/design_system/provider_screen.h"
#include "app/features/products/domain/product.h"

namespace dorvane::app {

class DetailPageFrame;

// One catalogue entry's page: name, price, unit, category, tax rate and
// description, with Edit as its one action. It shows the entry as it was
// when the page was opened.
class ProductDetailScreen : public ProviderScreen {
    Q_OBJECT
public:
    ProductDetailScreen(Product product, std::function<void()> onEdit, QWidget* parent = nullptr);

    const Product& product() const { return m_product; }
    DetailPageFrame* frame() const { return m_frame; }

protected:
    void build(platform::ProviderWatcher& watcher) override;
    void lookChanged() override;

private:
    Product m_product;
    std::function<void()> m_onEdit;
    DetailPageFrame* m_frame = nullptr;
};

}  // namespace dorvane::app
