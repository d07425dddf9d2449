#pragma once

#include <QString>

#include "app/core/design_system/components/app_card.h"

namespace dorvane::app {

// One figure of a customer's page: its icon in a small tinted square, the
// value large with tabular digits (scaled down as a whole to fit the tile's
// width on one line) and its label below.
class Metric : public AppCard {
    Q_OBJECT
public:
    Metric(const QString& label, const QString& value, const QString& icon,
           QWidget* parent = nullptr);

    const QString& label() const { return m_label; }
    const QString& value() const { return m_value; }

private:
    QString m_label;
    QString m_value;
};

}  // namespace dorvane::app
