#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>

#include "platform/image/image_codec.h"
#include "tests/support/image_fixtures.h"

using namespace dorvane;

namespace {

// A 4 x 2 picture whose every pixel has its own colour, so any turn or
// mirror shows in where the colours end up.
QImage labelled() {
    QImage image(4, 2, QImage::Format_ARGB32);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x)
            image.setPixel(x, y, qRgb(40 * x + 10, 100 * y + 20, 0));
    }
    return image;
}

QRgb labelAt(int x, int y) {
    return qRgb(40 * x + 10, 100 * y + 20, 0);
}

}  // namespace

TEST(DecodeImage, TurnsPngAndJpegUprightByTheirExifOrientation) {
    // Where the stored pixel (0,0) and (3,0) appear once upright, for each
    // EXIF orientation: the display size and two probes.
    struct Case {
        int orientation;
        QSize size;
        QPoint topLeftGoesTo;
        QPoint topRightGoesTo;
    };
    const Case cases[] = {
        {1, {4, 2}, {0, 0}, {3, 0}},  // as stored
        {2, {4, 2}, {3, 0}, {0, 0}},  // mirrored left-right
        {3, {4, 2}, {3, 1}, {0, 1}},  // turned half round
        {4, {4, 2}, {0, 1}, {3, 1}},  // mirrored top-bottom
        {5, {2, 4}, {0, 0}, {0, 3}},  // transposed
        {6, {2, 4}, {1, 0}, {1, 3}},  // turned clockwise
        {7, {2, 4}, {1, 3}, {1, 0}},  // transverse
        {8, {2, 4}, {0, 3}, {0, 0}},  // turned counter-clockwise
    };
    for (const Case& c : cases) {
        const QImage png =
            platform::decodeImage(test::pngWithExifOrientation(labelled(), c.orientation));
        ASSERT_EQ(png.size(), c.size) << "png " << c.orientation;
        EXPECT_EQ(png.pixel(c.topLeftGoesTo), labelAt(0, 0)) << "png " << c.orientation;
        EXPECT_EQ(png.pixel(c.topRightGoesTo), labelAt(3, 0)) << "png " << c.orientation;
    }

    // JPEG is lossy: a larger picture with one dark corner shows the turn.
    QImage stored =
        test::paperWithMarks(QSize(80, 40), Qt::white, {{QRect(0, 0, 16, 16), Qt::black}});
    const QImage jpeg = platform::decodeImage(test::jpegWithExifOrientation(stored, 6));
    ASSERT_EQ(jpeg.size(), QSize(40, 80));
    EXPECT_LT(qRed(jpeg.pixel(32, 8)), 60);  // the top-left corner went to the top right
    EXPECT_GT(qRed(jpeg.pixel(8, 8)), 200);
}

TEST(DecodeImage, ReadsTheFormatsFromTheirContentAndKeepsColourUnderTransparency) {
    QImage transparent(40, 40, QImage::Format_ARGB32);
    transparent.fill(qRgba(250, 251, 252, 0));
    const QImage png = platform::decodeImage(test::encodeImage(transparent, "png"));
    ASSERT_EQ(png.format(), QImage::Format_ARGB32);
    EXPECT_EQ(png.pixel(5, 5), qRgba(250, 251, 252, 0));

    const QImage photo = test::paperWithMarks(QSize(50, 30), QColor(200, 30, 30));
    for (const char* format : {"jpeg", "webp", "bmp"}) {
        const QImage decoded = platform::decodeImage(test::encodeImage(photo, format, 100));
        ASSERT_EQ(decoded.size(), QSize(50, 30)) << format;
        EXPECT_NEAR(qRed(decoded.pixel(25, 15)), 200, 8) << format;
        EXPECT_EQ(qAlpha(decoded.pixel(25, 15)), 255) << format;
    }
}

