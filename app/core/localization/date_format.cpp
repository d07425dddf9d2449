#include "app/core/localization/date_format.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <QHash>
#include <memory>

namespace dorvane::app {

namespace {

// Loading a locale's pattern data is slow and lists show many dates, so each
// (locale, skeleton) pair gets its formatter once per thread. Null when none
// could be made.
icu::SimpleDateFormat* formatFor(const QString& localeTag, const QString& skeleton) {
    thread_local QHash<QString, std::shared_ptr<icu::SimpleDateFormat>> cache;
    const QString key = localeTag + QChar(0) + skeleton;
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
        if (U_FAILURE(status)) {
            format.reset();
        } else {
            // The date is handed over as noon UTC of that day and written
            // there, so no zone can move it to another day.
            format->adoptTimeZone(icu::TimeZone::createTimeZone(u"UTC"));
        }
    }
    cache.insert(key, format);
    return format.get();
}

}  // namespace

QString formatSkeletonDate(const QDate& date, const QString& skeleton, const QString& localeTag) {
    if (icu::SimpleDateFormat* format = formatFor(localeTag, skeleton)) {
        const QDateTime noon(date, QTime(12, 0), Qt::UTC);
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeString text;
        format->format(UDate(noon.toMSecsSinceEpoch()), text, status);
        if (U_SUCCESS(status) && !text.isEmpty())
            return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
    }
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

}  // namespace dorvane::app
