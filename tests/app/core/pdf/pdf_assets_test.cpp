/*
 * Tests where PDF documents get their fonts and pictures and what happens when a source fails.
 * Fonts are read once from the assets folder and shared by the quote and service form builders; a
 * failed read reaches each caller. A picture that cannot be loaded costs only the picture and one
 * debug line. The font state lasts from test to test, so a test that changes the folder must reset
 * the fonts and put the bundled folder back. Image tests run against local servers and a signed-in
 * storage engine.
 */
#include <gtest/gtest.h>

#include <httplib.h>
#include <sys/socket.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QRawFont>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtEndian>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>

#include "app/core/pdf/pdf_asset_fonts.h"
#include "app/core/pdf/pdf_brand_images.h"
#include "app/core/pdf/pdf_image_loader.h"
#include "app/core/pdf/pdf_quote_service.h"
#include "app/core/pdf/pdf_service_form_service.h"
#include "platform/async/completer.h"
#include "platform/pdf/pdf_errors.h"
#include "platform/pdf/pdf_widgets.h"
#include "platform/storage/firebase_storage.h"
#include "tests/support/debug_log.h"
#include "tests/support/pdf_read_back.h"
#include "tests/support/pdf_samples.h"
#include "tests/support/scoped_data_dir.h"
#include "tests/support/test_accounts.h"
#include "tests/support/test_support.h"
#include "tests/support/web_service_stand_in.h"

using namespace dorvane;
using namespace dorvane::app;
using platform::pdf::PdfImage;
using test::StandInReply;

namespace {

QString assetsFolder() {
    return test::binDir() + QStringLiteral("/data/assets");
}

// The tests tell pictures apart by pixel size, so different sources use different sizes, such as
// 40 x 20 for the stored logo and 7 x 7 for the port squatter.
QByteArray png(int width, int height) {
    return test::solidPng(width, height, QColor(0x12, 0x30, 0x47));
}

StandInReply body(int status, QByteArray bytes, QByteArray type,
                  std::chrono::milliseconds delay = {}) {
    StandInReply reply;
    reply.status = status;
    reply.body = std::move(bytes);
    reply.contentType = std::move(type);
    reply.delay = delay;
    return reply;
}

// A web server on 127.0.0.1 serving what a storage download address serves.
class ImageServer {
public:
    // Each bad route fails for its own reason: a 404 status, a page sent with status 200, and a 3
    // MiB body where the test allows 2 MiB. The slow route would deliver a valid picture after
    // five seconds, so only a time limit can refuse it.
    ImageServer() {
        m_web.respond(QStringLiteral("o/logo.png"), body(200, png(40, 20), "image/png"));
        m_web.respond(QStringLiteral("o/missing.png"), body(404, "not found", "text/plain"));
        m_web.respond(QStringLiteral("o/text"), body(200, "<html>no image</html>", "text/html"));
        m_web.respond(QStringLiteral("o/huge.png"),
                      body(200, QByteArray(3 * 1024 * 1024, 'x'), "image/png"));
        m_web.respond(QStringLiteral("o/slow.png"),
                      body(200, png(4, 4), "image/png", std::chrono::seconds(5)));
    }
    // Routes are registered without the /api/v1/ prefix that the requested address carries.
    QString url(const char* route) const {
        return m_web.baseUrl() + QStringLiteral("/api/v1/") + QString::fromLatin1(route);
    }

private:
    test::WebServiceStandIn m_web;
};

// A copy of a bundled font with every advance widened by `extra` font
// units: text set in it is measurably wider than in any installed Roboto.
QByteArray widenedFont(const char* file, quint16 extra) {
    QFile source(assetsFolder() + QStringLiteral("/fonts/") + QString::fromLatin1(file));
    // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a function
    // that returns one.
    EXPECT_TRUE(source.open(QIODevice::ReadOnly)) << file;
    QByteArray font = source.readAll();
    // Font files store their numbers big-endian, so both helpers convert from a byte offset into
    // the file.
    auto u16 = [&](qsizetype at) { return qFromBigEndian<quint16>(font.constData() + at); };
    auto u32 = [&](qsizetype at) { return qFromBigEndian<quint32>(font.constData() + at); };
    qsizetype hhea = -1, hmtx = -1;
    // The number of tables is at byte 4 and the directory starts at byte 12, with 16 bytes per
    // table: tag, checksum, offset, length. The table's offset is therefore 8 bytes into its
    // entry; for the third entry, at byte 44, it is read at byte 52.
    for (int i = 0; i < u16(4); ++i) {
        const qsizetype entry = 12 + 16 * i;
        if (font.mid(entry, 4) == "hhea")
            hhea = u32(entry + 8);
        if (font.mid(entry, 4) == "hmtx")
            hmtx = u32(entry + 8);
    }
    EXPECT_TRUE(hhea > 0 && hmtx > 0) << file;
    // The count of full metric records is at byte 34 of hhea. Each hmtx record is 4 bytes, the
    // advance first and the side bearing second, and only the advance changes. Glyphs beyond the
    // count reuse the last advance and so are widened too.
    for (int i = 0; i < u16(hhea + 34); ++i)
        qToBigEndian<quint16>(u16(hmtx + 4 * i) + extra, font.data() + hmtx + 4 * i);
    return font;
}
// Image loading as in the program: the storage plugin is reachable on the
// default messenger, so that it can tell its own addresses from others.
// Signed in as a member of o1, whose stored pictures the program reads.
class PdfImageLoading : public ::testing::Test {
protected:
    PdfImageLoading() {
        test::signInAsMember(m_engine.messenger(), QStringLiteral("u1"), {QStringLiteral("o1")});
    }

