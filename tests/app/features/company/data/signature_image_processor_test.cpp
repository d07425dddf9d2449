#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <functional>

#include "app/features/company/data/image_preparation.h"
#include "app/features/company/data/signature_image_processor.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using app::SignatureImageException;
namespace signature = app::signature_image;

namespace {

const QString kUnreadable =
    QStringLiteral("Bu görsel biçimi okunamadı. PNG veya JPG dosyası deneyin.");
const QString kTooSmall = QStringLiteral("Görsel çözünürlüğü çok düşük.");
const QString kNoInk =
    QStringLiteral("Kaşe veya imza algılanamadı. Daha net bir fotoğraf deneyin.");
const QColor kPaper(245, 245, 240);

QString failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const SignatureImageException& e) {
        return e.message();
    }
    return QStringLiteral("(no failure)");
}

QByteArray png(const QImage& image) {
    return test::encodeImage(image, "png");
}

QImage prepared(const QImage& image) {
    return test::decodePng(app::prepareSignatureImage(png(image)));
}

}  // namespace

TEST(SignatureImage, ABlueStampOnWhitePaperIsCutOutAndFitted) {
    const QImage photo = test::paperWithMarks(QSize(800, 400), kPaper,
                                              {{QRect(200, 100, 300, 120), QColor(30, 60, 200)}});
    const QImage out = prepared(photo);
    ASSERT_EQ(out.size(), QSize(1200, 520));
    // Box 300 x 120, margin 17: a 334 x 154 crop, narrower than 540, so
    // enlarged (cubic) to 954 x 440 and centred at (123, 40).
    const std::optional<QRect> stamp = test::alphaBox(out, 128);
    ASSERT_TRUE(stamp.has_value());
    EXPECT_NEAR(stamp->left(), 172, 2);
    EXPECT_NEAR(stamp->top(), 89, 2);
    EXPECT_NEAR(stamp->right(), 1028, 2);
    EXPECT_NEAR(stamp->bottom(), 431, 2);
    const QRgb middle = out.pixel(600, 260);
    EXPECT_EQ(qAlpha(middle), 255);
    EXPECT_NEAR(qRed(middle), 30, 2);
    EXPECT_NEAR(qBlue(middle), 200, 2);
    for (QPoint p : {QPoint(130, 45), QPoint(1070, 475), QPoint(0, 0), QPoint(600, 10)}) {
        EXPECT_EQ(qAlpha(out.pixel(p)), 0) << p.x() << "," << p.y();
    }
}

TEST(SignatureImage, OnlyNarrowCropsAreEnlargedAndLargeOnesAreReduced) {
    struct Case {
        const char* name;
        QSize photo;
        QRect ink;       // chosen so that ink plus margin gives the crop
        QRect expected;  // where the ink lands on the canvas
        int tolerance;
    };
    const Case cases[] = {
        // Crop 600 x 200: s = 1.8 but at least 540 wide, so it keeps its pixels.
        {"600 x 200 kept", {800, 400}, QRect(130, 130, 540, 140), QRect(330, 190, 540, 140), 0},
        // Crop 500 x 100: narrower than 540, enlarged by 2.16 to 1080 x 216.
        {"500 x 100 enlarged",
         {800, 400},
         QRect(175, 175, 450, 50),
         QRect(QPoint(114, 206), QPoint(1085, 313)),
         2},
        // Crop 1200 x 300: reduced by 0.9 to 1080 x 270.
        {"1200 x 300 reduced",
         {1200, 600},
         QRect(40, 200, 1120, 176),
         QRect(QPoint(96, 181), QPoint(1103, 339)),
         2},
    };
    for (const Case& c : cases) {
        const QImage out = prepared(test::paperWithMarks(c.photo, kPaper, {{c.ink, Qt::black}}));
        ASSERT_EQ(out.size(), QSize(1200, 520)) << c.name;
        const std::optional<QRect> ink = test::alphaBox(out, c.tolerance ? 128 : 23);
        ASSERT_TRUE(ink.has_value()) << c.name;
        EXPECT_NEAR(ink->left(), c.expected.left(), c.tolerance) << c.name;
        EXPECT_NEAR(ink->top(), c.expected.top(), c.tolerance) << c.name;
        EXPECT_NEAR(ink->right(), c.expected.right(), c.tolerance) << c.name;
        EXPECT_NEAR(ink->bottom(), c.expected.bottom(), c.tolerance) << c.name;
    }
}

TEST(SignatureImage, PencilShowsByItsChannelDistanceAlone) {
    // Grey pencil on grey paper (235): a stroke δ darker in every channel is
    // also exactly δ darker in luminance, so the darkness term adds nothing
    // and the stroke shows from the channel distance: ramp from 10 over 42,
    // ink from alpha 23, which needs δ ≥ 14.
    struct Case {
        int delta;
        bool visible;
    };
    const Case cases[] = {{9, false}, {13, false}, {14, true}, {30, true}};
    for (const Case& c : cases) {
        const QColor paper(235, 235, 235);
        const QColor pencil(235 - c.delta, 235 - c.delta, 235 - c.delta);
        const QImage photo =
            test::paperWithMarks(QSize(400, 200), paper, {{QRect(100, 80, 200, 6), pencil}});
        const QString failure = failureOf([&]() { app::prepareSignatureImage(png(photo)); });
        EXPECT_EQ(failure, c.visible ? QStringLiteral("(no failure)") : kNoInk)
            << "delta " << c.delta;
    }
}

