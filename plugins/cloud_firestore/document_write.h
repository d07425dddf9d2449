#pragma once

#include <QCborMap>
#include <optional>

#include "plugins/cloud_firestore/firestore_request.h"

namespace dorvane::plugins::firestore {

// Applies one write to a document as it stands (`current`; nothing when it
// does not exist) and returns the document after it (nothing when deleted).
// Sentinels resolve here: the server time to `commitMicros`, the same for all
// of one commit; an increment adds to the number the field held (a missing or
// non-number field becomes the increment itself, integer plus integer stays
// an integer); a deleted field goes. An update of a missing document throws
// FirestoreError "not-found".
std::optional<QCborMap> applyWrite(const std::optional<QCborMap>& current, const Write& write,
                                   qint64 commitMicros);

}  // namespace dorvane::plugins::firestore
