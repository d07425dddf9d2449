#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "engine/method_channel.h"

namespace dorvane::plugins::firestore {

// One request as access rules see it: what it does and which documents or
// collections it reaches.
struct AccessRequest {
    enum class Operation { Read, Query, Listen, Write };
    Operation operation = Operation::Read;
    QStringList paths;  // document paths; the collection path for a query
};

// Answers nothing to let a request through, or the error to refuse it with
// (such as "permission-denied").
using AccessRule = std::function<std::optional<engine::ChannelError>(const AccessRequest&)>;

// The one place every request of the document database passes before any
// store work. The caller's identity (the account signed in through the
// sign-in plugin of the same host) is judged here against the access rules;
// with no rule set, the local store serves its one local user and lets every
// request through.
class AccessCheckpoint {
public:
    void setRule(AccessRule rule) { m_rule = std::move(rule); }
    std::optional<engine::ChannelError> check(const AccessRequest& request) const {
        return m_rule ? m_rule(request) : std::nullopt;
    }

private:
    AccessRule m_rule;
};

}  // namespace dorvane::plugins::firestore
