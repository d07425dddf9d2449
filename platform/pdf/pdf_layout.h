#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/pdf/pdf_image.h"
#include "platform/pdf/pdf_widget.h"

class QRectF;

namespace dorvane::platform::pdf {

// A fixed size, with or without a child; without one it is empty space.
class SizedBox : public Widget {
public:
    SizedBox(std::optional<double> width, std::optional<double> height, WidgetPtr child = nullptr);
    void paint(PaintContext& context, const QPointF& topLeft) const override;
    bool isSpacer() const override { return !m_child; }

protected:
    QSizeF performLayout(LayoutContext& context, const Constraints& constraints) override;

private:
    std::optional<double> m_width, m_height;
    WidgetPtr m_child;
};

// A child of a Row or Column that shares out the room left by the others,
// in proportion to its flex; without a child it is free space.
class Expanded : public Widget {
public:
    explicit Expanded(WidgetPtr child = nullptr, double flex = 1.0);
    double flex() const { return m_flex; }
    void paint(PaintContext& context, const QPointF& topLeft) const override;

protected:
    QSizeF performLayout(LayoutContext& context, const Constraints& constraints) override;

private:
    WidgetPtr m_child;
    double m_flex;
};

// Children side by side (Row) or one under the other (Column). Children
// that are not Expanded take what they need, up to the room still left.
class Flex : public Widget {
public:
    enum class Axis { horizontal, vertical };
    Flex(Axis axis, std::vector<WidgetPtr> children, MainAxisAlignment main,
         CrossAxisAlignment cross);

    void paint(PaintContext& context, const QPointF& topLeft) const override;
    // A top-aligned column without flexible children is continued on the
    // next page between its children, or inside a child that can split.
    bool canSplit() const override;
    std::pair<WidgetPtr, WidgetPtr> split(LayoutContext& context,
                                          const SplitRoom& room) const override;

protected:
    QSizeF performLayout(LayoutContext& context, const Constraints& constraints) override;

private:
    double mainOf(const QSizeF& s) const;
    double crossOf(const QSizeF& s) const;
    Constraints childConstraints(double mainMin, double mainMax, double crossMin,
                                 double crossMax) const;

    Axis m_axis;
    std::vector<WidgetPtr> m_children;
    MainAxisAlignment m_main;
    CrossAxisAlignment m_cross;
    std::vector<QPointF> m_offsets;
    Constraints m_constraints;
};

struct BoxStyle {
    std::optional<double> width;
    std::optional<double> height;
    bool fullWidth = false;  // takes the whole width offered
    EdgeInsets padding;      // inside the edge lines
    QColor fill;             // invalid: not filled
    Stroke outline;          // drawn inside the box's edge
    double radius = 0.0;
    Stroke leftLine;  // solid lines along single edges, inside the box
    Stroke topLine;
    Stroke bottomLine;
};

// A box with an optional fill, outline, rounded corners, edge lines and an
// inset around its child.
class Box : public Widget {
public:
    Box(BoxStyle style, WidgetPtr child = nullptr);
    void paint(PaintContext& context, const QPointF& topLeft) const override;

protected:
    QSizeF performLayout(LayoutContext& context, const Constraints& constraints) override;

private:
    EdgeInsets inner() const;

    BoxStyle m_style;
    WidgetPtr m_child;
};

// An image scaled to fit the room it is given, keeping its proportions,
// centred in it.
class ImageBox : public Widget {
public:
    explicit ImageBox(PdfImage image);
    void paint(PaintContext& context, const QPointF& topLeft) const override;

protected:
    QSizeF performLayout(LayoutContext& context, const Constraints& constraints) override;

private:
    PdfImage m_image;
};

// A horizontal line across the width it is given, centred in a band.
class HorizontalRule : public Widget {
public:
    HorizontalRule(Stroke stroke, double bandHeight);
    void paint(PaintContext& context, const QPointF& topLeft) const override;

protected:
    QSizeF performLayout(LayoutContext& context, const Constraints& constraints) override;

private:
    Stroke m_stroke;
    double m_band;
};

// Free drawing in the room given (page backgrounds): the function gets the
// painter, in points, and the widget's rectangle.
class Painted : public Widget {
public:
    using PaintFunction = std::function<void(QPainter& painter, const QRectF& rect)>;
    explicit Painted(PaintFunction paint);
    void paint(PaintContext& context, const QPointF& topLeft) const override;

protected:
    QSizeF performLayout(LayoutContext& context, const Constraints& constraints) override;

private:
    PaintFunction m_paint;
};

}  // namespace dorvane::platform::pdf
