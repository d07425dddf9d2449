/*
 * Checks that the company asset repository is made once per container and writes to the storage
 * the container shares: a logo uploaded through the repository is looked up through the storage
 * itself.
 */
#include <gtest/gtest.h>

#include "app/core/services/providers.h"
#include "app/features/company/application/company_providers.h"
#include "app/features/company/data/company_asset_repository.h"
#include "platform/state/provider_container.h"
#include "platform/storage/firebase_storage.h"
#include "tests/support/provider_graph.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using namespace dorvane::app;
using platform::AsyncValue;
using platform::ProviderContainer;
using test::ProviderGraphTest;

TEST_F(ProviderGraphTest, TheCompanyAssetRepositoryStoresInTheSharedFileStorage) {
    makeContainer();
    // The eight bytes of the PNG signature and 64 of filler, 72 in all. It is not a complete
    // picture; the upload is expected to take it, and the stored size is compared with it below.
    const QByteArray logo = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'x');
    const auto assets = container->read(companyAssetRepositoryProvider);
    EXPECT_EQ(container->read(companyAssetRepositoryProvider), assets) << "made once";
    // Stored for a member of the organisation.
    privileged->setMembership(QStringLiteral("org42"), signUp(QStringLiteral("ayse@example.com")));

    const QString url = test::await(assets->uploadLogo(logo, QStringLiteral("org42")));
    EXPECT_TRUE(url.startsWith(QStringLiteral("http://127.0.0.1:"))) << url.toStdString();
    const cloud::FullMetadata stored = test::await(
        storage->ref(QStringLiteral("organizations/org42/logos/company-logo.png")).getMetadata());
    EXPECT_EQ(stored.size, logo.size());
}
