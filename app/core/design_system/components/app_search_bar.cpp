/*
 * A row with a text field, a clear button laid over the field's end and an optional filter button.
 * Typing and clearing both pass through updateClear() and then call m_onChanged inside
 * runAction(), whereas setText() only refreshes the clear button and reports nothing. The clear
 * button is a child of the field and belongs to no layout, so an event filter on the field moves
 * it whenever the field is resized. Icons and tooltip are set at construction and again on palette
 * and language changes.
 */
#include "app/core/design_system/components/app_search_bar.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

QString AppSearchBar::deleteTooltip() {
    // The same words the toolkit's own text fields use for deleting.
    QString text = QCoreApplication::translate("QLineEdit", "&Delete");
    // The ampersand marks a keyboard shortcut in the toolkit's text, so "&Delete" becomes "Delete"
    // for a tooltip.
    text.remove(QLatin1Char('&'));
    return text;
}

// m_clear is created as a child of m_field, which works because the class declares m_field first
// and members are initialised in that order.
AppSearchBar::AppSearchBar(const QString& hint, std::function<void(const QString&)> onChanged,
                           std::function<void()> onFilter, const QString& filterTooltip,
                           QWidget* parent)
    : QWidget(parent),
      m_field(new QLineEdit(this)),
      m_clear(new QToolButton(m_field)),
      m_onChanged(std::move(onChanged)) {
    setObjectName(QStringLiteral("app-search-bar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_field->setObjectName(QStringLiteral("search-field"));
    m_field->setPlaceholderText(hint);
    m_searchIcon = m_field->addAction(QIcon(), QLineEdit::LeadingPosition);
    // Room for the clear button inside the field's end.
    m_field->setTextMargins(0, 0, 32, 0);
    m_clear->setObjectName(QStringLiteral("search-clear"));
    m_clear->setToolTip(deleteTooltip());
    m_clear->setCursor(Qt::PointingHandCursor);
    m_clear->setFocusPolicy(Qt::TabFocus);
    row->addWidget(m_field, 1);
    // textEdited is emitted for the user's own edits only, so a text set by the program does not
    // come back through m_onChanged.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) {
        updateClear();
        runAction([this, text] {
            if (m_onChanged)
                m_onChanged(text);
        });
    });
    // textChanged also covers setText(), where textEdited stays silent and the clear button would
    // otherwise keep its old visibility.
    connect(m_field, &QLineEdit::textChanged, this, [this] { updateClear(); });
    connect(m_clear, &QToolButton::clicked, this, [this] {
        m_field->clear();
        updateClear();
        // QLineEdit::clear() does not emit textEdited, so the empty text has to be reported here.
        runAction([this] {
            if (m_onChanged)
                m_onChanged(QString());
        });
    });
    // Without a filter callback m_filter stays null, and so does filterButton(); paintIcons()
    // checks for that.
    if (onFilter) {
        m_filter = new QToolButton(this);
        m_filter->setObjectName(QStringLiteral("search-filter"));
        m_filter->setProperty("variant", "tonal");
        m_filter->setIconSize(QSize(24, 24));
        m_filter->setToolTip(filterTooltip);
        m_filter->setFixedSize(52, 52);
        m_filter->setStyleSheet(QStringLiteral("QToolButton { border-radius: 12px; }"));
        connect(m_filter, &QToolButton::clicked, this, [onFilter] { runAction(onFilter); });
        row->addWidget(m_filter);
    }
    m_field->installEventFilter(this);
    // Runs after the filter button has been made or left out, so that one pass gives every icon
    // its colour.
    paintIcons();
    updateClear();
}

void AppSearchBar::paintIcons() {
    const AppThemeData& theme = AppTheme::current();
    m_searchIcon->setIcon(AppIcons::icon(QStringLiteral("search"), theme.palette.muted, 20));
    m_clear->setIcon(AppIcons::icon(QStringLiteral("close"), theme.palette.muted, 20));
    if (m_filter) {
        m_filter->setIcon(
            AppIcons::icon(QStringLiteral("tune"), theme.colorScheme.onSecondaryContainer, 24));
    }
}

bool AppSearchBar::event(QEvent* event) {
    // A bar that stays on screen while the look or the language changes:
    // its icons are drawn in the theme's colours, its tooltip is the
    // toolkit's words.
    switch (event->type()) {
        case QEvent::PaletteChange:
            paintIcons();
            break;
        case QEvent::LanguageChange:
            m_clear->setToolTip(deleteTooltip());
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

bool AppSearchBar::eventFilter(QObject* watched, QEvent* event) {
    // The field already has its new size when this event arrives, so updateClear() can measure it.
    // The event is only observed and still reaches the field.
    if (watched == m_field && event->type() == QEvent::Resize)
        updateClear();
    return QWidget::eventFilter(watched, event);
}

QString AppSearchBar::text() const {
    return m_field->text();
}

void AppSearchBar::setText(const QString& text) {
    m_field->setText(text);
}

void AppSearchBar::updateClear() {
    m_clear->setVisible(!m_field->text().isEmpty());
    const int side = 32;
    // Keeps 10 pixels free at the field's end and centres the button vertically: in a field of 300
    // x 52 it lands at x = 258, y = 10.
    m_clear->setGeometry(m_field->width() - side - 10, (m_field->height() - side) / 2, side, side);
}

}  // namespace dorvane::app
