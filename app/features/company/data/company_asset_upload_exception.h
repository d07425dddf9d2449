#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace dorvane::app {

// A logo that could be neither stored nor carried inline in the organisation
// document. The message is Turkish in every language.
class CompanyAssetUploadException : public std::exception {
public:
    CompanyAssetUploadException()
        : m_message(
              QStringLiteral("Logo güvenli yedekleme sınırını aşıyor. Daha sade veya küçük bir "
                             "görsel seçip tekrar deneyin.")),
          m_utf8(m_message.toUtf8()) {}

    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

}  // namespace dorvane::app