TEST(DecodeImage, RefusesWhatIsNoPictureOrTooLargeBeforeDecodingIt) {
    const QByteArray svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'><rect width='64' "
        "height='64'/></svg>";
    const QByteArray png =
        test::encodeImage(test::paperWithMarks(QSize(100, 100), Qt::white), "png");
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case refused[] = {
        {"text", "%PDF-1.4 not a picture at all"},
        {"empty", QByteArray()},
        {"a vector drawing", svg},
        {"a cut-off PNG", png.left(png.size() / 2)},
        {"a PNG declaring 100000 x 100000", test::pngDeclaringSize(100000, 100000)},
    };
    for (const Case& c : refused)
        EXPECT_TRUE(platform::decodeImage(c.bytes).isNull()) << c.name;

    // The bound is the declared pixel count.
    EXPECT_TRUE(platform::decodeImage(png, 9999).isNull());
    EXPECT_EQ(platform::decodeImage(png, 10000).size(), QSize(100, 100));
    EXPECT_EQ(platform::defaultMaxDecodedPixels(),
              qint64(QImageReader::allocationLimit()) * 1024 * 1024 / 4);
}

// A photo with more pixels than may be held whole is decoded scaled down to
// the box instead of being refused; the pixel bound then counts the scaled
// size. A JPEG decoder scales while it decodes.
TEST(DecodeImage, DecodesLargePhotosScaledDownIntoTheirBox) {
    const QImage photo = test::paperWithMarks(QSize(2400, 1600), QColor(200, 40, 40),
                                              {{QRect(0, 0, 1200, 1600), Qt::white}});
    const QByteArray jpeg = test::encodeImage(photo, "jpeg", 90);
    const qint64 oneMegapixel = 1000 * 1000;
    EXPECT_TRUE(platform::decodeImage(jpeg, oneMegapixel).isNull());

    const QImage scaled = platform::decodeImage(jpeg, oneMegapixel, QSize(1000, 1000));
    ASSERT_EQ(scaled.size(), QSize(1000, 666));
    // The same picture: white on the left half, red on the right.
    EXPECT_GT(qRed(scaled.pixel(250, 333)), 240);
    EXPECT_GT(qGreen(scaled.pixel(250, 333)), 240);
    EXPECT_LT(qGreen(scaled.pixel(750, 333)), 80);

    // A box the picture fits in changes nothing; a box too large for the
    // bound refuses it.
    const QByteArray png =
        test::encodeImage(test::paperWithMarks(QSize(120, 80), Qt::white), "png");
    EXPECT_EQ(platform::decodeImage(png, 10000, QSize(200, 200)).size(), QSize(120, 80));
    EXPECT_EQ(platform::decodeImage(png, 10000, QSize(60, 60)).size(), QSize(60, 40));
    EXPECT_TRUE(platform::decodeImage(jpeg, 1000, QSize(1000, 1000)).isNull());
}

TEST(ComposeCentered, BlendsTheImageOntoATransparentCanvas) {
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(qRgba(200, 100, 0, 255));
    image.setPixel(0, 0, qRgba(200, 100, 0, 128));
    image.setPixel(1, 0, qRgba(9, 9, 9, 0));
    const QImage canvas = platform::composeCentered(QSize(8, 5), image);
    ASSERT_EQ(canvas.size(), QSize(8, 5));
    ASSERT_EQ(canvas.format(), QImage::Format_ARGB32);
    // Offsets (8 - 3) / 2 = 2 and (5 - 2) / 2 = 1, rounded down.
    EXPECT_EQ(canvas.pixel(3, 2), qRgba(200, 100, 0, 255));
    EXPECT_EQ(qAlpha(canvas.pixel(2, 1)), 128);
    EXPECT_NEAR(qRed(canvas.pixel(2, 1)), 200, 1);
    EXPECT_EQ(canvas.pixel(3, 1), qRgba(0, 0, 0, 0));
    EXPECT_EQ(canvas.pixel(0, 0), qRgba(0, 0, 0, 0));
    EXPECT_EQ(canvas.pixel(7, 4), qRgba(0, 0, 0, 0));
}

TEST(EncodePng, RoundTripsPixelsAndAlpha) {
    const QImage noise = test::noiseImage(QSize(33, 17));
    const QByteArray bytes = platform::encodePng(noise);
    ASSERT_TRUE(bytes.startsWith("\x89PNG"));
    EXPECT_EQ(test::decodePng(bytes), noise);
}
