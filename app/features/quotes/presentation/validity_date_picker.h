#pragma once

#include <qcorotask.h>
#include <QDate>
#include <QString>
#include <QWidget>
#include <optional>

class QCalendarWidget;
class QPushButton;

namespace dorvane::app {

// A calendar in a dialog for the quote's custom validity date: only dates
// from `first` to `last` can be chosen; "OK" closes with the selected one.
class ValidityDatePicker : public QWidget {
    Q_OBJECT
public:
    ValidityDatePicker(const QDate& initial, const QDate& first, const QDate& last,
                       QWidget* parent = nullptr);

    QCalendarWidget* calendar() const { return m_calendar; }
    QPushButton* okButton() const { return m_ok; }

    static QCoro::Task<std::optional<QDate>> show(QWidget* anchor, QDate initial, QDate first,
                                                  QDate last);

private:
    QCalendarWidget* m_calendar;
    QPushButton* m_ok;
};

}  // namespace dorvane::app
