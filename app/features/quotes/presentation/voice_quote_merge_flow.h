#pragma once

#include <qcorotask.h>
#include <QList>
#include <QString>

#include "app/core/domain/customer.h"
#include "app/features/products/domain/product.h"

namespace dorvane::app {

class QuoteEditorScreen;

// The editor's voice banner: opens the voice quote sheet over `editor` and
// merges what it confirms into the editor's state. When the spoken customer
// is not exactly one of `customers`, a snack bar that stays says so and
// offers "Müşteri seç", which opens the customer picker while the editor is
// shown. Returns once the merge and its message are done.
QCoro::Task<void> openVoiceQuote(QuoteEditorScreen* editor, QList<Customer> customers,
                                 QList<Product> products, QString currency);

}  // namespace dorvane::app
