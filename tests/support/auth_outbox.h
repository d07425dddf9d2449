#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace dorvane::test {

// One mail of the sign-in service, read back from the outbox of the data
// folder (DORVANE_DATA_DIR).
struct OutboxMail {
    QString path;
    QString to;       // the address inside the To header
    QString subject;  // decoded
    QString body;     // decoded, "\n" line ends
    QString link;     // the action link in the body, empty when none
};

// The outbox's mails, oldest first.
QList<OutboxMail> readOutbox();

struct HttpResult {
    int status = 0;  // 0: no answer
    QString body;
};

// Real HTTP requests from the test's thread, as a browser opening a mailed
// link would make them (no proxy). The form is sent URL-encoded with spaces
// as "+", as browsers send forms.
HttpResult httpGet(const QString& url, const QByteArray& hostHeader = {});
HttpResult httpPostForm(const QString& url, const QList<QPair<QString, QString>>& fields);

}  // namespace dorvane::test
