#pragma once

// The company feature's providers. The active organisation and its
// repository are shared by every part and live with the cross-cutting
// providers (core/services).

#include <memory>

#include "platform/state/provider.h"

namespace dorvane::app {

class CompanyAssetRepository;

// The logo and stamp or signature store, made once over the shared file
// storage.
extern const platform::Provider<std::shared_ptr<CompanyAssetRepository>>
    companyAssetRepositoryProvider;

}  // namespace dorvane::app
