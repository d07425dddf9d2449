/*
 * Pins down the pure layout and link rules of LandingLayout, with no widget built. Width tests
 * probe a threshold at its value and one pixel below, so a swap between "at least" and "more than"
 * shows up. The other tests feed the string helpers ordinary and odd input, to fix what unknown
 * section ids, doubled slashes, extra mail parts and unparsable step numbers turn into. Each test
 * stands alone and shares no state.
 */
#include <gtest/gtest.h>

#include "app/features/landing/domain/landing_layout.h"

using namespace dorvane::app;

// Both limits include their own value: 1440 is the first width with section links in the header,
// 920 the first with the hero's halves side by side.
TEST(LandingLayoutTest, BreakpointsOnBothSidesOfEachWidth) {
    EXPECT_FALSE(LandingLayout::headerShowsSectionLinks(1439));
    EXPECT_TRUE(LandingLayout::headerShowsSectionLinks(1440));
    EXPECT_FALSE(LandingLayout::heroSideBySide(919));
    EXPECT_TRUE(LandingLayout::heroSideBySide(920));
}

// The two grids have limits of their own: downloads change at 980 and 620, the other cards at 900
// and 580. At 940, for example, downloads have two columns and the other cards three. Width 0
// still gives one column, so the count can be divided by.
TEST(LandingLayoutTest, GridColumnsAndCardWidthsFollowTheGridsWidth) {
    const struct {
        int width;
        int downloads;
        int cards;
    } cases[] = {{1120, 3, 3}, {980, 3, 3}, {979, 2, 3}, {900, 2, 3}, {899, 2, 2},
                 {620, 2, 2},  {619, 1, 2}, {580, 1, 2}, {579, 1, 1}, {0, 1, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(LandingLayout::downloadColumns(c.width), c.downloads) << c.width;
        EXPECT_EQ(LandingLayout::responsiveCardColumns(c.width), c.cards) << c.width;
    }
    // Only the gaps between columns are taken off, 16 each: three columns in 980 lose 32 and get
    // 316 each, two in 979 lose 16 and get 481.5, and a single column keeps the full width. The
    // result stays fractional; rounding to pixels is left to the layout.
    EXPECT_DOUBLE_EQ(LandingLayout::cardWidth(980, 3), (980.0 - 32) / 3);
    EXPECT_DOUBLE_EQ(LandingLayout::cardWidth(979, 2), (979.0 - 16) / 2);
    EXPECT_DOUBLE_EQ(LandingLayout::cardWidth(400, 1), 400.0);
}

TEST(LandingLayoutTest, SectionIdsOutsideTheFourCountAsFeatures) {
    for (const char* id : {"features", "workflow", "security", "downloads"})
        EXPECT_EQ(LandingLayout::normalizedSectionId(QString::fromLatin1(id)), id);
    // Matching is exact, so the capital in "Downloads" is enough to make it an unknown id, and an
    // empty id falls back the same way.
    for (const char* id : {"pricing", "", "Downloads"})
        EXPECT_EQ(LandingLayout::normalizedSectionId(QString::fromLatin1(id)), "features") << id;
}

TEST(LandingLayoutTest, SiteLinksJoinTheAddressAndThePathWithExactlyOneSlash) {
    const struct {
        const char* site;
        const char* path;
        const char* link;
    } cases[] = {
        {"https://dorvane.com", "/downloads/dorvane-windows-x64.zip",
         "https://dorvane.com/downloads/dorvane-windows-x64.zip"},
        {"https://dorvane.com/", "/rehber/", "https://dorvane.com/rehber/"},
        {"https://dorvane.com//", "servis-formu-programi/",
         "https://dorvane.com/servis-formu-programi/"},
        {"https://example.org/tr", "/downloads/dorvane-linux-x64.tar.gz",
         "https://example.org/tr/downloads/dorvane-linux-x64.tar.gz"},
    };
    // Trailing slashes of the site are dropped however many there are, and a path may come with or
    // without its leading one. A path within the site, such as "/tr", stays, and so does a slash
    // that ends the path.
    for (const auto& c : cases) {
        EXPECT_EQ(LandingLayout::siteLink(QString::fromLatin1(c.site), QString::fromLatin1(c.path)),
                  c.link)
            << c.site << " + " << c.path;
    }
}

TEST(LandingLayoutTest, TheSupportAddressCannotAddHeadersToTheMail) {
    EXPECT_EQ(LandingLayout::mailtoLink(QStringLiteral("destek@dorvane.com")).toString(),
              "mailto:destek@dorvane.com");
    // A setting with a query or line breaks stays one address.
    for (const char* address : {"destek@dorvane.com?bcc=spy@example.com&body=hi",
                                "destek@dorvane.com\r\nBcc: x@y.z", "destek@dorvane.com#frag"}) {
        // The whole setting becomes the path of the mailto URL, so "?" and "#" must be
        // percent-encoded there; left bare they would start a query or a fragment.
        const QUrl url = LandingLayout::mailtoLink(QString::fromLatin1(address));
        // Checked in the encoded form because that is the one handed on; a readable form may show
        // characters decoded.
        const QString sent = url.toString(QUrl::FullyEncoded);
        EXPECT_TRUE(url.query().isEmpty()) << sent.toStdString();
        EXPECT_FALSE(url.hasFragment()) << sent.toStdString();
        EXPECT_FALSE(sent.contains(QLatin1Char('?'))) << sent.toStdString();
        EXPECT_FALSE(sent.contains(QLatin1Char('\n'))) << sent.toStdString();
        EXPECT_FALSE(sent.contains(QLatin1Char('&'))) << sent.toStdString();
        // The address reads back as it was.
        EXPECT_EQ(QUrl(sent).path(QUrl::FullyDecoded), QString::fromLatin1(address).trimmed());
    }
}

// The text is read as a number, divided by three and capped at 1: "02" gives 2/3, while "07" would
// give 7/3 and so stays at 1. Text that is no number gives an empty bar.
TEST(LandingLayoutTest, StepBarsFillToTheStepOverThree) {
    EXPECT_DOUBLE_EQ(LandingLayout::stepProgress(QStringLiteral("01")), 1.0 / 3);
    EXPECT_DOUBLE_EQ(LandingLayout::stepProgress(QStringLiteral("02")), 2.0 / 3);
    EXPECT_DOUBLE_EQ(LandingLayout::stepProgress(QStringLiteral("03")), 1.0);
    EXPECT_DOUBLE_EQ(LandingLayout::stepProgress(QStringLiteral("07")), 1.0);
    EXPECT_DOUBLE_EQ(LandingLayout::stepProgress(QStringLiteral("x")), 0.0);
}
