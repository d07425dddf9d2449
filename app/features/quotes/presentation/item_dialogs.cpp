/*
 * Two forms built from EditorField and set in a common frame of title, form and buttons. Each
 * static show() puts its form in an AppDialog and suspends until the overlay closes. The confirm
 * button and Enter in a single-line field lead to the same method, which validates each field,
 * turns the texts into numbers and closes the overlay with the result. Validators and conversions
 * work on the same text, so the conversions must stay behind the validation.
 */
#include "app/features/quotes/presentation/item_dialogs.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/design_system/app_dialog.h"
#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/theme_follower.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/money/money.h"
#include "app/core/theme/app_theme.h"
#include "app/features/quotes/domain/quote_editor_rules.h"
#include "app/features/quotes/presentation/editor_field.h"

namespace dorvane::app {

namespace {

// The dialogs' inner padding on each side, added to their form's width.
constexpr int kDialogPadding = 24;

// Title, the form, and the row of "Cancel" and the filled confirm button.
QPushButton* frameDialog(QWidget* dialog, const QString& title, QWidget* form,
                         const AppLocalizations& texts, const QString& confirmLabel,
                         const QString& confirmIcon, const QString& confirmName) {
    // Fills the dialog's own layout and returns the confirm button unconnected: each dialog hooks
    // up its own action, while cancelling is handled here for both.
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(makeLabel(title, TextRole::headlineSmall, dialog));
    column->addWidget(form, 1);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* cancel = new QPushButton(texts.quoteEditorCancel(), dialog);
    cancel->setObjectName(QStringLiteral("item-dialog-cancel"));
    cancel->setProperty("variant", "text");
    // Closes without a value, so the waiting show() answers nothing. The overlay is looked up at
    // click time because the form is built before it is placed in one.
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] {
        if (AppOverlay* overlay = AppOverlay::of(dialog))
            overlay->close();
    });
    actions->addWidget(cancel);
    auto* confirm = new QPushButton(confirmLabel, dialog);
    confirm->setObjectName(confirmName);
    confirm->setDefault(true);
    if (!confirmIcon.isEmpty()) {
        // The colour is read inside the callback, not captured, so every run takes the theme that
        // is current then.
        ThemeFollower::attach(confirm, [confirm, confirmIcon] {
            confirm->setIcon(
                AppIcons::icon(confirmIcon, AppTheme::current().colorScheme.onPrimary, 18));
        });
        confirm->setIconSize(QSize(18, 18));
    }
    actions->addWidget(confirm);
    column->addLayout(actions);
    return confirm;
}

// Both fields get equal width. Top alignment keeps them level when only one shows an error message
// and grows taller.
QHBoxLayout* sideBySide(QWidget* left, QWidget* right) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(left, 1, Qt::AlignTop);
    row->addWidget(right, 1, Qt::AlignTop);
    return row;
}

}  // namespace

