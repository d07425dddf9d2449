#pragma once

#include <qcorotask.h>
#include <QDate>
#include <QString>
#include <optional>

class QWidget;

namespace dorvane::app {

struct DatePickerRequest {
    QDate initial;     // shown and selected first; kept inside [first, last]
    QDate first;       // the earliest day that can be picked
    QDate last;        // the latest day that can be picked
    QString helpText;  // a small caption above the calendar; none when empty
    QString cancelLabel;
    QString confirmLabel;
};

// A month calendar in a dialog over `anchor`'s window in which one day of
// the range can be picked. Answers the day confirmed, or nothing when the
// dialog is cancelled or dismissed.
QCoro::Task<std::optional<QDate>> showDatePicker(QWidget* anchor, DatePickerRequest request);

}  // namespace dorvane::app
