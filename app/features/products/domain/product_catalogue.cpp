/*
 * Works out what the product list shows, keeping nothing between calls. The typed text goes
 * through productSearchQuery first, because catalogueView lower-cases the product texts but takes
 * the query as it comes.
 */
#include "app/features/products/domain/product_catalogue.h"

#include <algorithm>

namespace dorvane::app {

QString productSearchQuery(const QString& typed) {
    // QString::toLower is locale-independent: a capital I gives a dotted i.
    return typed.trimmed().toLower();
}

QStringList productCategories(const QList<Product>& products) {
    QStringList categories;
    for (const Product& product : products) {
        const QString category = product.category.trimmed();
        if (!category.isEmpty() && !categories.contains(category))
            categories.append(category);
    }
    // The sort is stable, so "Tools" and "tools", which compare equal here, keep the order in
    // which they were first met.
    std::stable_sort(categories.begin(), categories.end(),
                     [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    return categories;
}

CatalogueView catalogueView(const QList<Product>& products,
                            const std::optional<QString>& selectedCategory, const QString& query) {
    CatalogueView view;
    view.categories = productCategories(products);
    // When the picked category has gone from the list, no filter applies and the entries of all
    // categories are searched.
    if (selectedCategory && view.categories.contains(*selectedCategory))
        view.effectiveCategory = selectedCategory;
    for (const Product& product : products) {
        if (view.effectiveCategory && product.category != *view.effectiveCategory)
            continue;
        // Joining lets a query run across fields: name "Desk" with description "Oak" is found by
        // "desk oak".
        const QString text =
            QStringList{product.name, product.description, product.category}.join(' ').toLower();
        if (query.isEmpty() || text.contains(query))
            view.matches.append(product);
    }
    return view;
}

QString productRowSubtitle(const Product& product) {
    QStringList parts;
    for (const QString& part : {product.description, product.unit}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(QStringLiteral(" • "));
}

}  // namespace dorvane::app
