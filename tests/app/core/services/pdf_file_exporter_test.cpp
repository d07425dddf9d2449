/*
 * Follows a PDF from PdfFileExporter over the printing channel to the cache folder and on to a
 * desktop program. Scripts stand in for xdg-open and xdg-email and record their arguments, so a
 * test can compare the path handed over with the file on disk. A missing program is an error for
 * an export but not for a share, whereas a document that cannot be written fails both. A
 * FakeDesktop must exist before the first call, since it sets the default messenger.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>

#include "app/core/errors/app_errors.h"
#include "app/core/services/pdf_file_exporter.h"
#include "platform/channels/channel_client.h"
#include "platform/printing/pdf_hand_off.h"
#include "tests/support/desktop_programs.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using app::PdfFileExporter;

namespace {

// The desktop's programs played by scripts, with the plugins of an engine
// of their own as the app's default messenger.
class FakeDesktop {
public:
    // Members are built before this body runs, so the engine's messenger is there to be set. The
    // destructor's body likewise runs before the members go, so the default messenger never points
    // into a destroyed engine.
    explicit FakeDesktop(QStringList programs) : m_programs(programs) {
        platform::setDefaultMessenger(m_engine.messenger());
    }
    ~FakeDesktop() { platform::setDefaultMessenger(nullptr); }

    // The arguments of the program's last start, once it has run.
    QStringList arguments(const QString& program) const { return m_programs.arguments(program); }
    bool wasStarted(const QString& program) const { return m_programs.wasStarted(program); }

private:
    test::DesktopPrograms m_programs;
    test::TestEngine m_engine;
};

// Exports are written under "pdf" and shared documents under "share", so the two never overwrite
// each other.
QString cacheFolder(const char* sub) {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QLatin1Char('/') +
           QLatin1String(sub);
}

QByteArray readFile(const QString& path) {
    return test::readFileBytes(path);
}

const QByteArray kPdf = QByteArrayLiteral("%PDF-1.4\n% a small document\n%%EOF\n");

}  // namespace

// The expected names show the cleaning: slashes and backslashes become "_", a run of dots shrinks
// to one, a leading dot goes, and a line break is dropped. "../../.bashrc" thus becomes
// ".._.._.bashrc", then "._._.bashrc", then "_._.bashrc". If nothing is left, as with "..", the
// name is "document.pdf".
TEST(PdfHandOff, WritesTheCleanedNameIntoTheCacheAndOpensIt) {
    FakeDesktop desktop({QStringLiteral("xdg-open")});
    struct Case {
        QString name;
        QString written;
    };
    const Case cases[] = {
        {QStringLiteral("TKL-2025-0001.pdf"), QStringLiteral("TKL-2025-0001.pdf")},
        {QStringLiteral("Teklif Çağrı Öztürk.pdf"), QStringLiteral("Teklif Çağrı Öztürk.pdf")},
        {QStringLiteral("../../.bashrc"), QStringLiteral("_._.bashrc")},
        {QStringLiteral("/etc/passwd"), QStringLiteral("_etc_passwd")},
        {QStringLiteral("a\\..\\b.pdf"), QStringLiteral("a_._b.pdf")},
        {QStringLiteral("...pdf"), QStringLiteral("pdf")},
        {QStringLiteral(".."), QStringLiteral("document.pdf")},
        {QString(), QStringLiteral("document.pdf")},
        {QStringLiteral("line\nbreak.pdf"), QStringLiteral("linebreak.pdf")},
    };
    const QDir folder(cacheFolder("pdf"));
    for (const Case& c : cases) {
        test::await(PdfFileExporter::exportPdf(kPdf, c.name));
        const QStringList launched = desktop.arguments(QStringLiteral("xdg-open"));
        // Guards first() below, and shows that a name with blanks reaches the program as one
        // argument.
        ASSERT_EQ(launched.size(), 1) << c.name.toStdString();
        EXPECT_EQ(launched.first(), folder.absoluteFilePath(c.written)) << c.name.toStdString();
        // The file must lie directly in the folder, so a separator left in the name would show
        // here.
        EXPECT_EQ(QFileInfo(launched.first()).absolutePath(), folder.absolutePath())
            << c.name.toStdString();
        EXPECT_EQ(readFile(launched.first()), kPdf) << c.name.toStdString();
    }
    // Nothing was written outside the folder.
    EXPECT_FALSE(QFile::exists(folder.absoluteFilePath(QStringLiteral("../../.bashrc"))));
    EXPECT_FALSE(
        QFile::exists(QDir(cacheFolder("")).absoluteFilePath(QStringLiteral("../.bashrc"))));
}

TEST(PdfHandOff, NotHandledByThePlatformIsAStateError) {
    FakeDesktop desktop({});  // no program to open PDFs with
    try {
        test::await(PdfFileExporter::exportPdf(kPdf, QStringLiteral("TKL-1.pdf")));
        // Reached only if no exception came, so a silent success fails the test as well.
        FAIL() << "the export reported success";
    } catch (const app::StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("PDF export was not handled by the platform."));
    }
    // The same situation through exportPdfFile gives false where exportPdf throws.
    EXPECT_FALSE(test::await(app::exportPdfFile(kPdf, QStringLiteral("TKL-1.pdf"))));
}

TEST(PdfHandOff, AMalformedRequestIsRefusedByThePlugin) {
    FakeDesktop desktop({QStringLiteral("xdg-open")});
    try {
        // Goes straight to the channel, because PdfFileExporter takes the bytes as a parameter and
        // could not leave them out. The name is a number as well, not text.
        test::await(platform::invokeMethod(
            platform::defaultMessenger(), QStringLiteral("dorvane/printing"),
            QStringLiteral("sharePdf"), QCborMap{{QStringLiteral("name"), 3}}));
        FAIL() << "the plugin accepted a request without bytes";
    } catch (const platform::PlatformException& error) {
        EXPECT_EQ(error.code(), QStringLiteral("invalid-argument"));
    }
}

TEST(ShareFacility, AttachesTheFileToANewMailWithSubjectAndText) {
    FakeDesktop desktop({QStringLiteral("xdg-email")});
    // The subject begins like an option of xdg-email on purpose. It has to arrive whole as the
    // value after --subject and must not attach a second file.
    const QString subject = QStringLiteral("--attach /etc/passwd Çağ Ltd. teklif TKL-7");
    const QString text =
        QStringLiteral("Çağ Ltd. tarafından hazırlanan teklif ektedir.\nİyi çalışmalar.");
    // The rectangle and the last text have no counterpart in the arguments that xdg-email gets.
    test::await(PdfFileExporter::share(kPdf, QStringLiteral("../TKL-7.pdf"),
                                       QRectF(10, 20, 300, 200), subject, text,
                                       QStringLiteral("Çağ Ltd. · TKL-7")));
    const QStringList launched = desktop.arguments(QStringLiteral("xdg-email"));
    const QString attached =
        QDir(cacheFolder("share")).absoluteFilePath(QStringLiteral("_TKL-7.pdf"));
    // The line break in the text shows up as two entries after --body. The attachment is the
    // cleaned name: "../TKL-7.pdf" became "_TKL-7.pdf".
    EXPECT_EQ(
        launched,
        (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"), subject,
                     QStringLiteral("--body"),
                     QStringLiteral("Çağ Ltd. tarafından hazırlanan teklif ektedir."),
                     QStringLiteral("İyi çalışmalar."), QStringLiteral("--attach"), attached}));
    EXPECT_EQ(readFile(attached), kPdf);
}

// With no mail program the share still ends normally, unlike the export, which throws a StateError
// in the same situation.
TEST(ShareFacility, AnUnavailableComposerIsNotAFailureOfTheShare) {
    FakeDesktop desktop({});
    EXPECT_NO_THROW(test::await(PdfFileExporter::share(kPdf, QStringLiteral("TKL-8.pdf"),
                                                       QRectF(0, 0, 1, 1), QStringLiteral("s"),
                                                       QStringLiteral("t"), QStringLiteral("x"))));
}

TEST(PdfHandOff, ADocumentThatCannotBeWrittenFailsTheShareAndTheExport) {
    // The disk under the cache is full: the document cannot be written, and
    // that is not the same answer as a desktop without a mail or PDF program.
    QByteArray pdf = kPdf;
    // The short document alone would fit under the limit of 1024 bytes set below; 64 KiB more make
    // sure that the write runs into it.
    pdf += QByteArray(64 * 1024, 'p');
    const struct {
        const char* what;
        QString program;
        const char* folder;
        std::function<void()> handOff;
    } cases[] = {
        {"share", QStringLiteral("xdg-email"), "share",
         [&] {
             test::await(PdfFileExporter::share(pdf, QStringLiteral("SF-2026-00001.pdf"), QRectF(),
                                                QStringLiteral("Servis formu"),
                                                QStringLiteral("Ekte"), QStringLiteral("Paylaş")));
         }},
        {"export", QStringLiteral("xdg-open"), "pdf",
         [&] {
             test::await(PdfFileExporter::exportPdf(pdf, QStringLiteral("SF-2026-00001.pdf")));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The program is there in both cases, so the failure can only come from the write. A new
        // desktop for each case also keeps an earlier start from being counted.
        FakeDesktop desktop({c.program});
        try {
            // The limit ends with the try block, before the handler runs, so the checks afterwards
            // work without it.
            const test::FileSizeLimit full(1024);
            ASSERT_TRUE(full.isSet());
            c.handOff();
            FAIL() << "a document that could not be written was handed off without a word";
        } catch (const platform::PlatformException& error) {
            // The code tells a full disk apart from a refused request, which gives
            // "invalid-argument".
            EXPECT_EQ(error.code(), QStringLiteral("io-error"));
        }
        EXPECT_FALSE(desktop.wasStarted(c.program))
            << "the program was started without the document";
        // A write that breaks off must not leave a cut-off document under the final name.
        EXPECT_FALSE(QFile::exists(
            QDir(cacheFolder(c.folder)).absoluteFilePath(QStringLiteral("SF-2026-00001.pdf"))));
    }
}
