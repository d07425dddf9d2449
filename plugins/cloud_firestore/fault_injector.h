#pragma once

#ifdef DORVANE_TEST_HOOKS

#include <QCborMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace dorvane::plugins::firestore {

// Test hook (built only with DORVANE_TEST_HOOKS, and answered only once test
// code has armed it, so the program never reaches it): makes the next
// matching operation fail with a code, or wait a while first, so tests reach
// the failure paths of the callers (not-found, permission-denied,
// unavailable, a slow write).
struct Fault {
    QString operation;  // "get", "query", "commit", "listen"; empty: any
    QString path;       // a document or collection path the request must reach; empty: any
    QString code;       // empty: no failure, only the delay
    QString message;
    int delayMs = 0;
    int times = 1;  // how many matching operations it hits

    // The fault as the channel's "injectFault" arguments carry it; throws
    // FirestoreError "invalid-argument" on a malformed one.
    static Fault fromCbor(const QCborMap& arguments);
};

class FaultInjector {
public:
    // The channel answers the hook's requests only once test code in the same
    // process has armed it; in the program, which never does, they are
    // unknown methods like any other.
    static void setArmed(bool armed);
    static bool armed();

    void add(Fault fault) { m_faults.push_back(std::move(fault)); }
    void clear() { m_faults.clear(); }
    // The first fault matching this operation on these paths, used up once.
    std::optional<Fault> take(const QString& operation, const QStringList& paths);

private:
    std::vector<Fault> m_faults;
};

}  // namespace dorvane::plugins::firestore

#endif