    // The order of these members matters: the data folder exists before the engine starts and
    // outlives it, and the messenger scope, built from the engine, ends before the engine does.
    // All three are ready when the constructor body signs in.
    test::ScopedDataDir m_dataDir;
    test::TestEngine m_engine;
    test::DefaultMessengerScope m_messenger{m_engine.messenger()};
};

// A server that took over a port the storage listener had: it answers every
// request with a picture of its own and keeps what it was asked.
class PortSquatter {
public:
    explicit PortSquatter(quint16 port) {
        // Bound to that port alone, as another user's server would be.
        m_server.set_socket_options([](int fd) {
            // Lets the bind succeed while closed connections of the former listener still linger
            // on the port.
            const int one = 1;
            ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        });
        m_server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            {
                // The handler runs on the server's threads while the test reads the list from its
                // own, so both sides take the lock.
                std::lock_guard lock(m_mutex);
                m_targets.append(QString::fromStdString(request.target));
            }
            const QByteArray other = png(7, 7);
            response.set_content(other.toStdString(), "image/png");
        });
        // Binding happens here and not in the thread, so the result is settled when the
        // constructor returns and isBound needs no lock. Without the port no thread is started.
        m_bound = m_server.bind_to_port("127.0.0.1", port);
        if (m_bound)
            m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    ~PortSquatter() {
        if (m_thread.joinable()) {
            // stop() has an effect only on a running server. Called before the thread has entered
            // its loop it would do nothing, and join would then wait forever.
            test::waitUntil([this] { return m_server.is_running(); });
            m_server.stop();
            m_thread.join();
        }
    }
    bool isBound() const { return m_bound; }
    // Returns a copy made under the lock, so the caller can go through it while requests still
    // arrive.
    QStringList targets() const {
        std::lock_guard lock(m_mutex);
        return m_targets;
    }

private:
    httplib::Server m_server;
    std::thread m_thread;
    bool m_bound = false;
    mutable std::mutex m_mutex;
    QStringList m_targets;
};

}  // namespace

