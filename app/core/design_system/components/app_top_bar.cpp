/*
 * Builds a fixed-height bar of back button, stretching title and appended actions, and keeps the
 * back button in step with the navigator around it. The navigator is looked up on each show, since
 * the bar may have none when it is constructed. From then on its stackChanged signal calls
 * updateBack(), which asks canClosePageOf() whether the button is visible.
 */
#include "app/core/design_system/components/app_top_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/routing/page_navigation.h"
#include "app/core/theme/app_theme.h"
#include "platform/router/navigator.h"

namespace dorvane::app {

QToolButton* makeIconButton(const QString& icon, const QString& tooltip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    // The icon is drawn in the ink colour of this moment; a later theme needs a new icon, as
    // changeEvent() makes for the back button.
    button->setIcon(AppIcons::icon(icon, AppTheme::current().palette.ink, 24));
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(40, 40);
    button->setToolTip(tooltip);
    // The button shows no text, so the tooltip also serves as its name for assistive tools.
    button->setAccessibleName(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

AppTopBar::AppTopBar(const QString& title, QWidget* parent)
    : QWidget(parent), m_row(new QHBoxLayout(this)) {
    setObjectName(QStringLiteral("app-top-bar"));
    setFixedHeight(kHeight);
    m_row->setContentsMargins(8, 0, 12, 0);
    m_row->setSpacing(4);
    m_back = makeIconButton(QStringLiteral("arrow_back"), QString(), this);
    m_back->setObjectName(QStringLiteral("app-bar-back"));
    // Hidden until the first show, when updateBack() can decide.
    m_back->hide();
    connect(m_back, &QToolButton::clicked, this, [this] { closePageOf(this); });
    m_row->addWidget(m_back);
    m_row->addSpacing(4);
    m_title = makeLabel(title, TextRole::titleLarge, this);
    m_title->setObjectName(QStringLiteral("app-bar-title"));
    m_title->setMinimumWidth(0);
    // The title's own width is ignored, so a long title cannot force the bar wider. With the
    // stretch of 1 it takes whatever space the buttons leave.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_row->addWidget(m_title, 1);
}

void AppTopBar::setTitle(const QString& title) {
    m_title->setText(title);
    m_title->setToolTip(title);
}

QString AppTopBar::title() const {
    return m_title->text();
}

void AppTopBar::addAction(QWidget* action) {
    action->setParent(this);
    // The title's stretch pushes everything added after it to the bar's end.
    m_row->addWidget(action);
}

void AppTopBar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The page may be shown before its navigator has taken it on; the
    // button follows the navigator's pages from then on.
    if (platform::Navigator* navigator = platform::Navigator::maybeOf(this);
        navigator && navigator != m_navigator) {
        // m_navigator is a QPointer and turns null if the navigator is destroyed, so only a living
        // one is disconnected. Comparing with it above also keeps repeated shows from connecting
        // twice.
        if (m_navigator)
            disconnect(m_navigator, nullptr, this, nullptr);
        m_navigator = navigator;
        connect(navigator, &platform::Navigator::stackChanged, this, &AppTopBar::updateBack);
    }
    // Runs on every show, even with no navigator found or an unchanged one.
    updateBack();
}

void AppTopBar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        m_back->setIcon(
            AppIcons::icon(QStringLiteral("arrow_back"), AppTheme::current().palette.ink, 24));
    }
}

void AppTopBar::updateBack() {
    m_back->setVisible(canClosePageOf(this));
}

}  // namespace dorvane::app
