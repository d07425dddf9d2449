/*
 * Gathers the texts of the dashboard's header into one comparable value. dashboardHeaderModel()
 * fills the fields from the month's figures, the organisation and the user, either of which may be
 * absent; the methods then derive the title, organisation line and avatar name from those fields.
 */
#include "app/features/dashboard/domain/dashboard_header_model.h"

#include "app/features/dashboard/domain/dashboard_figures.h"
#include "app/features/dashboard/domain/dashboard_texts.h"
#include "app/features/dashboard/domain/greeting.h"

namespace dorvane::app {

QString DashboardHeaderModel::title() const {
    return greetingTitle(greeting, preferredName);
}

QString DashboardHeaderModel::organizationLine(const AppLocalizations& texts) const {
    // The app:: prefix is needed: inside the class the plain name finds this method, which hides
    // the free function.
    return app::organizationLine(texts, organizationName);
}

QString DashboardHeaderModel::avatarName() const {
    return preferredName.isEmpty() ? organizationName : preferredName;
}

DashboardHeaderModel dashboardHeaderModel(const AppLocalizations& texts,
                                          const MonthFigures& figures,
                                          const std::optional<Organization>& organization,
                                          const std::optional<UserIdentity>& identity,
                                          int approvalsCount, const QDateTime& now,
                                          const QTimeZone& zone, const QString& localeTag) {
    DashboardHeaderModel model;
    // Greeting and date label use the same moment and zone, so they cannot disagree around
    // midnight.
    model.greeting = greetingText(texts, greetingPeriodFor(now, zone));
    const QString contactName = organization ? organization->contactName : QString();
    model.organizationName = organization ? organization->name : QString();
    model.logoUrl = organization ? organization->logoUrl : QString();
    // The organisation name must already be in the model, as it is passed on here. The e-mail is
    // optional in itself, while the name has to be wrapped to express a missing identity.
    model.preferredName = preferredUserName(
        contactName, identity ? std::optional<QString>(identity->name) : std::nullopt,
        identity ? identity->email : std::nullopt, model.organizationName);
    model.dateLabel = dashboardDateLabel(now, zone, localeTag);
    model.statusSentence = statusSentence(texts, figures);
    model.approvalsCount = approvalsCount;
    return model;
}

}  // namespace dorvane::app