TEST(PdfAssetFonts, DocumentsPrintWithTheFilesOfTheAssetsFolderNotAnInstalledRoboto) {
    // The Roboto family is installed on this system too (the assets are
    // copied from it), in more weights than the two bundled files.
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("Roboto Thin")));
    QTemporaryDir assets;
    ASSERT_TRUE(QDir(assets.path()).mkpath(QStringLiteral("fonts")));
    // The two files get different extra widths, so a measured word shows not only that the assets
    // were used but also which of the two files set it.
    const QByteArray regular = widenedFont("Roboto-Regular.ttf", 300);
    const QByteArray bold = widenedFont("Roboto-Bold.ttf", 500);
    for (const auto& [name, bytes] :
         {std::pair{"Roboto-Regular.ttf", regular}, std::pair{"Roboto-Bold.ttf", bold}}) {
        QFile file(assets.path() + QStringLiteral("/fonts/") + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Loaded fonts are kept, so the new folder counts only after the reset that follows it.
    PdfAssetFonts::setAssetsFolder(assets.path());
    PdfAssetFonts::resetForTesting();
    // Runs also when an ASSERT leaves the test early. It is declared after the temporary folder
    // and so runs before that folder is deleted; otherwise later tests would look for fonts in a
    // folder that is gone.
    const auto restore = qScopeGuard([] {
        PdfAssetFonts::setAssetsFolder(assetsFolder());
        PdfAssetFonts::resetForTesting();
    });

    const QByteArray pdf =
        test::await(PdfQuoteService::generate(test::pdfCustomer(), true, QStringLiteral("tr_TR"),
                                              test::pdfOrganization(), test::pdfQuote({})));
    test::PdfReadBack back(pdf);
    ASSERT_TRUE(back.isValid());
    const std::vector<test::PdfTextBox> boxes = back.textBoxes(0);
    // The customer's name is bold 12 points, the e-mail address regular 12.
    for (const auto& [word, font, size] :
         {std::tuple{QStringLiteral("İnşaat"), bold, 12.0},
          std::tuple{QStringLiteral("ayse@example.com"), regular, 12.0}}) {
        const auto found = std::find_if(boxes.begin(), boxes.end(),
                                        [&](const auto& box) { return box.text == word; });
        ASSERT_NE(found, boxes.end()) << word.toStdString();
        // The expected width is computed from the widened bytes. The same word in an unwidened
        // Roboto would be narrower by far more than 0.05 points.
        EXPECT_NEAR(found->box.width(), test::designAdvance(font, size, word), 0.05)
            << word.toStdString();
    }
    QStringList names;
    // An embedded subset carries a tag and a plus sign before the font name; the part after the
    // last plus is the name, and a name without a plus stays whole.
    for (const test::PdfFontEntry& entry : back.fonts())
        names << entry.name.section(QLatin1Char('+'), -1);
    names.sort();
    // Exactly these two names also means that no substitute font was drawn in for any character of
    // the document.
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("Roboto-Bold"), QStringLiteral("Roboto-Regular")}));
}

TEST(PdfAssetFonts, ConcurrentRequestsShareOneReadOfTheAssets) {
    PdfAssetFonts::setAssetsFolder(assetsFolder());
    PdfAssetFonts::resetForTesting();
    // All three requests are made before the first is awaited, each through a different entry
    // point, so the later ones meet a load that may still be under way.
    auto first = PdfAssetFonts::load();
    auto second = PdfQuoteService::loadFonts();
    auto third = PdfServiceFormService::fonts();
    const PdfFonts a = test::await(std::move(first));
    const PdfFonts b = test::await(std::move(second));
    const auto c = test::await(std::move(third));
    EXPECT_EQ(PdfAssetFonts::assetReadsForTesting(), 1);
    EXPECT_EQ(a.regular.family(), QStringLiteral("Roboto"));
    EXPECT_EQ(a.regular.weight(), 400);
    EXPECT_EQ(a.bold.weight(), 700);
    EXPECT_EQ(b.regular, a.regular);
    EXPECT_EQ(c.first, a.regular);
    EXPECT_EQ(c.second, a.bold);
    // A request after the load has finished is also answered from the kept fonts, and the count
    // stays at 1.
    test::await(PdfAssetFonts::load());
    EXPECT_EQ(PdfAssetFonts::assetReadsForTesting(), 1);
}

