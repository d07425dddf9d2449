#include <gtest/gtest.h>

#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <vector>

#include "app/core/design_system/clamped_text.h"
#include "app/core/design_system/wrapping_label.h"
#include "app/core/theme/app_typography.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using namespace dorvane::app;

namespace {

class WrappingLabelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        AppTypography::loadFonts(test::binDir() + QStringLiteral("/data/assets"));
    }
};

const QString kLongRun = QString(600, QLatin1Char('x'));

}  // namespace

// Blanks are where a line breaks; a word wider than the line breaks inside
// itself, so no line is wider than the label and no text is lost.
TEST_F(WrappingLabelTest, WrapsAtBlanksAndInsideAWordTooWideForTheLine) {
    const struct {
        const char* what;
        QString text;
        bool wordsStayWhole;
    } cases[] = {
        {"a sentence", QStringLiteral("Birim fiyat tahmin edildi, lütfen oranı kontrol edin"),
         true},
        {"a run without blanks", kLongRun, false},
        {"a link after words", QStringLiteral("Adres: https://example.com/") + kLongRun, false},
        {"lines of their own", QStringLiteral("Birinci satır\nikinci satır"), true},
    };
    constexpr int kWidth = 160;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WrappingLabel label(c.text);
        label.resize(kWidth, label.heightForWidth(kWidth));
        const QStringList lines = label.shownLines();
        ASSERT_GT(lines.size(), 1);
        // Nothing is lost or changed: the lines are the text, and text()
        // is what was given.
        EXPECT_EQ(lines.join(QString()), QString(c.text).remove(QLatin1Char('\n')));
        EXPECT_EQ(label.text(), c.text);
        for (const QString& line : lines) {
            EXPECT_LE(label.fontMetrics().horizontalAdvance(line.trimmed()), kWidth)
                << line.toStdString();
            if (c.wordsStayWhole) {
                for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    EXPECT_TRUE(c.text.contains(QRegularExpression(
                        QStringLiteral("(^|\\s)%1(\\s|$)").arg(QRegularExpression::escape(word)))))
                        << word.toStdString() << " is a piece of a word";
            }
        }
        // As high as its lines; never wider than a few characters at least.
        EXPECT_GE(label.heightForWidth(kWidth), lines.size() * label.fontMetrics().height());
        EXPECT_LE(label.minimumSizeHint().width(), 8 * label.fontMetrics().averageCharWidth());
        EXPECT_EQ(label.textFormat(), Qt::PlainText);
    }
}

// In a column, a long run makes the column taller, not wider: what stands
// below it stays inside the width the column is given.
TEST_F(WrappingLabelTest, ALongRunMakesItsColumnTallerNotWider) {
    QScrollArea scroll;
    scroll.setWidgetResizable(true);
    scroll.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    auto* label = new WrappingLabel(QStringLiteral("Hata: ") + kLongRun, column);
    auto* button = new QPushButton(QStringLiteral("Bu metinden teklif hazırla"), column);
    layout->addWidget(label);
    layout->addWidget(button);
    scroll.setWidget(column);
    scroll.resize(400, 300);
    scroll.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scroll));
    QCoreApplication::processEvents();
    const int viewport = scroll.viewport()->width();
    EXPECT_EQ(column->width(), viewport);
    EXPECT_LE(button->geometry().right(), viewport);
    EXPECT_LE(label->geometry().right(), viewport);
    // All of it shown, on lines below one another.
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    EXPECT_GT(label->shownLines().size(), 5);
}

// Selected with the mouse across wrapped lines or by a double click;
// QLabel's selection (and so copying) holds the text marked.
TEST_F(WrappingLabelTest, ADragOrADoubleClickSelectsTheTextAsShown) {
    WrappingLabel label(QStringLiteral("Mert Acar ") + QString(60, QLatin1Char('y')));
    label.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label.resize(160, label.heightForWidth(160));
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    const QStringList lines = label.shownLines();
    ASSERT_GE(lines.size(), 3);

    // From the very start to the start of the third line: the first two.
    const int lineHeight = label.heightForWidth(160) / int(lines.size());
    const QPoint thirdLine(0, 2 * lineHeight + lineHeight / 2);
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(0, lineHeight / 2));
    QTest::mouseMove(&label, thirdLine);
    QTest::mouseRelease(&label, Qt::LeftButton, {}, thirdLine);
    EXPECT_EQ(label.selectionStart(), 0);
    EXPECT_EQ(label.selectedText(), lines[0] + lines[1]);

    QTest::mouseDClick(&label, Qt::LeftButton, {}, QPoint(4, lineHeight / 2));
    EXPECT_EQ(label.selectedText(), QStringLiteral("Mert"));

    // Without the flag it selects nothing.
    label.setTextInteractionFlags(Qt::NoTextInteraction);
    QTest::mouseDClick(&label, Qt::LeftButton, {}, QPoint(4, lineHeight / 2));
    EXPECT_FALSE(label.hasSelectedText());
}

