/*
 * Checks resizeImage with both filters on small images whose correct result can be worked out by
 * hand. Output pixel i is expected to sample the source at (i + 0.5) * source size / target size -
 * 0.5, and the expected values follow from that. Most tests loop over kFilters and name the filter
 * in a failure; the two on interpolation pick their filters, since there linear and cubic are
 * meant to differ or exact values apply.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "platform/image/image_resample.h"
#include "tests/support/image_fixtures.h"

using namespace dorvane;
using platform::ResampleFilter;

namespace {

const ResampleFilter kFilters[] = {ResampleFilter::Linear, ResampleFilter::Cubic};

const char* nameOf(ResampleFilter f) {
    return f == ResampleFilter::Cubic ? "cubic" : "linear";
}

// One row of grey values as an opaque image.
QImage row(const std::vector<int>& values) {
    // A height of one leaves the horizontal pass as the only one that can change values.
    QImage image(int(values.size()), 1, QImage::Format_ARGB32);
    for (int x = 0; x < int(values.size()); ++x)
        image.setPixel(x, 0, qRgb(values[x], values[x], values[x]));
    return image;
}

}  // namespace

// At equal size the sample positions fall exactly on source pixels, so no neighbour may add to the
// result and the images must be identical.
TEST(ResizeImage, SameSizeKeepsEveryPixel) {
    const QImage noise = test::noiseImage(QSize(37, 23));
    for (ResampleFilter filter : kFilters) {
        EXPECT_EQ(platform::resizeImage(noise, noise.size(), filter), noise) << nameOf(filter);
    }
}

TEST(ResizeImage, AFlatColourStaysFlatAtAnySize) {
    QImage flat(40, 30, QImage::Format_ARGB32);
    flat.fill(qRgba(12, 140, 250, 200));
    // Covers a single pixel, a reduction, a change in height alone and enlargements up to tenfold.
    // The colour survives them exactly only if the filter weights add up to one everywhere, at the
    // borders too.
    const QSize sizes[] = {{1, 1}, {13, 7}, {40, 31}, {97, 64}, {400, 300}};
    for (ResampleFilter filter : kFilters) {
        for (QSize size : sizes) {
            const QImage out = platform::resizeImage(flat, size, filter);
            ASSERT_EQ(out.size(), size);
            for (int y = 0; y < size.height(); y += 3) {
                for (int x = 0; x < size.width(); x += 3) {
                    ASSERT_EQ(out.pixel(x, y), qRgba(12, 140, 250, 200))
                        << nameOf(filter) << " " << x << "," << y;
                }
            }
        }
    }
}

TEST(ResizeImage, LinearEnlargementInterpolatesBetweenNeighbours) {
    const QImage out = platform::resizeImage(row({0, 255}), QSize(4, 1), ResampleFilter::Linear);
    // Sample centres fall at -0.25, 0.25, 0.75 and 1.25 source pixels.
    EXPECT_EQ(qRed(out.pixel(0, 0)), 0);
    // A quarter of the way from 0 to 255 is 63.75, rounded to 64; three quarters is 191.25,
    // rounded to 191. The outer two samples lie beyond the pixel centres and take the border
    // value.
    EXPECT_EQ(qRed(out.pixel(1, 0)), 64);
    EXPECT_EQ(qRed(out.pixel(2, 0)), 191);
    EXPECT_EQ(qRed(out.pixel(3, 0)), 255);
}

TEST(ResizeImage, CubicFollowsCurvesThatLinearCutsShort) {
    // 8 x^2 sampled at x = 0..5; doubled, the inner samples fall at quarter
    // positions where the true curve and a straight line part by 1.5.
    std::vector<int> curve;
    // Gives 0, 8, 32, 72, 128 and 200, which all fit a colour channel.
    for (int x = 0; x <= 5; ++x)
        curve.push_back(8 * x * x);
    const QImage cubic = platform::resizeImage(row(curve), QSize(12, 1), ResampleFilter::Cubic);
    const QImage linear = platform::resizeImage(row(curve), QSize(12, 1), ResampleFilter::Linear);
    double worstCubic = 0, worstLinear = 0;
    // Output 3 samples x = 1.25, where the curve is 12.5 and the straight line between 8 and 32
    // gives 14. Four source pixels around each position from 3 to 8 lie inside the row, so border
    // handling plays no part.
    for (int i = 3; i <= 8; ++i) {  // away from the ends
        const double x = (i + 0.5) / 2.0 - 0.5;
        const double truth = 8 * x * x;
        worstCubic = std::max(worstCubic, std::abs(qRed(cubic.pixel(i, 0)) - truth));
        worstLinear = std::max(worstLinear, std::abs(qRed(linear.pixel(i, 0)) - truth));
    }
    // The true values end in .5, so rounding to whole levels alone costs 0.5.
    EXPECT_LE(worstCubic, 0.5);
    EXPECT_GE(worstLinear, 1.4);
}

TEST(ResizeImage, ReductionAveragesFineDetailInsteadOfPickingSamples) {
    // A one-pixel checkerboard reduced fourfold: every pixel must be the
    // average grey; sampling would give black or white.
    QImage checker(64, 64, QImage::Format_ARGB32);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x)
            checker.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    }
    for (ResampleFilter filter : kFilters) {
        const QImage out = platform::resizeImage(checker, QSize(16, 16), filter);
        // The outermost ring is left out, because there the filter reaches past the edge and the
        // average may shift.
        for (int y = 1; y < 15; ++y) {
            for (int x = 1; x < 15; ++x) {
                ASSERT_NEAR(qRed(out.pixel(x, y)), 127.5, 3)
                    << nameOf(filter) << " " << x << "," << y;
            }
        }
    }
}

// Colour has to be weighted by alpha. A plain average halfway would give a visible grey, while
// weighting leaves black, as the white pixel counts for nothing.
TEST(ResizeImage, TransparentNeighboursNeitherTintEdgesNorLoseTheirColour) {
    // Opaque black next to transparent white.
    QImage edge(2, 1, QImage::Format_ARGB32);
    edge.setPixel(0, 0, qRgba(0, 0, 0, 255));
    edge.setPixel(1, 0, qRgba(255, 255, 255, 0));
    for (ResampleFilter filter : kFilters) {
        const QImage out = platform::resizeImage(edge, QSize(8, 1), filter);
        for (int x = 0; x < 8; ++x) {
            const QRgb p = out.pixel(x, 0);
            if (qAlpha(p) > 0) {
                EXPECT_EQ(qRed(p), 0)
                    << nameOf(filter) << " x=" << x << ": a visible edge stays black";
            } else {
                EXPECT_EQ(qRed(p), 255)
                    << nameOf(filter) << " x=" << x << ": the colour kept under transparency";
            }
        }
        EXPECT_EQ(qAlpha(out.pixel(0, 0)), 255);
        EXPECT_EQ(qAlpha(out.pixel(7, 0)), 0);
        // Outputs 3 and 4 sample at 0.375 and 0.625, on either side of the middle, so alpha must
        // pass through a blend there and not jump from 255 to 0.
        EXPECT_GT(qAlpha(out.pixel(3, 0)), 0);
        EXPECT_LT(qAlpha(out.pixel(4, 0)), 255);
    }
}

// A null source and a target with one side of zero both give a null image.
TEST(ResizeImage, NothingToResizeGivesNothing) {
    EXPECT_TRUE(platform::resizeImage(QImage(), QSize(4, 4), ResampleFilter::Linear).isNull());
    EXPECT_TRUE(
        platform::resizeImage(test::noiseImage(QSize(4, 4)), QSize(0, 4), ResampleFilter::Cubic)
            .isNull());
}