// Builds the form with starting values for quantity, unit and tax; name, description and price
// start empty. Setting these values runs no validator, so the dialog opens without error messages.
CustomItemDialog::CustomItemDialog(qint64 defaultTaxBasisPoints, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("custom-item-dialog"));
    const AppLocalizations& texts = AppLocalizations::of(parent);
    auto* scroll = new QScrollArea(this);
    // The name takes the focus when the dialog opens, not the scrolling.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* form = new QWidget(scroll);
    auto* fields = new QVBoxLayout(form);
    fields->setContentsMargins(0, 0, 4, 0);
    fields->setSpacing(12);

    // Holds the localizations by reference, and the fields keep this validator, so that object has
    // to outlive the dialog. The message below is captured by value instead.
    const auto required = [&texts](const QString& text) { return validateRequired(text, texts); };
    const QString message = texts.quoteEditorFieldRequired();

    m_name = new EditorField(texts.quoteEditorName(), QStringLiteral("custom-item-name"), 1,
                             QString(), form);
    m_name->setValidator(required);
    fields->addWidget(m_name);
    // Optional: it gets no validator and therefore passes with any text, empty included.
    m_description = new EditorField(texts.quoteEditorDescription(),
                                    QStringLiteral("custom-item-description"), 2, QString(), form);
    fields->addWidget(m_description);

    m_quantity = new EditorField(texts.quoteEditorQuantity(),
                                 QStringLiteral("custom-item-quantity"), 1, QString(), form);
    // Only asks whether the text can be read and throws the number away; add() reads it again.
    // Empty and unreadable text get the same "required" message.
    m_quantity->setValidator([message](const QString& text) -> std::optional<QString> {
        if (!readQuantityMilli(text))
            return message;
        return std::nullopt;
    });
    m_quantity->setText(QStringLiteral("1"));
    m_unit = new EditorField(texts.quoteEditorUnit(), QStringLiteral("custom-item-unit"), 1,
                             QString(), form);
    m_unit->setValidator(required);
    // The locale is known here: an empty unit starts as its "piece".
    m_unit->setText(texts.quoteEditorDefaultUnit());
    fields->addLayout(sideBySide(m_quantity, m_unit));

    m_price = new EditorField(texts.quoteEditorUnitPrice(), QStringLiteral("custom-item-price"), 1,
                              QString(), form);
    m_price->setValidator([message](const QString& text) -> std::optional<QString> {
        if (!readUnitPriceMinor(text))
            return message;
        return std::nullopt;
    });
    m_tax = new EditorField(texts.quoteEditorTaxRate(), QStringLiteral("custom-item-tax"), 1,
                            QStringLiteral("%"), form);
    // Unlike the quantity and price checks, the message comes from validateTax itself.
    m_tax->setValidator([](const QString& text) { return validateTax(text); });
    m_tax->setText(formatTax(defaultTaxBasisPoints));
    fields->addLayout(sideBySide(m_price, m_tax));
    // Takes up spare height so the fields stay together at the top of the scroll area.
    fields->addStretch(1);
    scroll->setWidget(form);

    m_add =
        frameDialog(this, texts.quoteEditorAddCustomItem(), scroll, texts, texts.quoteEditorAdd(),
                    QStringLiteral("add"), QStringLiteral("custom-item-add"));
    connect(m_add, &QPushButton::clicked, this, [this] { add(); });
    // The description is left out: with two lines it is a QPlainTextEdit, its lineEdit() is null,
    // and Enter there starts a new line.
    for (EditorField* field : {m_name, m_quantity, m_unit, m_price, m_tax})
        connect(field->lineEdit(), &QLineEdit::returnPressed, this, [this] { add(); });
}

// Builds the line from the fields and closes the overlay with it. If any field fails, the dialog
// stays open with the messages showing and nothing is built.
void CustomItemDialog::add() {
    bool valid = true;
    // validate() stands before `&& valid` on purpose: the other way round, the first failure would
    // short-circuit the rest. With both name and price missing, both messages appear in one go.
    for (EditorField* field : {m_name, m_description, m_quantity, m_unit, m_price, m_tax})
        valid = field->validate() && valid;
    if (!valid)
        return;
    QuoteItem item;
    // A fresh id for each accepted line, taken only after the checks have passed.
    item.id = QuoteItem::newId();
    item.name = m_name->text().trimmed();
    item.description = m_description->text().trimmed();
    item.unit = m_unit->text().trimmed();
    // Read only after the checks above: within the typed-number limit.
    item.quantityMilli = *readQuantityMilli(m_quantity->text());
    // Uses a different reader than the validator, so the two must agree on which texts count as a
    // price.
    item.unitPriceMinor = Money::parseMajor(m_price->text());
    item.discountType = DiscountType::none;
    item.discountValue = 0;
    // The dereference relies on validateTax accepting only texts that parseTax can read; keep the
    // two in step.
    item.taxBasisPoints = *parseTax(m_tax->text());
    // Outside an overlay there is nobody to hand the line to, and it is dropped. The type passed
    // here must match the one show() asks resultAs for.
    if (AppOverlay* overlay = AppOverlay::of(this))
        overlay->close(item);
}

QCoro::Task<std::optional<QuoteItem>> CustomItemDialog::show(QWidget* anchor,
                                                             qint64 defaultTaxBasisPoints) {
    DialogOptions options;
    // The limit covers the padding too: 520 for the form plus 24 on each side makes 568.
    options.maxWidth = 520 + 2 * kDialogPadding;
    options.objectName = QStringLiteral("custom-item-overlay");
    // The anchor serves as the form's parent at first because the constructor looks up its texts
    // through the parent.
    AppDialog* dialog =
        AppDialog::show(anchor, new CustomItemDialog(defaultTaxBasisPoints, anchor), options);
    // Suspends until the dialog closes; an empty optional means no line was added.
    co_return co_await dialog->resultAs<QuoteItem>();
}

