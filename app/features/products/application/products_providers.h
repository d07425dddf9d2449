#pragma once

// The product providers: the repository, made once over the document database,
// and the active organisation's live list.

#include <QList>
#include <memory>

#include "app/features/products/domain/product.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace dorvane::app {

class ProductRepository;

extern const platform::Provider<std::shared_ptr<ProductRepository>> productRepositoryProvider;
// [] while no organisation is active.
extern const platform::StreamProvider<QList<Product>> productsProvider;

}  // namespace dorvane::app
