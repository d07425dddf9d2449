#pragma once

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace dorvane::app {

// Rows one under the other with a divider of height 1 between two rows
// and none after the last; what the recent quotes and the expirations
// show inside their cards.
class DividedList : public QWidget {
    Q_OBJECT
public:
    explicit DividedList(QWidget* parent = nullptr);

    // Replaces the rows; the list takes them.
    void setRows(const QList<QWidget*>& rows);
    // The rows of type T, top to bottom.
    template <typename T>
    QList<T*> rows() const {
        QList<T*> found;
        for (QWidget* row : m_rows) {
            if (auto* typed = qobject_cast<T*>(row))
                found << typed;
        }
        return found;
    }
    int dividerCount() const;

private:
    QVBoxLayout* m_layout;
    QList<QWidget*> m_rows;
};

// A line of height 1 in the theme's divider colour.
class DashboardDivider : public QWidget {
    Q_OBJECT
public:
    explicit DashboardDivider(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace dorvane::app
