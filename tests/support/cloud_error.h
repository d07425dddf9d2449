#pragma once

#include <QString>
#include <qcorotask.h>

#include "platform/cloud/cloud_exception.h"
#include "tests/support/test_support.h"

namespace dorvane::test {

// The code of the cloud client's error the task fails with, or
// "(no error)" when it succeeds. Other exceptions pass through.
template <typename T>
QString cloudErrorCode(QCoro::Task<T>&& task) {
    try {
        await(std::move(task));
    } catch (const cloud::CloudException& e) {
        return e.code();
    }
    return QStringLiteral("(no error)");
}

}  // namespace dorvane::test
