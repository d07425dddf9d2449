/*
 * Lays out a centred column of icon, title, message and action button, at most 360 wide, in the
 * middle of whatever space the widget gets. All is built once in the constructor; afterwards only
 * the button is reachable, through button().
 */
#include "app/core/design_system/components/app_empty_state.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/core/design_system/app_text.h"
#include "app/core/design_system/components/app_button.h"
#include "app/core/design_system/components/tinted_icon_box.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

AppEmptyState::AppEmptyState(const QString& icon, const QString& title, const QString& message,
                             const QString& actionLabel, std::function<void()> onAction,
                             QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("app-empty-state"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setAlignment(Qt::AlignCenter);
    auto* box = new QWidget(this);
    // With the margins of 24 on both sides, the texts wrap at 312 at the latest.
    box->setMaximumWidth(360);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(24, 24, 24, 24);
    // No common spacing: the gaps differ and are added one by one, 16 under the icon, 8 under the
    // title and 24 above the button.
    column->setSpacing(0);
    // The icon at 32 with 16 around it.
    column->addWidget(
        new TintedIconBox(icon, {.side = 64, .radius = 16, .iconSize = 32, .tint = 0.08}, box), 0,
        Qt::AlignHCenter);
    column->addSpacing(16);
    QLabel* heading = makeLabel(title, TextRole::titleLarge, box);
    heading->setObjectName(QStringLiteral("empty-title"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    column->addWidget(heading);
    column->addSpacing(8);
    QLabel* body = makeLabel(message, TextRole::bodyMedium, box);
    body->setObjectName(QStringLiteral("empty-message"));
    body->setAlignment(Qt::AlignCenter);
    body->setWordWrap(true);
    // The same muted green in both themes.
    body->setStyleSheet(QStringLiteral("color: #60756E;"));
    column->addWidget(body);
    column->addSpacing(24);
    // The callback is moved into the button, so onAction is empty from here on and must not be
    // used again in this constructor.
    m_button =
        new AppButton(actionLabel, std::move(onAction), QStringLiteral("add"), false, false, box);
    m_button->setObjectName(QStringLiteral("empty-action"));
    column->addWidget(m_button, 0, Qt::AlignHCenter);
    outer->addWidget(box, 0, Qt::AlignCenter);
}

}  // namespace dorvane::app