// The height for each width is remembered; after every change that decides
// it the label answers as a label made afresh in the same state would.
TEST_F(WrappingLabelTest, AnswersItsHeightAfreshThroughEveryChange) {
    const auto sameAsNew = [](const std::function<void(QLabel&)>& setUp) {
        WrappingLabel fresh;
        setUp(fresh);
        return fresh.heightForWidth(97) * 10000 + fresh.heightForWidth(240);
    };
    WrappingLabel kept(QStringLiteral("Bakır boru, izolasyon ve montaj malzemesi dahil"));
    std::vector<std::function<void(QLabel&)>> state{[](QLabel& l) {
        l.setText(QStringLiteral("Bakır boru, izolasyon ve montaj malzemesi dahil"));
    }};
    const struct {
        const char* what;
        std::function<void(QLabel&)> change;
    } changes[] = {
        {"longer text", [](QLabel& l) { l.setText(QStringLiteral("Kalem · ") + kLongRun); }},
        {"line breaks", [](QLabel& l) { l.setText(QStringLiteral("Bir\nİki\nÜç\nDört")); }},
        {"bigger font",
         [](QLabel& l) {
             QFont font(QString::fromLatin1(AppTypography::kFontFamily));
             font.setPixelSize(26);
             l.setFont(font);
         }},
        {"margins", [](QLabel& l) { l.setContentsMargins(12, 4, 30, 8); }},
        {"margin", [](QLabel& l) { l.setMargin(6); }},
        {"style sheet padding",
         [](QLabel& l) { l.setStyleSheet(QStringLiteral("padding: 9px;")); }},
        {"style sheet font",
         [](QLabel& l) { l.setStyleSheet(QStringLiteral("font-size: 30px;")); }},
        {"empty", [](QLabel& l) { l.setText(QString()); }},
    };
    for (const auto& step : changes) {
        SCOPED_TRACE(step.what);
        // Asked first, so that a stale answer would be remembered.
        kept.heightForWidth(97);
        kept.heightForWidth(240);
        step.change(kept);
        state.push_back(step.change);
        const int expected = sameAsNew([&](QLabel& l) {
            for (const auto& s : state)
                s(l);
        });
        EXPECT_EQ(kept.heightForWidth(97) * 10000 + kept.heightForWidth(240), expected);
    }
}

// The clamped label too: a new full text, font or margins are measured
// afresh, never answered from what was remembered before.
TEST_F(WrappingLabelTest, AClampedLabelAnswersItsHeightAfreshThroughEveryChange) {
    ClampedLabel kept(QStringLiteral("Kısa not"), 3);
    const int oneLine = kept.heightForWidth(120);
    kept.setFullText(QStringLiteral("Kombi değişimi için keşif yapıldı, fiyat bekleniyor ve ") +
                     kLongRun);
    const int threeLines = kept.heightForWidth(120);
    EXPECT_EQ(threeLines, 3 * kept.fontMetrics().lineSpacing());
    EXPECT_GT(threeLines, oneLine);
    kept.setContentsMargins(0, 10, 0, 10);
    EXPECT_EQ(kept.heightForWidth(120), threeLines + 20);
    QFont bigger = kept.font();
    bigger.setPixelSize(30);
    kept.setFont(bigger);
    EXPECT_EQ(kept.heightForWidth(120), 3 * QFontMetrics(bigger).lineSpacing() + 20);
    kept.setFullText(QStringLiteral("Kısa"));
    EXPECT_EQ(kept.heightForWidth(120), QFontMetrics(bigger).lineSpacing() + 20);
}

// What a narrow clamped label shows can stay the same for a new full text
// (both cut after the same first lines) while the text needs fewer lines at
// a wider width: that answer is measured afresh too.
TEST_F(WrappingLabelTest, AClampedLabelShowingTheSameCutLinesForgetsItsWiderHeights) {
    const QString start = QStringLiteral("Kombi değişimi için keşif yapıldı, fiyat bekleniyor");
    const QString longer = start + QStringLiteral(" ve ") + QString(60, QLatin1Char('y')) +
                           QStringLiteral(" ") + kLongRun;
    ClampedLabel kept(longer, 2);
    kept.resize(120, kept.heightForWidth(120));
    // Shown, so that the new width reaches it.
    kept.show();
    const QString shownNarrow = kept.text();
    const int wide = 2000;
    const int twoLines = kept.heightForWidth(wide);
    ASSERT_EQ(twoLines, 2 * kept.fontMetrics().lineSpacing());

    const QString shorter = start + QStringLiteral(" ve ") + QString(60, QLatin1Char('y'));
    kept.setFullText(shorter);
    ASSERT_EQ(kept.text(), shownNarrow);
    const ClampedLabel fresh(shorter, 2);
    EXPECT_EQ(kept.heightForWidth(wide), fresh.heightForWidth(wide));
    EXPECT_EQ(kept.heightForWidth(wide), kept.fontMetrics().lineSpacing());
}
