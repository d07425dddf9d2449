// The quote screens' builders; see route_screens.h.

#include "app/routes/route_screens.h"

#include "app/core/domain/quote.h"
#include "app/core/routing/placeholder_screen.h"

namespace dorvane::app {

QWidget* buildQuotesScreen() {
    return new PlaceholderScreen(QStringLiteral("QuotesScreen"));
}

QWidget* buildQuoteEditorScreen(const std::optional<Quote>& quote) {
    return new PlaceholderScreen(
        QStringLiteral("QuoteEditorScreen"),
        quote ? QStringLiteral("Editing quote %1").arg(quote->id) : QStringLiteral("New quote"));
}

QWidget* buildQuoteDetailScreen(const Quote& quote) {
    return new PlaceholderScreen(QStringLiteral("QuoteDetailScreen"),
                                 QStringLiteral("Quote %1").arg(quote.id));
}

}  // namespace dorvane::app
