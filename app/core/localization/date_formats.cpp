#include "app/core/localization/date_formats.h"

#include <unicode/dtptngen.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>
#include <QHash>
#include <memory>

namespace dorvane::app {

namespace {

// Making a pattern generator loads the locale's data; screens and documents
// write many dates in one locale, so each locale's format of a skeleton is
// made once per thread. Null when no format could be made for the tag.
icu::SimpleDateFormat* formatFor(const QString& localeTag, const QString& skeleton) {
    thread_local QHash<QString, std::shared_ptr<icu::SimpleDateFormat>> cache;
    const QString key = localeTag + QLatin1Char('|') + skeleton;
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return it->get();
    QString id = localeTag.trimmed();
    id.replace(QLatin1Char('-'), QLatin1Char('_'));
    const icu::Locale locale(id.toUtf8().constData());
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    std::shared_ptr<icu::SimpleDateFormat> format;
    if (U_SUCCESS(status) && generator) {
        const icu::UnicodeString pattern = generator->getBestPattern(
            icu::UnicodeString(reinterpret_cast<const char16_t*>(skeleton.utf16()),
                               static_cast<int32_t>(skeleton.size())),
            status);
        format = std::make_shared<icu::SimpleDateFormat>(pattern, locale, status);
        if (U_FAILURE(status))
            format.reset();
    }
    cache.insert(key, format);
    return format.get();
}

}  // namespace

QString formatDateSkeleton(const QDateTime& instant, const QString& skeleton,
                           const QString& localeTag, const QTimeZone& zone) {
    if (icu::SimpleDateFormat* format = formatFor(localeTag, skeleton)) {
        // The zone's offset at this instant decides the calendar day; a
        // fixed offset says exactly that, whatever ICU knows of the zone.
        format->adoptTimeZone(
            new icu::SimpleTimeZone(zone.offsetFromUtc(instant) * 1000, icu::UnicodeString(u"")));
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeString text;
        format->format(UDate(instant.toMSecsSinceEpoch()), text, status);
        if (U_SUCCESS(status) && !text.isEmpty())
            return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
    }
    return instant.toTimeZone(zone).toString(QStringLiteral("dd.MM.yyyy"));
}

}  // namespace dorvane::app
