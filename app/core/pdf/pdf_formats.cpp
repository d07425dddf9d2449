#include "app/core/pdf/pdf_formats.h"

#include <memory>
#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>

#include "app/core/money/money.h"

namespace dorvane::app {

QString pdfDate(const QDateTime& date, const QString& localeTag) {
    QString id = localeTag.trimmed();
    id.replace(QLatin1Char('-'), QLatin1Char('_'));
    const icu::Locale locale(id.toUtf8().constData());
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_SUCCESS(status) && generator) {
        const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(u"yMMMd"), status);
        icu::SimpleDateFormat format(pattern, locale, status);
        icu::UnicodeString text;
        format.format(UDate(date.toMSecsSinceEpoch()), text, status);
        if (U_SUCCESS(status) && !text.isEmpty())
            return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
    }
    return date.toLocalTime().toString(QStringLiteral("dd.MM.yyyy"));
}

QString pdfAmount(qint64 minor, const QString& currency, const QString& localeTag) {
    return Money{minor, currency}.format(localeTag);
}

}  // namespace dorvane::app
