/*
 * Arranges a form group as a card, with a title row of icon, heading and optional badge above the
 * widget holding the fields. The constructor builds the content and hands it to the card through
 * setChild; later, event only renews the card's surface colour.
 */
#include "app/core/design_system/components/app_form_section.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/core/design_system/app_text.h"
#include "app/core/design_system/components/app_badge.h"
#include "app/core/design_system/components/app_section_header.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

AppFormSection::AppFormSection(const QString& icon, const QString& title, QWidget* fields,
                               const QString& badge, QWidget* parent)
    : AppCard(nullptr, QMargins(16, 16, 16, 16), {},
              AppTheme::current().colorScheme.surfaceContainerLowest, parent),
      m_fields(fields) {
    setObjectName(QStringLiteral("app-form-section"));
    // Made without a parent; the labels and layouts are attached to it first, and setChild passes
    // the whole to the card at the end.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(new SectionIconBox(icon, content));
    QLabel* heading = makeLabel(title, TextRole::titleMedium, content);
    heading->setObjectName(QStringLiteral("form-section-title"));
    heading->setWordWrap(true);
    // The title takes the spare width, which pushes the badge to the end of the row.
    row->addWidget(heading, 1);
    if (!badge.isEmpty()) {
        const QColor primary = AppTheme::current().colorScheme.primary;
        auto* pill = new AppBadge(badge, primary, withOpacity(primary, 0.10), QString(), content);
        pill->setObjectName(QStringLiteral("form-section-badge"));
        row->addWidget(pill, 0, Qt::AlignVCenter);
    }
    column->addLayout(row);
    // Adding the widget makes content its parent, so fields is deleted along with it and the
    // caller must not delete it separately.
    column->addWidget(fields);
    setChild(content);
}

bool AppFormSection::event(QEvent* event) {
    // The desktop may turn dark while a form is open.
    if (event->type() == QEvent::PaletteChange)
        setColor(AppTheme::current().colorScheme.surfaceContainerLowest);
    return AppCard::event(event);
}

}  // namespace dorvane::app
