/*
 * Sets up and tears down the app for the console tests and supplies their shared data set.
 * signInOperator creates the account and, when asked, its operator record; open starts the app
 * with a fixed clock; dashboard and showsContent then wait until the console is there and loaded.
 * Documents can be written before open or while the console is shown, since both go through the
 * same privileged store. The documents of putPlatformData refer to each other by id, and the
 * expected counts, sums and orders in the tests are worked out from them by hand.
 */
#include "tests/app/features/admin/presentation/console_fixture.h"

#include "app/core/data/stored_value.h"
#include "app/core/services/clock.h"
#include "app/features/admin/presentation/admin_dashboard.h"
#include "app/features/admin/presentation/super_admin_screen.h"
#include "tests/support/firestore_faults.h"

namespace dorvane::test {

using namespace dorvane::app;

ConsoleTest::ConsoleTest() : world(std::make_unique<AppWorld>()) {}

// The app is stopped first, then faults injected by a test are cleared, so that they cannot reach
// the next one. The messenger is reached through `world`, which is still alive here: members are
// destroyed after this body.
ConsoleTest::~ConsoleTest() {
    world->stop();
    clearFirestoreFaults(world->signIn().engine().messenger());
}

QString ConsoleTest::signInOperator(const QString& operatorName, const QString& email) {
    operatorUid = world->signUpVerified(email);
    // Tests for null, not for empty: a null name leaves the account without a record, while an
    // empty name still makes it an operator, one whose name is blank.
    if (!operatorName.isNull())
        world->privileged().makeOperator(operatorUid, operatorName);
    return operatorUid;
}

// The clock override has to be passed at the start, because "this month" and the dates shown are
// worked out from it. With the real clock, a count such as "+1 bu ay" would change with the
// calendar.
SuperAdminScreen* ConsoleTest::open(QSize size) {
    world->start(QStringLiteral("/super-admin"),
                 {clockProvider.overrideWithValue(AppClock::fixed(kConsoleNow, kConsoleZone))},
                 size);
    return world->waitFor<SuperAdminScreen>(QStringLiteral("SuperAdminScreen"));
}

AdminDashboard* ConsoleTest::dashboard() {
    return world->waitFor<AdminDashboard>(QStringLiteral("AdminDashboard"));
}

// A null dashboard gives false at once, so tests can pass on the result of dashboard() unchecked.
// The view is read anew at each poll, so the object has to live until the wait ends.
bool ConsoleTest::showsContent(AdminDashboard* shown) {
    return shown && waitUntil([&] { return shown->view() == AdminDashboard::View::content; });
}

// The arguments run day, month, year: march(2) is in March 2026, march(20, 2) is the twentieth of
// February, march(10, 3, 2025) lies a year back. Noon in Istanbul is 09:00 UTC, so the calendar
// day is the same in both zones.
QCborValue ConsoleTest::march(int day, int month, int year) {
    return stored::timestamp(QDateTime(QDate(year, month, day), QTime(12, 0), kConsoleZone));
}

// The gaps in these records matter as much as their values: missing owners, names, dates and
// currencies drive the fallback texts. Filling one in, or adding a record, changes expected rows
// and sums in several dashboard tests.
void ConsoleTest::putPlatformData() {
    PrivilegedStore& store = world->privileged();
    store.put("organizations/o1", {{"name", "Acar Yapı"},
                                   {"ownerId", "u-ayse"},
                                   {"contactName", "Ayşe Acar"},
                                   {"phone", "+90 212 555 01 02"},
                                   {"address", "Bağdat Cad. 12, Kadıköy, İstanbul"},
                                   {"countryCode", "TR"},
                                   {"currency", "TRY"},
                                   {"createdAt", march(2)}});
    // Its owner has no user document: no e-mail, no phone.
    store.put("organizations/o2", {{"name", "Boğaziçi Tesisat"},
                                   {"ownerId", "u-gone"},
                                   {"contactName", "Mehmet Kaya"},
                                   {"countryCode", "TR"},
                                   {"currency", "TRY"},
                                   {"createdAt", march(20, 2)}});
    // No contact name, address or country code, so the table has to show its fallbacks. The
    // creation date a year back has the same month as the clock, which catches a month count that
    // ignores the year.
    store.put("organizations/o3", {{"name", "Çınar Elektrik"},
                                   {"ownerId", "u-can"},
                                   {"phone", "+49 30 1234"},
                                   {"currency", "EUR"},
                                   {"createdAt", march(10, 3, 2025)}});
    // A creation date stored as text: listed first (text orders after
    // timestamps), with no date.
    store.put("organizations/o4", {{"name", "Deniz Boya"},
                                   {"ownerId", "u-can"},
                                   {"contactName", "Deniz Er"},
                                   {"address", "Alsancak, İzmir"},
                                   {"countryCode", "TR"},
                                   {"createdAt", "dün"}});

    store.put("users/u-ayse", {{"email", "ayse@acaryapi.com.tr"},
                               {"displayName", "Ayşe Acar"},
                               {"activeOrganizationId", "o1"},
                               {"createdAt", march(1)}});
    // No display name and no creation date: this user counts as registered, but gives no event in
    // the history and no actor name for q4 and f3.
    store.put("users/u-can", {{"email", "can@cinar.de"}, {"activeOrganizationId", "o3"}});

    store.put("quotes/q1", {{"organizationId", "o1"},
                            {"createdBy", "u-ayse"},
                            {"status", "sent"},
                            {"totalMinor", 150000},
                            {"createdAt", march(3)}});
    store.put("quotes/q2", {{"organizationId", "o1"},
                            {"createdBy", "u-ayse"},
                            {"status", "accepted"},
                            {"totalMinor", 250000},
                            {"createdAt", march(4)}});
    // Soft-deleted quotes still count.
    store.put("quotes/q3", {{"organizationId", "o1"},
                            {"createdBy", "u-ayse"},
                            {"status", "expired"},
                            {"totalMinor", 50000},
                            {"deletedAt", march(6)},
                            {"createdAt", march(5)}});
    store.put("quotes/q4", {{"organizationId", "o3"},
                            {"createdBy", "u-can"},
                            {"status", "draft"},
                            {"totalMinor", 1000000},
                            {"createdAt", march(7)}});
    // Without an organisation this quote enters the platform totals but no organisation's row.
    store.put("quotes/q5", {{"status", "viewed"}, {"totalMinor", 7000}, {"createdAt", march(8)}});

    // An explicit null in deletedAt means not deleted, the same as a missing field, so this form
    // counts.
    store.put("serviceForms/f1", {{"organizationId", "o2"},
                                  {"createdBy", "u-gone"},
                                  {"status", "completed"},
                                  {"totalMinor", 30000},
                                  {"receivedAmountMinor", 30000},
                                  {"createdAt", march(9)},
                                  {"deletedAt", QCborValue(nullptr)}});
    // The large amount makes a mistake visible: if deleted forms were counted, the volume would be
    // off by 900000.
    store.put("serviceForms/f2", {{"organizationId", "o2"},
                                  {"status", "draft"},
                                  {"totalMinor", 900000},
                                  {"createdAt", march(10)},
                                  {"deletedAt", march(11)}});
    // With createdAt null, the service date gives this form its place in the history.
    store.put("serviceForms/f3", {{"organizationId", "o3"},
                                  {"createdBy", "u-can"},
                                  {"status", "customerApproved"},
                                  {"totalMinor", 0},
                                  {"serviceDate", march(12)},
                                  {"createdAt", QCborValue(nullptr)}});

    // The actor and organisation exist, so both are shown by name. The action code has no label
    // and appears as stored.
    store.put("adminAuditLogs/e1", {{"actorId", "u-ayse"},
                                    {"organizationId", "o1"},
                                    {"action", "plan_changed"},
                                    {"status", "active"},
                                    {"monthlyPriceMinor", 49900},
                                    {"note", "Yıllık plana geçildi"},
                                    {"createdAt", march(13)}});
    // The newest event, so it heads the history. Its organisation has no document, and the id is
    // shown instead.
    store.put("adminAuditLogs/e2", {{"organizationId", "o-gone"},
                                    {"action", ""},
                                    {"status", "suspended"},
                                    {"createdAt", march(14)}});
}

}  // namespace dorvane::test
