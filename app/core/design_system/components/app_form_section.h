#pragma once

#include <QString>

#include "app/core/design_system/components/app_card.h"

class QVBoxLayout;

namespace dorvane::app {

// A titled group of a form's fields: a card on the theme's lowest surface,
// the group's icon in a tinted box, its title, an optional badge at the end
// of the title row, and the fields below.
class AppFormSection : public AppCard {
    Q_OBJECT
public:
    AppFormSection(const QString& icon, const QString& title, QWidget* fields,
                   const QString& badge = QString(), QWidget* parent = nullptr);

    QWidget* fields() const { return m_fields; }

protected:
    bool event(QEvent* event) override;

private:
    QWidget* m_fields;
};

}  // namespace dorvane::app
