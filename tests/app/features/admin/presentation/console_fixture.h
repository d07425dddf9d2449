#pragma once

// The console over the whole app: an operator (or another account) signed
// in through the real sign-in plugin, the platform's documents put into the
// real store through the privileged handle, the console at /super-admin on
// a fixed clock.

#include <QDateTime>
#include <QTimeZone>
#include <memory>

#include "tests/support/app_world.h"

namespace dorvane::app {
class AdminDashboard;
class SuperAdminScreen;
}  // namespace dorvane::app

namespace dorvane::test {

inline const QTimeZone kConsoleZone(QByteArrayLiteral("Europe/Istanbul"));
// Sunday, 15 March 2026, 12:00 in Istanbul.
inline const QDateTime kConsoleNow(QDate(2026, 3, 15), QTime(12, 0), kConsoleZone);

class ConsoleTest : public ::testing::Test {
protected:
    ConsoleTest();
    ~ConsoleTest() override;

    // A verified account, signed in, and when `operatorName` is given an
    // active "super_admin" record for it. Answers its uid.
    QString signInOperator(const QString& operatorName = QStringLiteral("Deniz Yılmaz"),
                           const QString& email = QStringLiteral("deniz@dorvane.com"));
    // The console at /super-admin at `size`.
    app::SuperAdminScreen* open(QSize size = QSize(1280, 800));
    // The console's dashboard, once the gate shows it.
    app::AdminDashboard* dashboard();
    // Waits until the dashboard shows its content (not the splash or error).
    bool showsContent(app::AdminDashboard* dashboard);

    // Four organisations, two users, five quotes (one soft-deleted, one
    // without an organisation), three service forms (one soft-deleted, one
    // dated only by its service date) and two stored events.
    void putPlatformData();
    // A timestamp of `day` March 2026 (or another month) at noon, Istanbul.
    static QCborValue march(int day, int month = 3, int year = 2026);

    std::unique_ptr<AppWorld> world;
    QString operatorUid;
};

}  // namespace dorvane::test
