#pragma once

namespace dorvane::app {

// The dashboard's layout rules, by the width available to each part.
namespace dashboard_layout {

// The overview: two rows (header and reminders, hero and tiles) from 980,
// one column below.
inline constexpr int kOverviewWide = 980;
// The tile grid, by the overview's width: three columns from 680, two
// below; the tiles' width-to-height ratio 1.28 from 980, 1.5 from 680,
// 1.15 below.
inline constexpr int kTilesThreeColumns = 680;
// Quick actions: four cards to a row from 900, two below.
inline constexpr int kActionsFourColumns = 900;
// The service-form card: title block and buttons in one row from 720.
inline constexpr int kServiceCardOneRow = 720;
// The header's pills: side by side from 720, stacked below.
inline constexpr int kHeaderPillsSideBySide = 720;
// The insights: side by side from 640.
inline constexpr int kInsightsSideBySide = 640;

inline bool overviewInTwoRows(int width) {
    return width >= kOverviewWide;
}
inline int tileColumns(int overviewWidth) {
    return overviewWidth >= kTilesThreeColumns ? 3 : 2;
}
inline double tileAspectRatio(int overviewWidth) {
    if (overviewWidth >= kOverviewWide)
        return 1.28;
    return overviewWidth >= kTilesThreeColumns ? 1.5 : 1.15;
}
// The wide overview's two shares of a row, 16 apart: 6 : 5 for header and
// reminders, 5 : 6 for hero and tiles. Answers the first part's width.
inline int sixOfEleven(int width) {
    return (width - 16) * 6 / 11;
}
inline int actionsPerRow(int width) {
    return width >= kActionsFourColumns ? 4 : 2;
}
inline int actionCardWidth(int width) {
    return actionsPerRow(width) == 4 ? (width - 36) / 4 : (width - 12) / 2;
}
inline bool serviceCardInOneRow(int contentWidth) {
    return contentWidth >= kServiceCardOneRow;
}
inline bool headerPillsStacked(int width) {
    return width < kHeaderPillsSideBySide;
}
inline bool insightsSideBySide(int width) {
    return width >= kInsightsSideBySide;
}

}  // namespace dashboard_layout

}  // namespace dorvane::app
