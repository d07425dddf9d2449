/*
 * Keeps two process-wide queues, one of faults and one of operation names that are to throw,
 * behind a single mutex; taking an entry also removes it.
 */
#include "plugins/firebase_storage/storage_fault_hook.h"

#ifdef DORVANE_TEST_HOOKS

#include <QList>
#include <QMutex>

namespace dorvane::plugins::storage::test_hooks {

namespace {
QMutex g_mutex;
QList<Fault> g_faults;
QList<QString> g_throws;
}  // namespace

void injectFault(Fault fault) {
    QMutexLocker lock(&g_mutex);
    g_faults.append(std::move(fault));
}

void clearFaults() {
    QMutexLocker lock(&g_mutex);
    g_faults.clear();
    g_throws.clear();
}

void injectThrow(const QString& operation) {
    QMutexLocker lock(&g_mutex);
    g_throws.append(operation);
}

bool takeThrow(const QString& operation) {
    QMutexLocker lock(&g_mutex);
    // Drops one equal entry, so a name queued twice answers true twice.
    return g_throws.removeOne(operation);
}

std::optional<Fault> takeFault(const QString& operation) {
    QMutexLocker lock(&g_mutex);
    for (qsizetype i = 0; i < g_faults.size(); ++i) {
        // A fault without an operation matches whatever comes: queued ahead of one for "delete",
        // it is taken by the next delete, and the specific fault waits for the delete after that.
        if (g_faults[i].operation.isEmpty() || g_faults[i].operation == operation) {
            return g_faults.takeAt(i);
        }
    }
    return std::nullopt;
}

}  // namespace dorvane::plugins::storage::test_hooks

#endif
