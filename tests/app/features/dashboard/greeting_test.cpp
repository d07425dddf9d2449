#include <gtest/gtest.h>

#include "app/core/localization/app_localizations.h"
#include "app/features/dashboard/domain/dashboard_figures.h"
#include "app/features/dashboard/domain/dashboard_header_model.h"
#include "app/features/dashboard/domain/greeting.h"
#include "tests/app/features/dashboard/dashboard_fixture.h"

using namespace dorvane;
using namespace dorvane::app;
using test::at;
using test::kBerlin;
using test::kIstanbul;
using test::kListLimit;
using G = GreetingPeriod;

TEST(DashboardGreeting, ThePeriodFollowsTheLocalHour) {
    const struct {
        int hour, minute;
        G period;
    } cases[] = {{4, 59, G::night},     {5, 0, G::morning},     {11, 59, G::morning},
                 {12, 0, G::afternoon}, {17, 59, G::afternoon}, {18, 0, G::evening},
                 {22, 59, G::evening},  {23, 0, G::night},      {0, 0, G::night}};
    for (const QTimeZone& zone : {kIstanbul, kBerlin}) {
        for (const auto& c : cases) {
            const QDateTime local = at(zone, 2025, 7, 10, c.hour, c.minute);
            EXPECT_EQ(greetingPeriodFor(local, zone), c.period)
                << zone.id().constData() << " " << c.hour << ":" << c.minute;
            // The same instant read in UTC would be another hour.
            EXPECT_EQ(greetingPeriodFor(local.toUTC(), zone), c.period);
        }
    }
    // On the morning Berlin moves its clocks forward, 03:00 UTC is 05:00
    // local (summer time), not 04:00.
    const QDateTime change(QDate(2025, 3, 30), QTime(3, 0), QTimeZone::utc());
    EXPECT_EQ(greetingPeriodFor(change, kBerlin), G::morning);
    EXPECT_EQ(greetingPeriodFor(change.addSecs(-60), kBerlin), G::night);
    EXPECT_EQ(greetingPeriodFor(change, kIstanbul), G::morning);  // 06:00
}

TEST(DashboardGreeting, TheGreetingInEachLanguage) {
    const AppLocalizationsTr tr;
    const AppLocalizationsEn en;
    const AppLocalizationsDe de;
    const struct {
        G period;
        const char *tr, *en, *de;
    } cases[] = {{G::morning, "Günaydın", "Good morning", "Guten Morgen"},
                 {G::afternoon, "İyi günler", "Good afternoon", "Guten Tag"},
                 {G::evening, "İyi akşamlar", "Good evening", "Guten Abend"},
                 {G::night, "İyi geceler", "Good night", "Gute Nacht"}};
    for (const auto& c : cases) {
        EXPECT_EQ(greetingText(tr, c.period), c.tr);
        EXPECT_EQ(greetingText(en, c.period), c.en);
        EXPECT_EQ(greetingText(de, c.period), c.de);
    }
}

TEST(DashboardGreeting, ThePreferredNameIsTheFirstCandidateThatIsNotBlank) {
    using O = std::optional<QString>;
    const struct {
        const char* name;
        QString contact;
        O display;
        O email;
        QString organization;
        QString expected;
    } cases[] = {
        {"contact, trimmed", "  Ayşe Yılmaz  ", O("Display"), O("a@b.c"), "Org", "Ayşe Yılmaz"},
        {"blank contact", "   ", O("Mehmet Kaya"), O("a@b.c"), "Org", "Mehmet Kaya"},
        {"display trimmed", "", O("  Mehmet "), std::nullopt, "Org", "Mehmet"},
        {"e-mail before @", "", std::nullopt, O("ayse.k@example.com"), "Org", "ayse.k"},
        {"e-mail without @", "", O(""), O(" ayse "), "Org", "ayse"},
        {"e-mail @ first", "", O(" "), O("@example.com"), "Acar Tesisat", "Acar Tesisat"},
        {"organisation", "", std::nullopt, std::nullopt, " Acar ", "Acar"},
        {"nothing", "", std::nullopt, std::nullopt, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(preferredUserName(c.contact, c.display, c.email, c.organization), c.expected)
            << c.name;
    }
}

TEST(DashboardGreeting, TheHeaderModelFromOrganisationIdentityAndNow) {
    const AppLocalizationsEn en;
    const QDateTime now = at(kIstanbul, 2025, 12, 15, 9, 30);
    const MonthFigures figures = computeMonthFigures({}, kListLimit, "TRY", now, kIstanbul);

    Organization org;
    org.name = QStringLiteral("Acar Tesisat");
    org.contactName = QStringLiteral("  Ayşe Nur Acar ");
    org.logoUrl = QStringLiteral("data:image/png;base64,AAAA");
    const UserIdentity identity{QStringLiteral("Ayşe Nur Acar"),
                                QStringLiteral("ayse@example.com")};
    DashboardHeaderModel model =
        dashboardHeaderModel(en, figures, org, identity, 12, now, kIstanbul, "en");
    EXPECT_EQ(model.greeting, "Good morning");
    EXPECT_EQ(model.preferredName, "Ayşe Nur Acar");
    EXPECT_EQ(model.title(), "Good morning, Ayşe");
    EXPECT_EQ(model.avatarName(), "Ayşe Nur Acar");
    EXPECT_EQ(model.organizationLine(en), "Today's business summary for Acar Tesisat");
    EXPECT_EQ(model.logoUrl, org.logoUrl);
    EXPECT_EQ(model.dateLabel, "15 December Monday");
    EXPECT_EQ(model.statusSentence, "You're ready to create your first quote.");
    EXPECT_EQ(model.approvalsCount, 12);

    const AppLocalizationsTr tr;
    const AppLocalizationsDe de;
    EXPECT_EQ(model.organizationLine(tr), "Acar Tesisat için bugünün iş özeti");
    EXPECT_EQ(model.organizationLine(de), "Die heutige Geschäftsübersicht für Acar Tesisat");

    // Signed out of everything: the greeting alone, no line, no logo.
    model = dashboardHeaderModel(en, figures, std::nullopt, std::nullopt, 0,
                                 at(kIstanbul, 2025, 12, 15, 23, 10), kIstanbul, "en");
    EXPECT_EQ(model.title(), "Good night");
    EXPECT_EQ(model.avatarName(), "");
    EXPECT_EQ(model.organizationLine(en), "");
    EXPECT_EQ(model.logoUrl, "");

    // An organisation without any person's name: the avatar shows its name.
    Organization bare;
    bare.name = QStringLiteral("Baran Yapı");
    model = dashboardHeaderModel(en, figures, bare, UserIdentity{QString(), std::nullopt}, 0, now,
                                 kIstanbul, "en");
    EXPECT_EQ(model.preferredName, "Baran Yapı");
    EXPECT_EQ(model.title(), "Good morning, Baran");
}
