#include "app/core/design_system/components/app_info_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"

namespace dorvane::app {

AppInfoTile::AppInfoTile(const QString& icon, const QString& label, const QString& value,
                         QWidget* parent)
    : AppCard(nullptr, QMargins(16, 16, 16, 16), {}, std::nullopt, parent) {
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
    QLabel* shown = makeLabel(value, TextRole::titleSmall, content);
    shown->setObjectName(QStringLiteral("info-value"));
    shown->setWordWrap(true);
    texts->addWidget(caption);
    texts->addWidget(shown);
    row->addLayout(texts, 1);
    setChild(content);
}

}  // namespace dorvane::app
