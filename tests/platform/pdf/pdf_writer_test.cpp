/*
 * Builds documents from widgets, saves them, and reads the bytes back to check pages, text, fonts,
 * images and info entries. The usual path is a4Flow, which wraps widgets in a page setup, then
 * build, which saves the flow and waits for the bytes, then PdfReadBack, which opens them. Failure
 * tests await the save themselves, or call the function directly, and expect an exception. Fonts
 * are read from a directory beside the test binary, and every flow shares one theme made from
 * them. The footer of a4Flow is on the pages too, so checks on read-back text have to allow for
 * it.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QMutex>
#include <QPainter>
#include <QRegularExpression>
#include <QThread>
#include <atomic>

#include "platform/pdf/pdf_document.h"
#include "platform/pdf/pdf_errors.h"
#include "platform/pdf/pdf_info_dictionary.h"
#include "platform/pdf/pdf_widgets.h"
#include "tests/support/pdf_read_back.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using namespace dorvane::platform::pdf;
using test::PdfReadBack;

namespace {

// The lambda behind the static runs once per process, so both font files are read and parsed for
// the first caller and later calls copy the result. It uses EXPECT_TRUE because ASSERT_TRUE can't
// be used in a function that returns a value. A font that won't open is therefore reported under
// whichever test came first, and parsing goes on with empty bytes.
PdfTheme robotoTheme() {
    static const PdfTheme theme = [] {
        auto face = [](const char* file) {
            QFile f(test::binDir() + QStringLiteral("/data/assets/fonts/") +
                    QString::fromLatin1(file));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file;
            return PdfFont::fromTrueType(f.readAll());
        };
        return PdfTheme{face("Roboto-Regular.ttf"), face("Roboto-Bold.ttf")};
    }();
    return theme;
}

// QMarginsF takes left, top, right, bottom, so the side margins are 34 and the top and bottom ones
// 30. TextIsMeasuredWithTheMetricsItIsDrawnWith computes its right edge from that 34, so change
// both together.
MultiPage a4Flow(std::vector<WidgetPtr> content) {
    MultiPage flow;
    flow.margins = QMarginsF(34, 30, 34, 30);
    flow.theme = robotoTheme();
    // The footer prints the total as well as the page number, such as "2 / 5", so it can only be
    // filled in once the number of pages is known.
    flow.footer = [](const PageContext& page) {
        return row(
            {text(QStringLiteral("Öztürk Yapı"), {.size = 7}),
             text(QStringLiteral("%1 / %2").arg(page.pageNumber).arg(page.pageCount), {.size = 7})},
            CrossAxisAlignment::center, MainAxisAlignment::spaceBetween);
    };
    flow.content = std::move(content);
    return flow;
}

// The fields of info are title, author and creator, in that order; the default leaves the author
// empty. The document is a local, so the save has to be awaited before returning. An exception
// from the save comes out of test::await.
QByteArray build(MultiPage flow,
                 PdfInfo info = {QStringLiteral("T-1"), {}, QStringLiteral("Dorvane")}) {
    PdfDocument document(std::move(info));
    document.addMultiPage(std::move(flow));
    return test::await(document.save());
}

QByteArray pngBytes(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    // The painter is a temporary that ends with this statement, so painting is finished before the
    // image is saved below. A 120 by 60 image gets a black block of 60 by 30 in its top left
    // corner.
    QPainter(&image).fillRect(0, 0, width / 2, height / 2,
                              Qt::black);  // sharp edges: JPEG would blur them
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The alignment goes in twice: into the cell, to place its content, and into the text, to align
// its lines. Any value other than right gives left-aligned lines.
TableCell cell(QString content, HorizontalAlign align = HorizontalAlign::left, bool bold = false) {
    const TextAlign textAlign =
        align == HorizontalAlign::right ? TextAlign::right : TextAlign::left;
    return {text(std::move(content), {.size = 8, .bold = bold}, textAlign),
            EdgeInsets::symmetric(6, 8), align, VerticalAlign::top};
}

}  // namespace

TEST(PdfWriter, TableOfEightyRowsRepeatsItsHeaderAndCountsPages) {
    std::vector<TableRow> rows;
    for (int i = 1; i <= 80; ++i) {
        // Row 7 reads "Satır 7 …", 7 and "₺70,50". Even rows have a tint, and odd rows pass an
        // invalid QColor, which carries no colour.
        rows.push_back({{cell(QStringLiteral("Satır %1 Şeker İğne ışık").arg(i)),
                         cell(QStringLiteral("%1").arg(i), HorizontalAlign::right),
                         cell(QStringLiteral("₺%1,50").arg(i * 10), HorizontalAlign::right, true)},
                        i % 2 == 0 ? QColor(0xF7F9FA) : QColor()});
    }
    TableRow header{{cell(QStringLiteral("İş kalemi"), HorizontalAlign::left, true),
                     cell(QStringLiteral("Miktar"), HorizontalAlign::right, true),
                     cell(QStringLiteral("Toplam"), HorizontalAlign::right, true)},
                    QColor(0x123047)};
    auto table =
        std::make_shared<Table>(std::vector<double>{3.15, 0.8, 1.25}, header, rows,
                                TableRules{{0.5, QColor(0xD7E0E5)}, {0.7, QColor(0xD7E0E5)}});
    MultiPage flow = a4Flow(
        {gap(18), text(QStringLiteral("Müşteri: Çağrı Gündoğdu"), {.size = 12, .bold = true}),
         gap(18), table});
    flow.header = [](const PageContext&) {
        return text(QStringLiteral("ÖZTÜRK YAPI"), {.size = 19, .bold = true});
    };
    const QByteArray bytes = build(std::move(flow), {QStringLiteral("TKL-2024-0007"),
                                                     QStringLiteral("Öztürk Yapı Ltd. Şti. ğüışçö"),
                                                     QStringLiteral("Dorvane")});

    PdfReadBack pdf(bytes);
    ASSERT_TRUE(pdf.isValid());
    // The page count comes from the file itself, and the loop compares each footer with it, so a
    // total worked out wrongly during layout shows up on every page.
    const int pages = pdf.pageCount();
    ASSERT_GT(pages, 1);
    QString all;
    for (int p = 0; p < pages; ++p) {
        const QString page = pdf.pageText(p);
        EXPECT_TRUE(page.contains(QStringLiteral("İş kalemi"))) << "page " << p + 1;
        EXPECT_TRUE(page.contains(QStringLiteral("Miktar"))) << "page " << p + 1;
        EXPECT_TRUE(page.contains(QStringLiteral("ÖZTÜRK YAPI"))) << "page " << p + 1;
        EXPECT_TRUE(page.contains(QStringLiteral("%1 / %2").arg(p + 1).arg(pages)))
            << "page " << p + 1;
        all += page;
    }
    // The reader may end a cell's text with a line break or a space, so both forms are counted and
    // must add up to one. A lost row gives 0 and a row printed on two pages gives 2. The space
    // after the number keeps row 1 from matching row 10.
    for (int i = 1; i <= 80; ++i) {
        EXPECT_EQ(all.count(QStringLiteral("Satır %1 Şeker İğne ışık\n").arg(i)) +
                      all.count(QStringLiteral("Satır %1 Şeker İğne ışık ").arg(i)),
                  1)
            << "row " << i;
        // The leading ₺ matters: without it, the "10,50" of row 1 would also be found in the
        // "110,50" of row 11.
        EXPECT_TRUE(all.contains(QStringLiteral("₺%1,50").arg(i * 10))) << "row " << i;
    }

    const QList<test::PdfFontEntry> fonts = pdf.fonts();
    ASSERT_EQ(fonts.size(), 2);
    QStringList names;
    for (const auto& font : fonts) {
        EXPECT_TRUE(font.embedded) << font.name.toStdString();
        EXPECT_TRUE(font.trueType) << font.name.toStdString();
        // An embedded subset carries a tag before a plus sign, as in "ABCDEF+Roboto-Bold". Taking
        // the last section drops the tag and leaves a name without one unchanged.
        names << font.name.section(QLatin1Char('+'), -1);
    }
    // Sorted so that the comparison doesn't depend on the order in which the reader lists the
    // fonts.
    names.sort();
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("Roboto-Bold"), QStringLiteral("Roboto-Regular")}));

    EXPECT_EQ(pdf.info("Title"), QStringLiteral("TKL-2024-0007"));
    EXPECT_EQ(pdf.info("Author"), QStringLiteral("Öztürk Yapı Ltd. Şti. ğüışçö"));
    EXPECT_EQ(pdf.info("Creator"), QStringLiteral("Dorvane"));
    // The test sets neither of these two entries, so it only checks that they are filled in.
    EXPECT_FALSE(pdf.info("Producer").isEmpty());
    EXPECT_FALSE(pdf.info("CreationDate").isEmpty());
}

TEST(PdfWriter, ALongTableLaysOutEachRowOnceHoweverManyPagesItRunsOver) {
    // Cells that count their layouts, beside a text that shows where each
    // row was printed.
    class CountingCell : public Widget {
    public:
        // All cells of one kind share a counter that belongs to the test. The raw pointer holds
        // because build waits for the save before the counters go out of scope.
        explicit CountingCell(int* count) : m_count(count) {}
        void paint(PaintContext&, const QPointF&) const override {}

    protected:
        // The 22 points plus an inset of 4 above and below make rows at least 30 points high. 300
        // rows then need 9000 points, more than ten A4 pages of 842, which is what the page count
        // check below relies on.
        QSizeF performLayout(LayoutContext&, const Constraints& constraints) override {
            ++*m_count;
            return {constraints.maxWidth, 22};
        }

    private:
        int* m_count;
    };
    int headerLayouts = 0, rowLayouts = 0;
    std::vector<TableRow> rows;
    for (int i = 1; i <= 300; ++i)
        rows.push_back({{{std::make_shared<CountingCell>(&rowLayouts), EdgeInsets::all(4)},
                         cell(QStringLiteral("Satır-%1").arg(i))}});
    TableRow header{{{std::make_shared<CountingCell>(&headerLayouts), EdgeInsets::all(4)},
                     cell(QStringLiteral("Kalem"), HorizontalAlign::left, true)}};
    const QByteArray bytes = build(a4Flow(
        {gap(18), std::make_shared<Table>(std::vector<double>{1, 3}, header, rows, TableRules{})}));

    // The counter is a total over all rows, so one row laid out again at a page break would make
    // it 301.
    EXPECT_EQ(rowLayouts, 300);
    // The header is printed on many pages but laid out once, so its layout has to be reused for
    // the repeats.
    EXPECT_EQ(headerLayouts, 1);
    PdfReadBack pdf(bytes);
    ASSERT_GT(pdf.pageCount(), 10);
    QStringList printed;
    for (int p = 0; p < pdf.pageCount(); ++p)
        for (const test::PdfTextBox& box : pdf.textBoxes(p))
            if (box.text.startsWith(QStringLiteral("Satır-")))
                printed << box.text;
    // This has to stop the test on a mismatch, because the loop below indexes printed up to 299.
    // The label has no space in it, so it can be compared with a whole text box.
    ASSERT_EQ(printed.size(), 300);
    for (int i = 1; i <= 300; ++i)
        EXPECT_EQ(printed[i - 1], QStringLiteral("Satır-%1").arg(i));
}

TEST(PdfWriter, LongTextsContinueOnTheNextPagesWithoutLosingAnything) {
    // A paragraph of several pages, and a table row taller than a page made
    // of one word without any place to break.
    QStringList words;
    // The numbers make each word unique, so the comparison at the end notices a word that is lost,
    // doubled or out of place.
    for (int i = 0; i < 2500; ++i)
        words << QStringLiteral("kelime%1").arg(i);
    const QString paragraph = words.join(QLatin1Char(' '));
    // SON marks the end of the long word, so a tail cut off at a page break can't go unnoticed.
    const QString word = QString(9000, QLatin1Char('x')) + QStringLiteral("SON");
    auto table = std::make_shared<Table>(
        std::vector<double>{1, 1},
        TableRow{{cell(QStringLiteral("Açıklama")), cell(QStringLiteral("Tutar"))}, QColor()},
        std::vector<TableRow>{
            {{cell(word), cell(QStringLiteral("₺1,00"), HorizontalAlign::right)}, QColor()},
            {{cell(QStringLiteral("İkinci satır")), cell(QStringLiteral("₺2,00"))}, QColor()}},
        TableRules{{0.5, Qt::gray}, {0.7, Qt::gray}});
    const QByteArray bytes = build(a4Flow({text(paragraph, {.size = 10}), table}));

    PdfReadBack pdf(bytes);
    ASSERT_TRUE(pdf.isValid());
    EXPECT_GE(pdf.pageCount(), 4);
    const QString all = pdf.allText();
    // Every word once and in order, and the long word whole once its pieces
    // are put together (the footers and repeated headers lie between them).
    QStringList found;
    QString pieces;
    for (const QString& line : all.split(QLatin1Char('\n'))) {
        // Only tokens that start with "kelime" are kept, which leaves out footers and table text.
        // A word broken in the middle would come back shortened and fail the comparison.
        for (const QString& token : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (token.startsWith(QStringLiteral("kelime")))
                found << token;
        // A line counts as a piece only if it is nothing but x, with SON allowed at its end, so no
        // footer or header line gets into the joined word.
        if (QRegularExpression(QStringLiteral("^x+(SON)?$")).match(line).hasMatch())
            pieces += line;
    }
    EXPECT_EQ(found, words);
    EXPECT_EQ(pieces, word);
    EXPECT_TRUE(all.contains(QStringLiteral("İkinci satır")));
    // The table's header is repeated on the pages the long row runs over.
    int headers = 0;
    // This counts pages that show the header, not its occurrences, so two headers on one page
    // would still count as one.
    for (int p = 0; p < pdf.pageCount(); ++p)
        headers += pdf.pageText(p).contains(QStringLiteral("Açıklama")) ? 1 : 0;
    EXPECT_GE(headers, 2);
}

// A box of 900 points is higher than a whole A4 page of 842, so moving it to a fresh page can't
// help. The error has to come from the awaited save; a throw from addMultiPage would fail the
// test, as it lies outside EXPECT_THROW.
TEST(PdfWriter, ABlockThatCannotSplitAndIsTallerThanAPageFailsTheLayout) {
    PdfDocument document({QStringLiteral("X"), {}, QStringLiteral("Dorvane")});
    document.addMultiPage(a4Flow({box({.height = 900, .fill = Qt::red})}));
    EXPECT_THROW(test::await(document.save()), PdfLayoutError);
}

TEST(PdfWriter, CharactersOutsideTheFontsPrintWithTheEmbeddedFontsOnly) {
    const QByteArray bytes = build(
        a4Flow({text(QStringLiteral("Fiyat 中文 ✓ ₺ tamam, birim fiyatı rafine"), {.size = 12})}));
    PdfReadBack pdf(bytes);
    ASSERT_TRUE(pdf.isValid());
    const QList<test::PdfFontEntry> fonts = pdf.fonts();
    // Nothing here is bold, the footer included, so a second font could only be a substitute
    // brought in for the Chinese characters or the check mark.
    ASSERT_EQ(fonts.size(), 1);
    EXPECT_TRUE(fonts.first().name.endsWith(QStringLiteral("Roboto-Regular")));
    EXPECT_TRUE(pdf.pageText(0).contains(QStringLiteral("Fiyat")));
    // This text follows the characters that the font lacks, so finding it shows that they don't
    // cut off the rest of the line.
    EXPECT_TRUE(pdf.pageText(0).contains(QStringLiteral("₺ tamam")));
    // No ligatures: "fi" reads back (and is searched for) as two letters.
    EXPECT_TRUE(pdf.pageText(0).contains(QStringLiteral("birim fiyatı rafine")));
}

TEST(PdfWriter, TextIsMeasuredWithTheMetricsItIsDrawnWith) {
    // Right-aligned texts end at the right edge of the frame (595 - 34), and
    // no wrapped line crosses it, whatever the size, weight or spacing.
    const double edge = 595.0 - 34.0;
    QStringList words;
    for (int i = 0; i < 120; ++i)
        words << QStringLiteral("Ağır%1 işçilik").arg(i);
    const QByteArray bytes = build(a4Flow({
        text(QStringLiteral("Toplam ₺1.234,56"), {.size = 13, .bold = true}, TextAlign::right),
        text(QStringLiteral("TEKLİF"), {.size = 25, .bold = true, .letterSpacing = 2.2},
             TextAlign::right),
        text(words.join(QLatin1Char(' ')), {.size = 7.8, .lineSpacing = 1.4}),
    }));
    PdfReadBack pdf(bytes);
    ASSERT_TRUE(pdf.isValid());
    // A text that isn't found leaves its value at 0, far from the edge of 561, so the checks below
    // fail instead of passing unnoticed.
    double totalRight = 0, titleRight = 0, widest = 0;
    for (const test::PdfTextBox& box : pdf.textBoxes(0)) {
        // The boxes hold single words, so the test looks for the last word of the line, the one
        // that touches the right edge.
        if (box.text.startsWith(QStringLiteral("₺1.234")))
            totalRight = box.box.right();
        // The spaced title may come back one box per letter, so its last letter is enough to find
        // it. Letter spacing of 2.2 left over after the F would exceed the tolerance of 0.6.
        if (box.text.endsWith(QStringLiteral("F")))
            titleRight = box.box.right();
        widest = std::max(widest, box.box.right());
    }
    EXPECT_NEAR(totalRight, edge, 0.6);
    EXPECT_NEAR(titleRight, edge, 0.6);
    EXPECT_LE(widest, edge + 0.6);
}

TEST(PdfWriter, TextsPrintAtTheirExactSizes) {
    // Fractional sizes are the common case in the documents; each text must
    // print at its size, not rounded to whole points, and its letters must be
    // set with the advances of that size.
    struct Case {
        double size;
        bool bold;
        double letterSpacing;
    };
    const std::vector<Case> cases{
        {6.6, false, 0}, {7.2, false, 0}, {7.4, true, 0}, {7.8, false, 0}, {8.1, true, 0},
        {8.5, false, 0}, {8.3, false, 0}, {12, false, 0}, {25, true, 2.2}, {7.2, true, 1.1}};
    // Each word starts with a letter of its own: letter-spaced words may come
    // back one box per letter.
    auto wordOf = [](std::size_t i) { return QChar(u'A' + int(i)) + QStringLiteral("yazı"); };
    // The ten cases give the words "Ayazı" to "Jyazı". The footer's words start with Ö and Y, so a
    // list long enough to reach Y, at index 24, would find the wrong box.
    std::vector<WidgetPtr> content;
    for (std::size_t i = 0; i < cases.size(); ++i)
        content.push_back(text(wordOf(i), {.size = cases[i].size,
                                           .bold = cases[i].bold,
                                           .letterSpacing = cases[i].letterSpacing}));
    PdfReadBack pdf(build(a4Flow(std::move(content))));
    ASSERT_TRUE(pdf.isValid());
    const std::vector<test::PdfTextBox> boxes = pdf.textBoxes(0);

    // The raw font bytes are read again so that designAdvance can work out the expected width from
    // the font itself, not from the writer's own measurements.
    auto fontFile = [](bool bold) {
        QFile f(test::binDir() + QStringLiteral("/data/assets/fonts/") +
                (bold ? QStringLiteral("Roboto-Bold.ttf") : QStringLiteral("Roboto-Regular.ttf")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const QString word = wordOf(i);
        SCOPED_TRACE(word.toStdString() + " at " + std::to_string(c.size));
        const auto found = std::find_if(boxes.begin(), boxes.end(), [&](const auto& box) {
            return box.text.startsWith(word.front());
        });
        ASSERT_NE(found, boxes.end());
        // The tolerance rejects even small rounding: 6.6 printed as 6.59 is already off by 0.01.
        EXPECT_NEAR(found->fontSize, c.size, 0.005);
        EXPECT_TRUE(found->fontName.endsWith(c.bold ? QStringLiteral("Roboto-Bold")
                                                    : QStringLiteral("Roboto-Regular")))
            << found->fontName.toStdString();
        // Spaced words are left out here, since the box found may hold just their first letter.
        // Comparing with 0 is exact because the value comes straight from the table above.
        if (c.letterSpacing == 0) {
            // Advances are kept to 1/4096 em; a size off by a few tenths of
            // a point would be off by far more.
            ASSERT_EQ(found->text, word);
            EXPECT_NEAR(found->box.width(), test::designAdvance(fontFile(c.bold), c.size, word),
                        0.05);
        }
    }
}

TEST(PdfWriter, PngImagesAreEmbeddedLosslesslyOnceForAllPages) {
    const PdfImage logo = PdfImage::fromEncoded(pngBytes(120, 60, QColor(0x22C4D6)));
    EXPECT_EQ(logo.pixelSize(), QSize(120, 60));
    // Two boxes of 700 points can't share a page, so this content spreads over three pages and the
    // header draws the logo three times.
    MultiPage flow = a4Flow({text(QStringLiteral("Sayfa"), {}), box({.height = 700}),
                             text(QStringLiteral("Sayfa"), {}), box({.height = 700}),
                             text(QStringLiteral("Sayfa"), {})});
    // The logo is captured by value because the header runs later, during the save.
    flow.header = [logo](const PageContext&) { return sized(54, 48, image(logo)); };
    const QByteArray bytes = build(std::move(flow));
    PdfReadBack pdf(bytes);
    ASSERT_EQ(pdf.pageCount(), 3);
    const auto images = pdf.images();
    // The reader lists one entry for each use of an image, so three entries with the same object
    // id mean that the pixels are stored once. The assertion also guards the call to front()
    // below.
    ASSERT_EQ(images.size(), 3u);
    for (const auto& entry : images) {
        EXPECT_EQ(entry.type, QStringLiteral("image"));
        EXPECT_EQ(entry.encoding, QStringLiteral("image"))
            << "page " << entry.page;  // flate, not jpeg
        EXPECT_EQ(entry.objectId, images.front().objectId);
        EXPECT_EQ(entry.width, 120);
    }
}

TEST(PdfWriter, ImageDataThatCannotBeDecodedFailsTheWriteStage) {
    QByteArray png = pngBytes(64, 64, Qt::red);
    const qsizetype idat = png.indexOf("IDAT");
    ASSERT_GT(idat, 0);
    // Skips the four letters of the chunk name and changes the first 20 bytes of compressed data
    // after it. The size is stored earlier in the file, so it can still be read, and the damage
    // only shows when the pixels are decoded during the save.
    for (qsizetype i = idat + 4; i < idat + 24; ++i)
        png[i] = char(png[i] ^ 0x5A);
    const PdfImage damaged = PdfImage::fromEncoded(png);  // the header is still fine
    EXPECT_EQ(damaged.pixelSize(), QSize(64, 64));
    PdfDocument document({QStringLiteral("X"), QStringLiteral("A"), QStringLiteral("Dorvane")});
    document.addMultiPage(a4Flow({sized(48, 48, image(damaged))}));
    EXPECT_THROW(test::await(document.save()), PdfWriteError);

    // Bytes that aren't an image at all fail earlier, in fromEncoded, before any document is
    // involved.
    EXPECT_THROW(PdfImage::fromEncoded(QByteArray("not an image at all")), std::runtime_error);
}

TEST(PdfWriter, PagesAreLaidOutAndWrittenOffTheCallingThread) {
    // Shared pointers captured by value keep the list and its mutex alive for as long as a copy of
    // the header function exists. The mutex allows for pages being laid out on more than one
    // thread.
    auto threads = std::make_shared<std::vector<QThread*>>();
    auto mutex = std::make_shared<QMutex>();
    MultiPage flow = a4Flow({text(QStringLiteral("x"), {})});
    flow.header = [threads, mutex](const PageContext&) {
        QMutexLocker lock(mutex.get());
        threads->push_back(QThread::currentThread());
        return gap(1);
    };
    build(std::move(flow));
    // Without this check, a header that was never called would let the loop below pass with
    // nothing to compare. The pointers are only compared and never followed, as a worker thread
    // may be gone by now.
    ASSERT_FALSE(threads->empty());
    for (QThread* thread : *threads)
        EXPECT_NE(thread, QThread::currentThread());
}

TEST(PdfInfoDictionary, AnEntryIsAddedAsAnIncrementalUpdateThatKeepsTheRest) {
    // Brackets, a backslash and ">>" have a meaning of their own in PDF syntax, so a search for
    // the end of the dictionary that ignores strings would stop inside this title.
    const QString title = QStringLiteral("Teklif (A) >> \\ ş <x>");
    const QByteArray original =
        build(a4Flow({text(QStringLiteral("x"), {})}), {title, {}, QStringLiteral("Dorvane")});
    const QByteArray once = setPdfInfoEntry(original, "Author", QStringLiteral("İlk Şirket"));
    // The second call works on the output of the first, so it has to find the updated dictionary
    // and let the newer author win. The emoji lies outside the basic plane and takes two UTF-16
    // units.
    const QByteArray twice = setPdfInfoEntry(once, "Author", QStringLiteral("Çağ Ltd. 😀"));
    // Holds only if both updates are appended and no byte of the original is touched.
    EXPECT_TRUE(twice.startsWith(original));
    PdfReadBack pdf(twice);
    ASSERT_TRUE(pdf.isValid());
    EXPECT_EQ(pdf.info("Author"), QStringLiteral("Çağ Ltd. 😀"));
    EXPECT_EQ(pdf.info("Title"), title);
    EXPECT_EQ(pdf.info("Creator"), QStringLiteral("Dorvane"));
    EXPECT_EQ(pdf.pageCount(), 1);
    // The header line is valid but nothing behind it can be followed to a dictionary, so the call
    // has to throw instead of returning the bytes unchanged.
    EXPECT_THROW(setPdfInfoEntry(QByteArray("%PDF-1.4\nnothing"), "Author", QStringLiteral("x")),
                 std::runtime_error);
}
