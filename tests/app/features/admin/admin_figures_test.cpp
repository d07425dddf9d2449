/*
 * Checks the figures, search, ranking and number formats behind the admin console.
 * AdminFigures::derive reduces the loaded lists to counts and volumes per organisation, overall
 * totals and the number of organisations created this month. rankOrganizations then reads those
 * figures, so they have to be derived from the lists that hold the documents to be counted. The
 * current day and the time zone are passed in as arguments, which keeps the results independent of
 * the machine's clock and zone.
 */
#include <gtest/gtest.h>

#include <QTimeZone>
#include <limits>

#include "app/features/admin/domain/admin_figures.h"
#include "app/features/admin/domain/admin_formats.h"

using namespace dorvane::app;

namespace {

// Istanbul is three hours ahead of UTC on the dates used here, enough to move a late evening in
// UTC to the next local day.
const QTimeZone kIstanbul(QByteArrayLiteral("Europe/Istanbul"));
// Stands for the current day. Only its month and year matter to createdThisMonth, as the case
// later in March shows.
const QDate kToday(2026, 3, 15);

// Gives local Istanbul time, not UTC, so hour 0 is the first moment of the local day. The optional
// lets a case table mix it with std::nullopt.
std::optional<QDateTime> at(int year, int month, int day, int hour = 12) {
    return QDateTime(QDate(year, month, day), QTime(hour, 0), kIstanbul);
}

AdminOrganization organization(const QString& id, const QString& name,
                               std::optional<QDateTime> created = std::nullopt) {
    AdminOrganization o;
    o.id = id;
    o.name = name;
    o.createdAt = created;
    return o;
}

// Only the organisation and the amount are set, as the counts and volumes depend on nothing else.
AdminQuoteSummary quote(const QString& organizationId, qint64 total) {
    AdminQuoteSummary q;
    q.organizationId = organizationId;
    q.totalMinor = total;
    return q;
}

AdminServiceFormSummary form(const QString& organizationId, qint64 total) {
    AdminServiceFormSummary f;
    f.organizationId = organizationId;
    f.totalMinor = total;
    return f;
}

}  // namespace

// Documents are grouped by the organisation id they carry, whether or not that organisation is
// loaded. A stray document is therefore never lost from the totals.
TEST(AdminFiguresTest, CountsAndVolumesGoByOrganisationWithStrayDocumentsUnderTheEmptyId) {
    AdminLists lists;
    lists.organizations = {organization("a", "Acar"), organization("b", "Bora")};
    lists.quotes = {quote("a", 1000), quote("a", 2500), quote("b", 0), quote("", 700)};
    lists.serviceForms = {form("b", 300), form("c", 40)};
    const AdminFigures f = AdminFigures::derive(lists, kToday, kIstanbul);

    const struct {
        const char* id;
        int quotes;
        qint64 quoteVolume;
        int forms;
        qint64 formVolume;
    } expected[] = {
        {"a", 2, 3500, 0, 0}, {"b", 1, 0, 1, 300},
        {"", 1, 700, 0, 0},   // a quote without an organisation
        {"c", 0, 0, 1, 40},   // a form of an organisation not loaded
        {"zzz", 0, 0, 0, 0},  // nothing at all counts as 0
    };
    // Asking for an unknown id has to give 0 and not fail. "zzz" checks this for an id found
    // nowhere, and "b" shows that a quote of 0 still counts as one quote.
    for (const auto& e : expected) {
        SCOPED_TRACE(e.id);
        const QString id = QString::fromLatin1(e.id);
        EXPECT_EQ(f.quoteCount(id), e.quotes);
        EXPECT_EQ(f.quoteVolumeOf(id), e.quoteVolume);
        EXPECT_EQ(f.serviceFormCount(id), e.forms);
        EXPECT_EQ(f.serviceFormVolumeOf(id), e.formVolume);
    }
    // The totals take every loaded document, the stray ones included.
    EXPECT_EQ(f.quoteVolume, 4200);
    // 1000 + 2500 + 0 + 700 gives 4200 for the quotes, and 300 + 40 gives 340 for the forms.
    EXPECT_EQ(f.serviceFormVolume, 340);
    EXPECT_EQ(f.totalVolume, 4540);
    // Organisations can be looked up by id, so a caller need not search the list.
    EXPECT_EQ(f.organizationsById.value("b").name, "Bora");
}

// Sums stop at the limits of qint64. A wrapped sum would turn a huge volume into a negative one:
// twice max - 10 would come out as -22.
TEST(AdminFiguresTest, VolumesHoldAtTheIntegerLimitsInsteadOfWrapping) {
    const qint64 big = std::numeric_limits<qint64>::max() - 10;
    AdminLists lists;
    lists.quotes = {quote("a", big), quote("a", big)};
    // Adding -5 to the minimum checks the lower limit in the same way.
    lists.serviceForms = {form("a", std::numeric_limits<qint64>::min()), form("a", -5)};
    const AdminFigures f = AdminFigures::derive(lists, kToday, kIstanbul);
    EXPECT_EQ(f.quoteVolume, std::numeric_limits<qint64>::max());
    EXPECT_EQ(f.quoteVolumeOf("a"), std::numeric_limits<qint64>::max());
    EXPECT_EQ(f.serviceFormVolume, std::numeric_limits<qint64>::min());
    // The total adds the two volumes after they were held at their limits. Maximum plus minimum
    // fits in the range, so nothing is cut here and the result is exactly -1.
    EXPECT_EQ(f.totalVolume, -1) << "max + min";
    EXPECT_EQ(saturatingAdd(5, -7), -2);
}

