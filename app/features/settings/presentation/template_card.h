#pragma once

#include <QWidget>
#include <functional>

#include "app/features/settings/domain/template_presentation.h"

class QVariantAnimation;

namespace dorvane::app {

// A small drawing of a quote page in a design's colours: a header band, two
// blocks, three rows and a totals block.
class TemplateMiniature : public QWidget {
    Q_OBJECT
public:
    static constexpr double kAspect = 1.52;  // width : height

    explicit TemplateMiniature(const TemplatePresentation& presentation, QWidget* parent = nullptr);

    // Draws the page into `rect`.
    static void paint(QPainter& painter, const QRectF& rect,
                      const TemplatePresentation& presentation);
    // One block of the drawing: 20 high, corners 5, the colour at 13 %.
    static void block(QPainter& painter, const QRectF& rect, const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TemplatePresentation& m_presentation;
};

// One design of the picker: the page drawing, the icon tile with the name
// (and a check when selected) and a description of at most two lines. The
// whole card is one tap target; its fill, border and shadow tell whether it
// is selected, changing over 180 ms.
class TemplateCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPadding = 12;
    static constexpr int kAnimationMs = 180;

    TemplateCard(const TemplatePresentation& presentation, bool selected,
                 std::function<void()> onTap, QWidget* parent = nullptr);

    const TemplatePresentation& presentation() const { return m_presentation; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // The description as drawn at the current width: at most two lines, the
    // second cut with an ellipsis when the text is longer.
    QStringList descriptionLines() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int textTop(int width) const;
    QStringList linesFor(int width) const;

    const TemplatePresentation& m_presentation;
    bool m_selected;
    std::function<void()> m_onTap;
    TemplateMiniature* m_miniature;
    QVariantAnimation* m_animation;
    double m_look;  // 0 unselected .. 1 selected
};

}  // namespace dorvane::app
