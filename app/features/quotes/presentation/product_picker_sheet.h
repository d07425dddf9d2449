#pragma once

#include <qcorotask.h>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "app/features/products/domain/product.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace dorvane::app {

// The catalogue as a sheet: a search by name and one card per product;
// tapping a card closes the sheet with that product.
class ProductPickerSheet : public QWidget {
    Q_OBJECT
public:
    ProductPickerSheet(QList<Product> products, QString localeTag, QWidget* parent = nullptr);

    const QString& query() const { return m_query; }
    QLineEdit* searchField() const { return m_search; }
    // The products shown for the query, in the list's order.
    const QList<Product>& shownProducts() const { return m_shown; }

    // Opens the sheet over `anchor`'s window at 72 % of its height; nothing
    // when it is dismissed.
    static QCoro::Task<std::optional<Product>> show(QWidget* anchor, QList<Product> products,
                                                    QString localeTag);

private:
    void refill();

    QList<Product> m_products;
    QString m_localeTag;
    QString m_query;
    QList<Product> m_shown;
    QLineEdit* m_search;
    QScrollArea* m_scroll;
    QVBoxLayout* m_list;
    QLabel* m_empty;
};

}  // namespace dorvane::app
