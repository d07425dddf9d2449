/*
 * Checks the admin console's activity list and the texts shown on its rows. buildActivityHistory
 * takes stored audit logs together with organisations, users, quotes and service forms, turns the
 * dated records into events, and returns one list sorted newest first and cut to
 * kActivityHistorySize. The events are then read through actionLabel, actionIcon,
 * statusBadgeStyle, activityCompany, activityActor and activityAmount, which are tested here
 * against tables of codes and expected texts. The tests compare whole events, so a change to a
 * note, status or actor in the built events shows up as a failure.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include "app/features/admin/domain/activity_history.h"
#include "app/features/admin/domain/admin_formats.h"

using namespace dorvane::app;

namespace {

// Days of March 2026 in UTC, so a higher number is a newer event and the expected order can be
// read from the day alone.
QDateTime day(int d, int hour = 9) {
    return QDateTime(QDate(2026, 3, d), QTime(hour, 0), Qt::UTC);
}

// A log as the database would hold it. Status, price and note are fixed and differ from those of
// the built events, so the comparison shows that a stored event passes through unchanged.
AdminAuditLog stored(const QString& action, std::optional<QDateTime> at,
                     const QString& organizationId = {}) {
    AdminAuditLog log;
    log.actorId = "op1";
    log.organizationId = organizationId;
    log.action = action;
    log.status = "active";
    log.monthlyPriceMinor = 49900;
    log.note = "Plan yükseltildi";
    log.createdAt = at;
    return log;
}

}  // namespace

// Each dated record has its own day, 1 to 6, and the kinds are mixed across the days. The expected
// order 6, 5, 4, 3, 2, 1 therefore only comes out if the events are sorted together and not
// appended kind by kind.
TEST(ActivityHistoryTest, StoredAndBuiltEventsComeNewestFirstWithTheirFields) {
    AdminOrganization org;
    org.id = "o1";
    org.name = "Acar Yapı";
    org.ownerId = "u1";
    org.createdAt = day(2);
    // Has an id but no createdAt. A built event takes its time from that field, so this
    // organisation yields no event.
    AdminOrganization undatedOrg;
    undatedOrg.id = "o2";

    // Has both an e-mail and a display name. The note expected below is built from the e-mail, not
    // from "Ayşe".
    AdminUserProfile owner{"u1", "ayse@example.com", "Ayşe", "o1", day(1)};
    // Without an e-mail the note falls back to the general sentence about a new user account, and
    // the empty organisation id is carried over as it is.
    AdminUserProfile noMail{"u2", "", "", "", day(5)};
    AdminUserProfile undatedUser{"u3", "x@example.com", "", "o1", std::nullopt};

    AdminQuoteSummary quote{{"q1", "o1", 150000, "sent", "u1", day(4)}};
    AdminQuoteSummary undatedQuote{{"q2", "o1", 1, "draft", "u1", std::nullopt}};
    AdminServiceFormSummary form{{"f1", "o1", 0, "completed", "u2", day(3)}};

    const QList<AdminAuditLog> history =
        buildActivityHistory({stored("plan_changed", day(6), "o1")}, {org, undatedOrg},
                             {owner, noMail, undatedUser}, {quote, undatedQuote}, {form});

    // The actor depends on the kind: the owner for an organisation, the user's own id for a
    // registration, the creator for a quote or form. Only the quote brings a non-zero amount here,
    // 150000; registrations always carry the status "verified".
    const QList<AdminAuditLog> expected = {
        stored("plan_changed", day(6), "o1"),
        {"u2", "", "user_registered", "verified", 0, "Yeni kullanıcı hesabı oluşturuldu.", day(5)},
        {"u1", "o1", "quote_created", "sent", 150000, "Yeni teklif kaydı oluşturuldu.", day(4)},
        {"u2", "o1", "service_form_created", "completed", 0, "Yeni servis formu oluşturuldu.",
         day(3)},
        {"u1", "o1", "organization_created", "active", 0, "Acar Yapı firma hesabı oluşturuldu.",
         day(2)},
        {"u1", "o1", "user_registered", "verified", 0, "ayse@example.com hesabı oluşturuldu.",
         day(1)},
    };
    EXPECT_EQ(history, expected) << "undated organisations, users and quotes add nothing";
}

// An undated stored event is kept, unlike an undated organisation, user or quote, but it sorts as
// the oldest and so is the first to be cut off when the list is full.
TEST(ActivityHistoryTest, OnlyTheNewest250RemainAndAnUndatedStoredEventGoesFirst) {
    QList<AdminAuditLog> logs = {stored("undated", std::nullopt)};
    QList<AdminQuoteSummary> quotes;
    for (int i = 0; i < 300; ++i) {
        AdminQuoteSummary q;
        q.id = QString::number(i);
        // One minute apart and added oldest first, so the result must be reordered before it is
        // cut. Cutting first would keep minutes 0 to 249 instead of the newest ones.
        q.createdAt = day(1).addSecs(60 * i);
        quotes << q;
    }
    const QList<AdminAuditLog> history = buildActivityHistory(logs, {}, {}, quotes, {});
    ASSERT_EQ(history.size(), kActivityHistorySize);
    // Minutes 299 down to 50 are 250 events. With the undated log there were 301 candidates, so 51
    // are dropped: minutes 0 to 49 and the log.
    EXPECT_EQ(history.first().createdAt, day(1).addSecs(60 * 299));
    EXPECT_EQ(history.last().createdAt, day(1).addSecs(60 * 50));
    for (const AdminAuditLog& event : history)
        EXPECT_NE(event.action, "undated");

    // With room to spare, the undated event comes last (as 1 January 1970).
    const QList<AdminAuditLog> few = buildActivityHistory(logs, {}, {}, quotes.mid(0, 2), {});
    // Two quotes and the one stored log.
    ASSERT_EQ(few.size(), 3);
    EXPECT_EQ(few.last().action, "undated");
}

TEST(ActivityHistoryTest, ActionsStatusesAndTheRowTextsReadAsShown) {
    const struct {
        const char* action;
        const char* label;
        const char* icon;
    } actions[] = {
        {"organization_created", "Firma oluşturuldu", "domain_add"},
        {"user_registered", "Kullanıcı kaydoldu", "person_add"},
        {"quote_created", "Teklif oluşturuldu", "note_add"},
        {"service_form_created", "Servis formu oluşturuldu", "home_repair_service"},
        {"plan_changed", "plan_changed", "bolt"},
        {"Quote_Created", "Quote_Created", "bolt"},  // exact codes only
        {"", "Sistem işlemi", "bolt"},
    };
    // A code without an entry is shown as its own text with the general icon "bolt", while an
    // empty code gets a readable label. New action codes therefore stay visible before they have a
    // translation.
    for (const auto& a : actions) {
        AdminAuditLog log;
        log.action = QString::fromUtf8(a.action);
        EXPECT_EQ(log.actionLabel(), QString::fromUtf8(a.label)) << a.action;
        EXPECT_EQ(log.actionIcon(), QString::fromUtf8(a.icon)) << a.action;
    }

    const QColor green(0x15803D), cyan(0x0E7490), red(0xB42318), grey(0x60756E);
    const struct {
        const char* status;
        const char* label;
        QColor text;
        QColor background;
    } statuses[] = {
        {"active", "Aktif", green, QColor(0xF0FDF4)},
        {"verified", "Doğrulandı", green, QColor(0xF0FDF4)},
        {"completed", "Tamamlandı", green, QColor(0xF0FDF4)},
        {"customerApproved", "Müşteri onayladı", green, QColor(0xF0FDF4)},
        {"accepted", "Kabul edildi", green, QColor(0xF0FDF4)},
        {"sent", "Gönderildi", cyan, QColor(0xECFEFF)},
        {"viewed", "Görüntülendi", cyan, QColor(0xECFEFF)},
        {"cancelled", "İptal", red, QColor(0xFEF3F2)},
        {"rejected", "Reddedildi", red, QColor(0xFEF3F2)},
        {"draft", "Taslak", grey, QColor(0xEAF3EF)},
        {"expired", "expired", grey, QColor(0xEAF3EF)},
        {"Active", "Active", grey, QColor(0xEAF3EF)},
        {"", "", grey, QColor(0xEAF3EF)},
    };
    // Label and colours fall back separately: "draft" has its own label but the grey colours, and
    // an unknown status such as "expired" keeps its raw text in grey. Matching is case-sensitive,
    // so "Active" counts as unknown.
    for (const auto& s : statuses) {
        EXPECT_EQ(statusBadgeStyle(QString::fromUtf8(s.status)),
                  (StatusBadgeStyle{QString::fromUtf8(s.label), s.text, s.background}))
            << s.status;
    }

    // "gone" is left out on purpose, and u2 has an e-mail but no display name, so that the rows
    // below reach the fallbacks.
    const QHash<QString, AdminOrganization> organizations{
        {"o1", AdminOrganization{"o1", "Acar Yapı"}}};
    const QHash<QString, AdminUserProfile> users{
        {"u1", AdminUserProfile{"u1", "a@example.com", "Ayşe", "", std::nullopt}},
        {"u2", AdminUserProfile{"u2", "b@example.com", "", "", std::nullopt}}};
    const struct {
        const char* organizationId;
        const char* actorId;
        const char* action;
        qint64 amount;
        const char* company;
        const char* actor;
        QString shownAmount;
    } rows[] = {
        {"o1", "u1", "quote_created", 0, "Acar Yapı", "Ayşe", "₺0"},
        {"gone", "u2", "service_form_created", 99900, "gone", "Dorvane sistemi", "₺999"},
        {"", "nobody", "organization_created", 5000, "", "Dorvane sistemi", "—"},
        {"o1", "", "plan_changed", 49900, "Acar Yapı", "Dorvane sistemi", "—"},
    };
    // A company that is not loaded is shown by its id. An actor who is empty, not loaded or
    // without a display name becomes the system's name; the e-mail is not used instead. Amounts
    // appear only for quotes and service forms, so a quote of 0 reads "₺0" while 49900 on a plan
    // change reads "—".
    for (const auto& r : rows) {
        AdminAuditLog log;
        log.organizationId = QString::fromLatin1(r.organizationId);
        log.actorId = QString::fromLatin1(r.actorId);
        log.action = QString::fromLatin1(r.action);
        log.monthlyPriceMinor = r.amount;
        EXPECT_EQ(activityCompany(log, organizations), QString::fromUtf8(r.company)) << r.action;
        EXPECT_EQ(activityActor(log, users), QString::fromUtf8(r.actor)) << r.action;
        EXPECT_EQ(activityAmount(log), r.shownAmount) << r.action;
    }
}
