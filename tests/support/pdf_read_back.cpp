/*
 * Opens PDF bytes with poppler and turns pages, text, fonts and pixels into Qt values. The
 * document is loaded once in the constructor, and most readers create a page object afresh for
 * each call. images() does not use that document: it hands the same bytes to the pdfimages
 * program. pageCount(), allText(), fonts() and info() answer empty when loading failed; the
 * readers that take a page index need isValid() first.
 */
#include "tests/support/pdf_read_back.h"

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-font.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>
#include <QProcess>
#include <QRawFont>
#include <QTemporaryFile>

namespace dorvane::test {

namespace {
QString fromUstring(const poppler::ustring& text) {
    // The byte array has no terminating zero, so its size is passed along.
    const poppler::byte_array utf8 = text.to_utf8();
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}
}  // namespace

PdfReadBack::PdfReadBack(QByteArray bytes) : m_bytes(std::move(bytes)) {
    // Poppler reads from m_bytes without copying, so the bytes are moved into the member first.
    // That member is declared before m_document and so outlives it. A failed load leaves the
    // pointer null.
    m_document.reset(
        poppler::document::load_from_raw_data(m_bytes.constData(), int(m_bytes.size())));
}

// Defined here because deleting the document needs its full type, which the header only declares.
PdfReadBack::~PdfReadBack() = default;

int PdfReadBack::pageCount() const {
    return m_document ? m_document->pages() : 0;
}

QSizeF PdfReadBack::pageSize(int index) const {
    std::unique_ptr<poppler::page> page(m_document->create_page(index));
    if (!page)
        return {};
    const poppler::rectf rect = page->page_rect();
    return {rect.width(), rect.height()};
}

QString PdfReadBack::pageText(int index) const {
    std::unique_ptr<poppler::page> page(m_document->create_page(index));
    // An empty rectangle stands for the whole page.
    return page ? fromUstring(page->text(poppler::rectf(), poppler::page::raw_order_layout))
                : QString();
}

QString PdfReadBack::allText() const {
    QString text;
    for (int i = 0; i < pageCount(); ++i)
        text += pageText(i) + QLatin1Char('\n');
    return text;
}

std::vector<PdfTextBox> PdfReadBack::textBoxes(int index) const {
    std::vector<PdfTextBox> boxes;
    std::unique_ptr<poppler::page> page(m_document->create_page(index));
    if (!page)
        return boxes;
    // Without this flag the boxes carry no font name or size.
    for (const poppler::text_box& box : page->text_list(poppler::page::text_list_include_font)) {
        const poppler::rectf r = box.bbox();
        boxes.push_back({fromUstring(box.text()), QRectF(r.x(), r.y(), r.width(), r.height()),
                         box.get_font_size(), QString::fromStdString(box.get_font_name())});
    }
    return boxes;
}

QList<PdfFontEntry> PdfReadBack::fonts() const {
    QList<PdfFontEntry> entries;
    if (!m_document)
        return entries;
    for (const poppler::font_info& font : m_document->fonts()) {
        const auto type = font.type();
        // Both the simple and the CID form count as TrueType; the other kinds leave the flag
        // false.
        entries.append(
            {QString::fromStdString(font.name()), font.is_embedded(),
             type == poppler::font_info::truetype || type == poppler::font_info::cid_truetype});
    }
    return entries;
}

QString PdfReadBack::info(const char* key) const {
    return m_document ? fromUstring(m_document->info_key(key)) : QString();
}

QImage PdfReadBack::render(int index, double dpi) const {
    std::unique_ptr<poppler::page> page(m_document->create_page(index));
    if (!page)
        return {};
    poppler::page_renderer renderer;
    renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
    renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
    renderer.set_image_format(poppler::image::format_argb32);
    // Points are 1/72 inch, so a page 612 points wide comes out 1224 pixels wide at 144 dpi.
    poppler::image image = renderer.render_page(page.get(), dpi, dpi);
    if (!image.is_valid())
        return {};
    // This QImage only borrows the pixels of `image`, which is gone on return; copy() gives the
    // result its own.
    return QImage(reinterpret_cast<const uchar*>(image.const_data()), image.width(), image.height(),
                  image.bytes_per_row(), QImage::Format_ARGB32)
        .copy();
}

std::vector<PdfImageEntry> PdfReadBack::images() const {
    std::vector<PdfImageEntry> entries;
    QTemporaryFile file;
    if (!file.open())
        return entries;
    file.write(m_bytes);
    // Flushed so that the other process finds all the bytes on disk.
    file.flush();
    QProcess process;
    process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file.fileName()});
    // Also false when the program could not be started, so a missing pdfimages gives an empty
    // list.
    if (!process.waitForFinished(30000))
        return entries;
    const QStringList lines =
        QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    // page num type width height color comp bpc enc interp object ID ...
    for (const QString& line : lines.mid(2)) {
        // Columns are padded with runs of blanks, which simplified() reduces to one. "1 0 image
        // 640 480 rgb 3 8 jpeg no 12 0" gives page 1, a jpeg, object 12, 640 by 480.
        const QStringList f = line.simplified().split(QLatin1Char(' '));
        if (f.size() < 12)
            continue;
        entries.push_back({f[0].toInt(), f[2], f[8], f[10].toInt(), f[3].toInt(), f[4].toInt()});
    }
    return entries;
}

double designAdvance(const QByteArray& font, double size, const QString& text) {
    // At a pixel size of one em the advances are the font units themselves.
    const QRawFont probe(font, 12);
    const QRawFont raw(font, probe.unitsPerEm());
    double units = 0;
    for (const QPointF& a : raw.advancesForGlyphIndexes(raw.glyphIndexesForString(text)))
        units += a.x();
    // Advances of 3072 units in a font of 2048 per em, at 10 points, give 15 points.
    return units * size / probe.unitsPerEm();
}

QString withoutSpaces(const QString& text) {
    QString out;
    for (QChar c : text)
        if (!c.isSpace())
            out += c;
    return out;
}

}  // namespace dorvane::test
