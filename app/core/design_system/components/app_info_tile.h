#pragma once

#include <QString>

#include "app/core/design_system/components/app_card.h"

namespace dorvane::app {

// A card with an icon, a small label and its value.
class AppInfoTile : public AppCard {
    Q_OBJECT
public:
    // How the value takes a width too small for it.
    enum class Value {
        // Wrapped, inside a long word too (an address, a phone number).
        text,
        // On one line, drawn smaller (a sum of money).
        amount,
    };

    AppInfoTile(const QString& icon, const QString& label, const QString& value,
                QWidget* parent = nullptr, Value kind = Value::text);

    QString value() const { return m_value; }

private:
    QString m_value;
};

}  // namespace dorvane::app
