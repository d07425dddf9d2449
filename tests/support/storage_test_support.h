#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

namespace dorvane::test {

// Points the program's local data folder (DORVANE_DATA_DIR) at a temporary
// folder of its own while it lives. Make it before the TestEngine.
class ScopedDataDir {
public:
    ScopedDataDir();
    ~ScopedDataDir();
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_hadPrevious = false;
    QByteArray m_previous;
};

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