// Year and month are compared after converting to the given zone. The day plays no part, so 31
// March counts although today is the 15th.
TEST(AdminFiguresTest, ThisMonthCountsOrganisationsOfTheCurrentLocalMonthOnly) {
    const struct {
        const char* name;
        std::optional<QDateTime> created;
        bool counts;
    } cases[] = {
        {"first moment of the month", at(2026, 3, 1, 0), true},
        {"today", at(2026, 3, 15), true},
        {"later this month", at(2026, 3, 31, 23), true},
        {"last month", at(2026, 2, 28), false},
        {"same month last year", at(2025, 3, 15), false},
        {"no date", std::nullopt, false},
        // 21:30 UTC on 28 February is already 1 March in Istanbul.
        {"local calendar", QDateTime(QDate(2026, 2, 28), QTime(21, 30), Qt::UTC), true},
        {"not yet local March", QDateTime(QDate(2026, 2, 28), QTime(20, 30), Qt::UTC), false},
    };
    AdminLists lists;
    int expected = 0;
    for (const auto& c : cases) {
        lists.organizations << organization(QString::fromUtf8(c.name), "x", c.created);
        AdminLists one;
        one.organizations = {lists.organizations.last()};
        // Each organisation is first derived alone, so that a failure names its case. The list of
        // all eight is checked after the loop and must give 4.
        EXPECT_EQ(AdminFigures::derive(one, kToday, kIstanbul).createdThisMonth, c.counts ? 1 : 0)
            << c.name;
        expected += c.counts ? 1 : 0;
    }
    EXPECT_EQ(AdminFigures::derive(lists, kToday, kIstanbul).createdThisMonth, expected);
}

