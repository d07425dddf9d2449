#include "app/core/design_system/date_picker_dialog.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/core/design_system/app_dialog.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/theme_follower.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

QCoro::Task<std::optional<QDate>> showDatePicker(QWidget* anchor, DatePickerRequest request) {
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    if (!request.helpText.isEmpty()) {
        QLabel* help = makeLabel(request.helpText, TextRole::labelLarge, content);
        help->setObjectName(QStringLiteral("date-picker-help"));
        help->setProperty("muted", true);
        layout->addWidget(help);
    }
    auto* calendar = new QCalendarWidget(content);
    calendar->setObjectName(QStringLiteral("date-picker-calendar"));
    // The language (and first day of the week) of the screen, before any day
    // is placed: a later change would move the days under the selection.
    calendar->setLocale(anchor ? anchor->locale() : QLocale());
    calendar->setFirstDayOfWeek(calendar->locale().firstDayOfWeek());
    // The days outside the range are drawn disabled and cannot be chosen.
    calendar->setDateRange(request.first, request.last);
    calendar->setSelectedDate(std::clamp(request.initial, request.first, request.last));
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setGridVisible(false);
    calendar->setMinimumSize(320, 280);
    // The month bar on the dialog's surface with its texts in ink: the
    // toolkit's own bar takes the highlight colour, on which the app's
    // tool-button texts could not be read.
    ThemeFollower::attach(calendar, [calendar] {
        const AppThemeData& theme = AppTheme::current();
        const QString sheet =
            QStringLiteral(
                "QCalendarWidget QWidget#qt_calendar_navigationbar { background: %1; }"
                "QCalendarWidget QToolButton { color: %2; background: transparent;"
                " font-weight: 600; padding: 4px 8px; }"
                "QCalendarWidget QToolButton:hover { background: %3; }")
                .arg(cssColor(theme.colorScheme.surface), cssColor(theme.palette.ink),
                     cssColor(withOpacity(theme.colorScheme.primary, 0.08)));
        if (calendar->styleSheet() != sheet)
            calendar->setStyleSheet(sheet);
    });
    layout->addWidget(calendar);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch(1);
    auto* cancel = new QPushButton(request.cancelLabel, content);
    cancel->setObjectName(QStringLiteral("date-picker-cancel"));
    cancel->setProperty("variant", "text");
    auto* confirm = new QPushButton(request.confirmLabel, content);
    confirm->setObjectName(QStringLiteral("date-picker-confirm"));
    confirm->setProperty("variant", "text");
    row->addWidget(cancel);
    row->addWidget(confirm);
    layout->addLayout(row);

    DialogOptions options;
    options.maxWidth = 400;
    options.objectName = QStringLiteral("date-picker");
    AppDialog* dialog = AppDialog::show(anchor, content, options);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->close(); });
    QObject::connect(confirm, &QPushButton::clicked, dialog,
                     [dialog, calendar] { dialog->close(calendar->selectedDate()); });
    // A double click or Enter on a day confirms it at once.
    QObject::connect(calendar, &QCalendarWidget::activated, dialog,
                     [dialog](const QDate& day) { dialog->close(day); });
    calendar->setFocus(Qt::OtherFocusReason);
    co_return co_await dialog->resultAs<QDate>();
}

}  // namespace dorvane::app
