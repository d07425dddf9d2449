#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "app/core/design_system/components/app_card.h"

using namespace dorvane::app;

// A card's shadow is drawn from a small blurred image, its middle stretched:
// for cards of every size, small, around where stretching starts, tall as a
// long quote and wide, the pixels are those of the whole shadow blurred.
TEST(CardShadowTest, DrawnShadowIsTheWholeShadowForEverySize) {
    const QSize sizes[] = {{40, 30},   {90, 91},   {91, 92},   {92, 93},
                           {160, 900}, {1100, 90}, {700, 2600}};
    for (const QSize& size : sizes) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        const int e = AppCard::kShadowExtent;
        // Both drawn as a window's surface takes them.
        QImage whole(cardShadowImage(size).size(), QImage::Format_ARGB32_Premultiplied);
        whole.fill(Qt::transparent);
        QPainter(&whole).drawImage(QPoint(0, 0), cardShadowImage(size));
        QImage drawn(whole.size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        {
            QPainter painter(&drawn);
            // The card where the whole image puts it: its reach around it,
            // four lower.
            drawCardShadow(painter, QRect(QPoint(e, e - 4), size));
        }
        ASSERT_EQ(drawn.size(), whole.size());
        int differing = 0;
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x)
                differing += drawn.pixel(x, y) != whole.pixel(x, y);
        }
        EXPECT_EQ(differing, 0);
    }
}