// The typed text goes through adminSearchQuery, which trims and lower-cases it, and
// organizationMatches looks for the result inside the lower-cased fields. Both sides use the
// default case rules and not the Turkish ones, which is why some Turkish capitals do not match.
TEST(AdminFiguresTest, TheSearchLooksInTheContactFieldsAndTheOwnersEmail) {
    AdminOrganization o = organization("o1", "Acar Yapı");
    o.ownerId = "u1";
    o.contactName = "Ayşe Demir";
    o.phone = "+90 212 555 01 02";
    o.address = "Bağdat Cad. 12, İstanbul";
    o.countryCode = "TR";
    // Stored with capitals, so that "owner@example" only matches if the e-mail is lower-cased too.
    const QHash<QString, AdminUserProfile> users{
        {"u1", AdminUserProfile{"u1", "Owner@Example.com", "", "", std::nullopt}}};

    const struct {
        const char* typed;
        bool matches;
    } cases[] = {
        {"", true},
        {"   ", true},      // trimmed to nothing
        {"  acar ", true},  // trimmed, any case
        {"yapı", true},
        {"YAPI", false},          // "I" lower-cases to "i" by the default rules, not "ı"
        {"ayşe", true},           // contact name
        {"555 01", true},         // phone
        {"bağdat", true},         // address
        {"tr", true},             // country code
        {"owner@example", true},  // owner's e-mail, any case
        {"istanbul", false},      // "İstanbul" lower-cases to "i̇stanbul" by the default rules
        {"tesisat", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(organizationMatches(o, adminSearchQuery(QString::fromUtf8(c.typed)), users),
                  c.matches)
            << c.typed;
    }
    // An owner who is not loaded has no e-mail to match.
    EXPECT_FALSE(organizationMatches(o, "owner@", {}));
    // The e-mail is returned as it was stored; lower-casing is only for the search.
    EXPECT_EQ(ownerEmail(o, users), "Owner@Example.com");
    EXPECT_EQ(ownerEmail(o, {}), "");
}

TEST(AdminFiguresTest, FilteringKeepsTheLoadedOrder) {
    const QList<AdminOrganization> all = {organization("3", "Kuzey Tesisat"),
                                          organization("2", "Güney Yapı"),
                                          organization("1", "Kuzey Boya")};
    QStringList ids;
    // filterOrganizations takes the text as typed and prepares it itself, so the leading space
    // does no harm.
    for (const auto& o : filterOrganizations(all, " kuzey", {}))
        ids << o.id;
    // "3" before "1" is the loaded order. Sorting by id would give the reverse.
    EXPECT_EQ(ids, (QStringList{"3", "1"}));
    EXPECT_EQ(filterOrganizations(all, "", {}).size(), 3);
    EXPECT_TRUE(filterOrganizations(all, "yok", {}).isEmpty());
}

// Unlike the search, the initial follows the Turkish rules, where "i" becomes "İ" and "ı" becomes
// "I". An empty name gives "?", and a letter is taken together with its combining accent, so that
// the accent is not cut off.
TEST(AdminFiguresTest, TheInitialIsTheFirstCharacterInUpperCase) {
    const struct {
        const char* name;
        const char* initial;
    } cases[] = {
        {"acar", "A"},
        {"", "?"},
        {"ışık", "I"},
        {"çelik", "Ç"},
        // The console is Turkish in every language: a dotted i stays dotted.
        {"istanbul yapı", "İ"},
        {"1. Yapı", "1"},
        {"e\xCC\x81tude", "E\xCC\x81"},  // a letter with its combining accent
    };
    for (const auto& c : cases)
        EXPECT_EQ(organizationInitial(QString::fromUtf8(c.name)), QString::fromUtf8(c.initial))
            << c.name;
}

// The rank is decided by quotes plus forms. "2" has four documents worth 400 and comes before "5",
// which has three worth 140001.
TEST(AdminFiguresTest, TheRankingOrdersByDocumentsNotByVolumeAndKeepsTen) {
    AdminLists lists;
    for (int i = 1; i <= 12; ++i)
        lists.organizations << organization(QString::number(i), QStringLiteral("Firma %1").arg(i));
    // "2": 4 quotes and no forms; "5": 1 quote and 2 forms of a larger volume.
    for (int i = 0; i < 4; ++i)
        lists.quotes << quote("2", 100);
    lists.quotes << quote("5", 90000);
    lists.serviceForms << form("5", 50000) << form("5", 1);
    // "7" and "9" tie on two documents each.
    lists.quotes << quote("9", 10) << quote("9", 10) << quote("7", 10);
    lists.serviceForms << form("7", 5);
    const AdminFigures f = AdminFigures::derive(lists, kToday, kIstanbul);
    // Takes the order of ties from the organisation list and the counts from the figures.
    const QList<OrganizationUsage> ranked = rankOrganizations(lists.organizations, f);

    ASSERT_EQ(ranked.size(), kRankingSize);
    QStringList order;
    for (const auto& usage : ranked)
        order << usage.organization.id;
    // Equal counts keep the loaded order: 7 before 9, and the empty ones
    // 1, 3, 4, ... in theirs.
    EXPECT_EQ(order, (QStringList{"2", "5", "7", "9", "1", "3", "4", "6", "8", "10"}));
    // Positions start at 1. Index 1 of the list holds id "2", because the ids were numbered from
    // 1.
    EXPECT_EQ(ranked[0], (OrganizationUsage{1, lists.organizations[1], 4, 0, 400}));
    EXPECT_EQ(ranked[1], (OrganizationUsage{2, lists.organizations[4], 1, 2, 140001}));
    // Twelve organisations compete for ten places, so "11" and "12", which have no documents and
    // were loaded last, drop out.
    EXPECT_EQ(ranked[9].position, 10);
    EXPECT_TRUE(rankOrganizations({}, f).isEmpty());

    // Three organisations: three places.
    EXPECT_EQ(rankOrganizations(lists.organizations.mid(0, 3), f).size(), 3);
}

// Amounts are in hundredths of a lira. 123456 is 1234.56 lira and is shortened to 1,2 thousand
// ("B"); 150000000 is 1.5 million ("Mn"). Below a thousand the full amount is written with the
// sign in front.
TEST(AdminFormatsTest, CountsVolumesAndDatesAreWrittenTheTurkishWay) {
    EXPECT_EQ(formatAdminCount(1234567), "1234567") << "no grouping";
    // The shortened forms use no-break spaces. An ordinary space would look the same in a failure
    // message but not compare equal.
    const QString nbsp = QString(QChar(0x00A0));
    const struct {
        qint64 minor;
        QString text;
    } volumes[] = {
        {0, "₺0"},
        {99900, "₺999"},
        {123456, "1,2" + nbsp + "B" + nbsp + "₺"},
        {150000000, "1,5" + nbsp + "Mn" + nbsp + "₺"},
        {-150000, "-1,5" + nbsp + "B" + nbsp + "₺"},
    };
    for (const auto& v : volumes)
        EXPECT_EQ(formatAdminVolume(v.minor), v.text) << v.minor;
    // Only checks that the largest amount still produces some text, not which one.
    EXPECT_FALSE(formatAdminVolume(std::numeric_limits<qint64>::max()).isEmpty());

    // 21:30 UTC is 00:30 on the next day in Istanbul, so both formats must convert to the zone
    // before they take the day.
    const QDateTime evening(QDate(2026, 1, 5), QTime(21, 30), Qt::UTC);
    EXPECT_EQ(formatAdminDate(evening, kIstanbul), "06 Oca 2026") << "the local day";
    EXPECT_EQ(formatAdminDateTime(evening, kIstanbul), "06 Oca 2026 00:30");
    EXPECT_EQ(formatAdminDate(std::nullopt, kIstanbul), "—");
    EXPECT_EQ(formatAdminDateTime(std::nullopt, kIstanbul), "—");
}
