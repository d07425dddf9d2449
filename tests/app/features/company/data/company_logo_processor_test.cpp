#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImageReader>
#include <QTimer>
#include <functional>

#include "app/features/company/data/company_logo_processor.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using app::CompanyLogoException;
namespace logo = app::company_logo;

namespace {

const QString kUnreadable =
    QStringLiteral("Bu görsel biçimi okunamadı. PNG, JPG veya WebP dosyası deneyin.");
const QString kTooSmall = QStringLiteral("Logo çözünürlüğü çok düşük.");

QString failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const CompanyLogoException& e) {
        return e.message();
    }
    return QStringLiteral("(no failure)");
}

QByteArray png(const QImage& image) {
    return test::encodeImage(image, "png");
}

// Where pixels of a colour family sit on average, among the opaque ones.
QPointF centroid(const QImage& image, const std::function<bool(QRgb)>& matches) {
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) > 200 && matches(p)) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    }
    return n ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
}

}  // namespace

TEST(CompanyLogo, DarkLogoOnAWhitePageIsCutOutFittedAndCentred) {
    const QImage page =
        test::paperWithMarks(QSize(800, 400), Qt::white, {{QRect(200, 100, 300, 120), Qt::black}});
    const QImage out = test::decodePng(app::prepareCompanyLogo(png(page)));
    ASSERT_EQ(out.size(), QSize(1200, 600));

    // The mark's box (300 x 120) grows by a margin of 11 to 322 x 142, which
    // fits the 1080 x 520 box at 1080 x 476, centred at (60, 62).
    const std::optional<QRect> mark = test::alphaBox(out, 128);
    ASSERT_TRUE(mark.has_value());
    EXPECT_NEAR(mark->left(), 97, 1);
    EXPECT_NEAR(mark->top(), 99, 1);
    EXPECT_NEAR(mark->right(), 1102, 1);
    EXPECT_NEAR(mark->bottom(), 501, 1);
    EXPECT_EQ(out.pixel(600, 300), qRgba(0, 0, 0, 255));
    // The page is gone: inside the fitted crop around the mark, and all around it.
    for (QPoint p :
         {QPoint(70, 70), QPoint(1130, 530), QPoint(0, 0), QPoint(1199, 599), QPoint(600, 20)}) {
        EXPECT_EQ(qAlpha(out.pixel(p)), 0) << p.x() << "," << p.y();
    }
}

TEST(CompanyLogo, RefusesWhatItCannotUse) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QString message;
    };
    const Case cases[] = {
        {"a text file", "%PDF-1.4\n1 0 obj << >> endobj\n", kUnreadable},
        {"nothing", QByteArray(), kUnreadable},
        {"a PNG declaring 100000 x 100000", test::pngDeclaringSize(100000, 100000), kUnreadable},
        {"31 x 500", png(test::paperWithMarks(QSize(31, 500), Qt::white)), kTooSmall},
        {"500 x 31", png(test::paperWithMarks(QSize(500, 31), Qt::white)), kTooSmall},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failureOf([&]() { app::prepareCompanyLogo(c.bytes); }), c.message) << c.name;
    }
    const QImage smallest = test::decodePng(app::prepareCompanyLogo(
        png(test::paperWithMarks(QSize(32, 32), Qt::white, {{QRect(10, 10, 12, 12), Qt::black}}))));
    EXPECT_EQ(smallest.size(), QSize(1200, 600));
}

TEST(CompanyLogo, APhotoIsTurnedUprightByItsExifOrientation) {
    // Stored sideways: a wide black bar with a red block above its left end.
    // Turned clockwise (orientation 6) the bar stands upright and the red
    // block sits to the right of its top.
    const QImage stored = test::paperWithMarks(
        QSize(200, 100), Qt::white,
        {{QRect(20, 40, 160, 20), Qt::black}, {QRect(20, 20, 20, 20), QColor(220, 0, 0)}});
    const QImage out =
        test::decodePng(app::prepareCompanyLogo(test::jpegWithExifOrientation(stored, 6)));
    ASSERT_EQ(out.size(), QSize(1200, 600));

    const std::optional<QRect> content = test::alphaBox(out, 128);
    ASSERT_TRUE(content.has_value());
    EXPECT_GT(content->height(), 2 * content->width());
    EXPECT_GE(content->height(), 440);  // fitted to the box's height, margins aside

    const QPointF bar = centroid(out, [](QRgb p) { return qRed(p) < 80 && qGreen(p) < 80; });
    const QPointF red = centroid(out, [](QRgb p) { return qRed(p) > 150 && qGreen(p) < 90; });
    ASSERT_GE(bar.x(), 0);
    ASSERT_GE(red.x(), 0);
    EXPECT_GT(red.x(), bar.x());
    EXPECT_LT(red.y(), bar.y());
}

