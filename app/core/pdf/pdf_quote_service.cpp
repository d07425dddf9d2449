#include "app/core/pdf/pdf_quote_service.h"

#include "app/core/pdf/pdf_image_loader.h"

namespace dorvane::app {

namespace {

constexpr qsizetype kChunkLength = 900;

// The cut for a text longer than `limit`: at the last white space within the
// first `limit` characters, or at the limit when there is none or it is the
// very first character. A cut is never made inside a surrogate pair.
qsizetype cutPosition(const QString& text, qsizetype limit) {
    qsizetype space = -1;
    for (qsizetype i = limit - 1; i >= 0; --i) {
        if (text.at(i).isSpace()) {
            space = i;
            break;
        }
    }
    if (space > 0)
        return space;
    if (text.at(limit - 1).isHighSurrogate() && limit > 1)
        return limit - 1;
    return limit;
}

QString trimmedStart(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return text.mid(i);
}

}  // namespace

QCoro::Task<PdfFonts> PdfQuoteService::loadFonts() {
    co_return co_await PdfAssetFonts::load();
}

QCoro::Task<std::optional<platform::pdf::PdfImage>> PdfQuoteService::loadImage(QString address,
                                                                               QString kind) {
    co_return co_await loadPdfImage(
        std::move(address),
        QStringLiteral("PDF ") + kind + QStringLiteral(" image download failed: "));
}

QStringList PdfQuoteService::textChunks(const QString& text) {
    QStringList chunks;
    QString remaining = text.trimmed();
    while (remaining.size() > kChunkLength) {
        const qsizetype cut = cutPosition(remaining, kChunkLength);
        chunks.append(remaining.left(cut).trimmed());
        remaining = trimmedStart(remaining.mid(cut));
    }
    if (!remaining.isEmpty())
        chunks.append(remaining);
    return chunks;
}

QString PdfQuoteService::summary(const QString& text, int maximum) {
    if (text.size() <= maximum)
        return text;
    if (maximum <= 0)
        return QStringLiteral("...");
    return text.left(cutPosition(text, maximum)).trimmed() + QStringLiteral("...");
}

}  // namespace dorvane::app
