#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "app/core/domain/organization.h"
#include "app/core/services/user_identity.h"

namespace dorvane::app {

class AppLocalizations;
struct MonthFigures;

// What the dashboard's header shows, formed from one moment "now".
struct DashboardHeaderModel {
    QString greeting;
    QString preferredName;
    QString organizationName;  // empty without organisation
    QString logoUrl;           // empty without organisation or logo
    QString dateLabel;
    QString statusSentence;
    int approvalsCount = 0;

    // The greeting with the preferred name's first word.
    QString title() const;
    // The muted line under the title; empty without organisation name.
    QString organizationLine(const AppLocalizations& texts) const;
    // The avatar's name: the preferred name, else the organisation's.
    QString avatarName() const;

    bool operator==(const DashboardHeaderModel&) const = default;
};

DashboardHeaderModel dashboardHeaderModel(const AppLocalizations& texts,
                                          const MonthFigures& figures,
                                          const std::optional<Organization>& organization,
                                          const std::optional<UserIdentity>& identity,
                                          int approvalsCount, const QDateTime& now,
                                          const QTimeZone& zone, const QString& localeTag);

}  // namespace dorvane::app
