#pragma once

#include <QString>

#include "app/core/design_system/components/app_card.h"

namespace dorvane::app {

// A card with an icon, a small label and its value.
class AppInfoTile : public AppCard {
    Q_OBJECT
public:
    AppInfoTile(const QString& icon, const QString& label, const QString& value,
                QWidget* parent = nullptr);
};

}  // namespace dorvane::app