TEST(PdfAssetFonts, AFailedLoadFailsEveryRequestAndIsNotRetried) {
    QTemporaryDir empty;
    PdfAssetFonts::setAssetsFolder(empty.path());
    PdfAssetFonts::resetForTesting();
    // The second round asks again after the failure is known. It must get the same error, and the
    // read count of 1 below shows that the folder was not tried again.
    for (int i = 0; i < 2; ++i) {
        try {
            test::await(PdfAssetFonts::load());
            ADD_FAILURE() << "the fonts loaded from an empty folder";
        } catch (const std::exception& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("Unable to load asset: assets/fonts/Roboto-Regular.ttf"));
        }
    }
    EXPECT_EQ(PdfAssetFonts::assetReadsForTesting(), 1);
    // The failure is kept just as loaded fonts are, so without this reset later tests would get
    // the error of the empty folder.
    PdfAssetFonts::setAssetsFolder(assetsFolder());
    PdfAssetFonts::resetForTesting();
}

TEST_F(PdfImageLoading, EachAddressGivesAnImageOrNoneWithOneDebugLine) {
    ImageServer server;
    const QByteArray logo = png(30, 10);
    const QString data = test::pngDataAddress(logo);
    // An asterisk is not in the Base64 alphabet, so this text fails while being decoded, before
    // any picture is looked at.
    QByteArray damaged = logo.toBase64();
    damaged[10] = '*';
    struct Case {
        const char* name;
        QString address;
        std::optional<QSize> size;  // none: no image and one line
    };
    const Case cases[] = {
        {"inline PNG", data, QSize(30, 10)},
        {"inline PNG without a comma",
         QStringLiteral("data:image") + QString::fromLatin1(logo.toBase64()), std::nullopt},
        {"damaged Base64", QStringLiteral("data:image/png;base64,") + QString::fromLatin1(damaged),
         std::nullopt},
        {"inline data that is no image", QStringLiteral("data:image/png;base64,aGVsbG8="),
         std::nullopt},
        {"stored image", server.url("o/logo.png"), QSize(40, 20)},
        {"stored image with surrounding blanks",
         QStringLiteral("  ") + server.url("o/logo.png") + QStringLiteral(" "), QSize(40, 20)},
        {"404", server.url("o/missing.png"), std::nullopt},
        {"a page, not an image", server.url("o/text"), std::nullopt},
        {"body over the cap", server.url("o/huge.png"), std::nullopt},
        {"nobody listening", QStringLiteral("http://127.0.0.1:1/logo.png"), std::nullopt},
        {"file address", QStringLiteral("file:///etc/hostname"), std::nullopt},
        {"ftp address", QStringLiteral("ftp://127.0.0.1/logo.png"), std::nullopt},
        {"a plain word", QStringLiteral("logo"), std::nullopt},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that the line counted below belongs to this address
        // alone.
        test::DebugLogCapture log;
        // The limits are five seconds and 2 MiB: the 3 MiB body goes over the size, while the
        // other answers come well within the time.
        const auto image =
            test::await(loadPdfImage(c.address, QStringLiteral("PDF logo image download failed: "),
                                     {std::chrono::milliseconds(5000), 2 * 1024 * 1024}));
        if (c.size) {
            ASSERT_TRUE(image) << c.name;
            EXPECT_EQ(image->pixelSize(), *c.size) << c.name;
            EXPECT_TRUE(log.lines().isEmpty()) << c.name;
        } else {
            EXPECT_FALSE(image) << c.name;
            // Two counts are needed: this one rules out extra lines of any kind, and the next one
            // shows that the single line carries the caller's prefix.
            EXPECT_EQ(log.lines().size(), 1) << c.name;
            EXPECT_EQ(
                log.linesStartingWith(QStringLiteral("PDF logo image download failed: ")).size(), 1)
                << c.name;
        }
    }
}

