#include "app/core/localization/date_formats.h"

#include <unicode/dtptngen.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>
#include <QHash>
#include <memory>

namespace dorvane::app {

namespace {

icu::UnicodeString toUnicode(const QString& text) {
    return icu::UnicodeString(reinterpret_cast<const char16_t*>(text.utf16()),
                              static_cast<int32_t>(text.size()));
}

// Making a pattern generator loads the locale's data; screens and documents
// write many dates in one locale, so each locale's format of a skeleton (or
// of a fixed pattern, with `isPattern`) is made once per thread. Null when no
// format could be made for the tag.
icu::SimpleDateFormat* formatFor(const QString& localeTag, const QString& skeleton,
                                 bool isPattern = false) {
    thread_local QHash<QString, std::shared_ptr<icu::SimpleDateFormat>> cache;
    const QString key = localeTag + (isPattern ? QLatin1Char('#') : QLatin1Char('|')) + skeleton;
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return it->get();
    QString id = localeTag.trimmed();
    id.replace(QLatin1Char('-'), QLatin1Char('_'));
    const icu::Locale locale(id.toUtf8().constData());
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString pattern = toUnicode(skeleton);
    if (!isPattern) {
        std::unique_ptr<icu::DateTimePatternGenerator> generator(
            icu::DateTimePatternGenerator::createInstance(locale, status));
        if (U_SUCCESS(status) && generator)
            pattern = generator->getBestPattern(pattern, status);
    }
    std::shared_ptr<icu::SimpleDateFormat> format;
    if (U_SUCCESS(status)) {
        format = std::make_shared<icu::SimpleDateFormat>(pattern, locale, status);
        if (U_FAILURE(status))
            format.reset();
    }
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
