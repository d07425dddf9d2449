#include <gtest/gtest.h>

#include <QImage>

#include "app/core/design_system/components/company_logo_image.h"
#include "app/features/company/data/company_asset_repository.h"
#include "platform/storage/firebase_storage.h"
#include "tests/support/app_world.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/pdf_samples.h"
#include "tests/support/test_support.h"
#include "tests/support/web_service_stand_in.h"

using namespace dorvane;
using namespace dorvane::app;

namespace {

// Shown images read the program's storage as a signed-in member of the
// organisation whose pictures they are.
class CompanyLogoImageTest : public ::testing::Test {
protected:
    // Returns loading, with a failure recorded, if the time runs out, so the caller's comparison
    // fails as well.
    CompanyLogoImage::State shown(CompanyLogoImage& view) {
        EXPECT_TRUE(
            test::waitUntil([&] { return view.state() != CompanyLogoImage::State::loading; }));
        return view.state();
    }

    void SetUp() override { world.useAsDefaultMessenger(); }

    test::AppWorld world;
};

}  // namespace

TEST_F(CompanyLogoImageTest, DrawsInlineAndStoredLogosAndTheBrokenIconForAnythingElse) {
    // Twice as wide as high, so a swapped or squared size would be noticed.
    const QByteArray png = test::solidPng(240, 120, QColor(0x12, 0x30, 0x47));
    // The upload is made as a member of this organisation, so signing in comes first.
    const QString orgId = world.signInMember();
    const QString stored =
        test::await(CompanyAssetRepository(world.storage()).uploadLogo(png, orgId));
    ASSERT_TRUE(stored.startsWith(QStringLiteral("http://127.0.0.1:"))) << stored.toStdString();
    test::WebServiceStandIn web;
    web.respond(QStringLiteral("missing.png"), test::StandInReply::json(404, "{}"));
    const QString localFile = test::binDir() + QStringLiteral("/data/assets/logo.png");

    const struct {
        const char* name;
        QString url;
        CompanyLogoImage::State state;
    } cases[] = {
        {"inline PNG", test::pngDataAddress(png), CompanyLogoImage::State::shown},
        {"the program's storage", stored, CompanyLogoImage::State::shown},
        {"inline without a comma", QStringLiteral("data:image/png;base64"),
         CompanyLogoImage::State::failed},
        {"inline, damaged Base64", QStringLiteral("data:image/png;base64,@@@"),
         CompanyLogoImage::State::failed},
        {"inline, not a picture",
         QStringLiteral("data:image/png;base64,") +
             QString::fromLatin1(QByteArray("not a png").toBase64()),
         CompanyLogoImage::State::failed},
        {"a local file", QStringLiteral("file://") + localFile, CompanyLogoImage::State::failed},
        {"a web address that answers 404", web.baseUrl() + QStringLiteral("/missing.png"),
         CompanyLogoImage::State::failed},
        {"empty", QString(), CompanyLogoImage::State::failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new view for each case, so no state or picture carries over.
        CompanyLogoImage view(c.url);
        view.resize(100, 100);
        EXPECT_EQ(shown(view), c.state);
        if (c.state == CompanyLogoImage::State::shown)
            EXPECT_EQ(view.image().size(), QSize(240, 120));
        // Drawn within its box: the picture whole, or the icon centred.
        const QImage drawn = view.grab().toImage();
        // The grab is measured in device pixels: at a ratio of 2 the box of 100 by 100 gives 200
        // by 200.
        EXPECT_EQ(drawn.size(), QSize(100, 100) * drawn.devicePixelRatio());
    }
}

TEST_F(CompanyLogoImageTest, ALargePictureIsDecodedScaledDownAndAValueChangeReplacesIt) {
    // JPEG bytes are passed on through pngDataAddress here and still have to decode. The picture
    // is 4:1, so a width of kDecodeSide leaves a quarter of it as the height: 2048 gives 512.
    const QByteArray big = test::encodeImage(
        test::paperWithMarks(QSize(4000, 1000), Qt::white, {{QRect(0, 0, 2000, 1000), Qt::black}}),
        "jpeg", 85);
    CompanyLogoImage view(test::pngDataAddress(big));
    ASSERT_EQ(shown(view), CompanyLogoImage::State::shown);
    EXPECT_EQ(view.image().size(), QSize(CompanyLogoImage::kDecodeSide, 512));

    const QByteArray small = test::solidPng(30, 30, Qt::red);
    view.setLogoUrl(test::pngDataAddress(small));
    // Waits for the size and not the state, which could still be the shown of the picture before.
    ASSERT_TRUE(test::waitUntil([&] { return view.image().size() == QSize(30, 30); }));
    // Has no comma and so no data. shown() returns at once unless the state is loading, so the old
    // shown state must be gone when setLogoUrl returns.
    view.setLogoUrl(QStringLiteral("data:image"));
    EXPECT_EQ(shown(view), CompanyLogoImage::State::failed);
}