TEST_F(PdfImageLoading, TheBoundCoversTheWholeFetchAndNoSecretsAreLogged) {
    ImageServer server;
    test::DebugLogCapture log;
    QElapsedTimer timer;
    timer.start();
    // The server answers after five seconds and the limit is 300 ms. The token in the query is
    // there to be searched for in the log afterwards.
    const auto image =
        test::await(loadPdfImage(server.url("o/slow.png") + QStringLiteral("?token=s3cr3t"),
                                 QStringLiteral("Service PDF logo failed: "),
                                 {std::chrono::milliseconds(300), 1024 * 1024}));
    EXPECT_FALSE(image);
    // Three seconds leaves room for a slow machine but stays below the server's five, so the check
    // passes only if the wait was cut short.
    EXPECT_LT(timer.elapsed(), 3000);
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().first().startsWith(QStringLiteral("Service PDF logo failed: ")));
    EXPECT_TRUE(log.lines().first().contains(QStringLiteral("within 0.3 s")))
        << log.lines().first().toStdString();
    EXPECT_FALSE(log.lines().first().contains(QStringLiteral("s3cr3t")));
}

TEST_F(PdfImageLoading, TheBuildersNameTheirKindInTheirOwnLine) {
    test::DebugLogCapture log;
    EXPECT_FALSE(test::await(
        PdfQuoteService::loadImage(QStringLiteral("gopher://x"), QStringLiteral("signature"))));
    EXPECT_FALSE(test::await(
        PdfServiceFormService::image(QStringLiteral("gopher://x"), QStringLiteral("logo"))));
    // A blank address means that there is no picture, which is not a failure: nothing is logged,
    // so three calls leave two lines.
    EXPECT_FALSE(
        test::await(PdfQuoteService::loadImage(QStringLiteral("   "), QStringLiteral("logo"))));
    const QStringList lines = log.lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("PDF signature image download failed: ")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Service PDF logo failed: ")));
}

TEST_F(PdfImageLoading, AStoredAddressIsReadInsideTheProgramWhateverHoldsItsPortNow) {
    const QByteArray logo = png(40, 20);
    QString address;
    {
        // Stands for an earlier run of the program. The engine ends with this block and gives up
        // its port; the address and the stored object remain, and the fixture's engine reads that
        // object later.
        test::TestEngine before;
        cloud::Reference ref = cloud::FirebaseStorage(before.messenger())
                                   .ref(QStringLiteral("organizations/o1/logos/company-logo.png"));
        test::await(ref.putData(logo, {QStringLiteral("image/png"), {}, {}}).result());
        address = test::await(ref.getDownloadURL());
    }
    const QUrl url(address);
    // While the program was stopped, something else took the old port.
    PortSquatter squatter(quint16(url.port()));
    ASSERT_TRUE(squatter.isBound());

    test::DebugLogCapture log;
    const auto image = test::await(loadPdfImage(address, QStringLiteral("logo: ")));
    ASSERT_TRUE(image.has_value()) << log.lines().join(QLatin1Char('\n')).toStdString();
    // Compares the bytes, since the squatter also answers with a valid picture and a mere check
    // for an image would accept it.
    EXPECT_EQ(image->bytes(), logo);
    // The squatter never saw the object's address, let alone its token.
    const QString token = QUrlQuery(url).queryItemValue(QStringLiteral("token"));
    // Without a token in the address the search below would prove nothing.
    ASSERT_FALSE(token.isEmpty());
    // The list may well be empty, which is the best result: the address was then resolved without
    // any request to its port.
    for (const QString& target : squatter.targets()) {
        EXPECT_FALSE(target.contains(token)) << target.toStdString();
        EXPECT_FALSE(target.contains(QStringLiteral("/o/"))) << target.toStdString();
    }
    // Other programs get an address on a port the listener holds itself.
    const QString fresh =
        test::await(cloud::FirebaseStorage(m_engine.messenger())
                        .ref(QStringLiteral("organizations/o1/logos/company-logo.png"))
                        .getDownloadURL());
    // The squatter still holds the old port, so the listener has to be on another one, and a new
    // address must name that one.
    EXPECT_NE(QUrl(fresh).port(), url.port());
    EXPECT_EQ(test::await(loadPdfImage(fresh, QStringLiteral("logo: ")))->bytes(), logo);
}