TEST(SignatureImage, DarknessNeverOutweighsTheChannelDistance) {
    // Luminance weights sum to 1, so a pixel is never darker than the paper
    // by more than its largest channel distance: the alpha is what the
    // distance alone gives. Checked over random light papers and pixels.
    QRandomGenerator random(11);
    int checked = 0;
    while (checked < 20000) {
        const app::BackgroundColor bg{
            {int(random.bounded(256)), int(random.bounded(256)), int(random.bounded(256))}};
        if (bg.luminance() < 179 || bg.maxChannel() - bg.minChannel() > 54)
            continue;
        const QRgb pixel = qRgba(random.bounded(256), random.bounded(256), random.bounded(256),
                                 random.bounded(256));
        const int distance =
            std::max({std::abs(qRed(pixel) - bg.red), std::abs(qGreen(pixel) - bg.green),
                      std::abs(qBlue(pixel) - bg.blue)});
        const int fromDistance = app::image_preparation::scaleAlpha(
            app::image_preparation::ramp(distance, 10, 42), qAlpha(pixel));
        ASSERT_EQ(signature::inkAlpha(pixel, bg), fromDistance);
        ++checked;
    }
}

TEST(SignatureImage, DarkOrStronglyColouredPaperKeepsEveryPixel) {
    // Not light paper (luminance 178 or less, or spread 55 or more): no
    // pixel changes, so the ink box is the whole picture: 300 x 100 enlarged
    // to 1080 x 360 in the middle of the canvas.
    const QColor papers[] = {QColor(40, 40, 40), QColor(178, 178, 178), QColor(255, 200, 120)};
    for (const QColor& paper : papers) {
        const QImage out = prepared(
            test::paperWithMarks(QSize(300, 100), paper, {{QRect(50, 40, 200, 8), Qt::white}}));
        EXPECT_EQ(test::alphaBox(out, 250), QRect(60, 80, 1080, 360)) << paper.name().toStdString();
    }
}

TEST(SignatureImage, RefusesWhatItCannotUse) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QString message;
    };
    const Case cases[] = {
        {"a text file", "just some words, no picture", kUnreadable},
        {"a PNG declaring 100000 x 100000", test::pngDeclaringSize(100000, 100000), kUnreadable},
        {"23 x 400", png(test::paperWithMarks(QSize(23, 400), kPaper)), kTooSmall},
        {"a blank sheet", png(test::paperWithMarks(QSize(600, 400), kPaper)), kNoInk},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failureOf([&]() { app::prepareSignatureImage(c.bytes); }), c.message) << c.name;
    }
    const QImage smallest =
        prepared(test::paperWithMarks(QSize(24, 24), kPaper, {{QRect(8, 8, 8, 8), Qt::black}}));
    EXPECT_EQ(smallest.size(), QSize(1200, 520));
}

TEST(SignatureImage, CornerSquaresStopAtEighteen) {
    // As for the logo, but the side is limited to 18: black squares of 17
    // leave 35 white pixels of 324 in each sampled corner.
    const QImage image = test::paperWithMarks(QSize(600, 300), Qt::white,
                                              {{QRect(0, 0, 17, 17), Qt::black},
                                               {QRect(583, 0, 17, 17), Qt::black},
                                               {QRect(0, 283, 17, 17), Qt::black},
                                               {QRect(583, 283, 17, 17), Qt::black}});
    EXPECT_EQ(signature::cornerBackground(image).red, 255 * 35 / 324);
}

TEST(SignatureImage, EncodingShrinksTheCanvasUntilThePngFits) {
    QImage plain(1200, 520, QImage::Format_ARGB32);
    plain.fill(qRgba(0, 0, 0, 0));
    EXPECT_EQ(test::decodePng(signature::encodeForUpload(plain)).size(), QSize(1200, 520));

    // Noise: steps of 0.82 until the PNG is within 1843200 bytes (an RGBA PNG
    // of 543 x 235 is about 510 kB, so it always ends within the limit).
    const QByteArray bytes = signature::encodeForUpload(test::noiseImage(QSize(1200, 520)));
    EXPECT_LE(bytes.size(), 1843200);
    const QSize size = test::decodePng(bytes).size();
    const QList<QSize> steps{{984, 426}, {807, 349}, {662, 286}, {543, 235}};
    EXPECT_TRUE(steps.contains(size)) << size.width() << "x" << size.height();
}

TEST(SignatureImage, PrepareRunsOnAWorkerAndKeepsTheFailureMessages) {
    const QByteArray bytes =
        png(test::paperWithMarks(QSize(900, 300), kPaper, {{QRect(100, 100, 600, 40), Qt::black}}));
    EXPECT_EQ(test::await(app::SignatureImageProcessor::prepare(bytes)),
              app::prepareSignatureImage(bytes));
    EXPECT_EQ(failureOf([&]() {
                  test::await(app::SignatureImageProcessor::prepare(
                      png(test::paperWithMarks(QSize(300, 300), kPaper))));
              }),
              kNoInk);
}