TEST(CompanyLogo, NearWhiteFadesOverARampOfChannelDistance) {
    struct Case {
        int distance;
        int alpha;
        int expected;
    };
    // k = round((d - 7) * 255 / 38) within 0..255, times the pixel's alpha.
    const Case cases[] = {{0, 255, 0},    {7, 255, 0},    {8, 255, 7},
                          {26, 255, 128}, {44, 255, 248}, {45, 255, 255},
                          {90, 255, 255}, {45, 100, 100}, {26, 100, 50}};
    QImage page = test::paperWithMarks(QSize(60, 60), Qt::white);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        page.setPixel(10 + i * 4, 30, qRgba(255 - cases[i].distance, 255, 255, cases[i].alpha));
    }
    const QImage out = logo::normalizeBackground(page);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const QRgb p = out.pixel(10 + i * 4, 30);
        EXPECT_EQ(qAlpha(p), cases[i].expected)
            << "distance " << cases[i].distance << " alpha " << cases[i].alpha;
        EXPECT_EQ(qRed(p), 255 - cases[i].distance);  // colours are kept
    }
}

TEST(CompanyLogo, ATransparentLogoKeepsItsAlphaWhateverColourLiesUnderIt) {
    // A dark mark and a faint near-white detail (alpha 200) on a transparent
    // page; what matters is the colour stored under the transparent pixels.
    struct Case {
        const char* name;
        QRgb under;
        int detailAlpha;
        QRect content;
    };
    const QRect mark(30, 30, 40, 20);
    const QRect detail(100, 60, 10, 10);
    const Case cases[] = {
        // Near-white under it: the ramp applies and multiplies the alpha.
        {"white under transparency", qRgba(255, 255, 255, 0), 0, mark},
        // Black under it: no ramp; every pixel keeps its alpha.
        {"black under transparency", qRgba(0, 0, 0, 0), 200, mark.united(detail)},
    };
    for (const Case& c : cases) {
        QImage image(160, 100, QImage::Format_ARGB32);
        image.fill(c.under);
        for (int y = mark.top(); y <= mark.bottom(); ++y)
            for (int x = mark.left(); x <= mark.right(); ++x)
                image.setPixel(x, y, qRgba(20, 20, 20, 255));
        for (int y = detail.top(); y <= detail.bottom(); ++y)
            for (int x = detail.left(); x <= detail.right(); ++x)
                image.setPixel(x, y, qRgba(250, 250, 250, 200));
        const QImage normalized = logo::normalizeBackground(image);
        EXPECT_EQ(qAlpha(normalized.pixel(105, 65)), c.detailAlpha) << c.name;
        EXPECT_EQ(qAlpha(normalized.pixel(5, 5)), 0) << c.name;
        EXPECT_EQ(qAlpha(normalized.pixel(50, 40)), 255) << c.name;
        const std::optional<app::LogoBounds> box = logo::contentBounds(normalized);
        ASSERT_TRUE(box.has_value()) << c.name;
        EXPECT_EQ(QRect(QPoint(box->left, box->top), QPoint(box->right, box->bottom)), c.content)
            << c.name;
    }
}

