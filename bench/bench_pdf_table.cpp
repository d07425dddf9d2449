// The cost of the quote PDF's item table against the least a program could
// spend on it: a 300-line quote built by PdfQuoteService, and a plain
// QPainter on a QPdfWriter drawing the same table (same rows, texts, fonts,
// sizes, column widths, paddings, fills and lines, the header row repeated on
// every page) with Qt's own text measuring and wrapping (which rounds the
// sizes to whole points, so its descriptions wrap a little differently).
//
// Run as a benchmark it reports wall and processor time. Instructions are
// counted with callgrind by bench/pdf_table_instructions.sh, which runs this
// program as `bench_pdf_table --variant=quote|baseline --documents=N`: each
// run builds N documents in a row, and the difference between two runs with
// different N is the cost of the documents alone, without start-up.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <cstring>

#include "app/core/pdf/pdf_asset_fonts.h"
#include "app/core/pdf/pdf_formats.h"
#include "app/core/pdf/pdf_quote_service.h"
#include "app/core/pdf/pdf_quote_template.h"
#include "app/main.h"
#include "tests/support/pdf_samples.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using namespace dorvane::app;

namespace {

// Both variants draw this many rows in this locale, so their costs can be set side by side.
constexpr int kLines = 300;
const QString kLocale = QStringLiteral("tr_TR");

// Row numbers start at 1, so each name and figure differs a little from row to row. Every third
// row carries a long description: with 300 rows that is 100 rows of wrapped text, and rows of
// unequal height for the page breaks.
QList<QuoteItem> items(int count) {
    QList<QuoteItem> list;
    for (int i = 1; i <= count; ++i) {
        const QString description =
            i % 3 == 0 ? QStringLiteral("Zemin hazırlığı, yapıştırıcı ve derz dahil; ").repeated(3)
                       : QString();
        list << test::pdfItem(QStringLiteral("Seramik döşeme ve derz dolgusu %1").arg(i), 1500 + i,
                              12345 + i, 2000, description, QStringLiteral("m²"));
    }
    return list;
}

// The totals are set by hand, not summed from the rows, but agree among themselves: 1234567 less
// 12345 is 1222222, and 244444 more is 1466666.
Quote quote() {
    Quote q = test::pdfQuote(items(kLines));
    q.totals = {1234567, 12345, 244444, 1466666};
    return q;
}

// The first design serves both variants: the baseline takes its colours and item heading from the
// same style.
const PdfQuoteTemplate& design() {
    return PdfQuoteTemplate::values().front();
}

// Waits for the finished bytes. The sample customer and organisation are made anew on each call,
// so their small cost counts with the document.
QByteArray quoteDocument(const Quote& q) {
    return test::await(PdfQuoteService::generate(test::pdfCustomer(), false, kLocale,
                                                 test::pdfOrganization(), q, design()));
}

// ---------------------------------------------------------------- baseline

class BaselineTable {
public:
    // The fonts are needed only here, where the QFonts are made from them; the quote is kept by
    // reference and read later in build().
    BaselineTable(const PdfFonts& fonts, const Quote& q)
        : m_quote(q),
          m_style(PdfQuoteService::styleFor(design(), kLocale)),
          m_labels(PdfQuoteService::labels(kLocale)),
          m_header(font(fonts.bold, 7.4)),
          m_name(font(fonts.bold, 8.1)),
          m_description(font(fonts.regular, 7.2)),
          m_value(font(fonts.regular, 7.8)),
          m_total(font(fonts.bold, 7.8)) {}

    // Lays out and draws in one pass from top to bottom, y being the upper edge of the next row.
    // Call it once per object: the columns are appended to m_columns, and m_painter points at a
    // painter local to this call.
    QByteArray build() {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(72);  // one unit is one point
        writer.setPageSize(QPageSize(QPageSize::A4));
        // Without page margins the painter's origin is the corner of the sheet, so the offsets
        // below are the only margins.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(m_quote.number);
        writer.setCreator(QStringLiteral("Dorvane"));
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::Antialiasing, true);
        // Set before the first headerRow(), since measuring text already goes through the
        // painter's device.
        m_painter = &painter;

        // An A4 sheet is about 595 x 842 points, which leaves a table about 527 wide and rows down
        // to about 812.
        const QSizeF sheet = QPageSize(QPageSize::A4).rect(QPageSize::Point).size();
        const double left = 34.0, top = 30.0, bottom = sheet.height() - 30.0;
        const double width = sheet.width() - 68.0;
        // Shares of the width, which add up to 7.82, the divisor below. The first column gets 527
        // * 3.15 / 7.82, about 212 points. Change a share and the divisor must follow, or the
        // columns no longer fill the width.
        const double flex[] = {3.15, 0.8, 0.72, 1.2, 0.7, 1.25};
        double x = left;
        for (double f : flex) {
            m_columns.push_back({x, width * f / 7.82});
            x += width * f / 7.82;
        }
        m_left = left;
        m_width = width;

