#include "app/features/company/data/company_asset_repository.h"

#include <QDebug>
#include <exception>
#include <optional>

#include "platform/async/with_timeout.h"
#include "platform/storage/firebase_storage.h"

namespace dorvane::app {

namespace {

const QString kCacheControl = QStringLiteral("public,max-age=3600");

cloud::SettableMetadata pngMetadata(const QString& assetType) {
    return {QStringLiteral("image/png"),
            kCacheControl,
            {{QStringLiteral("assetType"), assetType},
             {QStringLiteral("processedBy"), QStringLiteral("dorvane")}}};
}

QString inlineAddress(const QByteArray& png) {
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

QString describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const cloud::CloudException& e) {
        return QStringLiteral("[%1/%2] %3").arg(e.plugin(), e.code(), e.message());
    } catch (const platform::PlatformException& e) {
        return QStringLiteral("[%1] %2").arg(e.code(), e.message());
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// Uploads and asks for the download address, each within its limit. Past a
// limit the upload is cancelled (given a moment to stop, its own failures
// ignored) and the time-out is raised; other failures pass through as they are.
QCoro::Task<QString> storeObject(cloud::Reference ref, QByteArray bytes,
                                 cloud::SettableMetadata metadata,
                                 CompanyAssetRepository::TimeLimits limits) {
    const cloud::UploadTask task = ref.putData(std::move(bytes), std::move(metadata));
    std::exception_ptr timeout;
    try {
        co_await platform::withTimeout(task.result(), limits.upload);
        co_return co_await platform::withTimeout(ref.getDownloadURL(), limits.downloadUrl);
    } catch (const platform::TimeoutException&) {
        timeout = std::current_exception();
    }
    try {
        co_await platform::withTimeout(task.cancel(), limits.cancel);
    } catch (...) {
        // The time-out is what the caller hears; this only explains a
        // stored object that may be left behind.
        qDebug().noquote() << QStringLiteral("Cancelling the timed-out upload failed: ") +
                                  describe(std::current_exception());
    }
    std::rethrow_exception(timeout);
}

// The stored object's download address, or nothing when storing failed; the
// failure goes to the debug output as `logLine` with "%1" naming it.
QCoro::Task<std::optional<QString>> storeOrLog(cloud::Reference ref, QByteArray bytes,
                                               QString assetType,
                                               CompanyAssetRepository::TimeLimits limits,
                                               QString logLine) {
    std::exception_ptr failure;
    try {
        co_return co_await storeObject(ref, bytes, pngMetadata(assetType), limits);
    } catch (...) {
        failure = std::current_exception();
    }
    // C++ exceptions carry no stack trace of where they were raised.
    qDebug().noquote() << logLine.arg(describe(failure));
    co_return std::nullopt;
}

}  // namespace

CompanyAssetRepository::CompanyAssetRepository(cloud::FirebaseStorage& storage)
    : CompanyAssetRepository(storage, TimeLimits{}) {}

CompanyAssetRepository::CompanyAssetRepository(cloud::FirebaseStorage& storage, TimeLimits limits)
    : m_storage(&storage), m_limits(limits) {}

QCoro::Task<QString> CompanyAssetRepository::uploadLogo(QByteArray pngBytes,
                                                        QString organizationId) {
    const cloud::Reference ref = m_storage->ref(
        QStringLiteral("organizations/%1/logos/company-logo.png").arg(organizationId));
    const QString assetType = QStringLiteral("company-logo");
    const QString logLine =
        QStringLiteral("Firebase logo upload failed (%1), using inline fallback: ");
    if (const std::optional<QString> url =
            co_await storeOrLog(ref, pngBytes, assetType, m_limits, logLine)) {
        co_return *url;
    }
    if (pngBytes.size() > kInlineLogoLimit)
        throw CompanyAssetUploadException();
    co_return inlineAddress(pngBytes);
}

QCoro::Task<QString> CompanyAssetRepository::uploadSignature(QByteArray pngBytes,
                                                             QString organizationId,
                                                             QString ownerKey) {
    const cloud::Reference ref = m_storage->ref(
        QStringLiteral("organizations/%1/logos/signature-%2.png").arg(organizationId, ownerKey));
    const QString assetType = QStringLiteral("signature");
    const QString logLine =
        QStringLiteral("Firebase storage upload failed (%1), fallback to data URI: ");
    if (const std::optional<QString> url =
            co_await storeOrLog(ref, pngBytes, assetType, m_limits, logLine)) {
        co_return *url;
    }
    co_return inlineAddress(pngBytes);
}

QCoro::Task<void> CompanyAssetRepository::deleteByUrl(QString url) {
    const QString address = url.trimmed();
    if (address.isEmpty() || address.startsWith(QLatin1String("data:")))
        co_return;
    cloud::FirebaseStorage* storage = m_storage;
    try {
        const cloud::Reference ref = co_await storage->refFromURL(address);
        co_await ref.remove();
    } catch (...) {
        // An address of no stored object, a missing object, a refusal: the
        // image is gone from the organisation either way.
        qDebug().noquote() << QStringLiteral("Stored image not deleted: ") +
                                  describe(std::current_exception());
    }
}

}  // namespace dorvane::app