TEST(CompanyLogo, ATransparentPngIsCroppedByItsAlpha) {
    // A 400 x 300 PNG, transparent but for a mark of 200 x 100 (its right
    // half at alpha 120). Whether white or black lies under the transparent
    // pixels, the crop follows the alpha: box 200 x 100, margin 8, crop
    // 216 x 116, fitted by 520 / 116 to 968 x 520 at (116, 40).
    for (const QRgb under : {qRgba(255, 255, 255, 0), qRgba(0, 0, 0, 0)}) {
        QImage image(400, 300, QImage::Format_ARGB32);
        image.fill(under);
        for (int y = 50; y < 150; ++y) {
            for (int x = 50; x < 250; ++x)
                image.setPixel(x, y, qRgba(20, 40, 90, x < 150 ? 255 : 120));
        }
        const QImage out = test::decodePng(app::prepareCompanyLogo(png(image)));
        ASSERT_EQ(out.size(), QSize(1200, 600));
        const std::optional<QRect> mark = test::alphaBox(out, 60);
        ASSERT_TRUE(mark.has_value());
        const double s = 520.0 / 116.0;
        EXPECT_NEAR(mark->left(), 116 + 8 * s, 2);
        EXPECT_NEAR(mark->right(), 116 + 208 * s, 2);
        EXPECT_NEAR(mark->top(), 40 + 8 * s, 2);
        EXPECT_NEAR(mark->bottom(), 40 + 108 * s, 2);
        EXPECT_EQ(out.pixel(400, 300), qRgba(20, 40, 90, 255));
        EXPECT_NEAR(qAlpha(out.pixel(800, 300)), 120, 1);  // its own alpha kept
        for (QPoint p : {QPoint(130, 50), QPoint(1070, 550), QPoint(0, 0), QPoint(600, 590)}) {
            EXPECT_EQ(qAlpha(out.pixel(p)), 0) << p.x() << "," << p.y();
        }
    }
}

TEST(CompanyLogo, AColouredBackgroundIsKeptAndTheWholePictureFitted) {
    // A 3000 x 1500 photograph: reduced to 1000 x 500 first, all of it is
    // content, so it fills 1040 x 520 in the middle of the canvas.
    const QImage photo = test::paperWithMarks(QSize(3000, 1500), QColor(200, 30, 30),
                                              {{QRect(1000, 500, 900, 400), Qt::white}});
    const QImage out = test::decodePng(app::prepareCompanyLogo(png(photo)));
    EXPECT_EQ(test::alphaBox(out, 255), QRect(80, 40, 1040, 520));
    EXPECT_EQ(test::alphaBox(out, 1), QRect(80, 40, 1040, 520));
    EXPECT_NEAR(qRed(out.pixel(100, 60)), 200, 1);
    EXPECT_EQ(out.pixel(600, 300), qRgba(255, 255, 255, 255));
}

// A phone photo with more pixels than Qt may allocate at once is decoded
// scaled down, not refused as unreadable. The limit is lowered here so that
// a modest photo stands for a 100-megapixel one.
TEST(CompanyLogo, APhotoBeyondTheAllocationLimitIsPreparedFromAScaledDecode) {
    const int previousLimit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(16);  // MiB: 4 million pixels
    const QImage photo = test::paperWithMarks(QSize(3000, 1500), QColor(200, 30, 30),
                                              {{QRect(1000, 500, 900, 400), Qt::white}});
    const QByteArray jpeg = test::encodeImage(photo, "jpeg", 92);
    QImage out;
    const QString failure =
        failureOf([&] { out = test::decodePng(app::prepareCompanyLogo(jpeg)); });
    QImageReader::setAllocationLimit(previousLimit);
    ASSERT_EQ(failure, QStringLiteral("(no failure)"));
    EXPECT_EQ(test::alphaBox(out, 255), QRect(80, 40, 1040, 520));
    EXPECT_NEAR(qRed(out.pixel(100, 60)), 200, 4);
}

TEST(CompanyLogo, AnAllWhitePictureGivesAnEmptyCanvas) {
    const QImage out = test::decodePng(
        app::prepareCompanyLogo(png(test::paperWithMarks(QSize(300, 200), Qt::white))));
    EXPECT_EQ(out.size(), QSize(1200, 600));
    EXPECT_FALSE(test::alphaBox(out, 1).has_value());
}

