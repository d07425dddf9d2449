#pragma once

// The app's client of the document database plugin. This is the only code on
// the app side that speaks the plugin's channel protocol; repositories use
// these types and nothing below them.
//
// Documents are QCborMap values: integers and doubles stay apart, timestamps
// are cloud::Timestamp values (tagged), and writes may hold the FieldValue
// sentinels. QCborMap keeps insertion order, which is the order keys are
// written in.

#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/field_value.h"
#include "platform/cloud/timestamp.h"
#include "platform/firestore/document_reference.h"
#include "platform/firestore/firebase_firestore.h"
#include "platform/firestore/query.h"
#include "platform/firestore/snapshots.h"
#include "platform/firestore/transaction.h"
#include "platform/firestore/write_batch.h"
