#pragma once

#include <QString>
#include <chrono>

namespace dorvane::engine {
class BinaryMessenger;
}

namespace dorvane::test {

// Makes the document database plugin on `messenger` fail (or first wait
// before) its next operation that matches, so that tests reach failure paths:
//   injectFirestoreFault(m, {.operation = "commit", .path = "quotes", .code = "unavailable"});
//   injectFirestoreFault(m, {.operation = "get", .delay = 300ms});
// operation: "get" (also a transaction's read), "query", "commit" (set,
// update, delete, batch, transaction commit) or "listen"; empty matches any.
// path: a document or collection the request reaches; empty matches any.
struct FirestoreFault {
    QString operation = {};
    QString path = {};
    QString code = {};  // such as "not-found", "permission-denied", "unavailable"
    QString message = {};
    std::chrono::milliseconds delay{0};
    int times = 1;
};

void injectFirestoreFault(engine::BinaryMessenger* messenger, const FirestoreFault& fault);
void clearFirestoreFaults(engine::BinaryMessenger* messenger);

}  // namespace dorvane::test
