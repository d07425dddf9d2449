// What the two document builders share with the rest of the program: the
// UI thread while they work, and the images that storage hands out.

#include <gtest/gtest.h>

#include <QSemaphore>
#include <QThreadPool>
#include <QTimer>

#include "app/core/pdf/pdf_asset_fonts.h"
#include "app/core/pdf/pdf_quote_service.h"
#include "app/core/pdf/pdf_service_form_service.h"
#include "app/features/company/data/company_asset_repository.h"
#include "platform/pdf/pdf_document.h"
#include "platform/storage/firebase_storage.h"
#include "tests/support/debug_log.h"
#include "tests/support/pdf_read_back.h"
#include "tests/support/pdf_samples.h"
#include "tests/support/storage_test_support.h"
#include "tests/support/test_accounts.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using namespace dorvane::app;
using test::PdfReadBack;
using test::withoutSpaces;

namespace {

// Rows are numbered from 1, and row i has a quantity of i (1000 * i thousandths) at 20 % tax. The
// last of 300 is "Kalem 300", so finding that name shows the table was written to its end.
QList<QuoteItem> items(int count) {
    QList<QuoteItem> list;
    for (int i = 1; i <= count; ++i)
        list << test::pdfItem(QStringLiteral("Kalem %1").arg(i), 1000 * i, 1250, 2000);
    return list;
}

// Keeps every writer thread busy until released, so that a document can only
// be written once the test lets it.
class BlockedWriter {
public:
    // Queues one task per thread the pool may have, and each sleeps on the empty semaphore. With a
    // limit of 4, four tasks take all four threads and a document queued afterwards has to wait.
    BlockedWriter() : m_threads(platform::pdf::PdfDocument::writerPool()->maxThreadCount()) {
        for (int i = 0; i < m_threads; ++i)
            platform::pdf::PdfDocument::writerPool()->start([gate = &m_gate] { gate->acquire(); });
    }
    // An ASSERT that leaves the test early still frees the pool's threads through this call.
    ~BlockedWriter() { release(); }
    void release() {
        if (m_released)
            return;
        // One permit per blocked task. The flag makes the destructor's call do nothing once the
        // test has released the gate itself.
        m_released = true;
        m_gate.release(m_threads);
    }

private:
    QSemaphore m_gate;
    int m_threads;
    bool m_released = false;
};

class PdfGenerators : public ::testing::Test {
protected:
    void SetUp() override {
        PdfAssetFonts::setAssetsFolder(test::binDir() + QStringLiteral("/data/assets"));
        // Waiting here means font loading is over before a test blocks the writer pool.
        test::await(PdfAssetFonts::load());
    }
};

}  // namespace

TEST_F(PdfGenerators, NeitherBuilderWritesOnTheUiThread) {
    // Must exist before the builders start, or a document could take a writer thread first and be
    // ready too early.
    BlockedWriter writer;
    auto quoteTask = PdfQuoteService::generate(test::pdfCustomer(), true, QStringLiteral("tr_TR"),
                                               test::pdfOrganization(), test::pdfQuote(items(300)));
    auto formTask =
        PdfServiceFormService::generate(test::pdfCustomer(), test::pdfServiceForm(items(300)), true,
                                        QStringLiteral("en"), test::pdfOrganization());
    // The UI thread's event loop keeps turning while both documents wait for
    // a writer thread: had either been written on this thread, it would be
    // finished by now.
    bool turned = false;
    QTimer::singleShot(0, [&] { turned = true; });
    ASSERT_TRUE(test::waitUntil([&] { return turned; }));
    EXPECT_FALSE(quoteTask.isReady());
    EXPECT_FALSE(formTask.isReady());

    // Has to come before the awaits below, which otherwise would wait for documents that no thread
    // is free to write.
    writer.release();
    PdfReadBack quotePdf(test::await(std::move(quoteTask)));
    PdfReadBack formPdf(test::await(std::move(formTask)));
    ASSERT_TRUE(quotePdf.isValid());
    ASSERT_TRUE(formPdf.isValid());
    EXPECT_GT(quotePdf.pageCount(), 5);
    EXPECT_TRUE(withoutSpaces(quotePdf.allText()).contains(QStringLiteral("Kalem300")));
    EXPECT_TRUE(withoutSpaces(formPdf.allText()).contains(QStringLiteral("Kalem300")));
}

TEST_F(PdfGenerators, ImagesKeptInStorageAppearInBothDocuments) {
    test::ScopedDataDir dataDir;
    test::TestEngine engine;
    test::DefaultMessengerScope defaultMessenger(engine.messenger());
    cloud::FirebaseStorage storage(engine.messenger());
    CompanyAssetRepository assets(storage);
    Organization o = test::pdfOrganization();
    test::signInAsMember(engine.messenger(), QStringLiteral("u1"), {o.id});
    // The two images differ in width, 120 and 90, which is how they are told apart in the finished
    // documents.
    o.logoUrl = test::await(assets.uploadLogo(test::solidPng(120, 60, Qt::red), o.id));
    o.signatureUrl = test::await(
        assets.uploadSignature(test::solidPng(90, 30, Qt::blue), o.id, QStringLiteral("user-1")));
    ASSERT_TRUE(o.logoUrl.startsWith(QStringLiteral("http://127.0.0.1:")))
        << o.logoUrl.toStdString();
    ASSERT_TRUE(o.signatureUrl.startsWith(QStringLiteral("http://127.0.0.1:")))
        << o.signatureUrl.toStdString();

    // Capturing starts after the uploads, so the lines checked below come from generating the two
    // documents.
    test::DebugLogCapture log;
    const QByteArray quoteBytes = test::await(PdfQuoteService::generate(
        test::pdfCustomer(), true, QStringLiteral("tr_TR"), o, test::pdfQuote(items(3))));
    const QByteArray formBytes = test::await(PdfServiceFormService::generate(
        test::pdfCustomer(), test::pdfServiceForm(items(3)), true, QStringLiteral("tr_TR"), o));
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join(QLatin1Char('\n')).toStdString();
    for (const QByteArray& bytes : {quoteBytes, formBytes}) {
        // A multiset keeps duplicates: a logo drawn twice would give {90, 120, 120} and fail,
        // where a set would hide it.
        std::multiset<int> widths;
        for (const auto& entry : PdfReadBack(bytes).images())
            if (entry.type == QStringLiteral("image"))
                widths.insert(entry.width);
        EXPECT_EQ(widths, (std::multiset<int>{90, 120}));
    }
}
