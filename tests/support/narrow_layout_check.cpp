/*
 * Measures laid-out widgets and reports what does not fit, one line of text per finding. cutTexts
 * starts from the button findings, then compares each shown label's room with its text, then each
 * named widget's right edge with the root's. cutOnPage runs that on a scroll area's viewport and
 * adds checks against the parent's edges. Sizes are read as they stand, so the layout must be done
 * before the call. One widget can be reported by more than one check.
 */
#include "tests/support/narrow_layout_check.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QWidget>
#include <QtMath>

#include "app/core/design_system/clamped_text.h"
#include "app/core/design_system/elided_label.h"
#include "app/core/design_system/fit_label.h"
#include "app/core/design_system/sideways_scroll_area.h"
#include "app/core/design_system/wrapping_label.h"
#include "tests/support/app_world.h"

namespace dorvane::test {

namespace {

// `w` and every parent up to `root` are shown.
bool shownUnder(const QWidget* w, const QWidget* root) {
    for (const QWidget* p = w; p && p != root; p = p->parentWidget()) {
        if (!p->isVisible())
            return false;
    }
    return true;
}

// The width the label's text takes on one line: its widest line, and for
// rich text the width of the laid-out document.
int textWidth(const QLabel* label) {
    const QString text = label->text();
    // AutoText labels are judged by the same Qt test that guesses whether a string is markup, so
    // tags are not measured as visible letters.
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (rich) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        // A document has a margin of its own by default, which would be counted as text width.
        document.setDocumentMargin(0);
        document.setHtml(text);
        return qCeil(document.idealWidth());
    }
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, label->fontMetrics().horizontalAdvance(line));
    return widest;
}

// Inside a row that scrolls sideways (by a bar or the wheel), what stands
// past the edge is reached by scrolling.
bool inSidewaysRow(const QWidget* w, const QWidget* root) {
    // Starts at the parent, so a scrolling row is itself still checked against the edge and only
    // its contents are excused.
    for (const QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget()) {
        if (qobject_cast<const app::SidewaysScrollArea*>(p))
            return true;
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p)) {
            // Any policy but AlwaysOff counts as scrollable, even when no bar shows at the moment.
            if (area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
                return true;
        }
    }
    return false;
}

}  // namespace

QStringList cutTexts(QWidget* root) {
    QStringList cut = cutButtons(root);
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (!shownUnder(label, root) || label->text().isEmpty())
            continue;
        if (label->wordWrap()) {
            // A label that wraps at blanks only cuts a word wider than
            // itself (a link, an address); the wrapping label breaks inside.
            if (qobject_cast<app::WrappingLabel*>(label) || label->textFormat() != Qt::PlainText)
                continue;
            // Only the widest word matters: if it fits, each of the others does too. Words of 40,
            // 95 and 60 pixels in a label with 80 to spare report the 95.
            int widest = 0;
            QString word;
            for (const QString& w : label->text().split(QRegularExpression(QStringLiteral("\\s+")),
                                                        Qt::SkipEmptyParts)) {
                const int width = label->fontMetrics().horizontalAdvance(w);
                if (width > widest) {
                    widest = width;
                    word = w;
                }
            }
            // contentsRect() leaves out the frame but not the label's margin, which takes room on
            // both sides.
            if (label->contentsRect().width() - 2 * label->margin() < widest) {
                cut << QStringLiteral("label %1 cuts the word \"%2\": %3 < %4")
                           .arg(label->objectName(), word)
                           .arg(label->contentsRect().width() - 2 * label->margin())
                           .arg(widest);
            }
            continue;
        }
        // These shorten their text on purpose, so being narrower than it is no fault.
        if (qobject_cast<app::ElidedLabel*>(label) || qobject_cast<app::ClampedLabel*>(label))
            continue;
        // The margin is added to the need here, where the word check above takes it from the room;
        // the comparison comes to the same.
        const int needed = textWidth(label) + 2 * label->margin();
        if (label->contentsRect().width() < needed) {
            cut << QStringLiteral("label %1 \"%2\": %3 < %4")
                       .arg(label->objectName(), label->text())
                       .arg(label->contentsRect().width())
                       .arg(needed);
        }
    }
    const int right = root->width();
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // Unnamed widgets are passed over, as are those with no width, which show nothing.
        if (w->objectName().isEmpty() || w->width() == 0 || !shownUnder(w, root) ||
            inSidewaysRow(w, root))
            continue;
        // `reach` is the first column past the widget, in root's coordinates. One pixel over is
        // tolerated: with a root 360 wide, 361 passes and 362 is reported.
        const int reach = w->mapTo(root, QPoint(0, 0)).x() + w->width();
        if (reach > right + 1) {
            cut << QStringLiteral("%1 %2 reaches %3 > %4")
                       .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                       .arg(reach)
                       .arg(right);
        }
    }
    return cut;
}

QStringList cutOnPage(QScrollArea* page) {
    QWidget* viewport = page->viewport();
    QStringList cut = cutTexts(viewport);
    // A scroll area may have no widget set, hence the check before its width is read.
    if (page->widget() && page->widget()->width() > viewport->width()) {
        cut << QStringLiteral("the page is %1 wide in a viewport of %2")
                   .arg(page->widget()->width())
                   .arg(viewport->width());
    }
    // A part given less room than it takes is cut by its parent's edge.
    for (QWidget* w : viewport->findChildren<QWidget*>()) {
        QWidget* parent = w->parentWidget();
        // The viewport's direct children are left out because a page is meant to be taller than
        // its viewport; its width was compared above. A window's geometry is relative to the
        // screen, not to its parent.
        if (w->objectName().isEmpty() || w->isWindow() || !shownUnder(w, viewport) ||
            inSidewaysRow(w, viewport) || parent == viewport)
            continue;
        // All four edges count: a child 96 high at the top of a parent 80 high is reported, though
        // its width fits.
        if (!parent->rect().contains(w->geometry())) {
            cut << QStringLiteral("%1 %2 at (%3, %4) %5×%6 stands outside its parent's %7×%8")
                       .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                       .arg(w->x())
                       .arg(w->y())
                       .arg(w->width())
                       .arg(w->height())
                       .arg(parent->width())
                       .arg(parent->height());
        }
    }
    return cut;
}

bool lineShowsWhole(const QLineEdit* field) {
    // As the field lays out its line: the style's contents rectangle, less
    // the text margins, less its own margin of two pixels on either side.
    QStyleOptionFrame option;
    // Takes state, font and palette from the field, so the style answers for this widget as it is
    // now; the frame fields are then filled in by hand.
    option.initFrom(field);
    option.rect = field->contentsRect();
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth,
                                                                       &option, field)
                                         : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    QRect room = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    room = room.marginsRemoved(field->textMargins());
    constexpr int kLineMargin = 2;
    // Text exactly as wide as the room still fits: a room of 100 holds up to 96 pixels.
    return field->fontMetrics().horizontalAdvance(field->text()) <= room.width() - 2 * kLineMargin;
}

QStringList fittedTexts(const QWidget* root, const QString& name) {
    QStringList texts;
    // A scale of exactly 1.0 counts as full size and gets no suffix.
    for (app::FitLabel* label : allVisibleIn<app::FitLabel>(root, name))
        texts << label->text() +
                     (label->scale() < 1.0 ? QStringLiteral(" (drawn smaller)") : QString());
    return texts;
}

}  // namespace dorvane::test
