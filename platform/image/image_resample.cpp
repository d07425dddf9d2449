/*
 * Resizes an image in two passes, first across and then down, with weights worked out once per
 * destination column and row. computeTaps turns each destination coordinate into a run of source
 * samples whose weights sum to one. resizeImage applies the column runs to source rows on demand,
 * then blends the buffered rows with the row runs. Values stay in float until the last step, where
 * they are rounded to bytes.
 */
#include "platform/image/image_resample.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace dorvane::platform {

namespace {

double linearKernel(double x) {
    x = std::abs(x);
    return x < 1.0 ? 1.0 - x : 0.0;
}

// Keys' cubic convolution kernel with a = -0.5 (Catmull-Rom): reproduces
// quadratic signals exactly and passes through the samples.
double cubicKernel(double x) {
    constexpr double a = -0.5;
    x = std::abs(x);
    if (x < 1.0)
        return ((a + 2.0) * x - (a + 3.0)) * x * x + 1.0;
    if (x < 2.0)
        return ((a * x - 5.0 * a) * x + 8.0 * a) * x - 4.0 * a;
    return 0.0;
}

// The source samples and weights of one destination coordinate.
struct Taps {
    int first = 0;
    std::vector<float> weights;
};

// Both lengths must be at least 1. Halving 8 samples to 4 with Linear gives a stretch and a
// support of 2; destination 1 is centred on 2.5 and takes samples 1 to 4 with raw weights 0.25,
// 0.75, 0.75 and 0.25, which are divided by their sum, 2.
std::vector<Taps> computeTaps(int sourceLength, int targetLength, ResampleFilter filter) {
    const double scale = double(targetLength) / double(sourceLength);
    const double stretch = std::max(1.0, 1.0 / scale);  // filter widening on reduction
    const double support = (filter == ResampleFilter::Cubic ? 2.0 : 1.0) * stretch;
    auto kernel = filter == ResampleFilter::Cubic ? cubicKernel : linearKernel;

    std::vector<Taps> taps(targetLength);
    for (int i = 0; i < targetLength; ++i) {
        // Pixel centres are mapped, not edges: when doubling, destinations 0 and 1 land at -0.25
        // and 0.25, evenly about source sample 0.
        const double center = (i + 0.5) / scale - 0.5;
        // The window holds the samples strictly inside the support, cut off at the image border.
        // Dividing by the sum makes up for the samples lost there, so edges do not darken.
        const int first = std::max(0, int(std::floor(center - support)) + 1);
        const int last = std::min(sourceLength - 1, int(std::ceil(center + support)) - 1);
        Taps& t = taps[i];
        double sum = 0.0;
        std::vector<double> raw;
        for (int j = first; j <= last; ++j) {
            const double w = kernel((j - center) / stretch);
            raw.push_back(w);
            sum += w;
        }
        if (raw.empty() || std::abs(sum) < 1e-12) {
            // Degenerate window (cannot happen with these kernels, but never
            // divide by zero): take the nearest sample.
            t.first = std::clamp(int(std::lround(center)), 0, sourceLength - 1);
            t.weights = {1.0f};
            continue;
        }
        // Trim zero weights at the ends so the window stays tight.
        int begin = 0;
        int end = int(raw.size());
        // With Cubic at unchanged size the raw weights 0, 1, 0 shrink to the one sample itself.
        // The loop bounds keep at least one weight.
        while (begin < end - 1 && raw[begin] == 0.0)
            ++begin;
        while (end - 1 > begin && raw[end - 1] == 0.0)
            --end;
        t.first = first + begin;
        for (int k = begin; k < end; ++k)
            t.weights.push_back(float(raw[k] / sum));
    }
    return taps;
}

// Per pixel: alpha, alpha-weighted colour (3) and plain colour (3).
constexpr int kChannels = 7;

void accumulate(float* out, const float* in, float w) {
    for (int c = 0; c < kChannels; ++c)
        out[c] += w * in[c];
}

}  // namespace

QImage resizeImage(const QImage& image, QSize size, ResampleFilter filter) {
    if (image.isNull() || size.width() < 1 || size.height() < 1)
        return QImage();
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    const int sw = source.width();
    const int sh = source.height();
    const int dw = size.width();
    const int dh = size.height();

    const std::vector<Taps> columns = computeTaps(sw, dw, filter);
    const std::vector<Taps> rows = computeTaps(sh, dh, filter);

    // Source row y resampled horizontally, in the seven working channels.
    auto horizontalRow = [&](int y) {
        std::vector<float> out(size_t(dw) * kChannels, 0.0f);
        const QRgb* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < dw; ++x) {
            float* o = &out[size_t(x) * kChannels];
            const Taps& t = columns[x];
            for (size_t k = 0; k < t.weights.size(); ++k) {
                const QRgb p = line[t.first + int(k)];
                const float a = float(qAlpha(p));
                const float px[kChannels] = {a,
                                             a * float(qRed(p)),
                                             a * float(qGreen(p)),
                                             a * float(qBlue(p)),
                                             float(qRed(p)),
                                             float(qGreen(p)),
                                             float(qBlue(p))};
                accumulate(o, px, t.weights[k]);
            }
        }
        return out;
    };

    QImage result(dw, dh, QImage::Format_ARGB32);
    if (result.isNull())
        return QImage();

    // The vertical windows only move down, so horizontally resampled rows are
    // kept in a sliding window instead of a whole intermediate image.
    std::deque<std::pair<int, std::vector<float>>> window;
    std::vector<float> acc(kChannels);
    // Cubic weights are negative between one and two samples out, so sums can leave the range 0 to
    // 255.
    auto toByte = [](float v) { return std::clamp(int(std::lround(v)), 0, 255); };

    for (int y = 0; y < dh; ++y) {
        const Taps& t = rows[y];
        const int needLast = t.first + int(t.weights.size()) - 1;
        // Trimming can move a start back up: with Cubic from 3 rows to 9, destination row 4 falls
        // exactly on source row 1 and starts there, while row 5 starts at row 0. Rows are only
        // added at the back, so the window is refilled.
        if (!window.empty() && window.front().first > t.first)
            window.clear();
        while (!window.empty() && window.front().first < t.first)
            window.pop_front();
        // The window is now empty or starts at t.first, and its rows are consecutive, so window[k]
        // below is source row t.first + k.
        int next = window.empty() ? t.first : window.back().first + 1;
        for (; next <= needLast; ++next)
            window.emplace_back(next, horizontalRow(next));

        QRgb* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < dw; ++x) {
            std::fill(acc.begin(), acc.end(), 0.0f);
            for (size_t k = 0; k < t.weights.size(); ++k) {
                const std::vector<float>& row = window[k].second;
                accumulate(acc.data(), &row[size_t(x) * kChannels], t.weights[k]);
            }
            const float alpha = acc[0];
            int r, g, b;
            // Dividing by the blended alpha undoes the weighting: opaque red and a transparent
            // pixel, half each, give 32512.5 / 127.5 = 255, still full red. Near or below zero the
            // quotient would be meaningless.
            if (alpha > 1e-3f) {
                r = toByte(acc[1] / alpha);
                g = toByte(acc[2] / alpha);
                b = toByte(acc[3] / alpha);
            } else {
                r = toByte(acc[4]);
                g = toByte(acc[5]);
                b = toByte(acc[6]);
            }
            out[x] = qRgba(r, g, b, toByte(alpha));
        }
    }
    return result;
}

}  // namespace dorvane::platform
