#pragma once

#include <QDate>

namespace dorvane::app {

class AppDialog;

// The date picker: a month calendar in a dialog, from `first` to `last`,
// opened on `initial` (the nearest day of the range when it lies outside).
// It closes with the chosen QDate, or without a result when cancelled or
// dismissed. Its buttons speak the toolkit's language.
AppDialog* showAppDatePicker(QWidget* anchor, const QDate& initial, const QDate& first,
                             const QDate& last);

}  // namespace dorvane::app
