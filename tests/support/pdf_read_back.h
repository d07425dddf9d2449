#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

namespace poppler {
class document;
}

namespace dorvane::test {

struct PdfFontEntry {
    QString name;
    bool embedded = false;
    bool trueType = false;
};

struct PdfTextBox {
    QString text;
    QRectF box;             // points, origin at the page's top left
    double fontSize = 0.0;  // points, as printed (the text matrix applied)
    QString fontName;       // with the subset prefix ("ABCDEF+Roboto-Bold")
};

struct PdfImageEntry {
    int page = 0;      // from 1
    QString type;      // "image", "smask", ...
    QString encoding;  // "image" (lossless), "jpeg", ...
    int objectId = 0;
    int width = 0;
    int height = 0;
};

// A PDF read back with poppler, the way a viewer reads it.
class PdfReadBack {
public:
    explicit PdfReadBack(QByteArray bytes);
    ~PdfReadBack();

    bool isValid() const { return m_document != nullptr; }
    int pageCount() const;
    QSizeF pageSize(int index) const;  // points
    // The page's text in the order it was drawn, lines separated by newlines.
    QString pageText(int index) const;
    QString allText() const;
    std::vector<PdfTextBox> textBoxes(int index) const;
    QList<PdfFontEntry> fonts() const;
    QString info(const char* key) const;
    QImage render(int index, double dpi = 72.0) const;
    // The images as pdfimages lists them (one entry per drawing).
    std::vector<PdfImageEntry> images() const;

private:
    QByteArray m_bytes;  // poppler reads from this buffer
    std::unique_ptr<poppler::document> m_document;
};

// The width of a text set in a font (its file's bytes) at a size in points,
// from the font's own advances, unrounded.
double designAdvance(const QByteArray& font, double size, const QString& text);

// The text with all white space removed: letter-spaced titles come back
// from text extraction with a space between letters.
QString withoutSpaces(const QString& text);

}  // namespace dorvane::test
