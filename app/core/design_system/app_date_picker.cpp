/*
 * Builds a calendar with a cancel and an OK button, shows them in an AppDialog and returns that
 * dialog at once, without waiting for a choice. The choice arrives as the value the dialog closes
 * with, from the OK button or straight from the calendar. The signals are connected after the
 * dialog is shown, since their handlers need it to close.
 */
#include "app/core/design_system/app_date_picker.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/design_system/app_dialog.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

namespace {

// The toolkit's own words for the two buttons, in the program's language.
QString toolkitText(const char* text) {
    // Qt keeps the texts of its standard buttons under this context; without a matching
    // translation the English text comes back. The ampersand marks a shortcut letter, so "&Cancel"
    // becomes "Cancel".
    QString translated = QCoreApplication::translate("QPlatformTheme", text);
    translated.remove(QLatin1Char('&'));
    return translated;
}

}  // namespace

AppDialog* showAppDatePicker(QWidget* anchor, const QDate& initial, const QDate& first,
                             const QDate& last) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto* calendar = new QCalendarWidget(content);
    calendar->setObjectName(QStringLiteral("date-picker-calendar"));
    calendar->setDateRange(first, last);
    // With a range of 1 to 31 March, an initial 5 April selects 31 March. qBound needs `first` not
    // to be later than `last`.
    calendar->setSelectedDate(qBound(first, initial, last));
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setGridVisible(false);
    // Month and day names follow the anchor's locale; without an anchor, the default one.
    calendar->setLocale(anchor ? anchor->locale() : QLocale());
    calendar->setMinimumSize(320, 280);
    const AppThemeData& theme = AppTheme::current();
    // The colours are written into the text once, at opening. One arg call fills all six places,
    // and %3, the ink, serves both the days and the buttons of the navigation bar.
    calendar->setStyleSheet(
        QStringLiteral("QCalendarWidget QWidget { alternate-background-color: %1; }"
                       "QCalendarWidget QAbstractItemView { background: %2; color: %3;"
                       " selection-background-color: %4; selection-color: %5; }"
                       "QCalendarWidget QToolButton { color: %3; font-weight: 600; }"
                       "QCalendarWidget QAbstractItemView:disabled { color: %6; }")
            .arg(cssColor(theme.colorScheme.surfaceContainerLow), cssColor(theme.palette.surface),
                 cssColor(theme.palette.ink), cssColor(theme.colorScheme.primary),
                 cssColor(theme.colorScheme.onPrimary), cssColor(theme.palette.hint)));
    column->addWidget(calendar);
    auto* row = new QHBoxLayout;
    // The stretch takes the spare width, which pushes both buttons to the trailing edge.
    row->addStretch(1);
    auto* cancel = new QPushButton(toolkitText("Cancel"), content);
    cancel->setObjectName(QStringLiteral("date-picker-cancel"));
    cancel->setProperty("variant", "text");
    auto* ok = new QPushButton(toolkitText("OK"), content);
    ok->setObjectName(QStringLiteral("date-picker-ok"));
    ok->setProperty("variant", "text");
    row->addWidget(cancel);
    row->addWidget(ok);
    column->addLayout(row);

    DialogOptions options;
    options.maxWidth = 420;
    options.objectName = QStringLiteral("date-picker");
    AppDialog* dialog = AppDialog::show(anchor, content, options);
    // Closing without a value is what tells the caller that no date was chosen. The dialog is also
    // the connection's context, so the handler goes when the dialog does.
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->close(); });
    // The date is read at the click, so it is the one selected then and not the one selected at
    // opening.
    QObject::connect(ok, &QPushButton::clicked, dialog,
                     [dialog, calendar] { dialog->close(calendar->selectedDate()); });
    // Sent on a double click or Enter on a day, which thus chooses it without the OK button; a
    // single click only moves the selection.
    QObject::connect(calendar, &QCalendarWidget::activated, dialog,
                     [dialog](const QDate& date) { dialog->close(date); });
    return dialog;
}

}  // namespace dorvane::app
