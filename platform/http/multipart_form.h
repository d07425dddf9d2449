#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace dorvane::platform::http {

// A multipart/form-data body: text fields and files, in the order added.
class MultipartForm {
public:
    void addField(const QString& name, const QString& value);
    void addFile(const QString& name, const QString& fileName, const QByteArray& contentType,
                 const QByteArray& content);

    struct Encoded {
        QByteArray contentType;  // multipart/form-data; boundary=...
        QByteArray body;
    };
    // Encodes the parts with a random boundary that occurs in none of them.
    Encoded encode() const;

    // How a field or file name is written inside its part's header: quotes
    // and line breaks are percent-encoded, as browsers do, so a name taken
    // from user data cannot end the header or add one.
    static QByteArray escapeHeaderValue(const QString& value);

private:
    struct Part {
        QByteArray name;
        bool isFile = false;
        QByteArray fileName;
        QByteArray contentType;
        QByteArray content;
    };
    QList<Part> m_parts;
};

}  // namespace dorvane::platform::http
