#pragma once

#include <qcorotask.h>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "app/core/domain/customer.h"
#include "app/core/domain/organization.h"
#include "app/core/domain/quote.h"
#include "app/core/services/clock.h"
#include "app/features/products/domain/product.h"
#include "app/features/quotes/presentation/quote_editor_links.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace dorvane::platform {
class ProviderContainer;
class ProviderWatcher;
}  // namespace dorvane::platform

namespace dorvane::app {

class AppButton;
class AppCard;
class AppIconLabel;
class ChoiceChip;
class CustomerSelector;
class EditorField;
class EditorProgress;
class QuoteEditorState;
class ReorderableItemList;
class SignatureStatus;
class TotalRow;

// The screen on which a quote is written: a new one (no quote) or an
// existing one. It closes after a successful save, handing the saved quote
// to whoever pushed its route, and hands back nothing when left otherwise.
class QuoteEditorScreen : public QWidget {
    Q_OBJECT
public:
    explicit QuoteEditorScreen(std::optional<Quote> quote = std::nullopt,
                               QuoteEditorLinks links = {}, QWidget* parent = nullptr);
    ~QuoteEditorScreen() override;

    // Where the screen goes when it closes while no router above it can
    // pop it (a screen opened directly).
    void setOnClose(std::function<void(std::optional<Quote>)> onClose);

    // What the editor holds; after changing it from outside (the voice
    // merge), call refresh(). Null until the screen is under the app root.
    QuoteEditorState* state() const { return m_state.get(); }
    void refresh();
    // The editor's clock: now, in the zone whose calendar days count.
    QDateTime now() const;
    // The currency amounts are shown in.
    QString displayCurrency() const;
    // The locale's language tag ("tr", "en", "de").
    QString localeTag() const;

    // The save of the two save buttons; returns at once while one runs.
    QCoro::Task<void> save(bool exportPdf);
    // The customer picker over the given customers; the customer it closes
    // with (the caller selects it), or nothing.
    QCoro::Task<std::optional<Customer>> chooseCustomer(QList<Customer> customers);
    QCoro::Task<void> chooseLineSource();
    QCoro::Task<void> addFromCatalogue();
    QCoro::Task<void> addCustomItem();
    QCoro::Task<void> editItem(int index);
    QCoro::Task<void> chooseValidityDate();
    void setTaxRate(qint64 basisPoints);
    void setValidityDays(qint64 days);

    // The parts tests and neighbours look at.
    EditorField* titleField() const { return m_titleField; }
    EditorField* taxField() const { return m_taxField; }
    EditorField* notesField() const { return m_notesField; }
    EditorField* paymentTermsField() const { return m_paymentTermsField; }
    CustomerSelector* customerSelector() const { return m_customerSelector; }
    QLabel* customerError() const { return m_customerError; }
    EditorProgress* progress() const { return m_progress; }
    ReorderableItemList* itemList() const { return m_itemList; }
    QWidget* emptyItemsBox() const { return m_emptyItems; }
    QPushButton* appBarSaveButton() const { return m_saveButton; }
    AppButton* pdfButton() const { return m_pdfButton; }
    QPushButton* voiceButton() const { return m_voiceButton; }
    SignatureStatus* signatureStatus() const { return m_signature; }
    const QList<ChoiceChip*>& validityChips() const { return m_validityChips; }
    const QList<ChoiceChip*>& taxChips() const { return m_taxChips; }
    QLabel* validitySummary() const { return m_validitySummary; }
    QString summaryValue(int row) const;  // 0 subtotal, 1 discount, 2 tax, 3 total
    QString bottomTotal() const;
    QWidget* column() const { return m_column; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The colours set at build time, set again when the theme changes under the screen.
    void applyThemeColours();
    void setUp(platform::ProviderContainer& container);
    void build();
    void rebuild(platform::ProviderWatcher& watcher);
    void refreshItems();
    bool validateForm();
    void finish(std::optional<Quote> quote);
    QCoro::Task<void> pickCustomer();
    QCoro::Task<void> openVoiceQuote();
    QCoro::Task<void> editSignature();
    QString formatAmount(qint64 minor) const;

    std::optional<Quote> m_quote;
    QuoteEditorLinks m_links;
    std::function<void(std::optional<Quote>)> m_onClose;
    platform::ProviderContainer* m_container = nullptr;
    std::shared_ptr<QuoteEditorState> m_state;
    AppClock m_clock = AppClock::system();

    // What the providers gave at the last rebuild.
    std::optional<Organization> m_organization;
    QList<Customer> m_customers;
    QList<Product> m_products;

    bool m_firstFrameReported = false;
    bool m_routerWatched = false;
    bool m_validated = false;
    QList<QuoteItem> m_shownItems;
    QString m_shownItemsCurrency;

    QPushButton* m_saveButton = nullptr;
    QToolButton* m_backButton = nullptr;
    AppCard* m_voiceBanner = nullptr;
    AppCard* m_summaryCard = nullptr;
    AppIconLabel* m_calendarIcon = nullptr;
    AppIconLabel* m_chevronIcon = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_column = nullptr;
    EditorProgress* m_progress = nullptr;
    QPushButton* m_voiceButton = nullptr;
    CustomerSelector* m_customerSelector = nullptr;
    QLabel* m_customerError = nullptr;
    EditorField* m_titleField = nullptr;
    QList<ChoiceChip*> m_validityChips;
    QLabel* m_validitySummary = nullptr;
    ReorderableItemList* m_itemList = nullptr;
    QWidget* m_emptyItems = nullptr;
    QList<ChoiceChip*> m_taxChips;
    EditorField* m_taxField = nullptr;
    EditorField* m_notesField = nullptr;
    EditorField* m_paymentTermsField = nullptr;
    SignatureStatus* m_signature = nullptr;
    QList<TotalRow*> m_totalRows;
    QLabel* m_bottomTotal = nullptr;
    AppButton* m_pdfButton = nullptr;
};

}  // namespace dorvane::app
