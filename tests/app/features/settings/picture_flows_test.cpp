/*
 * Drives the settings flows for the firm's logo and stamp from the row's tap to the stored result.
 * A run opens a sheet, picks a picture through a scripted dialog or picker, confirms it, reads the
 * snack bar and then checks the organisation document, and in some tests the stored object, the
 * thumbnail or the quote PDF as well. Fakes reach the app as provider overrides passed to open(),
 * so they must be built before it. Faults must be injected before the step that starts the upload
 * or the write they are meant to hit. The last test needs no app and asks the desktop picker
 * directly.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>

#include "app/app.h"
#include "app/core/design_system/app_bottom_sheet.h"
#include "app/core/design_system/components/company_logo_image.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/pdf/pdf_asset_fonts.h"
#include "app/core/pdf/pdf_quote_service.h"
#include "app/core/services/providers.h"
#include "app/features/company/application/company_providers.h"
#include "app/features/company/data/company_asset_repository.h"
#include "app/features/dashboard/presentation/dashboard_header.h"
#include "app/features/quotes/presentation/quote_editor_components.h"
#include "app/features/quotes/presentation/quote_editor_screen.h"
#include "app/features/settings/application/settings_providers.h"
#include "app/features/settings/data/image_picker.h"
#include "app/features/settings/presentation/logo_previews.h"
#include "app/features/settings/presentation/settings_actions.h"
#include "app/features/settings/presentation/settings_row.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"
#include "platform/storage/firebase_storage.h"
#include "plugins/firebase_storage/storage_fault_hook.h"
#include "tests/app/features/settings/settings_world.h"
#include "tests/support/firestore_faults.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/manual_time_limits.h"
#include "tests/support/pdf_read_back.h"
#include "tests/support/pdf_samples.h"
#include "tests/support/scripted_file_picker.h"
#include "tests/support/storage_test_support.h"

using namespace dorvane;
using namespace dorvane::app;
using namespace std::chrono_literals;
using test::SettingsTest;
namespace storage_hooks = plugins::storage::test_hooks;

namespace {

const QString kSaved = QStringLiteral("Değişiklikler kaydedildi.");
const QString kLogoUploading = QStringLiteral("Firma logosu yükleniyor…");
const QString kLogoSaved = QStringLiteral("Firma logosu kaydedildi ve tekliflere eklendi.");
const QString kTooLarge = QStringLiteral("Görsel çok büyük. 20 MB’dan küçük bir dosya seçin.");
const QString kGeneralFailure =
    QStringLiteral("Değişiklik kaydedilemedi. İnternet bağlantınızı kontrol edip tekrar deneyin.");
// 20 × 1024 × 1024 bytes, the largest size still accepted: 20971520 goes on to the preparation and
// 20971521 is refused.
constexpr qint64 kLimit = 20971520;

// A picked file in memory that counts how often it is read.
class MemoryFile : public open_file_dialog::PlatformFile {
public:
    // The size is given apart from the bytes, so a file can claim 20971521 bytes while holding
    // none. The read counter is shared so that the test still has it after handing the file over.
    MemoryFile(qint64 size, QByteArray bytes, std::shared_ptr<int> reads)
        : m_size(size), m_bytes(std::move(bytes)), m_reads(std::move(reads)) {}
    QString name() const override { return QStringLiteral("photo.jpg"); }
    QUrl uri() const override { return QUrl(QStringLiteral("memory:photo.jpg")); }
    QCoro::Task<qint64> size() const override { co_return m_size; }
    QCoro::Task<QByteArray> readAsBytes() const override {
        // Allowed in a const method because only the pointer is const here, not the int it points
        // to.
        ++*m_reads;
        co_return m_bytes;
    }
    QString toString() const override { return name(); }

private:
    qint64 m_size;
    QByteArray m_bytes;
    std::shared_ptr<int> m_reads;
};

// The camera and gallery of the test: the next answer is a file given, a
// cancel, or a failure.
class ScriptedImagePicker : public ImagePicker {
public:
    // Null stands for a cancel. The value stays after a pick, so the same file is answered until
    // the test sets another.
    std::shared_ptr<open_file_dialog::PlatformFile> next;
    bool fail = false;
    QList<ImageSource> asked;

    QCoro::Task<std::shared_ptr<open_file_dialog::PlatformFile>> pickImage(
        ImageSource source) override {
        // Recorded before the failure is raised, so a request that fails is still found in the
        // list.
        asked << source;
        // Checked ahead of `next`: while it is set, a file given is not handed out. The exception
        // is kept in the coroutine's task and comes out where the caller awaits it.
        if (fail)
            throw std::runtime_error("permission denied");
        co_return next;
    }
};

// Fixture of the picture flows: adds pictures, a scripted file dialog and storage checks to the
// settings world.
class PictureFlowTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        // Cleared before the test as well as after it, so a fault that an earlier test injected
        // but did not use up cannot delay or fail an upload here.
        storage_hooks::clearFaults();
        ASSERT_TRUE(files.isValid());
        // quotePdf() needs the assets folder, so it is set before any test body runs.
        PdfAssetFonts::setAssetsFolder(test::binDir() + QStringLiteral("/data/assets"));
    }
    void TearDown() override {
        storage_hooks::clearFaults();
        SettingsTest::TearDown();
    }

    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = files.filePath(name);
        QFile file(path);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method returns a
        // path. The file is closed and its bytes flushed when `file` goes out of scope, before the
        // caller uses the path.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // A logo of two coloured blocks on white paper.
    static QImage logoPicture() {
        // A 2:1 picture of 600×300. The logo test relies on these numbers when it checks the size
        // of the shown image.
        return test::paperWithMarks(QSize(600, 300), Qt::white,
                                    {{QRect(80, 90, 200, 120), QColor(0x12, 0x30, 0x47)},
                                     {QRect(320, 90, 200, 120), QColor(0xD5, 0xA8, 0x48)}});
    }
    // A stamp: dark strokes on light paper.
    static QImage stampPicture() {
        return test::paperWithMarks(QSize(800, 400), QColor(245, 243, 238),
                                    {{QRect(100, 180, 600, 12), QColor(20, 40, 120)},
                                     {QRect(300, 120, 14, 160), QColor(20, 40, 120)}});
    }

    // Opens a row's sheet and waits for it.
    AppBottomSheet* openSheet(const char* row, const char* sheet) {
        // Old messages go first, so that a later snackShows() cannot be satisfied by the same text
        // left from an earlier flow. The logo test waits for kLogoSaved twice.
        clearSnacks();
        tap(QString::fromLatin1(row));
        return world->waitFor<AppBottomSheet>(QString::fromLatin1(sheet));
    }
    // Picks `path` through the open-file dialog from the open sheet.
    void pickFile(const QString& path) {
        // The answer is scripted before the press, since the press is what makes the app ask the
        // dialog for it.
        dialog.pickPath(path);
        press(QStringLiteral("picture-file"));
    }
    void confirm(const char* dialogName) {
        // A failed ASSERT leaves this helper only. The calling test runs on and stops at its own
        // next ASSERT.
        ASSERT_NE(overlay(QString::fromLatin1(dialogName)), nullptr) << dialogName;
        press(QStringLiteral("picture-save-and-use"));
    }
    bool organizationHas(const char* key, const std::function<bool(const QString&)>& test) {
        return organizationBecomes([&](const Organization& o) {
            // "logoUrl" selects the logo's address; any other key reads the stamp's.
            return test(QString::fromLatin1(key) == QLatin1String("logoUrl") ? o.logoUrl
                                                                             : o.signatureUrl);
        });
    }
    // The quote PDF of the organisation now, read back.
    std::unique_ptr<test::PdfReadBack> quotePdf() {
        // Customer, item and language are the same on each call, so a change in the number of
        // images comes from the organisation. Call it after the document has changed, as
        // organization() is read at the call.
        const QByteArray pdf = test::await(PdfQuoteService::generate(
            test::pdfCustomer(), true, QStringLiteral("tr"), organization(),
            test::pdfQuote({test::pdfItem(QStringLiteral("Kombi bakımı"), 1000, 150000)})));
        return std::make_unique<test::PdfReadBack>(pdf);
    }
    cloud::FullMetadata storedMetadata(const QString& path) {
        return test::await(world->storage().ref(path).getMetadata());
    }
    bool storedObjectExists(const QString& path) {
        // Absence shows itself as an exception from the metadata request. Any standard exception
        // counts as absence, so a true result is firm, while a false one may also come from a
        // request that failed for another reason.
        try {
            storedMetadata(path);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    // The folder is deleted with the fixture, so paths from writeFile() hold until the end of the
    // test.
    QTemporaryDir files;
    test::ScriptedFilePicker dialog;
};

}  // namespace

TEST_F(PictureFlowTest, ALogoIsPreparedUploadedShownPrintedReplacedAndRemoved) {
    ASSERT_NE(open(), nullptr);
    world->setLanguage(QStringLiteral("tr"));
    // The baseline taken before there is a logo. The count must be higher with the logo and back
    // at exactly this number after its removal, so images that belong to the PDF anyway do not
    // matter.
    const int imagesWithout = int(quotePdf()->images().size());

    // No logo: the short sheet with three buttons and no preview.
    AppBottomSheet* sheet = openSheet("settings-row-logo", "logo-sheet");
    ASSERT_NE(sheet, nullptr);
    // The share of the height depends on whether there is a picture to show: 0.58 without a logo
    // and 0.78 with one. The stamp's sheet does the same with 0.55 and 0.75.
    EXPECT_DOUBLE_EQ(sheet->heightFraction(), 0.58);
    EXPECT_EQ(world->visible<QLabel>(QStringLiteral("picture-sheet-title"))->text(),
              "Firma logosu");
    EXPECT_NE(world->visible(QStringLiteral("picture-camera")), nullptr);
    EXPECT_NE(world->visible(QStringLiteral("picture-gallery")), nullptr);
    EXPECT_NE(world->visible(QStringLiteral("picture-file")), nullptr);
    EXPECT_EQ(world->visible(QStringLiteral("picture-remove")), nullptr);
    EXPECT_EQ(world->visible(QStringLiteral("LogoPreview")), nullptr);
    world->screenshots(QStringLiteral("settings-logo-sheet"));

    pickFile(writeFile(QStringLiteral("logo.png"), test::encodeImage(logoPicture(), "png")));
    ASSERT_NE(overlay(QStringLiteral("logo-confirmation")), nullptr);
    EXPECT_EQ(world->visible<QLabel>(QStringLiteral("dialog-title"))->text(), "Firma logosu hazır");
    ASSERT_NE(world->visible(QStringLiteral("LogoMemoryPreview")), nullptr);
    world->screenshots(QStringLiteral("settings-logo-confirmation"));
    // A slow upload shows its progress until the write ends.
    storage_hooks::injectFault({QStringLiteral("putData"), 400ms, {}, {}});
    // The fault has a delay and no error code, so the upload still succeeds, 400 ms late. Without
    // that pause the progress message could be replaced before the test sees it.
    press(QStringLiteral("picture-save-and-use"));
    ASSERT_TRUE(snackShows(kLogoUploading));
    // The progress message has a long time of its own, so it is the result that ends it and not
    // its timer. The test with the closed page relies on this same duration.
    EXPECT_EQ(snack()->timedDuration(), 120s);
    ASSERT_TRUE(snackShows(kLogoSaved));
    ASSERT_TRUE(organizationHas("logoUrl", [](const QString& url) { return !url.isEmpty(); }));
    // Kept to prove later that the replacement got a new address and that this one stopped
    // answering.
    const QString first = organization().logoUrl;
    // An HTTP address tells a real upload from the inline fallback, whose address starts with
    // "data:".
    EXPECT_TRUE(first.startsWith(QStringLiteral("http://127.0.0.1:"))) << first.toStdString();
    const QString objectPath =
        QStringLiteral("organizations/") + orgId + QStringLiteral("/logos/company-logo.png");
    EXPECT_EQ(storedMetadata(objectPath).customMetadata.value(QStringLiteral("assetType")),
              "company-logo");

    // Shown on its row, and drawn in the next quote PDF.
    ASSERT_TRUE(
        test::waitUntil([&] { return badge(QStringLiteral("settings-row-logo")) == "HAZIR"; }));
    auto* row = world->visible<SettingsRow>(QStringLiteral("settings-row-logo"));
    // The cast gives null when the row leads with something other than a logo view, which the
    // ASSERT below catches before the pointer is used.
    auto* thumbnail = qobject_cast<CompanyLogoImage*>(row->leadingImage());
    ASSERT_NE(thumbnail, nullptr);
    ASSERT_TRUE(
        test::waitUntil([&] { return thumbnail->state() == CompanyLogoImage::State::shown; }));
    // The picked file was 600×300 and the view holds 1200×600, so what is shown is the prepared
    // picture and not the file as picked.
    EXPECT_EQ(thumbnail->image().size(), QSize(1200, 600));
    EXPECT_GT(int(quotePdf()->images().size()), imagesWithout);

    // Replaced by a JPEG: the taller sheet with the preview and the remove
    // button; a new address, the old one no longer reads.
    sheet = openSheet("settings-row-logo", "logo-sheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_DOUBLE_EQ(sheet->heightFraction(), 0.78);
    ASSERT_NE(world->visible(QStringLiteral("LogoPreview")), nullptr);
    EXPECT_NE(world->visible(QStringLiteral("picture-remove")), nullptr);
    world->screenshots(QStringLiteral("settings-logo-sheet-with-logo"));
    pickFile(writeFile(QStringLiteral("logo.jpg"), test::encodeImage(logoPicture(), "jpeg", 92)));
    confirm("logo-confirmation");
    ASSERT_TRUE(snackShows(kLogoSaved));
    // An emptied address would also differ from the first one. The status 200 for the second
    // address below rules that case out.
    ASSERT_TRUE(organizationHas("logoUrl", [&](const QString& url) { return url != first; }));
    const QString second = organization().logoUrl;
    EXPECT_EQ(test::httpGet(second).status, 200);
    EXPECT_NE(test::httpGet(first).status, 200);

    // Removed: the address emptied and the stored file deleted.
    ASSERT_NE(openSheet("settings-row-logo", "logo-sheet"), nullptr);
    press(QStringLiteral("picture-remove"));
    ASSERT_TRUE(snackShows(kSaved));
    ASSERT_TRUE(organizationHas("logoUrl", [](const QString& url) { return url.isEmpty(); }));
    // Waited for on its own, because the message and the emptied address do not show that the
    // stored file is already gone.
    EXPECT_TRUE(test::waitUntil([&] { return !storedObjectExists(objectPath); }));
    EXPECT_TRUE(
        test::waitUntil([&] { return badge(QStringLiteral("settings-row-logo")).isEmpty(); }));
    EXPECT_EQ(int(quotePdf()->images().size()), imagesWithout);
}

TEST_F(PictureFlowTest, AStampFromTheGalleryIsKeptUnderTheUsersKeyAndRemoved) {
    auto gallery = std::make_shared<ScriptedImagePicker>();
    // The test keeps the ScriptedImagePicker pointer to script answers and read the requests,
    // while the cast gives the provider the base type for the same object.
    ASSERT_NE(open({imagePickerProvider.overrideWithValue(
                  std::static_pointer_cast<ImagePicker>(gallery))}),
              nullptr);
    AppBottomSheet* sheet = openSheet("settings-row-signature", "signature-sheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_DOUBLE_EQ(sheet->heightFraction(), 0.55);
    EXPECT_EQ(world->visible<QLabel>(QStringLiteral("picture-sheet-title"))->text(),
              QString::fromUtf8("Kaşe / İmza"));
    world->screenshots(QStringLiteral("settings-signature-sheet"));
    const QByteArray jpeg = test::encodeImage(stampPicture(), "jpeg", 90);
    // Here the size is the true byte count, and the read counter is a throwaway since this test
    // does not look at it.
    gallery->next = std::make_shared<MemoryFile>(jpeg.size(), jpeg, std::make_shared<int>(0));
    press(QStringLiteral("picture-gallery"));
    ASSERT_NE(overlay(QStringLiteral("signature-confirmation")), nullptr);
    EXPECT_EQ(world->visible<QLabel>(QStringLiteral("dialog-title"))->text(), "Kaşe / imza hazır");
    world->screenshots(QStringLiteral("settings-signature-confirmation"));
    press(QStringLiteral("picture-save-and-use"));
    ASSERT_TRUE(snackShows(kSaved));
    // Compares the whole list, so it also proves that the picker was asked exactly once.
    EXPECT_EQ(gallery->asked, QList<ImageSource>{ImageSource::gallery});
    ASSERT_TRUE(organizationHas("signatureUrl", [](const QString& url) { return !url.isEmpty(); }));
    // The name carries the user's id, unlike the logo's fixed name. It ends in .png although a
    // JPEG was picked.
    const QString objectPath = QStringLiteral("organizations/") + orgId +
                               QStringLiteral("/logos/signature-") + world->uid() +
                               QStringLiteral(".png");
    EXPECT_EQ(storedMetadata(objectPath).customMetadata.value(QStringLiteral("assetType")),
              "signature");

    // The sheet now shows it and offers its removal.
    sheet = openSheet("settings-row-signature", "signature-sheet");
    EXPECT_DOUBLE_EQ(sheet->heightFraction(), 0.75);
    // The view exists before its picture has loaded, so the test first waits for the widget and
    // then for its state.
    auto* shown = world->waitFor<CompanyLogoImage>(QStringLiteral("signature-image"));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(test::waitUntil([&] { return shown->state() == CompanyLogoImage::State::shown; }));
    world->screenshots(QStringLiteral("settings-signature-sheet-with-stamp"));
    EXPECT_EQ(world->visible<QPushButton>(QStringLiteral("picture-remove"))->text(),
              QString::fromUtf8("Kaşe / imzayı kaldır"));
    press(QStringLiteral("picture-remove"));
    ASSERT_TRUE(snackShows(kSaved));
    ASSERT_TRUE(organizationHas("signatureUrl", [](const QString& url) { return url.isEmpty(); }));
    EXPECT_TRUE(test::waitUntil([&] { return !storedObjectExists(objectPath); }));

    // A damaged inline stamp shows the broken-image icon in the sheet.
    updateOrganization(
        {{QStringLiteral("signatureUrl"), QStringLiteral("data:image/png;base64,@@not-base64@@")}});
    // The damaged address was written straight into the document, past the preparation that a
    // picked file goes through. It must have arrived before the sheet opens, or the sheet would
    // still be the one without a stamp.
    ASSERT_TRUE(organizationHas("signatureUrl", [](const QString& url) { return !url.isEmpty(); }));
    ASSERT_NE(openSheet("settings-row-signature", "signature-sheet"), nullptr);
    shown = world->waitFor<CompanyLogoImage>(QStringLiteral("signature-image"));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(test::waitUntil([&] { return shown->state() == CompanyLogoImage::State::failed; }));
}

TEST_F(PictureFlowTest, ThePictureIsMeasuredBeforeItIsReadAndEveryFailureHasItsText) {
    auto camera = std::make_shared<ScriptedImagePicker>();
    ASSERT_NE(open({imagePickerProvider.overrideWithValue(
                  std::static_pointer_cast<ImagePicker>(camera))}),
              nullptr);
    // The whole document, compared again at the end: none of the refusals, failures and cancels in
    // between may have written to it.
    const QCborMap before = organizationDocument();

    // One byte over the limit: refused without a single read.
    auto reads = std::make_shared<int>(0);
    // The claimed size is 20971521 and the byte array is empty, so a refusal as too large can come
    // only from size(). The counter staying at 0 confirms that the check runs ahead of the
    // reading.
    camera->next = std::make_shared<MemoryFile>(kLimit + 1, QByteArray(), reads);
    ASSERT_NE(openSheet("settings-row-logo", "logo-sheet"), nullptr);
    press(QStringLiteral("picture-gallery"));
    ASSERT_TRUE(snackShows(kTooLarge));
    EXPECT_EQ(*reads, 0);

    // Exactly the limit goes on to the preparation (which finds no picture
    // in 20 MiB of zeros).
    const QString exact = files.filePath(QStringLiteral("zeros.png"));
    {
        // The inner scope closes the file before the dialog hands its path to the app.
        QFile file(exact);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Growing the empty file gives 20971520 zero bytes without building them in memory first.
        ASSERT_TRUE(file.resize(kLimit));
    }
    ASSERT_NE(openSheet("settings-row-logo", "logo-sheet"), nullptr);
    pickFile(exact);
    ASSERT_TRUE(
        snackShows(QStringLiteral("Logo işlenemedi. Net bir PNG, JPG veya WebP görseli seçin.")));
    // The same through the open-file dialog one byte larger: refused.
    ASSERT_TRUE(QFile(exact).resize(kLimit + 1));
    ASSERT_NE(openSheet("settings-row-signature", "signature-sheet"), nullptr);
    // The file is now 20971521 bytes long and goes through the stamp's flow, which shows that both
    // flows and both ways of picking share the limit and its text.
    pickFile(exact);
    ASSERT_TRUE(snackShows(kTooLarge));

    // The camera or gallery failing, per flow.
    camera->fail = true;
    ASSERT_NE(openSheet("settings-row-logo", "logo-sheet"), nullptr);
    press(QStringLiteral("picture-camera"));
    // The logo's text speaks of a logo and the stamp's, below, of a picture, so each flow is
    // checked against its own wording.
    ASSERT_TRUE(snackShows(
        QStringLiteral("Logo seçilemedi. Kamera / fotoğraf iznini kontrol edip tekrar deneyin.")));
    ASSERT_NE(openSheet("settings-row-signature", "signature-sheet"), nullptr);
    press(QStringLiteral("picture-camera"));
    ASSERT_TRUE(snackShows(QStringLiteral(
        "Görsel seçilemedi. Kamera / fotoğraf iznini kontrol edip tekrar deneyin.")));
    EXPECT_EQ(camera->asked.last(), ImageSource::camera);

    // A stamp without ink cannot be prepared.
    camera->fail = false;
    // Paper without marks is still a valid PNG that decodes, so the refusal comes from the missing
    // ink and not from a broken file.
    const QByteArray blank =
        test::encodeImage(test::paperWithMarks(QSize(300, 200), Qt::white), "png");
    // This file is handed out only because `fail` was switched off first; the picker looks at that
    // flag before it looks at `next`.
    camera->next = std::make_shared<MemoryFile>(blank.size(), blank, std::make_shared<int>(0));
    ASSERT_NE(openSheet("settings-row-signature", "signature-sheet"), nullptr);
    press(QStringLiteral("picture-gallery"));
    ASSERT_TRUE(snackShows(QStringLiteral(
        "Görsel işlenemedi. İmzanın net ve aydınlık göründüğü bir fotoğraf seçin.")));

    // Cancelled or failed file dialogs, a dismissed sheet and "Başka görsel
    // seç" end quietly.
    clearSnacks();
    ASSERT_NE(openSheet("settings-row-logo", "logo-sheet"), nullptr);
    dialog.cancel();
    press(QStringLiteral("picture-file"));
    // No message marks the end of a cancelled flow, so the test waits for the dialog to have taken
    // its answer. Going on sooner could open the next sheet while this answer is still pending.
    ASSERT_TRUE(test::waitUntil([&] { return dialog.pendingAnswers() == 0; }));
    ASSERT_NE(openSheet("settings-row-logo", "logo-sheet"), nullptr);
    dialog.fail(std::make_exception_ptr(std::runtime_error("no dialog")));
    press(QStringLiteral("picture-file"));
    ASSERT_TRUE(test::waitUntil([&] { return dialog.pendingAnswers() == 0; }));
    AppBottomSheet* sheet = openSheet("settings-row-logo", "logo-sheet");
    sheet->dismiss();
    ASSERT_NE(openSheet("settings-row-logo", "logo-sheet"), nullptr);
    pickFile(writeFile(QStringLiteral("logo.png"), test::encodeImage(logoPicture(), "png")));
    ASSERT_NE(overlay(QStringLiteral("logo-confirmation")), nullptr);
    // Leaves the confirmation without saving, so the prepared logo must not reach the document.
    press(QStringLiteral("picture-pick-another"));
    ASSERT_TRUE(overlayGone(QStringLiteral("logo-confirmation")));
    // The absence of a message cannot be waited for, so a late one gets 50 ms to appear before the
    // check.
    QTest::qWait(50);
    EXPECT_EQ(snack(), nullptr);
    EXPECT_EQ(organizationDocument(), before);
}

TEST_F(PictureFlowTest, AnUnreachableStorageKeepsTheLogoInlineAndItIsStillShownAndPrinted) {
    ASSERT_NE(open(), nullptr);
    // An error code without a delay makes the upload fail at once. The flow then keeps the picture
    // itself in the document as a data: address and reports the same success as after an upload.
    storage_hooks::injectFault({QStringLiteral("putData"), 0ms, QStringLiteral("unavailable"),
                                QStringLiteral("no connection")});
    ASSERT_NE(openSheet("settings-row-logo", "logo-sheet"), nullptr);
    pickFile(writeFile(QStringLiteral("logo.png"), test::encodeImage(logoPicture(), "png")));
    confirm("logo-confirmation");
    ASSERT_TRUE(snackShows(kLogoSaved));
    ASSERT_TRUE(organizationHas("logoUrl", [](const QString& url) {
        return url.startsWith(QStringLiteral("data:image/png;base64,"));
    }));
    auto* row = world->visible<SettingsRow>(QStringLiteral("settings-row-logo"));
    ASSERT_TRUE(test::waitUntil([&] {
        // Read afresh on each pass, so a view that the row puts in after the document changes is
        // found too.
        auto* thumbnail = qobject_cast<CompanyLogoImage*>(row->leadingImage());
        return thumbnail && thumbnail->state() == CompanyLogoImage::State::shown;
    }));
    EXPECT_GE(quotePdf()->images().size(), 1u);

    // The dashboard's header draws the same inline logo with the same view.
    world->router().go(QStringLiteral("/dashboard"));
    ASSERT_TRUE(test::waitUntil([&] {
        auto* box = world->visible<DashboardLogoBox>(QStringLiteral("dashboard-company-logo"));
        auto* logo = box ? qobject_cast<CompanyLogoImage*>(box->logo()) : nullptr;
        // The address is compared as well as the state, so a view still showing another picture
        // does not count.
        return logo && logo->state() == CompanyLogoImage::State::shown &&
               logo->logoUrl() == organization().logoUrl;
    }));
}

TEST_F(PictureFlowTest, AnUploadPastItsTimeLimitFallsBackToTheInlinePicture) {
    cloud::FirebaseStorage* storage = &world->storage();
    // Short limits keep the test quick; the rule is the same as 6 s.
    const auto quick = std::make_shared<CompanyAssetRepository>(
        *storage, CompanyAssetRepository::TimeLimits{250ms, 250ms, 150ms});
    // The repository was built on the world's storage before this call, because an override has to
    // be there when the app opens.
    ASSERT_NE(open({companyAssetRepositoryProvider.overrideWithValue(quick)}), nullptr);
    // The upload is held for 3000 ms while the longest of the short limits is 250 ms, so the limit
    // passes well before the upload could end. No error code is given: the fallback must come from
    // the time alone.
    storage_hooks::injectFault({QStringLiteral("putData"), 3000ms, {}, {}});
    ASSERT_NE(openSheet("settings-row-signature", "signature-sheet"), nullptr);
    pickFile(writeFile(QStringLiteral("stamp.png"), test::encodeImage(stampPicture(), "png")));
    confirm("signature-confirmation");
    ASSERT_TRUE(snackShows(kSaved));
    ASSERT_TRUE(organizationHas("signatureUrl", [](const QString& url) {
        return url.startsWith(QStringLiteral("data:image/png;base64,"));
    }));
}

// The logo's organisation update has 15 s; past them the save reports a
// failure (the update itself is not withdrawn).
TEST_F(PictureFlowTest, ALogoWriteNotDoneInFifteenSecondsIsReportedAsAFailure) {
    // The test ends the time limits by hand, so the 15 s are checked without waiting for them.
    test::ManualTimeLimits limits;
    ASSERT_NE(open({settingsTimeLimitProvider.overrideWithValue(limits.starter())}), nullptr);
    // Holds the commit for 1500 ms of real time without an error. It is thus still open when the
    // limit is ended by hand, yet goes through afterwards. The path ties the delay to this
    // organisation's document.
    test::injectFirestoreFault(world->signIn().engine().messenger(),
                               {.operation = QStringLiteral("commit"),
                                .path = QStringLiteral("organizations/") + orgId,
                                .delay = 1500ms});
    ASSERT_NE(openSheet("settings-row-logo", "logo-sheet"), nullptr);
    pickFile(writeFile(QStringLiteral("logo.png"), test::encodeImage(logoPicture(), "png")));
    confirm("logo-confirmation");
    // The limit starts only when the flow reaches the document write, so there is nothing to end
    // before this. The value checked next is the 15 s given to that write.
    ASSERT_TRUE(test::waitUntil([&] { return limits.running() == 1; }));
    EXPECT_EQ(limits.started().last(), 15000ms);
    ASSERT_TRUE(limits.expireLatest());
    ASSERT_TRUE(snackShows(kGeneralFailure));
    // A failure stays for 7 s, unlike the progress message with its 120 s.
    EXPECT_EQ(snack()->timedDuration(), 7s);
    // The late update still lands.
    EXPECT_TRUE(organizationHas("logoUrl", [](const QString& url) { return !url.isEmpty(); }));
}

// The document store refuses a document over 1 MiB: an inline logo and an
// inline stamp that would pass it together fail cleanly.
TEST_F(PictureFlowTest, AnInlineLogoAndStampBeyondOneMiBAreRefusedAndChangeNothing) {
    ASSERT_NE(open(), nullptr);
    // Two faults, one for the logo's upload and one for the stamp's, so that both pictures end up
    // inside the document.
    for (int i = 0; i < 2; ++i) {
        storage_hooks::injectFault({QStringLiteral("putData"), 0ms, QStringLiteral("unavailable"),
                                    QStringLiteral("no connection")});
    }
    ASSERT_NE(openSheet("settings-row-logo", "logo-sheet"), nullptr);
    // Noise hardly compresses as PNG, which makes the inline text large where a drawn logo would
    // give a small one.
    pickFile(writeFile(QStringLiteral("noise.png"),
                       test::encodeImage(test::noiseImage(QSize(1200, 600)), "png")));
    confirm("logo-confirmation");
    ASSERT_TRUE(snackShows(kLogoSaved));
    ASSERT_TRUE(organizationHas("logoUrl", [](const QString& url) {
        return url.startsWith(QStringLiteral("data:image/png;base64,"));
    }));
    // Taken after the logo has landed, since this is the state that the refused stamp must leave
    // untouched.
    const QCborMap withLogo = organizationDocument();
    const qsizetype logoSize = withLogo.value(QStringLiteral("logoUrl")).toString().size();
    // Base64 turns 3 bytes into 4 characters, so more than 512000 characters mean a PNG of roughly
    // 384000 bytes or more. Of the 1048576 bytes a document may have, fewer than 536576 then
    // remain for the stamp and the other fields.
    EXPECT_GT(logoSize, 500 * 1024);

    ASSERT_NE(openSheet("settings-row-signature", "signature-sheet"), nullptr);
    pickFile(writeFile(QStringLiteral("stamp-noise.png"),
                       test::encodeImage(test::noiseImage(QSize(600, 200), 11), "png")));
    confirm("signature-confirmation");
    ASSERT_TRUE(snackShows(kGeneralFailure));
    // Comparing the whole document also proves that the logo saved before the refusal is still
    // there.
    EXPECT_EQ(organizationDocument(), withLogo);
    EXPECT_TRUE(organization().signatureUrl.isEmpty());
}

TEST_F(PictureFlowTest, AFlowWhosePageClosesLetsItsProgressRunOutAndShowsNoResult) {
    ASSERT_NE(open(), nullptr);
    // A page of its own on top, which the flow starts from and which then goes.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("stand-in-page"));
    world->router().view()->push(page);
    ASSERT_NE(world->waitFor(QStringLiteral("stand-in-page")), nullptr);
    // Started directly and not by a tap, because the flow must belong to this page. It runs
    // detached, so the test can go on to work the sheet and close the page while the flow is under
    // way.
    runDetached(SettingsActions::logo(page, organization()), QStringLiteral("logo flow: "));
    ASSERT_NE(world->waitFor<AppBottomSheet>(QStringLiteral("logo-sheet")), nullptr);
    // The 800 ms keep the upload running while the page is popped below.
    storage_hooks::injectFault({QStringLiteral("putData"), 800ms, {}, {}});
    pickFile(writeFile(QStringLiteral("logo.png"), test::encodeImage(logoPicture(), "png")));
    confirm("logo-confirmation");
    ASSERT_TRUE(snackShows(kLogoUploading));
    // Taken before the pop. A QPointer turns null when its widget is deleted, which tells a
    // destroyed page from one that is only hidden.
    QPointer<QWidget> gone(page);
    world->router().view()->pop();
    // The test drives the event loop by hand, which leaves deferred
    // deletions to it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(gone.isNull());
    // The save goes on without its page: the address still arrives in the document.
    ASSERT_TRUE(organizationHas("logoUrl", [](const QString& url) { return !url.isEmpty(); }));
    // Gives a result message time to appear, which it must not do now that the page is gone.
    QTest::qWait(100);
    ASSERT_NE(snack(), nullptr);
    EXPECT_EQ(snack()->message(), kLogoUploading);
    // More than 100 s means that this is still the progress message with its 120 s.
    EXPECT_GT(snack()->timedDuration(), 100s);
}

// The quote editor's stamp button starts the same flow from the editor's
// page: the messages show there and the editor shows the new stamp once the
// organisation document changes.
TEST_F(PictureFlowTest, TheQuoteEditorsStampButtonRunsTheFlowOverTheEditor) {
    ASSERT_NE(open(), nullptr);
    world->router().push(QStringLiteral("/quotes/new"));
    auto* editor = world->waitFor<QuoteEditorScreen>(QStringLiteral("QuoteEditorScreen"));
    ASSERT_NE(editor, nullptr);
    // The editor can be on screen before its stamp area is, so its button is fetched only once
    // that area is visible.
    ASSERT_TRUE(test::waitUntil([&] { return editor->signatureStatus()->isVisible(); }));
    QPushButton* button = editor->signatureStatus()->button();
    ASSERT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_NE(world->waitFor<AppBottomSheet>(QStringLiteral("signature-sheet")), nullptr);
    pickFile(writeFile(QStringLiteral("stamp.png"), test::encodeImage(stampPicture(), "png")));
    confirm("signature-confirmation");
    ASSERT_TRUE(snackShows(kSaved));
    // The same pointer as before shows that the flow ran over this editor and did not replace it.
    EXPECT_EQ(world->visible<QuoteEditorScreen>(QStringLiteral("QuoteEditorScreen")), editor);
    EXPECT_TRUE(organizationHas("signatureUrl", [](const QString& url) { return !url.isEmpty(); }));
    // Waited for separately, as the editor follows the document and may redraw after the new
    // address is already there.
    EXPECT_TRUE(test::waitUntil([&] { return editor->signatureStatus()->showsImage(); }));
}

TEST_F(PictureFlowTest, AStampSavedWithoutAUserIdIsKeptUnderTheOwnerKey) {
    // An empty optional stands for no user id. The object's name then has "owner" where the id
    // would be, so the stamp can still be saved.
    ASSERT_NE(open({currentUserIdProvider.overrideWithValue(std::optional<QString>())}), nullptr);
    ASSERT_NE(openSheet("settings-row-signature", "signature-sheet"), nullptr);
    pickFile(writeFile(QStringLiteral("stamp.png"), test::encodeImage(stampPicture(), "png")));
    confirm("signature-confirmation");
    ASSERT_TRUE(snackShows(kSaved));
    EXPECT_TRUE(storedObjectExists(QStringLiteral("organizations/") + orgId +
                                   QStringLiteral("/logos/signature-owner.png")));
}

TEST(DesktopImagePickerTest, TheDesktopHasNoCameraAndItsGalleryIsTheOpenFileDialog) {
    DesktopImagePicker picker;
    // The error reaches the caller through the awaited task, so the await belongs inside the
    // EXPECT_THROW.
    EXPECT_THROW(test::await(picker.pickImage(ImageSource::camera)), platform::PlatformException);
    test::ScriptedFilePicker dialog;
    dialog.cancel();
    // A cancelled dialog gives a null file, the same answer that ScriptedImagePicker uses for a
    // cancel.
    EXPECT_EQ(test::await(picker.pickImage(ImageSource::gallery)), nullptr);
    // Shows that the null came from a dialog that was really asked, once, and not from a picker
    // that gave up beforehand.
    EXPECT_EQ(dialog.pickCount(), 1);
}