TEST(CompanyLogo, ContentIsAlphaAboveTwenty) {
    QImage image(50, 40, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 0, 0));
    EXPECT_FALSE(logo::contentBounds(image).has_value());
    image.setPixel(5, 7, qRgba(0, 0, 0, 20));  // not content
    image.setPixel(40, 30, qRgba(0, 0, 0, 20));
    EXPECT_FALSE(logo::contentBounds(image).has_value());
    image.setPixel(12, 9, qRgba(0, 0, 0, 21));
    image.setPixel(33, 25, qRgba(0, 0, 0, 255));
    EXPECT_EQ(logo::contentBounds(image), (app::LogoBounds{12, 9, 33, 25}));
}

TEST(CompanyLogo, CornerSquaresAreATwelfthOfTheShorterSideWithinTwoAndTwenty) {
    // Black squares one pixel smaller than the sampled side leave a white
    // L of 2s - 1 pixels in each sampled square: the average tells the side.
    struct Case {
        QSize size;
        int side;
    };
    const Case cases[] = {{{600, 300}, 20}, {{120, 60}, 5}, {{40, 23}, 2}};
    for (const Case& c : cases) {
        const int s = c.side, w = c.size.width(), h = c.size.height();
        const QImage image =
            test::paperWithMarks(c.size, Qt::white,
                                 {{QRect(0, 0, s - 1, s - 1), Qt::black},
                                  {QRect(w - s + 1, 0, s - 1, s - 1), Qt::black},
                                  {QRect(0, h - s + 1, s - 1, s - 1), Qt::black},
                                  {QRect(w - s + 1, h - s + 1, s - 1, s - 1), Qt::black}});
        const app::LogoColor bg = logo::cornerBackground(image);
        const int expected = 255 * (2 * s - 1) / (s * s);
        EXPECT_EQ(bg.red, expected) << w << "x" << h;
        EXPECT_EQ(bg.green, expected);
        EXPECT_EQ(bg.blue, expected);
    }
    const app::LogoColor c{{250, 235, 240}};
    EXPECT_EQ(c.luminance(), (299 * 250 + 587 * 235 + 114 * 240) / 1000);
    EXPECT_EQ(c.maxChannel() - c.minChannel(), 15);
}

TEST(CompanyLogo, EncodingShrinksTheCanvasUntilThePngFits) {
    QImage plain(1200, 600, QImage::Format_ARGB32);
    plain.fill(qRgba(0, 0, 0, 0));
    EXPECT_EQ(test::decodePng(logo::encodeLogo(plain)).size(), QSize(1200, 600));

    // Noise does not compress: the canvas shrinks by 0.84 per step until the
    // PNG is within 573440 bytes. (An 8-bit RGBA PNG of 421 x 210 is at most
    // about 355 kB, so the loop always ends within the limit.)
    const QByteArray bytes = logo::encodeLogo(test::noiseImage(QSize(1200, 600)));
    EXPECT_LE(bytes.size(), 573440);
    const QSize size = test::decodePng(bytes).size();
    const QList<QSize> steps{{1008, 504}, {847, 423}, {711, 355},
                             {597, 298},  {501, 250}, {421, 210}};
    EXPECT_TRUE(steps.contains(size)) << size.width() << "x" << size.height();
}

TEST(CompanyLogo, PrepareRunsOnAWorkerAndKeepsTheFailureMessages) {
    const QImage page = test::paperWithMarks(QSize(2400, 1200), Qt::white,
                                             {{QRect(600, 300, 900, 360), Qt::black}});
    const QByteArray bytes = png(page);

    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&]() { ++ticks; });
    timer.start(1);
    const QByteArray prepared = test::await(app::CompanyLogoProcessor::prepare(bytes));
    timer.stop();
    EXPECT_EQ(prepared, app::prepareCompanyLogo(bytes));
    EXPECT_GT(ticks, 0);  // the UI thread's loop kept turning meanwhile

    EXPECT_EQ(failureOf([]() { test::await(app::CompanyLogoProcessor::prepare("not an image")); }),
              kUnreadable);

    // Two at once, each with its own bytes.
    auto first = app::CompanyLogoProcessor::prepare(bytes);
    auto second =
        app::CompanyLogoProcessor::prepare(png(test::paperWithMarks(QSize(64, 64), Qt::white)));
    EXPECT_EQ(test::await(std::move(first)), prepared);
    EXPECT_FALSE(test::alphaBox(test::decodePng(test::await(std::move(second))), 1).has_value());
}
