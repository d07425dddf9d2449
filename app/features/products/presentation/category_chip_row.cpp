#include "app/features/products/presentation/category_chip_row.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/sideways_scroll_area.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

CategoryChipRow::CategoryChipRow(const QString& allLabel,
                                 std::function<void(std::optional<QString>)> onSelect,
                                 QWidget* parent)
    : QWidget(parent), m_allLabel(allLabel), m_onSelect(std::move(onSelect)) {
    setObjectName(QStringLiteral("product-category-chips"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new SidewaysScrollArea(this);
    // A visible bar as well as the wheel: a catalogue can hold many
    // categories.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* strip = new QWidget;
    m_row = new QHBoxLayout(strip);
    m_row->setContentsMargins(0, 0, 0, 4);
    m_row->setSpacing(8);
    m_scroll->setStrip(strip);
    // Tall enough for a chip and the thin sideways scroll bar below it.
    m_scroll->setFixedHeight(32 + 4 + 12);
    layout->addWidget(m_scroll);
}

QPushButton* CategoryChipRow::makeChip(const QString& label, const QString& icon,
                                       std::optional<QString> category) {
    // A category is the user's text: an "&" in it is a character, not the
    // mark of a keyboard shortcut.
    auto* chip = new QPushButton(QString(label).replace(QLatin1Char('&'), QStringLiteral("&&")));
    chip->setProperty("variant", "chip");
    chip->setCheckable(true);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setIcon(AppIcons::icon(icon, AppTheme::current().palette.ink, 18));
    chip->setIconSize(QSize(18, 18));
    // Never squeezed: the row scrolls sideways instead.
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(chip, &QPushButton::clicked, this, [this, category] {
        // The row shows what the screen keeps, also when the tapped chip
        // was already the selected one.
        runAction([this, category] { m_onSelect(category); });
    });
    return chip;
}

void CategoryChipRow::setCategories(const QStringList& categories,
                                    const std::optional<QString>& selected) {
    if (!m_built || categories != m_categories) {
        for (QPushButton* chip : m_chips)
            delete chip;
        m_chips.clear();
        m_categories = categories;
        m_chips.append(makeChip(m_allLabel, QStringLiteral("grid_view"), std::nullopt));
        m_chips.last()->setObjectName(QStringLiteral("category-chip-all"));
        for (const QString& category : categories) {
            m_chips.append(makeChip(category, QStringLiteral("category"), category));
            m_chips.last()->setObjectName(QStringLiteral("category-chip"));
        }
        for (QPushButton* chip : m_chips)
            m_row->addWidget(chip);
        m_scroll->widget()->adjustSize();
        m_built = true;
    }
    m_chips.first()->setChecked(!selected);
    for (int i = 0; i < categories.size(); ++i)
        m_chips.at(i + 1)->setChecked(selected && *selected == categories.at(i));
}

}  // namespace dorvane::app
