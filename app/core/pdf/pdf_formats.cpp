#include "app/core/pdf/pdf_formats.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <QHash>
#include <memory>

#include "app/core/money/money.h"

namespace dorvane::app {

namespace {

// Making a pattern generator loads the locale's data; documents print
// several dates in one locale, so each locale's format is made once per
// thread. Null when no format could be made for the tag.
icu::SimpleDateFormat* formatFor(const QString& localeTag) {
    thread_local QHash<QString, std::shared_ptr<icu::SimpleDateFormat>> cache;
    if (auto it = cache.constFind(localeTag); it != cache.constEnd())
        return it->get();
    QString id = localeTag.trimmed();
    id.replace(QLatin1Char('-'), QLatin1Char('_'));
    const icu::Locale locale(id.toUtf8().constData());
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    std::shared_ptr<icu::SimpleDateFormat> format;
    if (U_SUCCESS(status) && generator) {
        const icu::UnicodeString pattern =
            generator->getBestPattern(icu::UnicodeString(u"yMMMd"), status);
        format = std::make_shared<icu::SimpleDateFormat>(pattern, locale, status);
        if (U_FAILURE(status))
            format.reset();
    }
    cache.insert(localeTag, format);
    return format.get();
}

}  // namespace

QString pdfDate(const QDateTime& date, const QString& localeTag) {
    if (icu::SimpleDateFormat* format = formatFor(localeTag)) {
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeString text;
        format->format(UDate(date.toMSecsSinceEpoch()), text, status);
        if (U_SUCCESS(status) && !text.isEmpty())
            return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
    }
    return date.toLocalTime().toString(QStringLiteral("dd.MM.yyyy"));
}

QString pdfAmount(qint64 minor, const QString& currency, const QString& localeTag) {
    return Money{minor, currency}.format(localeTag);
}

}  // namespace dorvane::app
