#include "app/core/design_system/wrap_layout.h"

#include <QWidget>
#include <algorithm>

namespace dorvane::app {

WrapLayout::WrapLayout(QWidget* parent, int spacing, int runSpacing, Qt::Alignment rowAlignment)
    : QLayout(parent),
      m_spacing(spacing),
      m_runSpacing(runSpacing < 0 ? spacing : runSpacing),
      m_rowAlignment(rowAlignment) {
    setContentsMargins(0, 0, 0, 0);
}

WrapLayout::~WrapLayout() {
    qDeleteAll(m_items);
}

void WrapLayout::addItem(QLayoutItem* item) {
    m_items.append(item);
}

int WrapLayout::count() const {
    return static_cast<int>(m_items.size());
}

QLayoutItem* WrapLayout::itemAt(int index) const {
    return m_items.value(index, nullptr);
}

QLayoutItem* WrapLayout::takeAt(int index) {
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

int WrapLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

int WrapLayout::lineCount(int width) const {
    int lines = 0;
    arrange(QRect(0, 0, width, 0), false, &lines);
    return lines;
}

QSize WrapLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize WrapLayout::sizeHint() const {
    // One line of everything is what it would like best.
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        width += (width > 0 ? m_spacing : 0) + item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins margins = contentsMargins();
    return QSize(width + margins.left() + margins.right(),
                 height + margins.top() + margins.bottom());
}

void WrapLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int WrapLayout::arrange(const QRect& rect, bool apply, int* lineCountOut) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    struct Line {
        QList<QLayoutItem*> items;
        int width = 0;
        int height = 0;
    };
    const auto sizeOf = [&](const QLayoutItem* item) {
        // An item wider than the whole line gets the line and cuts itself.
        return item->sizeHint().boundedTo(QSize(std::max(1, area.width()), QWIDGETSIZE_MAX));
    };
    QList<Line> lines;
    Line current;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize size = sizeOf(item);
        const int needed =
            current.items.isEmpty() ? size.width() : current.width + m_spacing + size.width();
        if (!current.items.isEmpty() && needed > area.width()) {
            lines.append(current);
            current = Line();
        }
        current.width =
            current.items.isEmpty() ? size.width() : current.width + m_spacing + size.width();
        current.height = std::max(current.height, size.height());
        current.items.append(item);
    }
    if (!current.items.isEmpty())
        lines.append(current);
    if (lineCountOut)
        *lineCountOut = static_cast<int>(lines.size());

    int y = area.y();
    for (const Line& line : lines) {
        int x = area.x();
        if (m_rowAlignment & Qt::AlignHCenter)
            x += std::max(0, (area.width() - line.width) / 2);
        else if (m_rowAlignment & Qt::AlignRight)
            x += std::max(0, area.width() - line.width);
        for (QLayoutItem* item : line.items) {
            const QSize size = sizeOf(item);
            if (apply)
                item->setGeometry(QRect(QPoint(x, y + (line.height - size.height()) / 2), size));
            x += size.width() + m_spacing;
        }
        y += line.height + m_runSpacing;
    }
    const int used = lines.isEmpty() ? 0 : y - m_runSpacing - area.y();
    const QMargins margins = contentsMargins();
    return used + margins.top() + margins.bottom();
}

}  // namespace dorvane::app
