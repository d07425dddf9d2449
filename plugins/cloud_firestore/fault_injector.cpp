/*
 * Keeps a list of faults and hands them out to operations whose name and paths match, each one
 * until its count runs out. The armed flag is one atomic shared by the whole process, while the
 * list belongs to its injector and has no lock, so calls on one injector must not overlap.
 */
#ifdef DORVANE_TEST_HOOKS

#include "plugins/cloud_firestore/fault_injector.h"

#include <algorithm>
#include <atomic>

#include "plugins/cloud_firestore/firestore_error.h"

namespace dorvane::plugins::firestore {

namespace {

std::atomic<bool> g_armed{false};

// Whether `path` is `prefix` or lies below it, segment by segment.
bool reaches(const QString& path, const QString& prefix) {
    // A path that starts with the prefix but differs from it is longer, so the index is in range.
    // The slash keeps "quotes/q1" from matching "quotes/q10".
    return path == prefix ||
           (path.startsWith(prefix) && path.at(prefix.size()) == QLatin1Char('/'));
}

}  // namespace

void FaultInjector::setArmed(bool armed) {
    g_armed.store(armed);
}

bool FaultInjector::armed() {
    return g_armed.load();
}

Fault Fault::fromCbor(const QCborMap& arguments) {
    Fault fault;
    auto text = [&](const char* key) {
        const QCborValue value = arguments.value(QLatin1String(key));
        if (!value.isUndefined() && !value.isString()) {
            throw FirestoreError::invalidArgument(
                QStringLiteral("\"%1\" must be text.").arg(QLatin1String(key)));
        }
        return value.toString();
    };
    fault.operation = text("operation");
    fault.path = text("path");
    fault.code = text("code");
    fault.message = text("message");
    // Clamped as 64 bits before the cast, so a huge number cannot wrap: -5 becomes 0.
    fault.delayMs =
        int(std::clamp<qint64>(arguments.value(QStringLiteral("delayMs")).toInteger(0), 0, 600000));
    fault.times =
        int(std::clamp<qint64>(arguments.value(QStringLiteral("times")).toInteger(1), 1, 1000000));
    if (fault.code.isEmpty() && fault.delayMs == 0) {
        throw FirestoreError::invalidArgument(QStringLiteral("A fault needs a code or a delay."));
    }
    if (fault.message.isEmpty())
        fault.message = QStringLiteral("Injected failure: %1").arg(fault.code);
    return fault;
}

std::optional<Fault> FaultInjector::take(const QString& operation, const QStringList& paths) {
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        if (!it->operation.isEmpty() && it->operation != operation)
            continue;
        if (!it->path.isEmpty() && std::none_of(paths.begin(), paths.end(), [&](const QString& p) {
                return reaches(p, it->path);
            })) {
            continue;
        }
        // Copied first, because the erase below destroys the entry. With times 2, the first hit
        // leaves 1 and the second removes the fault.
        Fault hit = *it;
        if (--it->times == 0)
            m_faults.erase(it);
        return hit;
    }
    return std::nullopt;
}

}  // namespace dorvane::plugins::firestore

#endif
