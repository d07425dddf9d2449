#include "app/core/design_system/detail_page_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/routing/page_navigation.h"
#include "app/core/theme/app_theme.h"
#include "platform/router/navigator.h"

namespace dorvane::app {

namespace {

// The icon's name stays with the button, so that a new theme draws it anew.
constexpr const char* kIconProperty = "appBarIcon";

QToolButton* iconButton(const QString& icon, const QString& tooltip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setProperty(kIconProperty, icon);
    button->setIcon(AppIcons::icon(icon, AppTheme::current().palette.ink, 24));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The toolkit's own word for going back, in the UI language.
QString backText() {
    return QCoreApplication::translate("QFileDialog", "Back");
}

}  // namespace

DetailPageFrame::DetailPageFrame(const QString& title, int maxWidth, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("app-bar"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 8, 12, 8);
    barRow->setSpacing(4);
    m_back = iconButton(QStringLiteral("arrow_back"), backText(), bar);
    m_back->setObjectName(QStringLiteral("app-bar-back"));
    // Closes this page, and only while it is the one on top.
    connect(m_back, &QToolButton::clicked, this, [this] { closePageOf(this); });
    m_back->hide();
    barRow->addWidget(m_back);
    m_title = makeLabel(title, TextRole::titleLarge, bar);
    m_title->setObjectName(QStringLiteral("app-bar-title"));
    barRow->addSpacing(8);
    barRow->addWidget(m_title, 1);
    m_actions = new QHBoxLayout;
    m_actions->setSpacing(4);
    barRow->addLayout(m_actions);
    layout->addWidget(bar);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("detail-scroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* holder = new QWidget;
    auto* centre = new QHBoxLayout(holder);
    centre->setContentsMargins(24, 16, 24, 32);
    m_column = new QWidget(holder);
    m_column->setObjectName(QStringLiteral("detail-column"));
    m_column->setMaximumWidth(maxWidth);
    m_columnLayout = new QVBoxLayout(m_column);
    m_columnLayout->setContentsMargins(0, 0, 0, 0);
    // The content stands at the top over a stretch, not by the layout's top
    // alignment: an aligned layout takes no more than its size hint's height,
    // which cuts content whose texts wrap into more lines than the hint has.
    m_columnLayout->addStretch(1);
    centre->addWidget(m_column);
    m_scroll->setWidget(holder);
    layout->addWidget(m_scroll, 1);
}

QToolButton* DetailPageFrame::addAction(const QString& icon, const QString& tooltip,
                                        const QString& objectName,
                                        std::function<void()> onPressed) {
    QToolButton* button = iconButton(icon, tooltip, this);
    button->setObjectName(objectName);
    connect(button, &QToolButton::clicked, this,
            [onPressed = std::move(onPressed)] { runAction(onPressed); });
    m_actions->addWidget(button);
    return button;
}

void DetailPageFrame::addActionWidget(QWidget* action) {
    m_actions->addWidget(action);
}

void DetailPageFrame::setTitle(const QString& title) {
    m_title->setText(title);
}

QString DetailPageFrame::title() const {
    return m_title->text();
}

void DetailPageFrame::setContent(QWidget* content) {
    const int kept = m_scroll->verticalScrollBar()->value();
    if (m_content) {
        m_columnLayout->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = content;
    m_columnLayout->insertWidget(0, content);
    // Shown and given its room now rather than on the next turns, so that
    // no frame shows none, or the new content squeezed into the old one's
    // height (this makes the scroll area size its column again at once).
    content->show();
    m_scroll->setWidgetResizable(true);
    m_scroll->verticalScrollBar()->setValue(kept);
}

void DetailPageFrame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The page may be shown before its navigator has taken it on; the back
    // button follows the navigator's pages from then on.
    if (auto* navigator = platform::Navigator::maybeOf(this);
        navigator && navigator != m_navigator) {
        if (m_navigator)
            disconnect(m_navigator, nullptr, this, nullptr);
        m_navigator = navigator;
        connect(navigator, &platform::Navigator::stackChanged, this, &DetailPageFrame::updateBack);
    }
    updateBack();
}

void DetailPageFrame::updateBack() {
    m_back->setVisible(canClosePageOf(this));
}

bool DetailPageFrame::event(QEvent* event) {
    // The desktop may turn dark, or the language change, while the page is
    // open.
    if (event->type() == QEvent::PaletteChange)
        paintIcons();
    if (event->type() == QEvent::LanguageChange) {
        m_back->setToolTip(backText());
        m_back->setAccessibleName(backText());
    }
    return QWidget::event(event);
}

void DetailPageFrame::paintIcons() {
    for (QToolButton* button : findChildren<QToolButton*>()) {
        const QString icon = button->property(kIconProperty).toString();
        if (!icon.isEmpty())
            button->setIcon(AppIcons::icon(icon, AppTheme::current().palette.ink, 24));
    }
}

}  // namespace dorvane::app
