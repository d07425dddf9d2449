#include "app/features/quotes/presentation/voice_quote_merge_flow.h"

#include <QPointer>

#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/snack_bar.h"
#include "app/features/quotes/domain/quote_editor_state.h"
#include "app/features/quotes/domain/voice_quote_merge.h"
#include "app/features/quotes/presentation/quote_editor_screen.h"
#include "app/features/quotes/presentation/voice_quote_sheet.h"

namespace dorvane::app {

namespace {

// "Müşteri seç": the picker over the same customers; the one chosen is
// selected when the editor is still shown by then.
QCoro::Task<void> chooseVoiceCustomer(QPointer<QuoteEditorScreen> editor,
                                      QList<Customer> customers) {
    // Closed, or on its way out of the navigator: nothing to choose for.
    if (!editor || !editor->isVisible())
        co_return;
    const std::optional<Customer> customer = co_await editor->chooseCustomer(std::move(customers));
    if (!editor || !customer || !editor->state())
        co_return;
    editor->state()->selectCustomer(*customer);
    editor->refresh();
}

}  // namespace

QCoro::Task<void> openVoiceQuote(QuoteEditorScreen* editor, QList<Customer> customers,
                                 QList<Product> products, QString currency) {
    ScreenGuard guard(editor);
    const std::optional<VoiceQuoteApplyResult> result =
        co_await VoiceQuoteSheet::show(editor, std::move(currency));
    if (!guard || !result || !editor->state())
        co_return;
    const VoiceMergeOutcome outcome =
        mergeVoiceResult(*editor->state(), *result, customers, products, editor->now());
    editor->refresh();
    if (!outcome.message)
        co_return;
    SnackBarRequest request;
    request.message = *outcome.message;
    request.objectName = QStringLiteral("voice-customer-message");
    // The snack bar outlives the merge, and may outlive the editor: its
    // action does nothing once the editor has closed.
    QPointer<QuoteEditorScreen> target(editor);
    request.action = SnackBarAction{kVoiceChooseCustomerAction, [target, customers] {
                                        runDetached(chooseVoiceCustomer(target, customers),
                                                    QStringLiteral("Customer choice failed: "));
                                    }};
    // A newer message is not left waiting behind one that stays.
    if (SnackBarMessenger* messenger = SnackBarMessenger::of(editor))
        messenger->replaceCurrent(std::move(request));
}

}  // namespace dorvane::app
