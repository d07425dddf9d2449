/*
 * Runs the operator's dashboard inside the whole app, with documents written to the store, and
 * checks what its sections, error view and layouts show. The usual path is signInOperator, then
 * putPlatformData or a few single writes, then open, dashboard and showsContent; that last wait
 * comes before the widgets are read because the data arrives asynchronously. Sections are then
 * switched on the same dashboard object, so a test can also see what survives a switch. Expected
 * texts hang on the fixture's fixed clock and on its documents o1 to o4, so a change there moves
 * numbers in several tests.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/app.h"
#include "app/features/admin/application/admin_providers.h"
#include "app/features/admin/domain/admin_formats.h"
#include "app/features/admin/presentation/admin_dashboard.h"
#include "app/features/admin/presentation/admin_header.h"
#include "app/features/admin/presentation/admin_sidebar.h"
#include "app/features/admin/presentation/admin_status_screens.h"
#include "app/features/admin/presentation/analytics_dashboard.h"
#include "app/features/admin/presentation/audit_log_card.h"
#include "app/features/admin/presentation/console_cards.h"
#include "app/features/admin/presentation/console_style.h"
#include "app/features/admin/presentation/console_table.h"
#include "app/features/admin/presentation/organization_table_card.h"
#include "app/features/admin/presentation/recent_organizations_card.h"
#include "app/features/admin/presentation/super_admin_screen.h"
#include "platform/router/router.h"
#include "tests/app/features/admin/presentation/console_fixture.h"
#include "tests/app/features/auth/screen_driver.h"

using namespace dorvane;
using namespace dorvane::app;
using test::ConsoleTest;

namespace {

// Keeps the order that legends() gives. The expectations rely on it: quotes first, then service
// forms, then volume, so a list starting "5", "2" means five quotes and two forms.
QStringList legendValues(const ActivitySummary* summary) {
    QStringList values;
    for (const Legend* legend : summary->legends())
        values << legend->value();
    return values;
}

// Flattens a table to one string per row, so that a single comparison covers cells, row order and
// row count. In the expected texts " | " parts the cells and "\n" parts the two lines within a
// cell.
QStringList tableRows(const ConsoleTable* table) {
    QStringList rows;
    for (int i = 0; i < table->rows(); ++i)
        rows << table->rowText(i);
    return rows;
}

// Takes minor units. Expected amounts go through the app's own formatter, so a test using this
// checks which records were summed, not how an amount is written; the empty-platform test compares
// with a literal ₺0 instead.
QString volume(qint64 minor) {
    return formatAdminVolume(minor);
}

}  // namespace

// The expected volume is 1457000 minor units. q5 names no organisation and still counts here,
// because the overview sums quotes and not organisations. The text date of o4 puts it first in the
// recent list but keeps it out of the month's "+1".
TEST_F(ConsoleTest, TheOverviewCountsTheLoadedOrganisationsAndTheirActivity) {
    signInOperator();
    putPlatformData();
    open();
    AdminDashboard* console = dashboard();
    // ASSERT, not EXPECT: showsContent also answers false for a null dashboard, and the lines
    // below dereference it.
    ASSERT_TRUE(showsContent(console));
    EXPECT_EQ(console->section(), AdminSection::overview);
    EXPECT_EQ(console->header()->title(), "Genel bakış");

    // Four organisations, one of them created this month (o4's date is
    // text, o2's last month, o3's a year ago).
    EXPECT_EQ(console->organizationsMetric()->value(), "4");
    EXPECT_EQ(console->organizationsMetric()->caption(), "+1 bu ay");
    // Five quotes (the soft-deleted one too), two forms (not the deleted
    // one), and the volume of all five quotes.
    EXPECT_EQ(legendValues(console->overviewInsights()->summary()),
              (QStringList{"5", "2", volume(150000 + 250000 + 50000 + 1000000 + 7000)}));
    // The newest by creation, with the owner's e-mail or else the contact.
    EXPECT_EQ(console->recentOrganizations()->rows(),
              (QStringList{"Deniz Boya\ncan@cinar.de", "Acar Yapı\nayse@acaryapi.com.tr",
                           "Boğaziçi Tesisat\nMehmet Kaya", "Çınar Elektrik\ncan@cinar.de"}));

    // "Tüm firmaları yönet" opens the organisations.
    test::click(console->recentOrganizations(), "admin-view-all-organizations");
    EXPECT_EQ(console->section(), AdminSection::organizations);
    // Both cards can be asked after the switch, so it is visibility and not existence that tells
    // which section is on screen.
    EXPECT_TRUE(console->organizationTable()->isVisible());
    EXPECT_FALSE(console->recentOrganizations()->isVisible());
    world->screenshots("console-organizations");
}

TEST_F(ConsoleTest, AnEmptyPlatformShowsZerosAndItsEmptyStates) {
    signInOperator();
    // Opened without putPlatformData. The operator's own record is in the store by now, and the
    // zeros below show that it adds to none of these counts.
    open();
    AdminDashboard* console = dashboard();
    ASSERT_TRUE(showsContent(console));
    EXPECT_EQ(console->organizationsMetric()->value(), "0");
    EXPECT_EQ(console->organizationsMetric()->caption(), "+0 bu ay");
    EXPECT_EQ(legendValues(console->overviewInsights()->summary()), (QStringList{"0", "0", "₺0"}));
    EXPECT_TRUE(world->visible(QStringLiteral("admin-recent-empty")));
    console->setSection(AdminSection::analytics);
    EXPECT_TRUE(console->analytics()->isRankingEmpty());
    console->setSection(AdminSection::audit);
    EXPECT_TRUE(console->auditLog()->isEmptyShown());
    world->screenshots("console-empty-audit");
}

// Gaps in the documents show in the rows: o4 has no currency and is listed with TRY, o3 has no
// country code and leaves the place before the bullet blank, and o2 has neither phone nor a
// readable owner, so its contact line falls back to a fixed text. The volume column sums quotes
// alone: o1 gets 150000 + 250000 + 50000 = 450000, while o2 stays at zero although its form f1
// carries 30000.
TEST_F(ConsoleTest, TheOrganisationTableListsContactsCountsAndDatesAndFilters) {
    signInOperator();
    putPlatformData();
    open();
    AdminDashboard* console = dashboard();
    ASSERT_TRUE(showsContent(console));
    console->setSection(AdminSection::organizations);
    OrganizationTableCard* card = console->organizationTable();
    const QString v0 = volume(0);
    EXPECT_EQ(tableRows(card->table()),
              (QStringList{
                  "Deniz Boya\ncan@cinar.de | Deniz Er\ncan@cinar.de | Alsancak, İzmir\nTR • TRY"
                  " | 0 | 0 | " +
                      v0 + " | —",
                  "Acar Yapı\nayse@acaryapi.com.tr | Ayşe Acar\n+90 212 555 01 02 • "
                  "ayse@acaryapi.com.tr | Bağdat Cad. 12, Kadıköy, İstanbul\nTR • TRY | 3 | 0 | " +
                      volume(450000) + " | 02 Mar 2026",
                  "Boğaziçi Tesisat\nMehmet Kaya | Mehmet Kaya\nİletişim bilgisi yok | Adres "
                  "belirtilmemiş\nTR • TRY | 0 | 1 | " +
                      v0 + " | 20 Şub 2026",
                  "Çınar Elektrik\ncan@cinar.de | Yetkili belirtilmemiş\n+49 30 1234 • "
                  "can@cinar.de | Adres belirtilmemiş\n • EUR | 1 | 1 | " +
                      volume(1000000) + " | 10 Mar 2025",
              }));
    // Row 1 is o1, since o4 takes row 0 by its text date. The letter is the initial of the
    // organisation's name.
    EXPECT_EQ(card->table()->cell(1, 0).letter, "A");

    // The search: contact, owner's e-mail, then nothing, then all again.
    const struct {
        const char* typed;
        int rows;
    } searches[] = {{"mehmet", 1}, {"AYSE@ACAR", 1}, {"  can@", 2}, {"yok-boyle", 0}, {"", 4}};
    // Matching ignores case and outer spaces: the upper-case search still finds o1 by its owner's
    // e-mail, and "  can@" finds both o3 and o4, which share an owner.
    for (const auto& s : searches) {
        test::typeInto(console, "admin-organization-search", QString::fromUtf8(s.typed));
        // Read straight after typeInto, without waitUntil: the test expects the filter to have
        // been applied by then.
        EXPECT_EQ(card->table()->rows(), s.rows) << s.typed;
        EXPECT_EQ(card->isEmptyShown(), s.rows == 0) << s.typed;
    }

    // A search does not touch the overview, and survives the other sections.
    test::typeInto(console, "admin-organization-search", "mehmet");
    console->setSection(AdminSection::overview);
    EXPECT_EQ(console->organizationsMetric()->value(), "4");
    EXPECT_EQ(console->recentOrganizations()->rows().size(), 4);
    console->setSection(AdminSection::organizations);
    // The search text is held by the dashboard across section switches, and the table is still
    // filtered by it on return: one row, not four.
    EXPECT_EQ(console->searchText(), "mehmet");
    EXPECT_EQ(card->table()->rows(), 1);

    // A new organisation arrives while searching: the field is kept.
    QLineEdit* field = card->searchField();
    field->setFocus();
    world->privileged().put("organizations/o5",
                            {{"name", "Mehmet Usta"}, {"createdAt", march(14)}});
    // The new document reaches the open console without a refresh. Its name matches the text still
    // in the field, so the filtered table goes from one row to two.
    ASSERT_TRUE(test::waitUntil([&] { return card->table()->rows() == 2; }));
    // Compares pointers: a card that rebuilt its field on new data would fail here even with the
    // same text, and an operator typing at that moment would lose focus.
    EXPECT_EQ(card->searchField(), field);
    EXPECT_EQ(field->text(), "mehmet");
    EXPECT_EQ(console->organizationsMetric()->value(), "5");
    // o5 is dated one day before the fixed clock, so it joins o1 in the current month.
    EXPECT_EQ(console->organizationsMetric()->caption(), "+2 bu ay");
}

// The rank goes by quotes plus service forms, not by volume: o3 has 1 + 1 = 2 documents and stays
// below o1 with 3, although its volume of 1000000 is more than twice the 450000 of o1. q5 belongs
// to no organisation, so it is in the total of five quotes but in no row, where the quotes add up
// to 3 + 1 = 4.
TEST_F(ConsoleTest, AnalyticsRankTheTenBusiestOrganisationsByDocuments) {
    signInOperator();
    putPlatformData();
    open();
    AdminDashboard* console = dashboard();
    ASSERT_TRUE(showsContent(console));
    test::click(console->sidebar(), "admin-sidebar-analytics");
    EXPECT_EQ(console->section(), AdminSection::analytics);
    EXPECT_EQ(console->header()->subtitle(),
              "Teklif ve servis formu kullanımını, işlem hacmini ve dönüşümü analiz edin.");
    AnalyticsDashboard* analytics = console->analytics();

    QStringList metrics;
    for (const MetricCard* card : analytics->metrics())
        metrics << card->label() + ": " + card->value() + " (" + card->caption() + ")";
    // Unlike the overview, this volume takes the service forms too: f1 adds 30000, f3 adds 0, and
    // the soft-deleted f2 with its 900000 stays out.
    EXPECT_EQ(metrics,
              (QStringList{
                  "Kayıtlı kullanıcı: 2 (4 firmada)",
                  "Toplam teklif: 5 (Son 1.000 kayıt)",
                  "Servis formu: 2 (Son 1.000 kayıt)",
                  "Toplam işlem hacmi: " + volume(1457000 + 30000) + " (Teklif + servis formu)",
              }));

    // o1: 3 documents; o3: 2 with the largest volume; o2: 1; o4: none.
    QStringList ranking;
    for (const OrganizationUsageRow* row : analytics->rankingRows()) {
        QStringList chips;
        for (const UsageChip* chip : row->chips())
            chips << chip->text();
        // The position comes from the usage record itself and starts at 1, so the text checks the
        // stored rank as well as the order of the rows.
        ranking << QString::number(row->usage().position) + ". " + row->usage().organization.name +
                       ": " + chips.join(", ");
    }
    // The volume chip also includes forms. That is why o2 shows 30000 here and zero in the
    // organisation table.
    EXPECT_EQ(ranking, (QStringList{
                           "1. Acar Yapı: 3 teklif, 0 servis, " + volume(450000),
                           "2. Çınar Elektrik: 1 teklif, 1 servis, " + volume(1000000),
                           "3. Boğaziçi Tesisat: 0 teklif, 1 servis, " + volume(30000),
                           "4. Deniz Boya: 0 teklif, 0 servis, " + volume(0),
                       }));
    // Dividers stand between neighbouring rows, so four rows have three.
    EXPECT_EQ(analytics->rankingDividers(), 3);
    // Wide rows share the line; narrow ones stack.
    EXPECT_FALSE(analytics->rankingRows().first()->isNarrow());
    world->screenshots("console-analytics");
    world->app().resize(560, 900);
    // The resize reaches the rows through later layout work, so the narrow state is waited for and
    // not read at once.
    EXPECT_TRUE(test::waitUntil([&] { return analytics->rankingRows().first()->isNarrow(); }));
    world->screenshots("console-analytics-narrow");
}

// Thirteen rows come from two sources: e1 and e2 are stored events, the rest are built from
// organisations, users, quotes and forms. Records without a usable date give no row, which leaves
// out o4 and the second user; the soft-deleted form f2 is missing too, but the soft-deleted quote
// q3 is listed. f3 has a null creation date and stands at its service date instead.
TEST_F(ConsoleTest, TheActivityHistoryMergesStoredAndBuiltEventsNewestFirst) {
    signInOperator();
    putPlatformData();
    open();
    AdminDashboard* console = dashboard();
    ASSERT_TRUE(showsContent(console));
    console->setSection(AdminSection::audit);
    const ConsoleTable* table = console->auditLog()->table();
    // The columns are time, organisation, action, amount, status, and actor with a note below.
    // Codes without a label appear as stored, such as plan_changed, suspended and expired, and so
    // does the id o-gone, which has no organisation document. An actor without a display name
    // becomes "Dorvane sistemi". The price stored in e1 does not fill the amount column.
    EXPECT_EQ(
        tableRows(table),
        (QStringList{
            "14 Mar 2026 12:00 | o-gone | Sistem işlemi | — | suspended | Dorvane sistemi",
            "13 Mar 2026 12:00 | Acar Yapı | plan_changed | — | Aktif | Ayşe Acar\nYıllık "
            "plana geçildi",
            "12 Mar 2026 12:00 | Çınar Elektrik | Servis formu oluşturuldu | " + volume(0) +
                " | Müşteri onayladı | Dorvane sistemi\nYeni servis formu oluşturuldu.",
            "09 Mar 2026 12:00 | Boğaziçi Tesisat | Servis formu oluşturuldu | " + volume(30000) +
                " | Tamamlandı | Dorvane sistemi\nYeni servis formu oluşturuldu.",
            "08 Mar 2026 12:00 |  | Teklif oluşturuldu | " + volume(7000) +
                " | Görüntülendi | Dorvane sistemi\nYeni teklif kaydı oluşturuldu.",
            "07 Mar 2026 12:00 | Çınar Elektrik | Teklif oluşturuldu | " + volume(1000000) +
                " | Taslak | Dorvane sistemi\nYeni teklif kaydı oluşturuldu.",
            "05 Mar 2026 12:00 | Acar Yapı | Teklif oluşturuldu | " + volume(50000) +
                " | expired | Ayşe Acar\nYeni teklif kaydı oluşturuldu.",
            "04 Mar 2026 12:00 | Acar Yapı | Teklif oluşturuldu | " + volume(250000) +
                " | Kabul edildi | Ayşe Acar\nYeni teklif kaydı oluşturuldu.",
            "03 Mar 2026 12:00 | Acar Yapı | Teklif oluşturuldu | " + volume(150000) +
                " | Gönderildi | Ayşe Acar\nYeni teklif kaydı oluşturuldu.",
            "02 Mar 2026 12:00 | Acar Yapı | Firma oluşturuldu | — | Aktif | Ayşe "
            "Acar\nAcar Yapı firma hesabı oluşturuldu.",
            "01 Mar 2026 12:00 | Acar Yapı | Kullanıcı kaydoldu | — | Doğrulandı | Ayşe "
            "Acar\nayse@acaryapi.com.tr hesabı oluşturuldu.",
            "20 Şub 2026 12:00 | Boğaziçi Tesisat | Firma oluşturuldu | — | Aktif | "
            "Dorvane sistemi\nBoğaziçi Tesisat firma hesabı oluşturuldu.",
            "10 Mar 2025 12:00 | Çınar Elektrik | Firma oluşturuldu | — | Aktif | Dorvane "
            "sistemi\nÇınar Elektrik firma hesabı oluşturuldu.",
        }));
    // Badges in their colours; the bolt for codes of its own.
    EXPECT_EQ(table->cell(1, 4).badgeText, QColor(0x15803D));
    // Row 0 is e2. Its status has no label of its own, and it still gets a badge background.
    EXPECT_EQ(table->cell(0, 4).badgeBackground, QColor(0xEAF3EF));
    EXPECT_EQ(table->cell(1, 2).icon, "bolt");
    // Row 9 is the creation of o1: two stored events, two forms and five quotes are newer, and 2 +
    // 2 + 5 = 9 rows stand above it.
    EXPECT_EQ(table->cell(9, 2).icon, "domain_add");
    world->screenshots("console-audit");
}

// One document that cannot be read replaces the whole content with the error view, rather than
// being skipped and leaving totals that are silently too low.
TEST_F(ConsoleTest, AnUnreadableDocumentFailsTheConsoleUntilItIsReadable) {
    signInOperator();
    putPlatformData();
    // 1500.0 is not an integer amount.
    world->privileged().put(
        "quotes/bad", {{"organizationId", "o1"}, {"totalMinor", 1500.0}, {"createdAt", march(1)}});
    open();
    AdminDashboard* console = dashboard();
    ASSERT_TRUE(console);
    // Waits for the error view itself. showsContent would run into its time limit here, since the
    // content never comes while the document is bad.
    ASSERT_TRUE(test::waitUntil([&] { return console->view() == AdminDashboard::View::error; }));
    EXPECT_TRUE(world->visible<AdminError>(QStringLiteral("AdminError")));
    EXPECT_EQ(test::labelText(console, "admin-error-text"), "Yönetim verileri yüklenemedi.");
    world->screenshots("console-error");

    // Fixed, the next snapshot reads; a retry reads all five again.
    world->privileged().merge("quotes/bad", {{"totalMinor", 1500}});
    ASSERT_TRUE(showsContent(console));
    // The mended quote counts like the others: the five of putPlatformData and this one make six.
    EXPECT_EQ(legendValues(console->overviewInsights()->summary()).first(), "6");
    console->setSection(AdminSection::analytics);
    test::click(console, "admin-refresh");
    // Read with no wait, so the click itself has to switch the view to loading. The showsContent
    // below then waits for a fresh load and cannot pass on the old content.
    EXPECT_EQ(console->view(), AdminDashboard::View::loading);
    ASSERT_TRUE(showsContent(console));
    EXPECT_EQ(console->section(), AdminSection::analytics) << "the section survives a refresh";
}

// Walks the window down through the widths where the layout changes. The steps come in pairs on
// either side of a limit: the sidebar goes between 1080 and 1079, and the side padding drops from
// 24 to 12 between 600 and 599.
TEST_F(ConsoleTest, TheFrameFollowsTheWindowWidth) {
    signInOperator(QString(""));
    open(QSize(1080, 800));
    AdminDashboard* console = dashboard();
    ASSERT_TRUE(showsContent(console));
    EXPECT_EQ(console->sidebar()->shownName(), "Süper Admin") << "an empty name";

    // The header's narrow state is a column of its own because it follows neither of the other two
    // limits: at 600 the header is already narrow while the padding is still 24.
    const struct {
        int width;
        bool sidebar;
        int padding;
        bool narrowHeader;
    } widths[] = {
        {1080, true, 24, false}, {1079, false, 24, false}, {900, false, 24, false},
        {600, false, 24, true},  {599, false, 12, true},
    };
    for (const auto& w : widths) {
        SCOPED_TRACE(w.width);
        world->app().resize(w.width, 800);
        ASSERT_TRUE(test::waitUntil([&] { return console->width() == w.width; }));
        // The console has its new width by now; this lets layout events still in the queue reach
        // the header before its width and texts are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(console->hasSidebar(), w.sidebar);
        // The menu button stands in for the sidebar, so exactly one of the two is there at each
        // width.
        EXPECT_EQ(console->header()->menuButton()->isVisible(), !w.sidebar);
        EXPECT_EQ(console->sidePadding(), w.padding);
        // The header measures its own width (the window's less the padding).
        EXPECT_EQ(console->header()->isNarrow(), w.narrowHeader);
        EXPECT_EQ(console->header()->isNarrow(),
                  console->header()->width() < AdminHeader::kNarrowBelow);
        EXPECT_EQ(console->header()->refreshButton()->text(),
                  w.narrowHeader ? "Yenile" : "Verileri yenile");
    }

    // The menu: the sections, the way back, sign-out.
    console->header()->openMenu();
    QMenu* menu = console->header()->menu();
    ASSERT_TRUE(menu);
    QStringList entries;
    for (const QAction* action : menu->actions())
        entries << (action->isSeparator() ? QStringLiteral("—") : action->text());
    EXPECT_EQ(entries, (QStringList{"Genel bakış", "Firmalar", "Kullanım analizi",
                                    "İşlem kayıtları", "—", "Uygulamaya dön", "Çıkış yap"}));
    world->screenshots("console-narrow");
    // The menu is a window of its own.
    EXPECT_TRUE(menu->grab().save(test::screenshotsDir() + "/console-narrow-menu.png"));
    // Actions are found by object name and not by their Turkish text, so a reworded entry breaks
    // the list above but not the navigation below.
    menu->findChild<QAction*>("admin-menu-history")->trigger();
    EXPECT_EQ(console->section(), AdminSection::audit);
    console->header()->openMenu();
    // The menu is asked for again after the second openMenu, so the test does not depend on the
    // first menu object still being the current one.
    console->header()->menu()->findChild<QAction*>("admin-menu-back")->trigger();
    EXPECT_TRUE(test::waitUntil([&] { return world->router().location() == "/"; }));
}

// Goes through the gate's states in one run of the app: signed out, signed in without a record,
// then operator. Each later state is reached by changing the account or the store under the open
// screen.
TEST_F(ConsoleTest, ScreensOfTheConsoleInLightAndDark) {
    SuperAdminScreen* gate = open();
    ASSERT_TRUE(gate);
    world->screenshots("console-login");

    // The null name makes signInOperator create the account without an operator record, which is
    // what leads to AccessDenied.
    signInOperator(QString());
    ASSERT_TRUE(test::waitUntil([&] { return world->visible("AccessDenied") != nullptr; }));
    world->screenshots("console-denied");

    // Writing the record is enough to admit the account that is already signed in; the screen is
    // not opened again.
    world->privileged().makeOperator(operatorUid, "Deniz Yılmaz");
    putPlatformData();
    AdminDashboard* console = dashboard();
    ASSERT_TRUE(showsContent(console));
    world->screenshots("console-overview");
}

// Names and contacts are foreign text. They must appear letter for letter, because Qt widgets can
// take text that looks like HTML as rich text and would then drop the tags or show a link.
TEST_F(ConsoleTest, TextsFromRecordsAreShownAsTheyAreStored) {
    signInOperator();
    const QString markup = QStringLiteral("<b>Kalın</b> & <a href='https://x.test'>bağlantı</a>");
    // The 200 extra letters make the name too long for its label, so shownText differs from text
    // and the cut form is tested too.
    const QString longName = markup + QString(200, QLatin1Char('x'));
    world->privileged().put(
        "organizations/o1",
        {{"name", longName}, {"contactName", "<i>Ayşe</i>\nAcar"}, {"createdAt", march(2)}});
    open();
    AdminDashboard* console = dashboard();
    ASSERT_TRUE(showsContent(console));
    auto* name = world->visible<ConsoleElidedLabel>(QStringLiteral("admin-recent-name"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), longName);
    // The cut text still begins with the tags themselves. Had they been read as markup, the
    // visible text would begin with the word inside them.
    EXPECT_TRUE(name->shownText().startsWith("<b>Kalın</b> &")) << "cut, not read as markup";
    // The full name is in the tool tip, escaped inside markup of our own.
    EXPECT_TRUE(name->toolTip().contains("&lt;b&gt;Kalın&lt;/b&gt; &amp;"));
    auto* detail = world->visible<ConsoleElidedLabel>(QStringLiteral("admin-recent-detail"));
    ASSERT_TRUE(detail);
    // The record has no owner, so the detail falls back to the contact name. Its line break
    // becomes a space, which keeps the label to one line.
    EXPECT_EQ(detail->text(), "<i>Ayşe</i> Acar") << "one line";

    console->setSection(AdminSection::organizations);
    // The table paints its cells by other means than the labels, so the same name is checked there
    // as well.
    EXPECT_TRUE(console->organizationTable()->table()->rowText(0).startsWith(markup));
    world->screenshot("console-markup-names");
}
