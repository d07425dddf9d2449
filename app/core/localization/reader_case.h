#pragma once

#include <QLocale>
#include <QString>

namespace dorvane::app {

// Upper case as a reader of `locale`'s language writes it: in Turkish a
// small dotted i becomes İ, not I, so "ismail" starts with İ there and with
// I in English or German. For names and labels the user reads; codes and
// identifiers keep QString::toUpper, which is the same in every language.
QString readerUpper(const QString& text, const QLocale& locale);

// The first character of `text` as the reader sees it (a letter with its
// accents, a pair of surrogates: never half of one), in `locale`'s upper
// case; empty for an empty text.
QString readerInitial(const QString& text, const QLocale& locale);

}  // namespace dorvane::app
