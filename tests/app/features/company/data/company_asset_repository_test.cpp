/*
 * Drives CompanyAssetRepository against a test engine's storage plugin and checks what an
 * organisation receives for a picture: an HTTP address that serves the stored object, or a data
 * URI when storing or addressing it fails. Faults queued through the plugin's hooks delay or fail
 * a named plugin call, so the time-out, cancellation and fallback paths run on demand. The fixture
 * has two repositories over one storage, one with short limits for the failing paths and one with
 * the default limits for uploads that have to succeed. Later tests delete by address, pin the
 * default limits, and carry prepared images through a restart into the PDF image loader.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QUrl>
#include <memory>

#include "app/core/pdf/pdf_image_loader.h"
#include "app/features/company/data/company_asset_repository.h"
#include "app/features/company/data/company_logo_processor.h"
#include "app/features/company/data/signature_image_processor.h"
#include "platform/storage/firebase_storage.h"
#include "plugins/firebase_storage/storage_fault_hook.h"
#include "tests/support/debug_log.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/storage_test_support.h"
#include "tests/support/test_accounts.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using namespace std::chrono_literals;
using app::CompanyAssetRepository;
namespace hooks = plugins::storage::test_hooks;

namespace {

// Compared character by character with the message of CompanyAssetUploadException, so a change of
// wording has to be made here too.
const QString kLimitMessage = QStringLiteral(
    "Logo güvenli yedekleme sınırını aşıyor. Daha sade veya küçük bir görsel seçip tekrar "
    "deneyin.");

// Gives exactly `size` bytes as long as `size` is at least 8: the 8-byte PNG signature, then
// filler. The exact length matters for the size-limit cases, and different fill characters let a
// test tell two uploads apart. The result has no PNG chunks, so it suits storing but not decoding.
QByteArray pngLike(int size, char fill = 'x') {
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(size - 8, fill);
}

// The expected fallback answer, built independently of the repository. Base64 turns each 3 bytes
// into 4 characters, so a logo of 716800 bytes becomes 955736 characters after the prefix.
QString inlineFormOf(const QByteArray& bytes) {
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

}  // namespace

// Signed in as a member of org42, whose pictures it stores.
class CompanyAssetRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Faults are held by the hooks and not by the fixture, so one that a test left unused
        // would hit the next test's call. Clearing both here and in TearDown also protects tests
        // that don't use this fixture.
        hooks::clearFaults();
        test::signInAsMember(m_engine.messenger(), QStringLiteral("u1"), {QStringLiteral("org42")});
    }
    void TearDown() override { hooks::clearFaults(); }

    // Short limits keep the time-out paths quick; the rules are the same.
    static constexpr CompanyAssetRepository::TimeLimits kQuick{250ms, 250ms, 150ms};

    // The order of these members matters: the storage is built on the engine's messenger and the
    // repositories on the storage. Destruction runs in reverse, so the repositories go first and
    // the data directory last.
    test::ScopedDataDir m_dataDir;
    test::TestEngine m_engine;
    cloud::FirebaseStorage m_storage{m_engine.messenger()};
    CompanyAssetRepository m_repository{m_storage, kQuick};
    // Uploads that must land get the program's own limits: a busy machine
    // can take longer than the quick ones to store and address an object.
    CompanyAssetRepository m_landing{m_storage};
};

TEST_F(CompanyAssetRepositoryTest, StoresTheLogoAndAnswersAnAddressThatReadsItBack) {
    const QByteArray bytes = pngLike(40000);
    const QString url = test::await(m_landing.uploadLogo(bytes, QStringLiteral("org42")));
    // The port differs from run to run, so only the scheme and loopback host are compared.
    EXPECT_TRUE(url.startsWith(QStringLiteral("http://127.0.0.1:"))) << url.toStdString();

    // Reading over plain HTTP, not through m_storage, shows that the address is enough by itself
    // to fetch the picture and its headers.
    const test::HttpResponse response = test::httpGet(url);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, bytes);
    EXPECT_EQ(response.headers.value("content-type"), "image/png");
    EXPECT_EQ(response.headers.value("cache-control"), "public,max-age=3600");

    const cloud::FullMetadata meta = test::await(
        m_storage.ref(QStringLiteral("organizations/org42/logos/company-logo.png")).getMetadata());
    EXPECT_EQ(meta.contentType, QStringLiteral("image/png"));
    EXPECT_EQ(meta.cacheControl, QStringLiteral("public,max-age=3600"));
    // The whole map is compared, so an additional metadata key fails the test as well as a missing
    // one.
    const QMap<QString, QString> custom{
        {QStringLiteral("assetType"), QStringLiteral("company-logo")},
        {QStringLiteral("processedBy"), QStringLiteral("dorvane")}};
    EXPECT_EQ(meta.customMetadata, custom);
}

TEST_F(CompanyAssetRepositoryTest, StoresSignaturesPerOwner) {
    // Same organisation and same size, but different fill: if both owners shared one object, the
    // second upload would replace the first and the bodies read below would no longer match.
    const QString mine = test::await(m_landing.uploadSignature(
        pngLike(1000, 'a'), QStringLiteral("org42"), QStringLiteral("user-1")));
    const QString theirs = test::await(m_landing.uploadSignature(
        pngLike(1000, 'b'), QStringLiteral("org42"), QStringLiteral("owner")));
    EXPECT_EQ(test::httpGet(mine).body, pngLike(1000, 'a'));
    EXPECT_EQ(test::httpGet(theirs).body, pngLike(1000, 'b'));
    // The owner id becomes part of the object name, so "user-1" is stored as signature-user-1.png
    // beside the logo.
    for (const char* owner : {"user-1", "owner"}) {
        const cloud::FullMetadata meta =
            test::await(m_storage
                            .ref(QStringLiteral("organizations/org42/logos/signature-%1.png")
                                     .arg(QLatin1String(owner)))
                            .getMetadata());
        EXPECT_EQ(meta.customMetadata.value(QStringLiteral("assetType")),
                  QStringLiteral("signature"))
            << owner;
        EXPECT_EQ(meta.customMetadata.value(QStringLiteral("processedBy")),
                  QStringLiteral("dorvane"))
            << owner;
        EXPECT_EQ(meta.contentType, QStringLiteral("image/png")) << owner;
    }
}

TEST_F(CompanyAssetRepositoryTest, ANewLogoWritesOverTheOldOne) {
    const QString first =
        test::await(m_landing.uploadLogo(pngLike(1000, 'a'), QStringLiteral("org42")));
    const QString second =
        test::await(m_landing.uploadLogo(pngLike(2000, 'b'), QStringLiteral("org42")));
    // QUrl::path() leaves out the query. Equal paths mean that both uploads went to the same
    // object, while the 404 below shows that the rest of the address changed with the content.
    EXPECT_EQ(QUrl(first).path(), QUrl(second).path());
    EXPECT_EQ(test::httpGet(second).body, pngLike(2000, 'b'));
    EXPECT_EQ(test::httpGet(first).status, 404);  // the old address named the replaced content
}

TEST_F(CompanyAssetRepositoryTest, FailedUploadsFallBackToTheInlineForm) {
    struct Case {
        const char* name;
        hooks::Fault fault;
        // Chooses uploadLogo or uploadSignature; only the logo has a size limit on its inline
        // form.
        bool logo;
        int size;
        // When set, the expected answer is the exception's message and not a data URI.
        bool tooLarge;
    };
    // The fields are the plugin method to hit, a delay, an error code and an error message. With
    // an empty code, as in the two faults below, the call is only held up and then goes on.
    const hooks::Fault offline{QStringLiteral("putData"), 0ms, QStringLiteral("unavailable"),
                               QStringLiteral("offline")};
    // 2000 ms lies far beyond the 250 ms that kQuick allows, so the limit runs out first even on a
    // slow machine.
    const hooks::Fault slowUpload{QStringLiteral("putData"), 2000ms, {}, {}};
    const hooks::Fault slowAddress{QStringLiteral("getDownloadURL"), 2000ms, {}, {}};
    // The limit is inclusive: 700 * 1024 = 716800 bytes still go inline, and 716801 are refused.
    // Signatures of 800 * 1024 = 819200 bytes go inline all the same, because the limit applies to
    // logos alone.
    const Case cases[] = {
        {"logo of 500 kB, offline", offline, true, 500 * 1024, false},
        {"logo of exactly 700 KiB, offline", offline, true, 716800, false},
        {"logo of 700 KiB + 1, offline", offline, true, 716801, true},
        {"logo of 800 kB, offline", offline, true, 800 * 1024, true},
        {"logo of 500 kB, upload past its limit", slowUpload, true, 500 * 1024, false},
        {"logo of 800 kB, upload past its limit", slowUpload, true, 800 * 1024, true},
        {"logo, address past its limit", slowAddress, true, 1000, false},
        {"signature of 800 kB, offline", offline, false, 800 * 1024, false},
        {"signature, upload past its limit", slowUpload, false, 800 * 1024, false},
        {"signature, address past its limit", slowAddress, false, 1000, false},
    };
    for (const Case& c : cases) {
        hooks::clearFaults();
        // A fault is used up by the call it hits, so it has to be set again for each case.
        hooks::injectFault(c.fault);
        const QByteArray bytes = pngLike(c.size);
        const QString org = QStringLiteral("org42");
        QString answer;
        // A returned address and a thrown message end up in the same variable, so the one
        // comparison below also catches a case that throws when it should answer, or answers when
        // it should throw.
        try {
            answer = c.logo ? test::await(m_repository.uploadLogo(bytes, org))
                            : test::await(m_repository.uploadSignature(bytes, org,
                                                                       QStringLiteral("owner")));
        } catch (const app::CompanyAssetUploadException& e) {
            answer = e.message();
        }
        EXPECT_EQ(answer, c.tooLarge ? kLimitMessage : inlineFormOf(bytes)) << c.name;
    }
}

TEST_F(CompanyAssetRepositoryTest, AnUploadPastItsLimitIsCancelledAndNeverLands) {
    // Without its limit the upload would land after 600 ms and the answer
    // would be the stored object's address, not the inline form.
    hooks::injectFault({QStringLiteral("putData"), 600ms, {}, {}});
    const QByteArray bytes = pngLike(5000);
    QElapsedTimer clock;
    // Started before the upload, so 700 ms on this clock can't pass before the 600 ms delay has
    // had time to end.
    clock.start();
    EXPECT_EQ(test::await(m_repository.uploadLogo(bytes, QStringLiteral("org42"))),
              inlineFormOf(bytes));
    // Past the moment the upload would have gone on, nothing was stored.
    test::waitUntil([&]() { return clock.elapsed() > 700; });
    // Asking for the metadata of an object that doesn't exist throws, which is how its absence is
    // shown.
    EXPECT_THROW(
        test::await(m_storage.ref(QStringLiteral("organizations/org42/logos/company-logo.png"))
                        .getMetadata()),
        cloud::CloudException);
}

TEST_F(CompanyAssetRepositoryTest, ACancellationThatHangsIsWaitedForOnlyBriefly) {
    // The upload does not finish in time and the plugin does not answer the
    // cancellation either: the caller still has the inline form after the
    // upload limit plus the cancellation limit.
    hooks::injectFault({QStringLiteral("putData"), 3000ms, {}, {}});
    // Faults are matched by method name, so this one stays pending until the repository cancels
    // the upload that the first one holds up.
    hooks::injectFault({QStringLiteral("cancelTask"), 3000ms, {}, {}});
    const QByteArray bytes = pngLike(5000);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(test::await(m_repository.uploadSignature(bytes, QStringLiteral("org42"),
                                                       QStringLiteral("u1"))),
              inlineFormOf(bytes));
    // Both limits were waited out (timers may fire a little early), but not
    // the plugin's own three seconds.
    EXPECT_GE(clock.elapsed(), 250 + 150 - 40);
    // Well under the 3000 ms of either fault, yet far above the expected 250 + 150 = 400 ms, so a
    // busy machine doesn't fail the test.
    EXPECT_LT(clock.elapsed(), 2500);
    // takeFault hands back a fault that is still pending. An empty answer means that a cancelTask
    // call has already used it up.
    EXPECT_FALSE(hooks::takeFault(QStringLiteral("cancelTask")).has_value());  // it was asked for
}

TEST_F(CompanyAssetRepositoryTest, ASlowAddressGivesTheInlineFormAtItsLimit) {
    // The upload itself finished, so there is nothing left to cancel: the
    // object is stored, but the organisation gets the inline form.
    hooks::injectFault({QStringLiteral("getDownloadURL"), 3000ms, {}, {}});
    const QByteArray bytes = pngLike(5000);
    QElapsedTimer clock;
    clock.start();
    // This goes through the repository with quick limits, so the undelayed upload must itself
    // finish within 250 ms; only the address request is held up.
    EXPECT_EQ(test::await(m_repository.uploadLogo(bytes, QStringLiteral("org42"))),
              inlineFormOf(bytes));
    EXPECT_GE(clock.elapsed(), 250 - 20);
    EXPECT_LT(clock.elapsed(), 2500);
    // Asked of the storage directly, since the answer above is a data URI and says nothing about
    // the stored object.
    EXPECT_EQ(
        test::await(m_storage.ref(QStringLiteral("organizations/org42/logos/company-logo.png"))
                        .getMetadata())
            .size,
        5000);
}

TEST_F(CompanyAssetRepositoryTest, AFailingCancellationIsIgnored) {
    hooks::injectFault({QStringLiteral("putData"), 2000ms, {}, {}});
    // The cancellation fails at once with an error of its own. That error must not replace the
    // inline form as the outcome of the upload.
    hooks::injectFault(
        {QStringLiteral("cancelTask"), 0ms, QStringLiteral("unknown"), QStringLiteral("broken")});
    const QByteArray bytes = pngLike(5000);
    EXPECT_EQ(test::await(m_repository.uploadLogo(bytes, QStringLiteral("org42"))),
              inlineFormOf(bytes));
}

TEST_F(CompanyAssetRepositoryTest, FallbacksWriteTheirDebugLine) {
    hooks::injectFault(
        {QStringLiteral("putData"), 0ms, QStringLiteral("unavailable"), QStringLiteral("offline")});
    // Two equal faults are queued because each serves one call: the first fails the logo upload,
    // this one the signature upload.
    hooks::injectFault(
        {QStringLiteral("putData"), 0ms, QStringLiteral("unavailable"), QStringLiteral("offline")});
    test::DebugLogCapture debug;
    test::await(m_repository.uploadLogo(pngLike(100), QStringLiteral("org42")));
    test::await(m_repository.uploadSignature(pngLike(100), QStringLiteral("org42"),
                                             QStringLiteral("owner")));
    // An ASSERT, because the lines are indexed right after it.
    ASSERT_EQ(debug.lines().size(), 2);
    // The plugin error appears as [plugin/code] message. Logo and signature have different
    // wordings, and both lines end in a colon and a space.
    EXPECT_EQ(debug.lines()[0],
              QStringLiteral("Firebase logo upload failed ([firebase_storage/unavailable] "
                             "offline), using inline fallback: "));
    EXPECT_EQ(debug.lines()[1],
              QStringLiteral("Firebase storage upload failed ([firebase_storage/unavailable] "
                             "offline), fallback to data URI: "));
}

TEST_F(CompanyAssetRepositoryTest, DeleteByUrlRemovesOnlyTheStoredImageItNames) {
    const QByteArray bytes = pngLike(3000);
    const QString url = test::await(m_repository.uploadLogo(bytes, QStringLiteral("org42")));
    const QUrl parsed(url);
    const QString port = QString::number(parsed.port());
    // Splitting "/v0/b/<bucket>/o/<object>" at the slashes gives an empty section 0, then v0, b,
    // the bucket at 3, o, and the object at 5. The fully encoded path is needed: it keeps the
    // slashes within the object name as %2F, so the name isn't split.
    const QString objectPart = parsed.path(QUrl::FullyEncoded).section(QLatin1Char('/'), 5);
    const QString bucketPart = parsed.path(QUrl::FullyEncoded).section(QLatin1Char('/'), 3, 3);

    // After the blank and inline entries, the addresses vary the host, its spelling as localhost,
    // the bucket, the object name and the scheme. The name with "org42%2F..%2Forg42" would resolve
    // to the stored logo itself, and is still refused rather than resolved.
    const QString leftAlone[] = {
        QString(),
        QStringLiteral("   "),
        inlineFormOf(bytes),
        QStringLiteral("  data:image/png;base64,AAAA"),
        QStringLiteral("https://firebasestorage.example.com/v0/b/") + bucketPart +
            QStringLiteral("/o/") + objectPart,
        QStringLiteral("http://localhost:") + port + parsed.path(QUrl::FullyEncoded),
        QStringLiteral("http://127.0.0.1:") + port + QStringLiteral("/v0/b/another-bucket/o/") +
            objectPart,
        QStringLiteral("http://127.0.0.1:") + port + QStringLiteral("/v0/b/") + bucketPart +
            QStringLiteral("/o/..%2F..%2Fserver.json"),
        QStringLiteral("http://127.0.0.1:") + port + QStringLiteral("/v0/b/") + bucketPart +
            QStringLiteral("/o/organizations%2Forg42%2F..%2Forg42%2Flogos%2Fcompany-logo.png"),
        QStringLiteral("file://") + m_dataDir.path() + QStringLiteral("/storage/server.json"),
    };
    for (const QString& address : leftAlone) {
        // A fresh capture for each address, so the count below belongs to this one alone.
        test::DebugLogCapture debug;
        test::await(m_repository.deleteByUrl(address));  // never fails
        ASSERT_EQ(test::httpGet(url).status, 200) << address.toStdString();
        // Nothing to delete for an empty or inline address; a refusal says why.
        const bool stored = !address.trimmed().isEmpty() && !address.trimmed().startsWith("data:");
        // Both "   " and "  data:..." count as nothing to delete once trimmed, and must stay
        // silent; the others must log exactly one line.
        EXPECT_EQ(debug.linesStartingWith("Stored image not deleted: ").size(), stored ? 1 : 0)
            << address.toStdString();
    }
    EXPECT_TRUE(QFile::exists(m_dataDir.path() + QStringLiteral("/storage/server.json")));

    // Handed out before the listener had to move to another port, the
    // address still names this object.
    QUrl moved(url);
    // Port 1, or 2 should the listener really be on 1, so the port is sure to differ from the real
    // one.
    moved.setPort(parsed.port() == 1 ? 2 : 1);
    test::await(
        m_repository.deleteByUrl(QStringLiteral("  ") + moved.toString() + QStringLiteral("\n")));
    // Read through the original address, as nothing is expected to listen on the changed port.
    EXPECT_EQ(test::httpGet(url).status, 404);
    EXPECT_THROW(
        test::await(m_storage.ref(QStringLiteral("organizations/org42/logos/company-logo.png"))
                        .getMetadata()),
        cloud::CloudException);
    test::await(m_repository.deleteByUrl(url));  // gone already: still no failure
}

TEST(CompanyAssetRepositoryLimits, SixSecondsToStoreOrAddressOneToCancelAnd700KiBInline) {
    // What the settings rely on: 6 s to upload, 6 s for the address, 1 s to
    // cancel, and 700 KiB of logo inline at most.
    const CompanyAssetRepository::TimeLimits limits;
    EXPECT_EQ(limits.upload, 6000ms);
    EXPECT_EQ(limits.downloadUrl, 6000ms);
    EXPECT_EQ(limits.cancel, 1000ms);
    // 700 * 1024 = 716800, the same boundary that the offline logo cases test from both sides.
    EXPECT_EQ(CompanyAssetRepository::kInlineLogoLimit, 716800);
}

TEST(CompanyAssetRoundTrip, PreparedImagesAreReadBackByThePdfImageLoaderAcrossARestart) {
    // The whole way of a picked picture: prepared, stored, its address kept,
    // the program restarted, the address read by the PDFs' own image loading.
    test::ScopedDataDir dataDir;
    // Held by pointer so that both can be destroyed and built again below, while dataDir outlives
    // them and carries the stored objects across.
    auto engine = std::make_unique<test::TestEngine>();
    // Signing in happens only here. The second engine isn't signed in again, yet the delete
    // through it still has to work.
    test::signInAsMember(engine->messenger(), QStringLiteral("u1"), {QStringLiteral("org7")});
    auto storage = std::make_unique<cloud::FirebaseStorage>(engine->messenger());
    // Uses the default limits because these uploads must land. It refers to the first storage, so
    // it isn't used after the reset below; afterRestart takes its place.
    CompanyAssetRepository repository(*storage);

    const QByteArray logo = test::await(app::CompanyLogoProcessor::prepare(test::encodeImage(
        test::paperWithMarks(QSize(640, 320), Qt::white, {{QRect(100, 80, 400, 120), Qt::black}}),
        "png")));
    // Orientation 6 asks for a quarter turn clockwise, so the wide 500 x 30 bar becomes a 30 x 500
    // stroke once prepared.
    const QByteArray signature = test::await(app::SignatureImageProcessor::prepare(
        test::jpegWithExifOrientation(test::paperWithMarks(QSize(600, 300), QColor(240, 240, 236),
                                                           {{QRect(50, 100, 500, 30), Qt::black}}),
                                      6)));
    const QString logoUrl = test::await(repository.uploadLogo(logo, QStringLiteral("org7")));
    const QString signatureUrl = test::await(
        repository.uploadSignature(signature, QStringLiteral("org7"), QStringLiteral("user-7")));
    // The inline form would carry the picture within itself and make the restart prove nothing, so
    // a fallback has to stop the test here.
    ASSERT_TRUE(logoUrl.startsWith(QStringLiteral("http://"))) << logoUrl.toStdString();
    ASSERT_TRUE(signatureUrl.startsWith(QStringLiteral("http://"))) << signatureUrl.toStdString();

    // The storage goes before the engine whose messenger it was built on.
    storage.reset();
    engine.reset();
    engine = std::make_unique<test::TestEngine>();
    // loadPdfImage is given only an address and a log prefix, so the new engine's messenger is
    // made the default one for the rest of the test.
    test::DefaultMessengerScope defaultMessenger(engine->messenger());
    storage = std::make_unique<cloud::FirebaseStorage>(engine->messenger());
    CompanyAssetRepository afterRestart(*storage);

    // The PDFs read the stored addresses inside the program.
    std::optional<platform::pdf::PdfImage> image =
        test::await(app::loadPdfImage(logoUrl, QStringLiteral("logo: ")));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->pixelSize(), QSize(1200, 600));
    // Byte for byte what was prepared: neither storing nor loading encodes the picture again.
    EXPECT_EQ(image->bytes(), logo);
    // The signature was photographed sideways: upright, it is a tall stroke
    // fitted by height, still on the 1200 x 520 canvas.
    image = test::await(app::loadPdfImage(signatureUrl, QStringLiteral("signature: ")));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->bytes(), signature);
    const std::optional<QRect> stroke = test::alphaBox(test::decodePng(signature), 128);
    ASSERT_TRUE(stroke.has_value());
    // The bar's own ratio is 500 / 30, about 16.7, so a factor of 4 leaves ample room for margins
    // and soft edges while still failing if the picture was not turned.
    EXPECT_GT(stroke->height(), 4 * stroke->width());

    // Removing the logo: its address no longer loads, and the loader says so
    // once without failing the document; the signature stays.
    test::await(afterRestart.deleteByUrl(logoUrl));
    // Started after the deletion, so only what the loader writes is counted.
    test::DebugLogCapture debug;
    EXPECT_FALSE(test::await(app::loadPdfImage(logoUrl, QStringLiteral("logo: "))).has_value());
    ASSERT_EQ(debug.lines().size(), 1);
    EXPECT_TRUE(debug.lines()[0].startsWith(QStringLiteral("logo: ")))
        << debug.lines()[0].toStdString();
    EXPECT_FALSE(debug.lines()[0].contains(QStringLiteral("token=")))
        << "the address' secret is not logged";
    EXPECT_TRUE(
        test::await(app::loadPdfImage(signatureUrl, QStringLiteral("signature: "))).has_value());
}
