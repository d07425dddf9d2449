/*
 * Shows a short list of organisations with a button beneath it that calls back to open the full
 * table. The constructor builds the fixed frame, and setOrganizations fills the inner list,
 * rebuilding it when the visible text differs from what was last shown. That text is kept in
 * m_shown, which serves both as the key for this comparison and as the answer of rows().
 */
#include "app/features/admin/presentation/recent_organizations_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/screen_guard.h"
#include "app/features/admin/domain/admin_figures.h"

namespace dorvane::app {

RecentOrganizationsCard::RecentOrganizationsCard(std::function<void()> onViewAll, QWidget* parent)
    : PanelCard(QStringLiteral("domain_add"), QStringLiteral("Son eklenen firmalar"),
                QStringLiteral("En yeni müşteri hesaplarına hızlı bakış"), parent) {
    setObjectName(QStringLiteral("admin-recent-organizations"));
    // The rows get a container of their own, so a rebuild can empty its layout without touching
    // the button below.
    m_list = new QWidget(this);
    m_rows = new QVBoxLayout(m_list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    body()->addWidget(m_list);
    body()->addSpacing(12);
    m_viewAll = new QPushButton(QStringLiteral("Tüm firmaları yönet"), this);
    m_viewAll->setObjectName(QStringLiteral("admin-view-all-organizations"));
    m_viewAll->setProperty("variant", "tonal");
    m_viewAll->setCursor(Qt::PointingHandCursor);
    m_viewAll->setIcon(AppIcons::icon(QStringLiteral("arrow_forward"), console::kAccent, 18));
    // The arrow after the label. (An alignment flag would follow the
    // button's own direction, so a stretch keeps it at the right.)
    m_viewAll->setLayoutDirection(Qt::RightToLeft);
    connect(m_viewAll, &QPushButton::clicked, this,
            [onViewAll = std::move(onViewAll)] { runAction(onViewAll); });
    auto* end = new QHBoxLayout;
    end->addStretch(1);
    end->addWidget(m_viewAll);
    body()->addLayout(end);
}

// Works in two passes: the first computes the text of each row, the second creates widgets, and
// between them an unchanged list returns early. This keeps the existing row widgets when new data
// arrives that looks the same.
void RecentOrganizationsCard::setOrganizations(const QList<AdminOrganization>& organizations,
                                               const QHash<QString, AdminUserProfile>& usersById) {
    QStringList shown;
    QStringList details;
    for (const AdminOrganization& organization : organizations) {
        const QString email = ownerEmail(organization, usersById);
        details << (email.isEmpty() ? organization.contactName : email);
        shown << organization.name + QLatin1Char('\n') + details.last();
    }
    // The count check matters on the first call with an empty list: both lists are empty and
    // equal, yet the placeholder has not been built. Once it is there the count is 1, and further
    // empty lists return here.
    if (shown == m_shown && m_rows->count() > 0)
        return;
    m_shown = shown;
    // takeAt hands over the layout item but does not delete its widget, so both are deleted here.
    // It returns null once the layout is empty, which ends the loop.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (organizations.isEmpty()) {
        QLabel* empty = console::label(QStringLiteral("Henüz kayıtlı firma bulunmuyor."), 14,
                                       QFont::Normal, console::kMuted, m_list);
        empty->setObjectName(QStringLiteral("admin-recent-empty"));
        m_rows->addWidget(empty);
        return;
    }
    for (int i = 0; i < organizations.size(); ++i) {
        // Dividers go between rows only: three organisations make three rows and two dividers.
        if (i > 0)
            m_rows->addWidget(consoleDivider(m_list));
        const AdminOrganization& organization = organizations[i];
        auto* row = new QWidget(m_list);
        row->setObjectName(QStringLiteral("admin-recent-row"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 10, 0, 10);
        line->setSpacing(12);
        line->addWidget(new LetterCircle(organizationInitial(organization.name), 38, row));
        auto* names = new QVBoxLayout;
        names->setSpacing(2);
        auto* name = new ConsoleElidedLabel(organization.name, 14, QFont::Bold, console::kInk, row);
        name->setObjectName(QStringLiteral("admin-recent-name"));
        names->addWidget(name);
        // The first pass added one detail per organisation in the same order, so the index fits
        // both lists.
        auto* detail = new ConsoleElidedLabel(details[i], 12, QFont::Normal, console::kMuted, row);
        detail->setObjectName(QStringLiteral("admin-recent-detail"));
        names->addWidget(detail);
        // The stretch gives the names all the width left beside the circle.
        line->addLayout(names, 1);
        m_rows->addWidget(row);
    }
}

// Empty while the placeholder is shown, since the placeholder's text is not part of the key.
QStringList RecentOrganizationsCard::rows() const {
    return m_shown;
}

}  // namespace dorvane::app