// Prefills the fields from the line being edited. The item is only read here and not kept, so the
// line itself is unchanged until the caller applies the result.
ItemEditDialog::ItemEditDialog(const QuoteItem& item, const QString& currency,
                               const QString& taxText, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("item-edit-dialog"));
    const AppLocalizations& texts = AppLocalizations::of(parent);
    const QString message = texts.quoteEditorFieldRequired();
    auto* form = new QWidget(this);
    auto* fields = new QVBoxLayout(form);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(12);
    m_quantity = new EditorField(texts.quoteEditorQuantity(),
                                 QStringLiteral("quote-item-edit-quantity"), 1, QString(), form);
    m_quantity->setValidator([message](const QString& text) -> std::optional<QString> {
        if (!readQuantityMilli(text))
            return message;
        return std::nullopt;
    });
    m_quantity->setText(editQuantityText(item.quantityMilli));
    fields->addWidget(m_quantity);
    // The currency is the field's suffix, not part of its text, so the price validator and
    // submit() never see it.
    m_price = new EditorField(texts.quoteEditorUnitPrice(), QStringLiteral("quote-item-edit-price"),
                              1, currency, form);
    m_price->setValidator([message](const QString& text) -> std::optional<QString> {
        if (!readUnitPriceMinor(text))
            return message;
        return std::nullopt;
    });
    m_price->setText(editPriceText(item.unitPriceMinor));
    fields->addWidget(m_price);
    m_tax = new EditorField(texts.quoteEditorTaxRate(), QStringLiteral("quote-item-edit-tax"), 1,
                            QStringLiteral("%"), form);
    m_tax->setValidator([](const QString& text) { return validateTax(text); });
    // Arrives as ready text from the caller, whereas the custom item dialog formats its rate from
    // basis points.
    m_tax->setText(taxText);
    fields->addWidget(m_tax);

    // The empty icon name makes frameDialog leave the confirm button without an icon.
    m_save = frameDialog(this, texts.quoteEditorEdit(), form, texts, texts.quoteEditorSave(),
                         QString(), QStringLiteral("quote-item-edit-save"));
    connect(m_save, &QPushButton::clicked, this, [this] { submit(); });
    for (EditorField* field : {m_quantity, m_price, m_tax})
        connect(field->lineEdit(), &QLineEdit::returnPressed, this, [this] { submit(); });
}

// Follows the same pattern as CustomItemDialog::add(): check every field so that all messages
// show, then convert, then close.
void ItemEditDialog::submit() {
    bool valid = true;
    for (EditorField* field : {m_quantity, m_price, m_tax})
        valid = field->validate() && valid;
    if (!valid)
        return;
    // Carries just the three edited values and nothing that identifies the line, so the caller has
    // to remember which line it opened the dialog for.
    ItemEditResult result;
    result.quantityMilli = *readQuantityMilli(m_quantity->text());
    result.unitPriceMinor = Money::parseMajor(m_price->text());
    // As with the quantity above, dereferencing is valid only because validation has just accepted
    // the same text.
    result.taxBasisPoints = *parseTax(m_tax->text());
    if (AppOverlay* overlay = AppOverlay::of(this))
        overlay->close(result);
}

QCoro::Task<std::optional<ItemEditResult>> ItemEditDialog::show(QWidget* anchor,
                                                                const QuoteItem& item,
                                                                const QString& currency,
                                                                const QString& taxText) {
    DialogOptions options;
    options.maxWidth = 420 + 2 * kDialogPadding;
    options.objectName = QStringLiteral("item-edit-overlay");
    // The reference parameters are used up here, before the coroutine suspends, so the caller's
    // item and strings need not live until the dialog closes.
    AppDialog* dialog =
        AppDialog::show(anchor, new ItemEditDialog(item, currency, taxText, anchor), options);
    co_return co_await dialog->resultAs<ItemEditResult>();
}

}  // namespace dorvane::app