TEST(PdfBrandImages, BothLoadsRunAtTheSameTime) {
    // Loads that finish only when the test says so: both must be under way
    // before either has an answer, and each answer lands in its own slot
    // whatever order they come in.
    Organization organization;
    organization.logoUrl = QStringLiteral("logo-address");
    organization.signatureUrl = QStringLiteral("signature-address");
    QStringList started;
    // Holds one completer per kind. Adding an entry to a std::map does not move the others, so the
    // load waiting on the first is undisturbed when the second is added.
    std::map<QString, platform::Completer<std::optional<PdfImage>>> pending;
    // The strings are taken by value because the coroutine goes on after the call has returned,
    // when references to the caller's strings could be dangling.
    auto loader = [&](QString address, QString kind) -> QCoro::Task<std::optional<PdfImage>> {
        started << kind + QLatin1Char('=') + address;
        co_return co_await pending[kind].future();
    };
    auto task = loadBrandImages(organization, loader);
    // Checked before anything is completed: if the second load waited for the first, only the logo
    // would be listed here.
    EXPECT_EQ(started, (QStringList{QStringLiteral("logo=logo-address"),
                                    QStringLiteral("signature=signature-address")}));
    EXPECT_FALSE(task.isReady());
    // Answers come in the reverse of the starting order, and the task must not be ready on the
    // first. The empty logo must neither end up in the signature's slot nor discard the signature.
    pending[QStringLiteral("signature")].complete(PdfImage::fromEncoded(png(9, 3)));
    EXPECT_FALSE(task.isReady());
    pending[QStringLiteral("logo")].complete(std::nullopt);
    const PdfBrandImages images = test::await(std::move(task));
    EXPECT_FALSE(images.logo);
    ASSERT_TRUE(images.signature);
    EXPECT_EQ(images.signature->pixelSize(), QSize(9, 3));
}

TEST(PdfBrandImages, AWriteFailureWithImagesAsksForOneRetryAndOtherwiseReachesTheCaller) {
    PdfAssetFonts::setAssetsFolder(assetsFolder());
    const PdfFonts fonts = test::await(PdfAssetFonts::load());
    // The damaged picture is still accepted here; its pixels only cause an error when the document
    // is written, which is the moment under test.
    const PdfImage broken = PdfImage::fromEncoded(test::withDamagedPixels(png(32, 32)));
    // Builds a new document for each save, since every call below is given one of its own.
    auto document = [&] {
        platform::pdf::PdfDocument doc(
            {QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("Dorvane")});
        platform::pdf::MultiPage flow;
        flow.theme = {fonts.regular, fonts.bold};
        flow.content = {platform::pdf::sized(40, 40, platform::pdf::image(broken))};
        doc.addMultiPage(flow);
        return doc;
    };
    {
        test::DebugLogCapture log;
        // With both flags true the write error is caught, logged once and turned into an empty
        // result, which tells the caller to build the document again without pictures.
        const auto retry = test::await(saveOrRetryWithoutImages(
            document(), true, true,
            QStringLiteral("PDF brand asset rendering failed, retrying without images: ")));
        EXPECT_FALSE(retry);
        EXPECT_EQ(
            log.linesStartingWith(
                   QStringLiteral("PDF brand asset rendering failed, retrying without images: "))
                .size(),
            1);
    }
    // If either flag is false, leaving out the pictures could not help, so the write error goes on
    // to the caller and no retry line is logged.
    for (auto [include, obtained] : {std::pair{false, true}, std::pair{true, false}}) {
        test::DebugLogCapture log;
        EXPECT_THROW(test::await(saveOrRetryWithoutImages(document(), include, obtained,
                                                          QStringLiteral("x"))),
                     platform::pdf::PdfWriteError);
        EXPECT_TRUE(log.lines().isEmpty());
    }
}
