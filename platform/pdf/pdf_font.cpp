#include "platform/pdf/pdf_font.h"

#include <QFontDatabase>
#include <QRawFont>

namespace dorvane::platform::pdf {

PdfFont PdfFont::fromTrueType(const QByteArray& data) {
    // The face's own weight class tells the regular and bold files of one
    // family apart; the database matches on family and weight.
    const QRawFont raw(data, 12.0);
    if (!raw.isValid())
        throw std::runtime_error("The font data is not a TrueType font.");
    const int id = QFontDatabase::addApplicationFontFromData(data);
    const QStringList families =
        id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        throw std::runtime_error("The font could not be registered.");
    return PdfFont(families.first(), raw.weight());
}

}  // namespace dorvane::platform::pdf
