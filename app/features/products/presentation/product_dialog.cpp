/*
 * Shows the form that creates or changes a catalogue entry and writes the result when Save is
 * pressed. The constructor fills the fields from a ProductFormInput and opens the dialog. save()
 * reads them back through input(), validates them, builds a Product and hands it to the
 * repository. Whether m_product holds a value decides the title, the starting values, the first
 * focus and the id that is saved.
 */
#include "app/features/products/presentation/product_dialog.h"

#include <QDebug>
#include <QVBoxLayout>

#include "app/core/design_system/breakpoint_row_layout.h"
#include "app/core/design_system/components/app_form_field.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/services/active_member.h"
#include "app/core/services/preferences_controller.h"
#include "app/features/products/application/products_providers.h"
#include "app/features/products/data/product_repository.h"
#include "platform/state/provider_scope.h"

namespace dorvane::app {

namespace {
constexpr int kMaxWidth = 680;
// From this width unit, price and tax stand in one row.
constexpr int kOneRowWidth = 560;

// The default rate of new entries; 2000 while the preferences are not loaded.
qint64 defaultTaxBasisPoints(QWidget* anchor) {
    // Without a container, or while the preferences have no value, a default-constructed
    // AppPreferences supplies the rate. Rates are in basis points, hundredths of a percent, so
    // 2000 means 20 %.
    platform::ProviderContainer* container = platform::ProviderScope::containerOf(anchor);
    if (!container)
        return AppPreferences().defaultTaxBasisPoints;
    const auto preferences = container->read(preferencesProvider).valueOrNull();
    return preferences ? preferences->defaultTaxBasisPoints
                       : AppPreferences().defaultTaxBasisPoints;
}
}  // namespace

QCoro::Task<void> showProductEditor(QWidget* context, std::optional<Product> product) {
    if (!context)
        co_return;
    // The constructor has already opened the dialog when show() returns. The pointer is not used
    // again after the await, so nothing here depends on the dialog outliving its result.
    ProductDialog* dialog = ProductDialog::show(context, std::move(product));
    co_await dialog->result();
}

ProductDialog* ProductDialog::show(QWidget* anchor, std::optional<Product> product) {
    return new ProductDialog(anchor, std::move(product));
}

ProductDialog::ProductDialog(QWidget* anchor, std::optional<Product> product)
    : FormDialog(anchor, kMaxWidth, QStringLiteral("product-dialog")),
      m_product(std::move(product)) {
    // The argument `product` was moved from in the initialiser list, so everything below asks
    // m_product. For an entry being changed, 0 is passed in place of the default rate and the
    // preferences are not read.
    const AppLocalizations& l10n = AppLocalizations::of(anchor);
    // The preferences are read once, as the dialog opens.
    const ProductFormInput initial =
        ProductFormInput::of(m_product, m_product ? 0 : defaultTaxBasisPoints(anchor));

    buildFrame(headerIcon(QStringLiteral("inventory_2")),
               {m_product ? l10n.productEditTitle() : l10n.productsAdd(),
                l10n.productDialogSubtitle(), l10n.formCancel(), l10n.formSave()});

    // In the braces below, the fifth value is true for name, category, unit and price, the same
    // four fields that showFieldErrors can mark. Keep the two in step.
    const auto field = &AppFormField::withText;

    auto* info = new QWidget;
    auto* infoColumn = new QVBoxLayout(info);
    infoColumn->setContentsMargins(0, 0, 0, 0);
    infoColumn->setSpacing(12);
    m_name =
        field(QStringLiteral("product-name"),
              {l10n.formNameLabel(), l10n.productNameHint(), QString(), 1, true}, initial.name);
    m_category = field(QStringLiteral("product-category"),
                       {l10n.productCategory(), l10n.productCategoryHint(), QString(), 1, true},
                       initial.category);
    m_description =
        field(QStringLiteral("product-description"),
              {l10n.productDescription(), QString(), QString(), 3}, initial.description);
    // The fields were made without a parent. Adding them to the layout makes `info` their parent,
    // which then deletes them with itself.
    infoColumn->addWidget(m_name);
    infoColumn->addWidget(m_category);
    infoColumn->addWidget(m_description);
    addSection(
        new ProductFormSection(QStringLiteral("inventory_2"), l10n.productSectionInfo(), info));

    auto* pricing = new QWidget;
    pricing->setObjectName(QStringLiteral("product-pricing-row"));
    auto* pricingRow = new BreakpointRowLayout(kOneRowWidth, 3, 12, pricing);
    m_unit = field(QStringLiteral("product-unit"),
                   {l10n.productUnit(), QString(), QString(), 1, true}, initial.unit);
    // The input hint only guides an on-screen keyboard. Text from a physical keyboard or a paste
    // is not filtered, so the price stays a free string until validateProductForm sees it.
    m_price =
        field(QStringLiteral("product-price"),
              {l10n.productUnitPrice(), QString(), QString(), 1, true, Qt::ImhFormattedNumbersOnly},
              initial.price);
    m_tax = field(QStringLiteral("product-tax"),
                  {l10n.productTax(), QString(), QString(), 1, false, Qt::ImhFormattedNumbersOnly},
                  initial.tax);
    pricingRow->addWidget(m_unit);
    pricingRow->addWidget(m_price);
    pricingRow->addWidget(m_tax);
    addSection(
        new ProductFormSection(QStringLiteral("sell"), l10n.productSectionPricing(), pricing));

    open();
    if (!m_product) {
        m_name->editor()->setFocus(Qt::OtherFocusReason);
    } else {
        // For an existing entry the dialog itself takes the focus, so no field starts with the
        // cursor in it.
        setFocus(Qt::OtherFocusReason);
    }
}

// The values are matched by position to the members of ProductFormInput. All are strings, so two
// in the wrong order would still compile.
ProductFormInput ProductDialog::input() const {
    return {m_name->text(), m_category->text(), m_description->text(),
            m_unit->text(), m_price->text(),    m_tax->text()};
}

// Fields without an error get an empty string, which clears the mark left by an earlier attempt
// once the field has been corrected.
void ProductDialog::showFieldErrors(const ProductFormErrors& errors) {
    const QString required = AppLocalizations::of(this).formRequiredField();
    m_name->setError(errors.name ? required : QString());
    m_category->setError(errors.category ? required : QString());
    m_unit->setError(errors.unit ? required : QString());
    m_price->setError(errors.price ? required : QString());
}

void ProductDialog::onSave() {
    runDetached(save(), QStringLiteral("Product save failed: "));
}

QCoro::Task<void> ProductDialog::save() {
    const ProductFormInput typed = input();
    const ProductFormErrors errors = validateProductForm(typed);
    showFieldErrors(errors);
    if (!errors.isValid())
        co_return;
    // Set only after validation has passed. Each path that leaves the dialog open from here on has
    // to reach setSaving(false).
    setSaving(true);

    // The dialog may be gone by the time the write ends. The text and the container are therefore
    // fetched before the await, and the guard is tested before any member is used again.
    ScreenGuard guard(this);
    const QString generic = AppLocalizations::of(this).workspaceGenericError();
    platform::ProviderContainer* container = platform::ProviderScope::containerOf(this);
    const QString id = m_product ? m_product->id : QString();
    bool saved = false;
    try {
        // Inside the try, so that a failure to find the member or to build the product is reported
        // like a failed write.
        const ActiveMember member = currentActiveMember(container);
        const Product product = buildProduct(typed, id, member.organization);
        co_await container->read(productRepositoryProvider)->save(product, member.uid);
        saved = true;
    } catch (...) {
        qDebug().noquote() << QStringLiteral("Product save failed: ") +
                                  errorText(std::current_exception());
    }
    // The log line above uses no member and is written even when the dialog is gone; closing it or
    // showing the snack bar needs it alive.
    if (!guard)
        co_return;
    if (saved) {
        close();
        co_return;
    }
    showSnackBar(this, generic);
    setSaving(false);
}

}  // namespace dorvane::app
