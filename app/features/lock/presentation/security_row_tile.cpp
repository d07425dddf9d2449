/*
 * Builds one settings row and turns clicks and keys into calls of the callback it was given.
 * Whether the row carries a switch value decides its kind once, in the constructor, and from then
 * on a null m_switch marks a chevron row. On a switch row the switch alone reports, while a
 * chevron row handles mouse, keyboard and highlight itself. The row holds a copy of its data and
 * does not change it, so a new value needs a new tile.
 */
#include "app/features/lock/presentation/security_row_tile.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/components/app_section_header.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/toggle_switch.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

namespace {

// The name becomes part of the object names of the tile and its switch, so changing one changes
// what a lookup by object name finds.
QString rowName(SecurityRow::Kind kind) {
    switch (kind) {
        case SecurityRow::Kind::appLock:
            return QStringLiteral("app-lock");
        case SecurityRow::Kind::biometrics:
            return QStringLiteral("biometrics");
        case SecurityRow::Kind::changePin:
            return QStringLiteral("change-pin");
    }
    return QString();
}

}  // namespace

SecurityRowTile::SecurityRowTile(const SecurityRow& row, std::function<void(bool)> onChanged,
                                 QWidget* parent)
    : QWidget(parent), m_row(row), m_onChanged(std::move(onChanged)) {
    const QString name = rowName(row.kind);
    setObjectName(QStringLiteral("security-row-") + name);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(16);
    layout->addWidget(new SectionIconBox(row.icon, this), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* title = makeLabel(row.title, TextRole::titleMedium, this);
    title->setObjectName(QStringLiteral("security-row-title"));
    title->setWordWrap(true);
    texts->addWidget(title);
    QLabel* subtitle = makeLabel(row.subtitle, TextRole::bodySmall, this);
    subtitle->setObjectName(QStringLiteral("security-row-subtitle"));
    subtitle->setWordWrap(true);
    texts->addWidget(subtitle);
    layout->addLayout(texts, 1);
    if (row.switchedOn) {
        m_switch = new ToggleSwitch(this);
        m_switch->setObjectName(QStringLiteral("security-switch-") + name);
        m_switch->setChecked(*row.switchedOn);
        m_switch->setAccessibleName(row.title);
        // By the time clicked arrives the button has already flipped, so `on` is the position
        // asked for. With a stored value of off, a click gives on = true, the switch goes back to
        // off and the callback receives true. setChecked() does not emit clicked, so this handler
        // does not call itself. Reading the optional is valid because the connection is made just
        // for rows that have a value.
        connect(m_switch, &QAbstractButton::clicked, this, [this](bool on) {
            // The switch shows the lock's value, not the click: what the
            // click asks for may be cancelled or may fail.
            m_switch->setChecked(*m_row.switchedOn);
            runAction([this, on] { m_onChanged(on); });
        });
        layout->addWidget(m_switch, 0, Qt::AlignVCenter);
    } else {
        auto* chevron = new AppIconLabel(QStringLiteral("chevron_right"), 24, this);
        chevron->setObjectName(QStringLiteral("security-row-chevron"));
        layout->addWidget(chevron, 0, Qt::AlignVCenter);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(row.title);
    }
}

void SecurityRowTile::paintEvent(QPaintEvent*) {
    // A switch row gets no highlight, since clicking beside its switch does nothing.
    if (m_switch || !(m_hovered || hasFocus()))
        return;
    QPainter painter(this);
    painter.fillRect(rect(), withOpacity(AppTheme::current().colorScheme.onSurface, 0.05));
}

void SecurityRowTile::mousePressEvent(QMouseEvent* event) {
    if (!m_switch && event->button() == Qt::LeftButton) {
        // Accepting the press keeps it from going on to the parent; the action itself waits for
        // the release.
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void SecurityRowTile::focusInEvent(QFocusEvent* event) {
    // The highlight depends on hasFocus(), so gaining or losing focus has to trigger a repaint.
    update();
    QWidget::focusInEvent(event);
}

void SecurityRowTile::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

void SecurityRowTile::mouseReleaseEvent(QMouseEvent* event) {
    // Letting go outside the row cancels the click, as with an ordinary button.
    if (!m_switch && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint())) {
        // A chevron row has no position to report, so the argument is a fixed true.
        runAction([this] { m_onChanged(true); });
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void SecurityRowTile::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (!m_switch && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        runAction([this] { m_onChanged(true); });
        return;
    }
    // Other keys, and every key on a switch row, take the default path, which lets the parent have
    // them.
    QWidget::keyPressEvent(event);
}

void SecurityRowTile::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void SecurityRowTile::leaveEvent(QEvent* event) {
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

}  // namespace dorvane::app
