/*
 * Lays out a section title block and an optional action in a grid, moving the action between the
 * column beside the title and the row below it. The constructor starts with the action beside;
 * resizeEvent() calls place() when the width crosses kNarrowWidth. heightForWidth() applies the
 * same limit and the same 12 pixel gap, so the three must be changed together. The icon box draws
 * itself from the current theme at each paint.
 */
#include "app/core/design_system/components/app_section_header.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

SectionIconBox::SectionIconBox(const QString& icon, QWidget* parent)
    : QWidget(parent), m_icon(icon) {
    setFixedSize(40, 40);
}

void SectionIconBox::paintEvent(QPaintEvent*) {
    const QColor primary = AppTheme::current().colorScheme.primary;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(withOpacity(primary, 0.14), 1));
    painter.setBrush(withOpacity(primary, 0.10));
    // A one pixel pen is centred on its path, so the half pixel inset keeps the border within the
    // box: 40 x 40 is outlined from 0.5 to 39.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    AppIcons::paint(painter, m_icon, QRectF(rect()), 21, primary);
}

AppSectionHeader::AppSectionHeader(const QString& title, const QString& icon,
                                   const QString& subtitle, QWidget* action, QWidget* parent)
    : QWidget(parent), m_row(new QWidget(this)), m_action(action), m_layout(new QGridLayout(this)) {
    setObjectName(QStringLiteral("app-section-header"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout(m_row);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // Aligned to the top so that the icon stays by the first line when the title wraps.
    row->addWidget(new SectionIconBox(icon, m_row), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->setContentsMargins(0, 0, 0, 0);
    QLabel* heading = makeLabel(title, TextRole::titleLarge, m_row);
    heading->setObjectName(QStringLiteral("section-title"));
    heading->setWordWrap(true);
    texts->addWidget(heading);
    if (!subtitle.isEmpty()) {
        QLabel* sub = makeLabel(subtitle, TextRole::bodySmall, m_row);
        sub->setObjectName(QStringLiteral("section-subtitle"));
        sub->setWordWrap(true);
        texts->addWidget(sub);
    }
    row->addLayout(texts, 1);
    // The header becomes the action's parent and thereby its owner.
    if (m_action)
        m_action->setParent(this);
    place(false);
}

// The label is found by its object name. A header made with an empty subtitle has no such label,
// and the call then does nothing.
void AppSectionHeader::setSubtitle(const QString& subtitle) {
    if (auto* label = m_row->findChild<QLabel*>(QStringLiteral("section-subtitle")))
        label->setText(subtitle);
}

void AppSectionHeader::place(bool below) {
    // Stays false without an action, whatever the width.
    m_actionBelow = below && m_action;
    while (m_layout->count() > 0)
        m_layout->takeAt(0);
    if (!m_action) {
        m_layout->addWidget(m_row, 0, 0);
        return;
    }
    if (below) {
        m_layout->setHorizontalSpacing(0);
        m_layout->setVerticalSpacing(12);
        m_layout->addWidget(m_row, 0, 0, Qt::AlignTop);
        m_layout->addWidget(m_action, 1, 0, Qt::AlignLeft | Qt::AlignTop);
        m_layout->setColumnStretch(0, 1);
        m_layout->setColumnStretch(1, 0);
    } else {
        // The spacing is set in both branches because the grid keeps the values of the previous
        // arrangement.
        m_layout->setHorizontalSpacing(16);
        m_layout->setVerticalSpacing(0);
        m_layout->addWidget(m_row, 0, 0);
        m_layout->addWidget(m_action, 0, 1, Qt::AlignBottom);
        m_layout->setColumnStretch(0, 1);
    }
    // setParent() hides a widget, so the action has to be shown again after the constructor has
    // adopted it.
    m_action->show();
}

// With a row of 44 and an action of 36, a width of 559 gives 44 + 12 + 36 = 92, and a width of 560
// gives 44.
int AppSectionHeader::heightForWidth(int width) const {
    const int row =
        m_row->hasHeightForWidth() ? m_row->heightForWidth(width) : m_row->sizeHint().height();
    if (!m_action)
        return row;
    if (width < kNarrowWidth)
        return row + 12 + m_action->sizeHint().height();
    return qMax(row, m_action->sizeHint().height());
}

void AppSectionHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool below = event->size().width() < kNarrowWidth;
    // Rebuilds the grid only when the side changes, not at every resize step.
    if (m_action && below != m_actionBelow)
        place(below);
}

}  // namespace dorvane::app
