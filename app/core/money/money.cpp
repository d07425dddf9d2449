#include "app/core/money/money.h"

#include <unicode/numberformatter.h>
#include <unicode/unistr.h>
#include <QHash>
#include <cmath>
#include <memory>

#include "app/core/errors/app_errors.h"
#include "app/core/numbers/typed_number.h"

namespace dorvane::app {

namespace {

// Exactly minor / 100 as decimal text, so large amounts do not pass through a
// double on their way to the formatter.
QByteArray decimalOf(qint64 minor) {
    const bool negative = minor < 0;
    // Through unsigned so that the smallest 64-bit value has a magnitude too.
    const quint64 magnitude =
        negative ? 0 - static_cast<quint64>(minor) : static_cast<quint64>(minor);
    QByteArray text = QByteArray::number(magnitude / 100) + '.' +
                      QByteArray::number(magnitude % 100).rightJustified(2, '0');
    return negative ? '-' + text : text;
}

QByteArray icuLocaleId(const QString& localeTag) {
    QString id = localeTag.trimmed();
    id.replace(QLatin1Char('-'), QLatin1Char('_'));
    return id.toUtf8();
}

struct Formatter {
    icu::number::LocalizedNumberFormatter formatter;
    // Set when the code is not a valid currency code for the formatter: the
    // placeholder it was formatted with, to be replaced by the code.
    QString placeholder;
};

// Building a formatter loads locale data; lists format many amounts in one
// locale and currency, so each pair (in each form) is built once per thread.
const Formatter& formatterFor(const QString& localeTag, const QString& currency, bool compact) {
    thread_local QHash<QString, std::shared_ptr<Formatter>> cache;
    const QString key = localeTag + QChar(0) + currency + QChar(0) + QChar(compact ? '1' : '0');
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return **it;

    const icu::Locale locale(icuLocaleId(localeTag).constData());
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray code = currency.toUtf8();
    icu::CurrencyUnit unit(icu::StringPiece(code.constData(), code.size()), status);
    auto entry = std::make_shared<Formatter>();
    if (U_SUCCESS(status)) {
        entry->formatter = icu::number::NumberFormatter::withLocale(locale).unit(unit).unitWidth(
            UNUM_UNIT_WIDTH_NARROW);
    } else {
        // Not even shaped like a currency code: the locale's pattern for an
        // unknown currency, shown with the code in the code's place.
        status = U_ZERO_ERROR;
        icu::CurrencyUnit unknown(u"XXX", status);
        entry->formatter = icu::number::NumberFormatter::withLocale(locale).unit(unknown).unitWidth(
            UNUM_UNIT_WIDTH_ISO_CODE);
        entry->placeholder = QStringLiteral("XXX");
    }
    if (compact)
        entry->formatter = entry->formatter.notation(icu::number::Notation::compactShort());
    cache.insert(key, entry);
    return *entry;
}

QString formatWith(const Formatter& entry, qint64 minor, const QString& currency) {
    const QByteArray decimal = decimalOf(minor);
    UErrorCode status = U_ZERO_ERROR;
    const icu::number::FormattedNumber formatted = entry.formatter.formatDecimal(
        icu::StringPiece(decimal.constData(), decimal.size()), status);
    const icu::UnicodeString text = formatted.toString(status);
    if (U_FAILURE(status)) {
        // The formatter refused (broken locale data): the amount and its
        // code still say what it is.
        return QString::fromLatin1(decimal) + QLatin1Char(' ') + currency;
    }
    QString result = QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
    if (!entry.placeholder.isEmpty()) {
        result.replace(entry.placeholder, currency);
        result = result.trimmed();
    }
    return result;
}

}  // namespace

QString Money::format(const QString& localeTag) const {
    return formatWith(formatterFor(localeTag, currency, false), minor, currency);
}

QString Money::formatCompact(const QString& localeTag) const {
    return formatWith(formatterFor(localeTag, currency, true), minor, currency);
}

qint64 Money::parseMajor(const QString& text) {
    const std::optional<double> major = readTypedDecimal(text);
    if (!major) {
        throw FormatError(QStringLiteral("Invalid number: \"%1\"").arg(text));
    }
    const double scaled = *major * 100.0;
    // 2^63 is exactly representable; every double below it in magnitude
    // rounds to a value that fits.
    constexpr double kLimit = 9223372036854775808.0;
    if (!std::isfinite(scaled) || std::round(scaled) >= kLimit || std::round(scaled) < -kLimit) {
        throw FormatError(QStringLiteral("Amount out of range: \"%1\"").arg(text));
    }
    return static_cast<qint64>(std::round(scaled));
}

}  // namespace dorvane::app