        const QStringList headers{m_style.itemColumnLabel.value_or(m_labels.item),
                                  m_labels.quantity,
                                  m_labels.unit,
                                  m_labels.unitPrice,
                                  m_labels.tax,
                                  m_labels.total};
        double y = top;
        y += headerRow(headers, y);
        for (qsizetype i = 0; i < m_quote.items.size(); ++i) {
            const QuoteItem& item = m_quote.items[i];
            const QString description = item.description.trimmed();
            // The texts of columns 1 to 5, hence values[c - 1] wherever they are read. Tax of 2000
            // basis points becomes "%20", the integer division dropping any part of a percent. A
            // quantity of 1501 thousandths at 12346 gives 18531.346, rounded to 18531.
            const QStringList values{PdfQuoteService::formatQuantity(item.quantityMilli, kLocale),
                                     item.unit, amount(item.unitPriceMinor),
                                     QStringLiteral("%%1").arg(item.taxBasisPoints / 100),
                                     amount(std::llround(double(item.unitPriceMinor) *
                                                         double(item.quantityMilli) / 1000.0))};
            const double height = rowHeight(item.name, description, values);
            // A row is measured before anything of it is drawn, and moves whole to the next page
            // if it would pass the bottom. The old page gets its closing line first, while y still
            // points below its last row.
            if (y + height > bottom) {
                line(0.7, y);
                writer.newPage();
                y = top;
                y += headerRow(headers, y);
            }
            // The shading follows the row's index in the quote, so it does not restart on a new
            // page. It is filled before the line and the texts, which it would otherwise cover.
            if (i % 2 == 1)
                painter.fillRect(QRectF(left, y, width, height), m_style.zebraRow);
            line(0.5, y);
            drawRow(item.name, description, values, y);
            y += height;
        }
        // Closes the last page; for a quote without items it lies right under the header row.
        line(0.7, y);
        // Ending the painter makes the writer finish the PDF, so it must come before the buffer is
        // read.
        painter.end();
        return buffer.data();
    }

private:
    struct Column {
        double x;
        double width;
    };

    // Merging is off, so no other font steps in for a missing glyph. Without hinting, glyph widths
    // are not fitted to a pixel grid, which matters at 72 units to the inch.
    static QFont font(const platform::pdf::PdfFont& face, double size) {
        QFont f(face.family());
        f.setWeight(QFont::Weight(face.weight()));
        f.setPointSizeF(size);
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline |
                                                QFont::PreferNoShaping));
        return f;
    }

    QString amount(qint64 minor) const { return pdfAmount(minor, m_quote.currency, kLocale); }

    // Measures against the writer rather than the screen, so the result is in the page's units.
    // The rectangle is far taller than any text here, leaving the width alone to decide the
    // wrapping.
    double textHeight(const QFont& font, const QString& text, double width) const {
        const QFontMetricsF fm(font, m_painter->device());
        return fm.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height();
    }

    // The tallest cell decides. Name and description share the first column with 7 points on
    // either side and 3 between them; the other cells have 6 on either side. The last 16 are 8
    // above and 8 below: a name of 10 and a description of 18 make 10 + 3 + 18 + 16 = 47, unless
    // another cell is taller.
    double rowHeight(const QString& name, const QString& description,
                     const QStringList& values) const {
        double height = textHeight(m_name, name, m_columns[0].width - 14);
        if (!description.isEmpty())
            height += 3 + textHeight(m_description, description, m_columns[0].width - 14);
        for (int c = 1; c < 6; ++c)
            height = std::max(height, textHeight(c == 5 ? m_total : m_value, values[c - 1],
                                                 m_columns[c].width - 12));
        return height + 16;
    }

    // Sets font and pen on every call, so no text depends on what was drawn before it. Wrapping is
    // on as in textHeight(), so the drawn lines match the measured ones.
    void drawText(const QFont& font, const QColor& color, const QRectF& rect, int flags,
                  const QString& text) {
        m_painter->setFont(font);
        m_painter->setPen(color);
        m_painter->drawText(rect, flags | Qt::TextWordWrap, text);
    }

    // Uses the same widths and gaps as rowHeight(); change them in both, or texts run out of their
    // row. The name is measured again here to find where the description starts.
    void drawRow(const QString& name, const QString& description, const QStringList& values,
                 double y) {
        const Column& first = m_columns[0];
        const double nameHeight = textHeight(m_name, name, first.width - 14);
        drawText(m_name, m_style.ink, QRectF(first.x + 7, y + 8, first.width - 14, 1e6),
                 Qt::AlignLeft | Qt::AlignTop, name);
        if (!description.isEmpty())
            drawText(m_description, m_style.muted,
                     QRectF(first.x + 7, y + 8 + nameHeight + 3, first.width - 14, 1e6),
                     Qt::AlignLeft | Qt::AlignTop, description);
        for (int c = 1; c < 6; ++c) {
            const Column& column = m_columns[c];
            const int align = c == 2 ? Qt::AlignHCenter : Qt::AlignRight;
            drawText(c == 5 ? m_total : m_value, m_style.ink,
                     QRectF(column.x + 6, y + 8, column.width - 12, 1e6), align | Qt::AlignTop,
                     values[c - 1]);
        }
    }

    // Returns its height so that build() can move y below it. The texts are centred in the full
    // height, so the 16 added points end up around the tallest label.
    double headerRow(const QStringList& headers, double y) {
        double height = 0;
        for (int c = 0; c < 6; ++c)
            height = std::max(height, textHeight(m_header, headers[c], m_columns[c].width - 12));
        height += 16;
        m_painter->fillRect(QRectF(m_left, y, m_width, height), m_style.primary);
        for (int c = 0; c < 6; ++c) {
            const Column& column = m_columns[c];
            const int align = c == 0 || c == 2 ? Qt::AlignLeft : Qt::AlignRight;
            drawText(m_header, Qt::white, QRectF(column.x + 6, y, column.width - 12, height),
                     align | Qt::AlignVCenter, headers[c]);
        }
        return height;
    }

    // A filled rectangle centred on y, independent of the current pen: 0.7 at y = 100 covers 99.65
    // to 100.35.
    void line(double thickness, double y) {
        m_painter->fillRect(QRectF(m_left, y - thickness / 2, m_width, thickness), m_style.border);
    }

    // Not a copy: the quote must outlive the table.
    const Quote& m_quote;
    TemplateStyle m_style;
    PdfLabels m_labels;
    QFont m_header, m_name, m_description, m_value, m_total;
    QPainter* m_painter = nullptr;
    std::vector<Column> m_columns;
    double m_left = 0, m_width = 0;
};

