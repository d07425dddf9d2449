#pragma once

#include <QString>
#include <QUrl>

namespace dorvane::app {

// The landing page's width rules and the addresses it opens, without
// widgets.
class LandingLayout {
public:
    static constexpr int kCardGap = 16;
    static constexpr int kHeaderLinksMinWidth = 1440;
    static constexpr int kHeroSideBySideMinWidth = 920;

    // The header shows its four section links from this screen width on,
    // else one menu button.
    static bool headerShowsSectionLinks(int screenWidth) {
        return screenWidth >= kHeaderLinksMinWidth;
    }
    // The hero's text and preview stand side by side from this width on.
    static bool heroSideBySide(int screenWidth) { return screenWidth >= kHeroSideBySideMinWidth; }

    // Columns of the downloads grid for the width W it has: 3 from 980,
    // 2 from 620, else 1.
    static int downloadColumns(int width);
    // Columns of the content sections' card grids: 3 from 900, 2 from 580,
    // else 1.
    static int responsiveCardColumns(int width);
    // Each card's width: (W - 16 x (columns - 1)) / columns.
    static double cardWidth(int width, int columns);

    // The section a scroll goes to: one of the four ids, any other id
    // counts as "features".
    static QString normalizedSectionId(const QString& id);

    // A page of the product web site: the site address and the path joined
    // with exactly one "/" (the path's own trailing "/" stays).
    static QString siteLink(const QString& siteAddress, const QString& path);

    // A new e-mail to `address`. The address is the path of a mailto
    // address, encoded as such: a "?" or "&" in it cannot start headers of
    // the mail (a carbon copy, a body).
    static QUrl mailtoLink(const QString& address);

    // The step cards' progress: the step number read as an integer over 3,
    // within 0 and 1.
    static double stepProgress(const QString& stepNumber);
};

}  // namespace dorvane::app
