#include "app/core/design_system/app_label.h"

#include <QEvent>
#include <QPicture>

namespace dorvane::app {

namespace {

// A window being resized asks at a new width each time; the few widths of
// one layout pass are all that is worth keeping.
constexpr qsizetype kRememberedWidths = 8;

}  // namespace

AppLabel::AppLabel(QWidget* parent) : QLabel(parent) {}

bool AppLabel::Inputs::operator==(const Inputs& other) const {
    return text == other.text && font == other.font && contents == other.contents &&
           margin == other.margin && indent == other.indent && frameWidth == other.frameWidth &&
           alignment == other.alignment && direction == other.direction &&
           minimum == other.minimum && buddy == other.buddy;
}

AppLabel::Inputs AppLabel::inputs() const {
    Inputs in;
    in.text = text();
    in.font = font();
    in.contents = contentsMargins();
    in.margin = margin();
    in.indent = indent();
    in.frameWidth = frameWidth();
    in.alignment = alignment();
    if (wordWrap())
        in.alignment |= Qt::Alignment(Qt::TextWordWrap);
    in.direction = layoutDirection();
    in.minimum = minimumSize();
    in.buddy = buddy();
    return in;
}

bool AppLabel::remembers() const {
    return textFormat() == Qt::PlainText && pixmap().isNull() && picture().isNull() && !movie();
}

int AppLabel::heightForWidth(int width) const {
    if (!remembers())
        return measureHeightForWidth(width);
    Inputs now = inputs();
    if (!(now == m_inputs)) {
        m_inputs = std::move(now);
        m_heights.clear();
    }
    for (const auto& [w, h] : m_heights) {
        if (w == width)
            return h;
    }
    const int height = measureHeightForWidth(width);
    if (m_heights.size() >= kRememberedWidths)
        m_heights.clear();
    m_heights.append({width, height});
    return height;
}

int AppLabel::measureHeightForWidth(int width) const {
    return QLabel::heightForWidth(width);
}

void AppLabel::changeEvent(QEvent* event) {
    // A font that compares equal can still measure differently after a
    // change of style or of the fonts installed: their events start afresh.
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::LayoutDirectionChange:
            m_heights.clear();
            break;
        default:
            break;
    }
    QLabel::changeEvent(event);
}

}  // namespace dorvane::app
