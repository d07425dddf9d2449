#pragma once

#include <qcorotask.h>
#include <QString>

#include "platform/cloud/cloud_exception.h"
#include "tests/support/test_support.h"

namespace dorvane::test {

// The code of the cloud client's error the task fails with, or
// "(no error)" when it succeeds. Other exceptions pass through. With a
// `plugin`, an error raised under another plugin's name answers
// "<plugin>: <code>", so that no expected code matches it.
template <typename T>
QString cloudErrorCode(QCoro::Task<T>&& task, const QString& plugin = {}) {
    try {
        await(std::move(task));
    } catch (const cloud::CloudException& e) {
        if (!plugin.isEmpty() && e.plugin() != plugin)
            return e.plugin() + QStringLiteral(": ") + e.code();
        return e.code();
    }
    return QStringLiteral("(no error)");
}

}  // namespace dorvane::test
