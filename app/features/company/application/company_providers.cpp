/*
 * Wires the logo and signature store to the file storage provider. The repository keeps only a
 * pointer to the storage it is given, so that storage must outlive it.
 */
#include "app/features/company/application/company_providers.h"

#include "app/core/services/providers.h"
#include "app/features/company/data/company_asset_repository.h"
#include "platform/state/provider_container.h"
#include "platform/storage/firebase_storage.h"

namespace dorvane::app {

using platform::Provider;
using platform::Ref;

const Provider<std::shared_ptr<CompanyAssetRepository>> companyAssetRepositoryProvider(
    QStringLiteral("companyAssetRepositoryProvider"), [](Ref ref) {
        return std::make_shared<CompanyAssetRepository>(*ref.watch(firebaseStorageProvider));
    });

}  // namespace dorvane::app
