#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/features/products/domain/product.h"

namespace dorvane::app {

// The product list's search text: trimmed and lower-cased (Unicode's own
// mapping, without Turkish rules for i).
QString productSearchQuery(const QString& typed);

// The categories offered as filters: every entry's category trimmed, blank
// ones dropped, each text once, ordered by their lower-case forms (code unit
// by code unit; two that differ only in case stay apart).
QStringList productCategories(const QList<Product>& products);

// What the catalogue shows for the entries, the category picked last (kept
// even while no entry has it) and the search.
struct CatalogueView {
    QStringList categories;
    // The picked category while some entry has it; none otherwise.
    std::optional<QString> effectiveCategory;
    // In the order received: of the effective category (exactly), with the
    // query inside name, description and category joined by blanks.
    QList<Product> matches;

    bool operator==(const CatalogueView&) const = default;
};

CatalogueView catalogueView(const QList<Product>& products,
                            const std::optional<QString>& selectedCategory, const QString& query);

// The second line of an entry's row: description and unit, the empty ones
// left out, joined by " • ".
QString productRowSubtitle(const Product& product);

}  // namespace dorvane::app
