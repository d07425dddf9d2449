/*
 * Holds an AppLabel to the heights a plain QLabel gives in the same state. The fixture owns one of
 * both; setUpBoth puts a change through the two, and expectSameHeights then compares
 * heightForWidth over a fixed set of widths, asked twice so that fresh and remembered answers are
 * both seen. The labels live for a whole test, so changes pile up: a step is measured on top of
 * what the steps before it left behind.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <functional>

#include "app/core/design_system/app_label.h"
#include "app/core/theme/app_typography.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using namespace dorvane::app;

namespace {

class AppLabelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Runs once for the suite, before a label is built, because heights depend on the font and
        // a later step asks for the loaded family by name.
        AppTypography::loadFonts(test::binDir() + QStringLiteral("/data/assets"));
    }

    // The label under test and a plain QLabel set up alike.
    void setUpBoth(const std::function<void(QLabel&)>& change) {
        change(remembering);
        change(plain);
    }
    void expectSameHeights(const char* when) {
        SCOPED_TRACE(when);
        // Each width twice: the second answer comes from what was remembered.
        for (int round = 0; round < 2; ++round) {
            // 0 is the degenerate width, and once the minimum width of 150 is set the list has
            // widths on both sides of it.
            for (const int width : {0, 40, 97, 180, 320, 1184})
                EXPECT_EQ(remembering.heightForWidth(width), plain.heightForWidth(width)) << width;
        }
    }

    AppLabel remembering;
    QLabel plain;
};

}  // namespace

// The heights are remembered per width; every change that decides them
// must be answered afresh, never from what was remembered before it.
TEST_F(AppLabelTest, AnswersWhatQLabelAnswersThroughEveryChange) {
    setUpBoth([](QLabel& label) {
        label.setTextFormat(Qt::PlainText);
        label.setWordWrap(true);
        label.setText(
            QStringLiteral("Dakikalar içinde markanıza özel fiyat teklifleri hazırlayın."));
    });
    expectSameHeights("first text");

    const struct {
        const char* what;
        std::function<void(QLabel&)> change;
    } changes[] = {
        {"longer text",
         [](QLabel& l) {
             l.setText(
                 QStringLiteral("Kontakte und Angebotshistorie an einem Ort, mit jeder "
                                "Änderung und jedem Angebot vom Entwurf bis zur Annahme."));
         }},
        {"line breaks", [](QLabel& l) { l.setText(QStringLiteral("Bir\nİki\nÜç")); }},
        {"bigger font",
         [](QLabel& l) {
             QFont font(QString::fromLatin1(AppTypography::kFontFamily));
             font.setPixelSize(28);
             font.setWeight(QFont::Bold);
             l.setFont(font);
         }},
        {"margins", [](QLabel& l) { l.setContentsMargins(12, 4, 30, 8); }},
        {"margin", [](QLabel& l) { l.setMargin(6); }},
        {"indent", [](QLabel& l) { l.setIndent(20); }},
        {"frame", [](QLabel& l) { l.setFrameStyle(QFrame::Box | QFrame::Plain); }},
        {"alignment", [](QLabel& l) { l.setAlignment(Qt::AlignRight | Qt::AlignBottom); }},
        {"minimum width", [](QLabel& l) { l.setMinimumWidth(150); }},
        {"style sheet padding",
         [](QLabel& l) { l.setStyleSheet(QStringLiteral("padding: 9px;")); }},
        {"no word wrap", [](QLabel& l) { l.setWordWrap(false); }},
        {"word wrap again", [](QLabel& l) { l.setWordWrap(true); }},
        {"empty", [](QLabel& l) { l.setText(QString()); }},
    };
    // The order matters: measuring after one step fills the memory that the next step has to make
    // stale, so a height kept too long shows up against the plain label.
    for (const auto& step : changes) {
        setUpBoth(step.change);
        expectSameHeights(step.what);
    }
}

// Rich text is left to QLabel as it is.
TEST_F(AppLabelTest, LeavesRichTextToQLabel) {
    setUpBoth([](QLabel& label) {
        label.setWordWrap(true);
        label.setTextFormat(Qt::RichText);
        label.setText(QStringLiteral("<b>Teklif</b> ve <i>müşteri</i> bilgileri bir arada."));
    });
    expectSameHeights("rich text");
    // The first text has been measured by now, so this also covers replacing one rich text with
    // another.
    setUpBoth([](QLabel& label) { label.setText(QStringLiteral("<h1>Başlık</h1> metin")); });
    expectSameHeights("other rich text");
}
