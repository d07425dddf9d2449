/*
 * Lays out one record as a card: avatar, a name with an optional badge over a subtitle, then an
 * optional figure and a chevron. The constructor builds the row once from the content it is given
 * and keeps a copy of that content. The tap callback goes straight to the card.
 */
#include "app/core/design_system/components/app_record_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/components/app_avatar.h"
#include "app/core/design_system/components/app_badge.h"
#include "app/core/design_system/elided_label.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

AppRecordRow::AppRecordRow(const Content& content, std::function<void()> onTap, QWidget* parent)
    : AppCard(nullptr, QMargins(16, 14, 12, 14), std::move(onTap), std::nullopt, parent),
      m_content(content) {
    setObjectName(QStringLiteral("app-record-row"));
    setAccessibleName(content.name);
    auto* inner = new QWidget;
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    row->addWidget(new AppAvatar(content.name, kAvatarSize, inner));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    auto* title = new ElidedLabel(content.name, inner);
    title->setObjectName(QStringLiteral("row-title"));
    applyTextRole(title, TextRole::titleSmall);
    // Without a badge the name stretches over the whole title row.
    titleRow->addWidget(title, 1);
    if (!content.badge.isEmpty()) {
        const QColor primary = AppTheme::current().colorScheme.primary;
        auto* badge = new AppBadge(content.badge, primary, withOpacity(primary, 0.10),
                                   QStringLiteral("category"), inner);
        badge->setObjectName(QStringLiteral("row-badge"));
        titleRow->addWidget(badge, 0, Qt::AlignVCenter);
        // The name takes what the badge leaves, up to what it needs.
        title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        title->setMinimumWidth(0);
        // Takes back the stretch of 1 given to the name above and hands it to an empty space at
        // the end. The badge then sits right after a short name instead of at the far edge.
        titleRow->setStretch(0, 0);
        titleRow->addStretch(1);
    }
    texts->addLayout(titleRow);
    auto* subtitle = new ElidedLabel(content.subtitle, inner);
    subtitle->setObjectName(QStringLiteral("row-subtitle"));
    applyTextRole(subtitle, TextRole::bodySmall);
    // Holds one line's height even for an empty subtitle, so such rows do not come out shorter. It
    // is measured after the text role is applied.
    subtitle->setMinimumHeight(subtitle->fontMetrics().height());
    texts->addWidget(subtitle);
    // The texts take the spare width, so the figure and the chevron line up at the right edge.
    row->addLayout(texts, 1);

    // No label is made for an empty figure, so the row has no extra gap of 14 before the chevron.
    if (!content.trailing.isEmpty()) {
        QLabel* figure = makeLabel(content.trailing, TextRole::titleSmall, inner);
        figure->setObjectName(QStringLiteral("row-trailing"));
        figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(figure);
    }
    auto* chevron = new AppIconLabel(QStringLiteral("chevron_right"), 22, inner);
    chevron->setProperty("muted", true);
    row->addWidget(chevron);
    setChild(inner);
}

}  // namespace dorvane::app
