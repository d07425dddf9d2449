#include "app/core/localization/date_formats.h"

#include <unicode/dtptngen.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>
#include <QHash>
#include <memory>

namespace dorvane::app {

namespace {

icu::UnicodeString icuText(const QString& text) {
    return icu::UnicodeString(reinterpret_cast<const char16_t*>(text.utf16()),
                              static_cast<int32_t>(text.size()));
}

// Making a pattern generator loads the locale's data; screens and documents
// write many dates in one locale, so each locale's format of a skeleton (or
// of a fixed pattern) is made once per thread. Null when no format could be
// made for the tag.
icu::SimpleDateFormat* formatFor(const QString& localeTag, const QString& skeleton,
                                 bool fixedPattern = false) {
    thread_local QHash<QString, std::shared_ptr<icu::SimpleDateFormat>> cache;
    const QString key = localeTag + QLatin1Char(fixedPattern ? '=' : '|') + skeleton;
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return it->get();
    QString id = localeTag.trimmed();
    id.replace(QLatin1Char('-'), QLatin1Char('_'));
    const icu::Locale locale(id.toUtf8().constData());
    UErrorCode status = U_ZERO_ERROR;
    std::shared_ptr<icu::SimpleDateFormat> format;
    if (fixedPattern) {
        format = std::make_shared<icu::SimpleDateFormat>(icuText(skeleton), locale, status);
    } else {
        std::unique_ptr<icu::DateTimePatternGenerator> generator(
            icu::DateTimePatternGenerator::createInstance(locale, status));
        if (U_SUCCESS(status) && generator) {
            const icu::UnicodeString pattern = generator->getBestPattern(icuText(skeleton), status);
            format = std::make_shared<icu::SimpleDateFormat>(pattern, locale, status);
        }
    }
    if (U_FAILURE(status))
        format.reset();
    cache.insert(key, format);
    return format.get();
}

QString formatWith(icu::SimpleDateFormat* format, const QDateTime& instant, const QTimeZone& zone) {
    if (format) {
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

}  // namespace

QString formatDateSkeleton(const QDateTime& instant, const QString& skeleton,
                           const QString& localeTag, const QTimeZone& zone) {
    return formatWith(formatFor(localeTag, skeleton), instant, zone);
}

QString formatDatePattern(const QDateTime& instant, const QString& pattern,
                          const QString& localeTag, const QTimeZone& zone) {
    return formatWith(formatFor(localeTag, pattern, true), instant, zone);
}

}  // namespace dorvane::app
