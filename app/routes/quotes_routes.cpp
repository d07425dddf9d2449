// The quote screens' builders; see route_screens.h.

#include "app/routes/route_screens.h"

#include "app/core/domain/quote.h"
#include "app/features/customers/presentation/customer_dialog.h"
#include "app/features/quotes/presentation/quote_detail_screen.h"
#include "app/features/quotes/presentation/quote_editor_screen.h"
#include "app/features/quotes/presentation/quotes_screen.h"
#include "app/features/quotes/presentation/voice_quote_merge_flow.h"
#include "app/features/settings/presentation/settings_actions.h"

namespace dorvane::app {

namespace {

// The editor's ways into other features' screens. The customer dialog, the
// settings' stamp or signature flow and the voice sheet are linked here as
// they arrive; a link left empty is not offered by the editor.
QuoteEditorLinks quoteEditorLinks() {
    QuoteEditorLinks links;
    links.createCustomer = [](QWidget* context) { return showCustomerEditor(context); };
    links.openVoiceQuote = openVoiceQuote;
    // The stamp or signature card opens the settings' flow on the editor's
    // page: its sheet, dialogs and messages show there, and the new picture
    // comes back through the organisation document.
    links.editSignature = &SettingsActions::signature;
    return links;
}

}  // namespace

QWidget* buildQuotesScreen() {
    return new QuotesScreen();
}

QWidget* buildQuoteEditorScreen(const std::optional<Quote>& quote) {
    return new QuoteEditorScreen(quote, quoteEditorLinks());
}

QWidget* buildQuoteDetailScreen(const Quote& quote) {
    return new QuoteDetailScreen(quote);
}

}  // namespace dorvane::app
