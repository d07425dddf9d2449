#pragma once

#include "app/core/errors/app_errors.h"

namespace dorvane::app {

// A logo that could be neither stored nor carried inline in the organisation
// document. The message is Turkish in every language.
class CompanyAssetUploadException : public AppError {
public:
    CompanyAssetUploadException()
        : AppError(QStringLiteral("Logo güvenli yedekleme sınırını aşıyor. Daha sade veya küçük "
                                  "bir görsel seçip tekrar deneyin.")) {}
};

}  // namespace dorvane::app
