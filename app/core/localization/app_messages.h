#pragma once

// Every message of the application, by key. Each language's table gives
// every one of them (a test holds the tables to this list). A message with
// values carries %1, %2, ... where its language places them.
//
// To add a message: add its key here and its text to each of the three
// tables.
#define DORVANE_APP_MESSAGES(X) \
    X(quoteStatusDraft)         \
    X(quoteStatusSent)          \
    X(quoteStatusViewed)        \
    X(quoteStatusAccepted)      \
    X(quoteStatusRejected)      \
    X(quoteStatusExpired)       \
    X(quoteStatusCancelled)
