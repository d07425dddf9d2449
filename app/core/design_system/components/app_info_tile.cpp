/*
 * Shows an icon beside a small caption with its value below, as the content of a card. The kind
 * given to the constructor decides which sort of label carries the value, and value() answers from
 * a stored copy, so it does not depend on how the label fits the text.
 */
#include "app/core/design_system/components/app_info_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/fit_label.h"

namespace dorvane::app {

AppInfoTile::AppInfoTile(const QString& icon, const QString& label, const QString& value,
                         QWidget* parent, Value kind)
    : AppCard(nullptr, QMargins(16, 16, 16, 16), {}, std::nullopt, parent), m_value(value) {
    setObjectName(QStringLiteral("app-info-tile"));
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* glyph = new AppIconLabel(icon, 20, content);
    glyph->setProperty("role", "primary");
    row->addWidget(glyph);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    QLabel* caption = makeLabel(label, TextRole::bodySmall, content);
    caption->setObjectName(QStringLiteral("info-label"));
    // Neither asks for more width than the tile gets, so that a long value
    // cannot push the tile, and the page, past a narrow window's edge.
    QWidget* shown = nullptr;
    if (kind == Value::amount) {
        shown = new FitLabel(value, TextRole::titleSmall, -1, Qt::AlignLeft, content);
    } else {
        shown = makeWrappingLabel(value, TextRole::titleSmall, content);
    }
    // Both kinds get the same object name, so a lookup by name need not know which was built.
    shown->setObjectName(QStringLiteral("info-value"));
    texts->addWidget(caption);
    texts->addWidget(shown);
    // The texts take all width beyond the icon, which keeps its own.
    row->addLayout(texts, 1);
    setChild(content);
}

}  // namespace dorvane::app
