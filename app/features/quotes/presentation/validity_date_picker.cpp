/*
 * Builds a calendar with a cancel and an OK button and shows it in a dialog that hands back a
 * date. show puts the widget into an AppDialog and waits for the dialog's result. The buttons look
 * up the overlay around them when clicked and close it, OK with the selected date and cancel
 * without one, so the choice reaches the caller through the overlay alone.
 */
#include "app/features/quotes/presentation/validity_date_picker.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/design_system/app_dialog.h"
#include "app/core/design_system/app_text.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

ValidityDatePicker::ValidityDatePicker(const QDate& initial, const QDate& first,
                                       const QDate& last, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("validity-date-picker"));
    const AppLocalizations& texts = AppLocalizations::of(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    QLabel* help = makeLabel(texts.quoteEditorCustomDate(), TextRole::labelLarge, this);
    help->setProperty("muted", true);
    column->addWidget(help);
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("validity-calendar"));
    // The month and day names follow the parent's locale; without a parent the widget's own is
    // used.
    m_calendar->setLocale(parent ? parent->locale() : locale());
    m_calendar->setGridVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The range goes in before the selection, because setSelectedDate clamps to the range in
    // force: with 10 to 20 March allowed, an initial 25 March becomes 20 March.
    m_calendar->setDateRange(first, last);
    m_calendar->setSelectedDate(initial);
    m_calendar->setMinimumHeight(280);
    // The month bar on the dialog's surface, its texts in ink.
    const AppThemeData& theme = AppTheme::current();
    // qt_calendar_navigationbar is the object name Qt itself gives the month bar. The colours are
    // those of the theme at construction.
    m_calendar->setStyleSheet(
        QStringLiteral("QCalendarWidget QWidget#qt_calendar_navigationbar { background: %1; }"
                       "QCalendarWidget QToolButton { color: %2; background: transparent;"
                       " font-weight: 600; padding: 4px 8px; }"
                       "QCalendarWidget QToolButton:hover { background: %3; }"
                       "QCalendarWidget QAbstractItemView { selection-background-color: %4;"
                       " selection-color: %5; }")
            .arg(cssColor(theme.colorScheme.surface), cssColor(theme.palette.ink),
                 cssColor(withOpacity(theme.colorScheme.primary, 0.08)),
                 cssColor(theme.colorScheme.primary), cssColor(theme.colorScheme.onPrimary)));
    column->addWidget(m_calendar, 1);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* cancel = new QPushButton(texts.quoteEditorCancel(), this);
    cancel->setObjectName(QStringLiteral("validity-date-cancel"));
    cancel->setProperty("variant", "text");
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (AppOverlay* overlay = AppOverlay::of(this))
            overlay->close();
    });
    actions->addWidget(cancel);
    m_ok = new QPushButton(texts.quoteEditorOk(), this);
    m_ok->setObjectName(QStringLiteral("validity-date-ok"));
    m_ok->setProperty("variant", "text");
    // The date is read at the click, so OK without any choice returns the initial date, clamped to
    // the range.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (AppOverlay* overlay = AppOverlay::of(this))
            overlay->close(m_calendar->selectedDate());
    });
    actions->addWidget(m_ok);
    column->addLayout(actions);
}

// The dates come by value, since a coroutine keeps such parameters in its own frame, while a
// reference could outlast the caller's date.
QCoro::Task<std::optional<QDate>> ValidityDatePicker::show(QWidget* anchor, QDate initial,
                                                           QDate first, QDate last) {
    DialogOptions options;
    options.maxWidth = 420;
    options.objectName = QStringLiteral("validity-date-overlay");
    AppDialog* dialog =
        AppDialog::show(anchor, new ValidityDatePicker(initial, first, last, anchor), options);
    co_return co_await dialog->resultAs<QDate>();
}

}  // namespace dorvane::app