// A new table for each document, as build() appends its columns.
QByteArray baselineDocument(const Quote& q) {
    const PdfFonts fonts = test::await(PdfAssetFonts::load());
    return BaselineTable(fonts, q).build();
}

// ---------------------------------------------------------------- timing

double processCpuMs() {
    // Counts the processor time of all threads, so work done away from the waiting thread is
    // included.
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// The clock is read once before and once after all iterations, and the difference shared out: 600
// ms over 3 iterations reports 200.
template <typename Build>
void measure(benchmark::State& state, Build build) {
    const double start = processCpuMs();
    for (auto _ : state)
        benchmark::DoNotOptimize(build());
    state.counters["cpu_ms"] =
        benchmark::Counter((processCpuMs() - start) / double(state.iterations()));
}

// The quote is made before the measuring starts, so only turning it into a PDF is timed.
void BM_QuoteTable300(benchmark::State& state) {
    const Quote q = quote();
    measure(state, [&] { return quoteDocument(q); });
}
// Wall time also decides how many iterations run; the waiting thread's own processor time would
// leave out work done on other threads.
BENCHMARK(BM_QuoteTable300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Gets an equal quote, so both benchmarks lay out the same rows.
void BM_BaselineTable300(benchmark::State& state) {
    const Quote q = quote();
    measure(state, [&] { return baselineDocument(q); });
}
BENCHMARK(BM_BaselineTable300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// `--variant=quote|baseline --documents=N [--out=FILE]`: N documents, nothing
// else; the last one is written to FILE when given, to look at.
int countedRun(const char* variant, int documents, const char* outFile) {
    // Made once whatever N is, so it drops out of the difference between two runs.
    const Quote q = quote();
    qint64 bytes = 0;
    QByteArray last;
    for (int i = 0; i < documents; ++i) {
        // Any variant other than "quote" draws the baseline.
        last = std::strcmp(variant, "quote") == 0 ? quoteDocument(q) : baselineDocument(q);
        bytes += last.size();
    }
    // A file that cannot be opened or is written only in part fails the run.
    if (outFile) {
        QFile file(QString::fromLocal8Bit(outFile));
        if (!file.open(QIODevice::WriteOnly) || file.write(last) != last.size())
            return 1;
    }
    std::printf("%s: %d documents, %lld bytes\n", variant, documents,
                static_cast<long long>(bytes));
    // Zero documents is a valid run, start-up alone; otherwise having produced no bytes is a
    // failure.
    return bytes > 0 || documents == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Must precede the QApplication, which picks its platform while being constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The folder has to be known before the fonts are loaded from it. Loading them here keeps the
    // first load out of the timed loops.
    setAssetsPath(test::binDir() + QStringLiteral("/data/assets"));
    test::await(PdfAssetFonts::load());

    const char* variant = nullptr;
    const char* outFile = nullptr;
    int documents = 1;
    // Each offset is the length of its prefix. Other arguments are passed over and left for the
    // benchmark library; a count that is not a number reads as 0.
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--variant=", 10) == 0)
            variant = argv[i] + 10;
        else if (std::strncmp(argv[i], "--documents=", 12) == 0)
            documents = std::atoi(argv[i] + 12);
        else if (std::strncmp(argv[i], "--out=", 6) == 0)
            outFile = argv[i] + 6;
    }
    // Leaves before the benchmark library starts, so its own repeats and reports add nothing to
    // the counted instructions.
    if (variant)
        return countedRun(variant, documents, outFile);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
