/*
 * Collects one material or service line in a dialog and closes with it as a QuoteItem. Whether the
 * fields start from a new line, an existing line or a catalogue product, the values arrive as a
 * ServiceItemDraft that setDraft writes into them. draft() reads them back as typed, so the fields
 * themselves hold the entry while the dialog is open. Add runs submit, which validates the fields,
 * turns the draft into an item and hands it to the overlay; Cancel closes the overlay without a
 * value.
 */
#include "app/features/service_forms/presentation/service_item_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/design_system/app_dialog.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/components/app_dropdown_field.h"
#include "app/core/design_system/components/app_form_field.h"
#include "app/core/design_system/fitting_scroll_area.h"
#include "app/features/service_forms/domain/service_form_rules.h"

namespace dorvane::app {

namespace {

constexpr int kContentWidth = 520;

}  // namespace

// `item` is moved from here, so the body has to ask m_item whether a line is being changed.
ServiceItemDialog::ServiceItemDialog(QList<Product> products, QString currency,
                                     std::optional<QuoteItem> item, bool tr, QWidget* parent)
    : QWidget(parent), m_offered(catalogueProducts(products)), m_item(std::move(item)), m_tr(tr) {
    setObjectName(QStringLiteral("service-item-dialog"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(16);
    QLabel* title = makeLabel(
        text(QStringLiteral("Malzeme / hizmet ekle"), QStringLiteral("Add material / service")),
        TextRole::headlineSmall, this);
    title->setObjectName(QStringLiteral("dialog-title"));
    outer->addWidget(title);

    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 4, 0);
    column->setSpacing(12);
    if (!products.isEmpty()) {
        m_catalogue = new AppDropdownField(
            QStringLiteral("service-item-catalog"),
            text(QStringLiteral("Katalogdan seç"), QStringLiteral("Select from catalog")),
            QString(), {}, form);
        // Each entry's value is its index in m_offered written as text, and chooseProduct gets it
        // back as a number: the third product has the value "2". m_offered must therefore keep its
        // order while the dialog is open.
        QList<AppDropdownField::Entry> entries;
        for (int i = 0; i < m_offered.size(); ++i)
            entries.append({catalogueEntryLabel(m_offered[i]), QString::number(i)});
        // Nothing is chosen at first, also when a line is being changed.
        m_catalogue->setEntries(entries, std::nullopt);
        connect(m_catalogue, &AppDropdownField::chosen, this,
                [this](const QString& value) { chooseProduct(value.toInt()); });
        column->addWidget(m_catalogue);
        column->addSpacing(4);
    }
    // The validators run after this constructor has returned, so they hold `tr`, `allowZero` and
    // `scale` by copy; a reference to these locals would dangle.
    const auto required = [tr](const QString& t) { return requiredFieldMessage(t, tr); };
    const auto number = [tr](bool allowZero, qint64 scale) {
        return [=](const QString& t) { return itemNumberMessage(t, allowZero, scale, tr); };
    };

    AppFormField::Options name;
    name.label = text(QStringLiteral("Kalem adı"), QStringLiteral("Item name"));
    name.validator = required;
    m_name = new AppFormField(QStringLiteral("service-item-name"), name, form);
    column->addWidget(m_name);

    // This field gets no validator, so a line may go without a description.
    AppFormField::Options description;
    description.label = text(QStringLiteral("Açıklama"), QStringLiteral("Description"));
    description.maxLines = 2;
    m_description = new AppFormField(QStringLiteral("service-item-description"), description, form);
    column->addWidget(m_description);

    // Puts two fields side by side at equal stretch, aligned at the top so that one growing taller
    // does not shift its neighbour.
    auto addPair = [&](AppFormField* left, AppFormField* right) {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(left, 1, Qt::AlignTop);
        row->addWidget(right, 1, Qt::AlignTop);
        column->addLayout(row);
    };
    AppFormField::Options quantity;
    quantity.label = text(QStringLiteral("Miktar"), QStringLiteral("Quantity"));
    quantity.inputHints = Qt::ImhFormattedNumbersOnly;
    // Quantity is the one number checked with zero disallowed, and its scale is 1000 against 100
    // for price and tax.
    quantity.validator = number(false, 1000);
    m_quantity = new AppFormField(QStringLiteral("service-item-quantity"), quantity, form);
    AppFormField::Options unit;
    unit.label = text(QStringLiteral("Birim"), QStringLiteral("Unit"));
    unit.validator = required;
    m_unit = new AppFormField(QStringLiteral("service-item-unit"), unit, form);
    addPair(m_quantity, m_unit);

    AppFormField::Options price;
    price.label = text(QStringLiteral("Birim fiyat"), QStringLiteral("Unit price"));
    price.inputHints = Qt::ImhFormattedNumbersOnly;
    // The currency is only shown beside the price: the draft has no place for it, and submit
    // passes none on.
    price.suffix = currency;
    price.validator = number(true, 100);
    m_price = new AppFormField(QStringLiteral("service-item-price"), price, form);
    AppFormField::Options tax;
    tax.label = text(QStringLiteral("Vergi"), QStringLiteral("Tax"));
    tax.inputHints = Qt::ImhFormattedNumbersOnly;
    tax.suffix = QStringLiteral("%");
    tax.validator = number(true, 100);
    m_tax = new AppFormField(QStringLiteral("service-item-tax"), tax, form);
    addPair(m_price, m_tax);
    column->addStretch(1);

    auto* scroll = new FittingScrollArea(form, kContentWidth, this);
    outer->addWidget(scroll, 1);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch(1);
    auto* cancel = new QPushButton(text(QStringLiteral("İptal"), QStringLiteral("Cancel")), this);
    cancel->setObjectName(QStringLiteral("service-item-cancel"));
    cancel->setProperty("variant", "text");
    auto* add = new QPushButton(text(QStringLiteral("Ekle"), QStringLiteral("Add")), this);
    add->setObjectName(QStringLiteral("service-item-add"));
    actions->addWidget(cancel);
    actions->addWidget(add);
    outer->addLayout(actions);
    connect(cancel, &QPushButton::clicked, this, [this] {
        // Outside an overlay there is nothing to close, and the click does nothing.
        if (AppOverlay* overlay = AppOverlay::of(this))
            overlay->close();
    });
    connect(add, &QPushButton::clicked, this, [this] { submit(); });

    // Has to follow the making of all six fields, since setDraft writes into each of them without
    // a null test.
    setDraft(m_item ? ServiceItemDraft::of(*m_item) : ServiceItemDraft::forNewLine(m_tr));
}

// Answers the dialog, not the item: the item comes later, as the value submit closes the overlay
// with.
AppDialog* ServiceItemDialog::show(QWidget* anchor, QList<Product> products, QString currency,
                                   std::optional<QuoteItem> item, bool tr) {
    auto* content =
        new ServiceItemDialog(std::move(products), std::move(currency), std::move(item), tr);
    DialogOptions options;
    // 48 on top of the form's 520, so 568 in all.
    options.maxWidth = kContentWidth + 48;
    options.objectName = QStringLiteral("service-item-dialog-overlay");
    return AppDialog::show(anchor, content, options);
}

QString ServiceItemDialog::text(const QString& tr, const QString& en) const {
    return pickText(m_tr, tr, en);
}

ServiceItemDraft ServiceItemDialog::draft() const {
    // The values follow the order of the draft's members. As they are all text, two of them
    // swapped would still compile and mix up the fields.
    return ServiceItemDraft{m_name->text(), m_description->text(), m_quantity->text(),
                            m_unit->text(), m_price->text(),       m_tax->text()};
}

// Overwrites all six fields, so a caller that wants to keep what is typed has to start from
// draft(), as chooseProduct does.
void ServiceItemDialog::setDraft(const ServiceItemDraft& draft) {
    m_name->setText(draft.name);
    m_description->setText(draft.description);
    m_quantity->setText(draft.quantity);
    m_unit->setText(draft.unit);
    m_price->setText(draft.price);
    m_tax->setText(draft.tax);
}

void ServiceItemDialog::chooseProduct(int index) {
    // An index outside the offered products leaves the fields as they are.
    if (index < 0 || index >= m_offered.size())
        return;
    // Starts from what is typed now, so whatever withProduct does not set is kept.
    setDraft(draft().withProduct(m_offered[index]));
}

void ServiceItemDialog::submit() {
    // While a field fails its validator the dialog stays open with the entry as typed.
    if (!validateFields({m_name, m_description, m_quantity, m_unit, m_price, m_tax}))
        return;
    // A changed line keeps its id, so it can be matched to the line it replaces; a new line gets a
    // fresh one. toItem may still answer nothing for fields that passed, and the dialog then stays
    // open too.
    const std::optional<QuoteItem> item = draft().toItem(m_item ? m_item->id : QuoteItem::newId());
    if (!item)
        return;
    if (AppOverlay* overlay = AppOverlay::of(this))
        overlay->close(*item);
}

}  // namespace dorvane::app
