/*
 * Pure calculations for the landing page, with no state between calls: column counts and card
 * widths from a width, a section id with its fallback, link building, and the progress of a step.
 * Odd input gets a usable result instead of an error.
 */
#include "app/features/landing/domain/landing_layout.h"

#include <QStringList>
#include <algorithm>

namespace dorvane::app {

int LandingLayout::downloadColumns(int width) {
    if (width >= 980)
        return 3;
    if (width >= 620)
        return 2;
    return 1;
}

int LandingLayout::responsiveCardColumns(int width) {
    if (width >= 900)
        return 3;
    if (width >= 580)
        return 2;
    return 1;
}

// Width 1000 in 3 columns gives (1000 - 32) / 3, about 322.67. A column count of 0 or less counts
// as 1, which avoids dividing by zero.
double LandingLayout::cardWidth(int width, int columns) {
    const int count = std::max(1, columns);
    return (static_cast<double>(width) - kCardGap * (count - 1)) / count;
}

QString LandingLayout::normalizedSectionId(const QString& id) {
    static const QStringList known{QStringLiteral("features"), QStringLiteral("workflow"),
                                   QStringLiteral("security"), QStringLiteral("downloads")};
    return known.contains(id) ? id : QStringLiteral("features");
}

QString LandingLayout::siteLink(const QString& siteAddress, const QString& path) {
    QString base = siteAddress;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    qsizetype start = 0;
    while (start < path.size() && path.at(start) == QLatin1Char('/'))
        ++start;
    return base + QLatin1Char('/') + path.mid(start);
}

QUrl LandingLayout::mailtoLink(const QString& address) {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // Everything but the letters, digits and "@" percent-encoded: a "?",
    // "&", "#" or line break of the setting stays part of the address and
    // never starts the mail's header fields.
    const QByteArray encoded = QUrl::toPercentEncoding(address.trimmed(), "@");
    // StrictMode takes the percent signs as encoding already done; DecodedMode would encode them
    // again.
    url.setPath(QString::fromLatin1(encoded), QUrl::StrictMode);
    return url;
}

// "02" gives 2 / 3, "07" is held at 1, and text that is no integer gives 0.
double LandingLayout::stepProgress(const QString& stepNumber) {
    bool ok = false;
    const int step = stepNumber.toInt(&ok);
    if (!ok)
        return 0.0;
    return std::clamp(step / 3.0, 0.0, 1.0);
}

}  // namespace dorvane::app
