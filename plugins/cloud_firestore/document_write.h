#pragma once

#include <optional>

#include "plugins/cloud_firestore/field_tree.h"
#include "plugins/cloud_firestore/firestore_request.h"

namespace dorvane::plugins::firestore {

// Applies one write to a document as it stands (nothing when it does not
// exist), leaving the document after it (nothing when deleted). A set
// replaces the document; a merge writes the fields its data names, merging
// nested maps field by field; an update writes its dotted field paths.
// Sentinels resolve here: the server time to `commitMicros`, the same for all
// of one commit; an increment adds to the number the field held (a missing or
// non-number field becomes the increment itself, integer plus integer stays
// an integer); a deleted field goes. An update of a missing document throws
// FirestoreError "not-found". Linear in the size of the write.
void applyWrite(std::optional<FieldTree>& document, const Write& write, qint64 commitMicros);

}  // namespace dorvane::plugins::firestore
