/*
 * Checks the plain rules behind the app lock without opening a window: when a return to the
 * program locks it, how keys build up a PIN, how the shake moves and which security rows a lock
 * state gives. The table tests for the away rule and the unlock entry make a new object for each
 * case, so nothing carries over between rows. Time is an input as well: the away rule reads a
 * clock that the test moves by hand, and the shake takes a progress value. The PIN set-up test is
 * one long sequence instead, because its later steps depend on what was typed before.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <vector>

#include "app/features/lock/domain/away_time_rule.h"
#include "app/features/lock/domain/pin_entry.h"
#include "app/features/lock/domain/pin_shake.h"
#include "app/features/lock/domain/security_rows.h"

using namespace dorvane;
using namespace dorvane::app;
using platform::AppLifecycleState;
using std::chrono::microseconds;

namespace {

// Turns a haptic into text for failure messages. EXPECT_EQ on two const char* values compares
// addresses, so the tests pass the expected haptic through this function too; equal values then
// return the very same literal.
const char* hapticName(Haptic haptic) {
    switch (haptic) {
        case Haptic::none:
            return "none";
        case Haptic::light:
            return "light";
        case Haptic::heavy:
            return "heavy";
    }
    // Reached by a value that no case names. Leaving out a default case lets the compiler warn
    // when the enum gains a value.
    return "?";
}

}  // namespace

TEST(AwayTimeRuleTest, LocksOnReturnAfterTwoWholeSecondsAway) {
    struct Step {
        AppLifecycleState state;
        // A reading of the clock, not a time since the previous step. The hour-long case reaches
        // 3'600'000'005, which does not fit in a signed 32-bit number.
        qint64 atMicros;
        bool locks;
    };
    using S = AppLifecycleState;
    // The limit itself locks: 2'000'000 does, 1'999'999 does not. In "inactive on the way back"
    // the start is 1.0 s and the return 4.5 s, so 3.5 s count and the inactive report between them
    // clears nothing. In "hidden again" the second report moves the start to 1.5 s, leaving 1.5 s
    // instead of 3. In "detached" the start stays at 0; had it moved to 3.0 s, only 0.5 s would
    // count and nothing would lock.
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"1.9 s hidden", {{S::hidden, 0, false}, {S::resumed, 1'900'000, false}}},
        {"1.999999 s hidden", {{S::hidden, 0, false}, {S::resumed, 1'999'999, false}}},
        {"2.0 s hidden", {{S::hidden, 0, false}, {S::resumed, 2'000'000, true}}},
        {"an hour hidden", {{S::hidden, 5, false}, {S::resumed, 3'600'000'005, true}}},
        {"paused counts as away", {{S::paused, 0, false}, {S::resumed, 2'000'000, true}}},
        // Focus in another program is not being away, however long.
        {"inactive only", {{S::inactive, 0, false}, {S::resumed, 60'000'000, false}}},
        {"inactive on the way back",
         {{S::inactive, 0, false},
          {S::hidden, 1'000'000, false},
          {S::inactive, 4'000'000, false},
          {S::resumed, 4'500'000, true}}},
        // A later report while away moves the start.
        {"hidden again",
         {{S::hidden, 0, false}, {S::hidden, 1'500'000, false}, {S::resumed, 3'000'000, false}}},
        // The time is forgotten on return, whether it locked or not.
        {"resumed twice",
         {{S::hidden, 0, false}, {S::resumed, 2'500'000, true}, {S::resumed, 9'000'000, false}}},
        {"resumed without going away", {{S::resumed, 9'000'000, false}}},
        {"detached",
         {{S::hidden, 0, false}, {S::detached, 3'000'000, false}, {S::resumed, 3'500'000, true}}},
    };
    for (const auto& c : cases) {
        // The rule's clock reads this variable by reference, so it is declared first and outlives
        // the rule.
        microseconds now{0};
        AwayTimeRule rule([&] { return now; });
        for (size_t i = 0; i < c.steps.size(); ++i) {
            // The clock moves before the report, because the rule takes its time while it handles
            // the change.
            now = microseconds(c.steps[i].atMicros);
            // Going away is checked as well as coming back: a report of hidden, paused, inactive
            // or detached must answer false.
            EXPECT_EQ(rule.onLifecycleChange(c.steps[i].state), c.steps[i].locks)
                << c.name << ", step " << i;
        }
    }
}

TEST(AwayTimeRuleTest, TheDefaultClockIsTheMachinesSteadyClock) {
    // Measured on a clock that setting the date cannot move: it never goes
    // back and it follows the steady clock.
    const MonotonicClock clock = steadyClock();
    // The steady clock is read between two readings of the tested one. The order first, steady,
    // second can hold only if both count from the same starting point, so a wall clock would fail
    // here. Equal values are allowed, since readings within the same microsecond come out the
    // same.
    const microseconds first = clock();
    const auto steady = std::chrono::duration_cast<microseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    const microseconds second = clock();
    EXPECT_LE(first, steady);
    EXPECT_LE(steady, second);
}

TEST(PinEntryTest, UnlockEntryTakesFourDigitsAndFeelsEachKey) {
    // Each step: a digit (0-9), or -1 for the delete key, or -2 for a
    // rejected PIN.
    const struct {
        const char* name;
        // Numbers other than -1 and -2 go to pressDigit as they are, which is how 10 and -3 test
        // its refusal of values that are not digits.
        std::vector<int> keys;
        const char* digits;
        // One entry for each key, read by the same index, so both lists must have the same length.
        std::vector<Haptic> haptics;
        bool completes;  // the last key completed the entry
        // Null means that no error is set, which is not the same as an empty error text.
        const char* error;
    } cases[] = {
        {"one digit", {7}, "7", {Haptic::light}, false, nullptr},
        {"four digits",
         {1, 2, 3, 4},
         "1234",
         {Haptic::light, Haptic::light, Haptic::light, Haptic::light},
         true,
         nullptr},
        // A fifth key is felt and changes nothing.
        {"fifth digit",
         {1, 2, 3, 4, 5},
         "1234",
         {Haptic::light, Haptic::light, Haptic::light, Haptic::light, Haptic::light},
         false,
         nullptr},
        {"delete", {1, 2, -1}, "1", {Haptic::light, Haptic::light, Haptic::light}, false, nullptr},
        // Delete with nothing entered does nothing, not even a tap.
        {"delete on empty", {-1}, "", {Haptic::none}, false, nullptr},
        {"delete then digits",
         {-1, 0, 0},
         "00",
         {Haptic::none, Haptic::light, Haptic::light},
         false,
         nullptr},
        {"rejected",
         {1, 2, 3, 4, -2},
         "",
         {Haptic::light, Haptic::light, Haptic::light, Haptic::light, Haptic::heavy},
         false,
         "Hatalı PIN kodu"},
        // The error stays until the next digit or deletion.
        {"digit after error",
         {1, 2, 3, 4, -2, 9},
         "9",
         {Haptic::light, Haptic::light, Haptic::light, Haptic::light, Haptic::heavy, Haptic::light},
         false,
         nullptr},
        // Deleting while the check runs still works; the rejection clears
        // what is left.
        {"delete while checking",
         {1, 2, 3, 4, -1, -2},
         "",
         {Haptic::light, Haptic::light, Haptic::light, Haptic::light, Haptic::light, Haptic::heavy},
         false,
         "Hatalı PIN kodu"},
        {"not a digit", {10, -3}, "", {Haptic::none, Haptic::none}, false, nullptr},
    };
    for (const auto& c : cases) {
        // False selects the unlock entry; the set-up test passes true.
        PinEntry entry(false);
        // Holds the outcome of the latest key, not whether four digits are present. After 1, 2, 3,
        // 4, 5 the entry is still full, yet the fifth key reports no completion, so a caller
        // acting on that outcome does not start a second check.
        bool completed = false;
        for (size_t i = 0; i < c.keys.size(); ++i) {
            Haptic haptic;
            const int key = c.keys[i];
            // Deleting and rejecting return just a haptic, so the completion left by an earlier
            // digit is cleared by hand. In "delete while checking" the fourth digit completes the
            // entry, the delete leaves 123, and the rejection then empties it.
            if (key == -1) {
                haptic = entry.pressDelete();
                completed = false;
            } else if (key == -2) {
                haptic = entry.rejectPin();
                completed = false;
            } else {
                const PinEntry::KeyOutcome outcome = entry.pressDigit(key);
                haptic = outcome.haptic;
                completed = outcome.complete;
            }
            EXPECT_EQ(hapticName(haptic), hapticName(c.haptics[i])) << c.name << ", key " << i;
        }
        EXPECT_EQ(entry.digits(), QString::fromLatin1(c.digits)) << c.name;
        EXPECT_EQ(completed, c.completes) << c.name;
        // The error text holds a letter outside Latin-1 and is decoded as UTF-8, while plain
        // digits can go through Latin-1.
        EXPECT_EQ(entry.error(),
                  c.error ? std::optional<QString>(QString::fromUtf8(c.error)) : std::nullopt)
            << c.name;
        // Title and subtitle stay the same in each case, also after a rejection.
        EXPECT_EQ(entry.title(), "Uygulama Kilidi");
        EXPECT_EQ(entry.subtitle(),
                  "Teklif ve müşteri verilerinize erişmek için PIN kodunuzu girin");
    }
}

TEST(PinEntryTest, SetUpAsksTwiceAndStartsAgainOnAMismatch) {
    PinEntry entry(true);
    // Presses the digits one by one and returns the outcome of the last key. A true result for a
    // four-digit PIN therefore also shows that the entry was empty before, since a leftover digit
    // would have completed it earlier.
    auto type = [&](const char* pin) {
        PinEntry::KeyOutcome last;
        for (const char* d = pin; *d; ++d)
            last = entry.pressDigit(*d - '0');
        return last.complete;
    };
    EXPECT_EQ(entry.title(), "Yeni PIN Kodu Belirleyin");
    EXPECT_EQ(entry.subtitle(), "Dorvane için 4 haneli bir güvenlik kodu oluşturun");

    ASSERT_TRUE(type("1357"));
    // The caller moves set-up on with completeSetup once an entry is full. The first call keeps
    // the PIN for comparison and empties the digits, so the same keys can take the second entry.
    PinEntry::SetupResult result = entry.completeSetup();
    EXPECT_EQ(result.step, PinEntry::SetupStep::firstEntered);
    EXPECT_TRUE(entry.digits().isEmpty());
    EXPECT_TRUE(entry.isConfirming());
    EXPECT_EQ(entry.title(), "PIN Kodunu Onaylayın");
    EXPECT_EQ(entry.subtitle(), "Lütfen belirlediğiniz 4 haneli PIN kodunu tekrar girin");

    // Another PIN the second time: the error, and back to the first entry.
    ASSERT_TRUE(type("1358"));
    result = entry.completeSetup();
    EXPECT_EQ(result.step, PinEntry::SetupStep::mismatch);
    EXPECT_EQ(hapticName(result.haptic), hapticName(Haptic::heavy));
    // The PIN is handed out on confirmation; a mismatch gives an empty one, so there is nothing to
    // store by mistake.
    EXPECT_TRUE(result.pin.isEmpty());
    EXPECT_EQ(entry.error(), std::optional<QString>("PIN kodları eşleşmedi. Tekrar deneyin."));
    EXPECT_TRUE(entry.digits().isEmpty());
    EXPECT_FALSE(entry.isConfirming());
    EXPECT_EQ(entry.title(), "Yeni PIN Kodu Belirleyin");

    // The first entry was forgotten with the mismatch: 1358 is a new first
    // entry, and only 1358 confirms it.
    ASSERT_TRUE(type("1358"));
    // The mismatch error went away with the new digits, before completeSetup was called again.
    EXPECT_FALSE(entry.error().has_value());
    EXPECT_EQ(entry.completeSetup().step, PinEntry::SetupStep::firstEntered);
    ASSERT_TRUE(type("1358"));
    result = entry.completeSetup();
    EXPECT_EQ(result.step, PinEntry::SetupStep::confirmed);
    EXPECT_EQ(result.pin, "1358");
}

TEST(PinShakeTest, MovesLeftRightAndBackWithinTwelvePixels) {
    // Eased in and out: half-way through the time is half-way through the
    // steps, inside the third one (12 to -8).
    const struct {
        // The middle of the third step is (12 + -8) / 2 = 2, hence the offset at 0.5. Progress
        // outside 0 to 1 gives no offset.
        double progress;
        double offset;
    } cases[] = {{0.0, 0.0}, {1.0, 0.0}, {0.5, 2.0}, {-1.0, 0.0}, {2.0, 0.0}};
    for (const auto& c : cases)
        EXPECT_NEAR(PinShake::offsetAt(c.progress), c.offset, 1e-6) << c.progress;

    // Sampled: it reaches both ends and turns exactly four times.
    double lowest = 0;
    double highest = 0;
    int turns = 0;
    double previous = 0;
    int direction = 0;
    // Starts at 1 because the offset at 0 is already in previous, and ends exactly at progress 1.
    for (int i = 1; i <= 4000; ++i) {
        const double offset = PinShake::offsetAt(i / 4000.0);
        lowest = std::min(lowest, offset);
        highest = std::max(highest, offset);
        // Two equal samples keep the old direction, so a flat stretch is not counted as a turn.
        const int now = offset > previous ? 1 : offset < previous ? -1 : direction;
        // The first movement sets the direction without being a turn itself.
        if (direction != 0 && now != direction)
            ++turns;
        direction = now;
        previous = offset;
    }
    // A sample may fall just beside a peak, so the ends are compared with a small tolerance.
    EXPECT_NEAR(lowest, -12, 0.05);
    EXPECT_NEAR(highest, 12, 0.05);
    EXPECT_EQ(turns, 4);
    EXPECT_EQ(PinShake::kDuration.count(), 400);
}

TEST(SecurityRowsTest, FollowTheLockState) {
    using K = SecurityRow::Kind;
    const struct {
        const char* name;
        AppLockState state;
        QStringList titles;
        QStringList subtitles;
        QStringList icons;
        // No value means a row without a switch, as for changing the PIN; false is a switch that
        // is off.
        std::vector<std::optional<bool>> switches;
    } cases[] = {
        {"off", {}, {"PIN ile Uygulama Kilidi"}, {"Kapalı (Doğrudan açılır)"}, {"pin"}, {false}},
        // Biometric support alone adds nothing while the lock is off.
        {"off, device can",
         {.canUseBiometrics = true, .biometricLabel = "Face ID"},
         {"PIN ile Uygulama Kilidi"},
         {"Kapalı (Doğrudan açılır)"},
         {"pin"},
         {false}},
        {"on, no biometrics",
         {.enabled = true, .hasPin = true, .isUnlocked = true},
         {"PIN ile Uygulama Kilidi", "PIN Kodunu Değiştir"},
         {"Aktif (Uygulama açılışında PIN sorulur)", "Mevcut 4 haneli PIN kodunuzu güncelleyin"},
         {"pin", "password"},
         {true, std::nullopt}},
        {"on, face",
         {.enabled = true,
          .biometricsEnabled = true,
          .hasPin = true,
          .canUseBiometrics = true,
          .biometricLabel = "Face ID"},
         {"PIN ile Uygulama Kilidi", "Face ID ile Aç", "PIN Kodunu Değiştir"},
         {"Aktif (Uygulama açılışında PIN sorulur)", "PIN yazmadan Face ID ile anında kilit açın",
          "Mevcut 4 haneli PIN kodunuzu güncelleyin"},
         {"pin", "face", "password"},
         {true, true, std::nullopt}},
        {"on, fingerprint off",
         {.enabled = true,
          .hasPin = true,
          .canUseBiometrics = true,
          .biometricLabel = "Parmak İzi"},
         {"PIN ile Uygulama Kilidi", "Parmak İzi ile Aç", "PIN Kodunu Değiştir"},
         {"Aktif (Uygulama açılışında PIN sorulur)",
          "PIN yazmadan Parmak İzi ile anında kilit açın",
          "Mevcut 4 haneli PIN kodunuzu güncelleyin"},
         {"pin", "fingerprint", "password"},
         {true, false, std::nullopt}},
    };
    for (const auto& c : cases) {
        const QList<SecurityRow> rows = securityRows(c.state);
        QStringList titles, subtitles, icons;
        std::vector<std::optional<bool>> switches;
        // Splits the rows into columns, so a missing, extra or misplaced row shows up as a list
        // difference instead of an index out of range.
        for (const SecurityRow& row : rows) {
            titles << row.title;
            subtitles << row.subtitle;
            icons << row.icon;
            switches.push_back(row.switchedOn);
        }
        EXPECT_EQ(titles, c.titles) << c.name;
        EXPECT_EQ(subtitles, c.subtitles) << c.name;
        EXPECT_EQ(icons, c.icons) << c.name;
        EXPECT_EQ(switches, c.switches) << c.name;
        // The app lock row comes first in each state, on or off, so the list is not empty here.
        EXPECT_EQ(rows.first().kind, K::appLock) << c.name;
    }
}

TEST(SecurityRowsTest, TheBiometricIconIsAFaceOnlyForFaceLabels) {
    // The fingerprint is the fallback: an unknown or empty label gets it too.
    const struct {
        const char* label;
        const char* icon;
    } cases[] = {{"Face ID", "face"},
                 {"Parmak İzi", "fingerprint"},
                 {"Biyometrik", "fingerprint"},
                 {"face", "fingerprint"},  // the label's word, as the device names it
                 {"", "fingerprint"}};
    for (const auto& c : cases)
        EXPECT_EQ(biometricIconName(QString::fromUtf8(c.label)), c.icon) << c.label;
}
