#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include "tests/support/scoped_data_dir.h"

namespace dorvane::test {

struct HttpResponse {
    int status = 0;  // 0: no answer
    QByteArray body;
    QMap<QByteArray, QByteArray> headers;  // names in lower case
};

// A plain GET with Qt's network client, as the program's own image loading
// does it.
HttpResponse httpGet(const QString& url);

// A raw HTTP/1.1 exchange on 127.0.0.1:port; answers the status code.
int rawHttpStatus(quint16 port, const QByteArray& request);

}  // namespace dorvane::test
