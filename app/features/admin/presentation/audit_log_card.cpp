/*
 * Shows audit events as rows of a six-column console table. setHistory turns each event into cells
 * through auditRow, resolving companies and actors with the two lookup tables it is given, and
 * passes the finished rows to the base card. The constructor sets the columns, the empty text and
 * the header, which do not change afterwards. The card itself stores neither the events nor the
 * lookups, so a change in either needs another setHistory.
 */
#include "app/features/admin/presentation/audit_log_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/features/admin/domain/activity_history.h"
#include "app/features/admin/domain/admin_formats.h"
#include "app/features/admin/presentation/console_table.h"

namespace dorvane::app {

namespace {

// The order here is the order of the cells in auditRow; a column added, moved or removed must be
// changed in both.
QList<ConsoleColumn> auditColumns() {
    return {{QStringLiteral("Tarih"), 160}, {QStringLiteral("Firma"), 190},
            {QStringLiteral("İşlem"), 230}, {QStringLiteral("Tutar"), 110},
            {QStringLiteral("Durum"), 150}, {QStringLiteral("Yönetici / Not"), 250}};
}

QList<ConsoleCell> auditRow(const AdminAuditLog& event,
                            const QHash<QString, AdminOrganization>& organizationsById,
                            const QHash<QString, AdminUserProfile>& usersById,
                            const QTimeZone& zone) {
    ConsoleCell date;
    // The zone decides the day on show: 21:30 UTC is 00:30 of the next day at UTC+3.
    date.primary = formatAdminDateTime(event.createdAt, zone);

    ConsoleCell company;
    company.primary = activityCompany(event, organizationsById);
    company.bold = true;

    ConsoleCell action;
    action.kind = ConsoleCell::Kind::action;
    action.icon = event.actionIcon();
    action.primary = event.actionLabel();

    ConsoleCell amount;
    amount.primary = activityAmount(event);

    // Label, text colour and background come from one lookup of the status, so they cannot
    // disagree.
    const StatusBadgeStyle style = statusBadgeStyle(event.status);
    ConsoleCell status;
    status.kind = ConsoleCell::Kind::badge;
    status.primary = style.label;
    status.badgeText = style.text;
    status.badgeBackground = style.background;

    ConsoleCell actor;
    actor.primary = activityActor(event, usersById);
    actor.bold = true;
    actor.secondary = event.note;

    return {date, company, action, amount, status, actor};
}

}  // namespace

AuditLogCard::AuditLogCard(QWidget* parent)
    : ConsoleTableCard(auditColumns(), 64, QStringLiteral("history_toggle_off"),
                       QStringLiteral("Henüz yönetici işlemi kaydedilmemiş."), parent) {
    setObjectName(QStringLiteral("admin-audit-log"));
    // The base constructor has already run, so its table, empty state and header area can be used
    // here.
    table()->setObjectName(QStringLiteral("admin-audit-rows"));
    emptyState()->setObjectName(QStringLiteral("admin-audit-empty"));

    auto* header = new QHBoxLayout;
    header->setContentsMargins(20, 18, 20, 18);
    header->setSpacing(12);
    header->addWidget(new IconTile(QStringLiteral("history"), console::kAccent, 40, 22, this));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(console::label(QStringLiteral("Platform işlem geçmişi"), 18, QFont::Bold,
                                     console::kDisplay, this));
    titles->addWidget(new ConsoleElidedLabel(
        QStringLiteral("Kullanıcı, firma, teklif ve servis formu hareketlerini zaman sırasıyla "
                       "izleyin."),
        13, QFont::Normal, console::kMuted, this));
    header->addLayout(titles, 1);
    headerArea()->addLayout(header);
}

void AuditLogCard::setHistory(const QList<AdminAuditLog>& history,
                              const QHash<QString, AdminOrganization>& organizationsById,
                              const QHash<QString, AdminUserProfile>& usersById,
                              const QTimeZone& zone) {
    QList<QList<ConsoleCell>> rows;
    rows.reserve(history.size());
    // Rows keep the order of the history; nothing is sorted here, so the caller has to pass the
    // events in the order they should appear.
    for (const AdminAuditLog& event : history)
        rows.append(auditRow(event, organizationsById, usersById, zone));
    showRows(std::move(rows));
}

}  // namespace dorvane::app
