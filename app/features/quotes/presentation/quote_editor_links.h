#pragma once

#include <qcorotask.h>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "app/core/domain/customer.h"
#include "app/core/domain/organization.h"
#include "app/features/products/domain/product.h"

class QWidget;

namespace dorvane::app {

class QuoteEditorScreen;

// The ways out of the quote editor into other features' screens, handed in
// by the route so that the editor includes none of them. A link left empty
// is not offered.
struct QuoteEditorLinks {
    // The customer dialog for a new customer, over `context`: the saved
    // customer, or nothing when the dialog was closed without saving.
    std::function<QCoro::Task<std::optional<Customer>>(QWidget* context)> createCustomer;
    // The settings' stamp or signature flow for the organisation. The
    // editor waits for no value: a new image reaches it through the
    // organisation document.
    std::function<QCoro::Task<void>(QWidget* context, Organization organization)> editSignature;
    // The voice sheet and the merge of its draft into `editor` (its state,
    // then refresh()), given the editor's customers, products and display
    // currency.
    std::function<QCoro::Task<void>(QuoteEditorScreen* editor, QList<Customer> customers,
                                    QList<Product> products, QString currency)>
        openVoiceQuote;
};

}  // namespace dorvane::app
