/*
 * Checks the fixed catalogue of quote designs and the arithmetic of the grid that lays them out.
 * The first test walks the groups and then all designs, so that each design has a filled record
 * and sits in one group. The second tests column count and card width as pure functions of a
 * width, with no widget involved.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/features/settings/domain/template_presentation.h"

using namespace dorvane::app;

TEST(TemplatePresentation, EveryDesignHasItsRecordAndBelongsToExactlyOneGroup) {
    std::set<int> grouped;
    QStringList order;
    for (const TemplateGroup& group : templateGroups()) {
        EXPECT_FALSE(group.title.isEmpty());
        EXPECT_FALSE(group.sentence.isEmpty());
        for (const PdfQuoteTemplate design : group.designs) {
            // insert reports false for an index already in the set, so a design listed twice fails
            // at its second place, named by its id.
            EXPECT_TRUE(grouped.insert(design.index()).second) << design.id().toStdString();
            order << design.id();
        }
    }
    EXPECT_EQ(grouped.size(), 9u);
    EXPECT_EQ(order, (QStringList{"signature", "plumber", "painter", "electrician", "executive",
                                  "emerald", "midnight", "blueprint", "atelier"}));
    for (const PdfQuoteTemplate design : PdfQuoteTemplate::values()) {
        const TemplatePresentation& record = TemplatePresentation::of(design);
        EXPECT_EQ(record.pdfTemplate, design);
        EXPECT_FALSE(record.name.isEmpty());
        EXPECT_FALSE(record.icon.isEmpty());
    }
    const TemplatePresentation& emerald = TemplatePresentation::of(PdfQuoteTemplate::emerald);
    EXPECT_EQ(emerald.name, "Emerald Board");
    EXPECT_EQ(emerald.primaryColor, QColor(0x0B5D4B));
    EXPECT_EQ(emerald.accentColor, QColor(0x7FAE65));
    EXPECT_EQ(emerald.pageColor, QColor(0xFBFDF9));
    EXPECT_EQ(templateGroups()[1].sentence,
              QStringLiteral("İş koluna göre süreç ve kalem anlatımını özelleştirir."));
}

TEST(TemplatePresentation, TheGridTakesThreeTwoOrOneColumnsByWidth) {
    const struct {
        // Three columns begin at exactly 760 and two at 470. The width is not rounded first: 759.9
        // still gives two.
        double width;
        int columns;
    } cases[] = {{948, 3}, {760, 3}, {759.9, 2}, {759, 2}, {470, 2}, {469, 1}, {200, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(template_grid::columns(c.width), c.columns) << c.width;
    // The gaps of 14 come off before the width is shared out: three columns have two gaps, (948 -
    // 28) / 3, two have one, (500 - 14) / 2 = 243, and a single column keeps the full 400.
    EXPECT_NEAR(template_grid::cardWidth(948, 3), (948.0 - 28) / 3, 1e-9);
    EXPECT_NEAR(template_grid::cardWidth(948, 3), 306.67, 0.01);
    EXPECT_DOUBLE_EQ(template_grid::cardWidth(500, 2), 243);
    EXPECT_DOUBLE_EQ(template_grid::cardWidth(400, 1), 400);
}
