/*
 * Builds the body of a multipart/form-data request. Parts are stored with their names already
 * escaped and text already in UTF-8, so encoding only picks a boundary and joins bytes. Encoding
 * leaves the parts as they are, so a form can be encoded again, under a newly drawn boundary. Body
 * and content type belong together, since the type names the boundary that splits the body.
 */
#include "platform/http/multipart_form.h"

#include <QRandomGenerator>

namespace dorvane::platform::http {

namespace {

QByteArray randomBoundary() {
    static constexpr char kAlphabet[] =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QByteArray boundary("dorvane-");
    // sizeof counts the terminating null, so the bound is 62 and the index runs from 0 to 61.
    for (int i = 0; i < 32; ++i)
        boundary.append(kAlphabet[QRandomGenerator::system()->bounded(int(sizeof kAlphabet) - 1)]);
    return boundary;
}

}  // namespace

QByteArray MultipartForm::escapeHeaderValue(const QString& value) {
    QByteArray out;
    for (const char c : value.toUtf8()) {
        switch (c) {
            case '"':
                out.append("%22");
                break;
            case '\r':
                out.append("%0D");
                break;
            case '\n':
                out.append("%0A");
                break;
            default:
                out.append(c);
        }
    }
    return out;
}

void MultipartForm::addField(const QString& name, const QString& value) {
    m_parts.append(Part{escapeHeaderValue(name), false, {}, {}, value.toUtf8()});
}

void MultipartForm::addFile(const QString& name, const QString& fileName,
                            const QByteArray& contentType, const QByteArray& content) {
    m_parts.append(
        Part{escapeHeaderValue(name), true, escapeHeaderValue(fileName), contentType, content});
}

MultipartForm::Encoded MultipartForm::encode() const {
    QByteArray boundary;
    bool clash = true;
    // A boundary found inside some content would end that part early, so another is drawn until no
    // content contains it.
    while (clash) {
        boundary = randomBoundary();
        clash = false;
        for (const Part& part : m_parts) {
            if (part.content.contains(boundary)) {
                clash = true;
                break;
            }
        }
    }

    QByteArray body;
    for (const Part& part : m_parts) {
        body.append("--").append(boundary).append("\r\n");
        body.append("Content-Disposition: form-data; name=\"").append(part.name).append('"');
        if (part.isFile) {
            body.append("; filename=\"").append(part.fileName).append('"');
            body.append("\r\nContent-Type: ").append(part.contentType);
        }
        // The line break after the content belongs to the delimiter that follows, not to the
        // content.
        body.append("\r\n\r\n").append(part.content).append("\r\n");
    }
    // Without parts, this closing delimiter is the whole body.
    body.append("--").append(boundary).append("--\r\n");
    return Encoded{"multipart/form-data; boundary=" + boundary, body};
}

}  // namespace dorvane::platform::http
