/*
 * Upper-cases text by the given locale's rules; an initial is cut out as a whole grapheme first
 * and cased afterwards.
 */
#include "app/core/localization/reader_case.h"

#include <QTextBoundaryFinder>

namespace dorvane::app {

QString readerUpper(const QString& text, const QLocale& locale) {
    return locale.toUpper(text);
}

QString readerInitial(const QString& text, const QLocale& locale) {
    if (text.isEmpty())
        return QString();
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = graphemes.toNextBoundary();
    // toNextBoundary gives -1 when it finds no boundary; the whole text then stands in.
    return readerUpper(text.left(end > 0 ? end : text.size()), locale);
}

}  // namespace dorvane::app
