#pragma once

#include <qcorotask.h>
#include <QByteArray>
#include <QString>
#include <chrono>

#include "app/features/company/data/company_asset_upload_exception.h"

namespace dorvane::cloud {
class FirebaseStorage;
}

namespace dorvane::app {

// Stores the organisation's logo and the stamp or signature images, answering
// the address that the organisation document keeps. When storage does not
// answer in time the image comes back inline as a data address instead, so
// that the organisation document carries it.
class CompanyAssetRepository {
public:
    struct TimeLimits {
        std::chrono::milliseconds upload{6000};
        std::chrono::milliseconds downloadUrl{6000};
        std::chrono::milliseconds cancel{1000};
    };

    // The largest logo that may travel inline in the organisation document.
    static constexpr qsizetype kInlineLogoLimit = 700 * 1024;

    explicit CompanyAssetRepository(cloud::FirebaseStorage& storage);
    CompanyAssetRepository(cloud::FirebaseStorage& storage, TimeLimits limits);

    // The logo's download address, or its inline form when storing failed;
    // fails with CompanyAssetUploadException when that would be too large.
    QCoro::Task<QString> uploadLogo(QByteArray pngBytes, QString organizationId);
    // The image's download address, or its inline form when storing failed.
    QCoro::Task<QString> uploadSignature(QByteArray pngBytes, QString organizationId,
                                         QString ownerKey);
    // Deletes the stored image a download address names. Inline and blank
    // addresses are left alone; every failure is ignored.
    QCoro::Task<void> deleteByUrl(QString url);

private:
    cloud::FirebaseStorage* m_storage;
    TimeLimits m_limits;
};

}  // namespace dorvane::app
