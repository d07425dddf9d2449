#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QAction;
class QLineEdit;
class QToolButton;

namespace dorvane::app {

// A search field with a search icon, a clear button while it holds text
// and, when the screen filters, a filter button beside it. Every edit is
// reported through onChanged; clearing reports the empty text.
class AppSearchBar : public QWidget {
    Q_OBJECT
public:
    AppSearchBar(const QString& hint, std::function<void(const QString&)> onChanged,
                 std::function<void()> onFilter = {}, const QString& filterTooltip = QString(),
                 QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }
    QString text() const;
    void setText(const QString& text);

    QToolButton* clearButton() const { return m_clear; }
    QToolButton* filterButton() const { return m_filter; }

    // The toolkit's own tooltip of a delete button, in the UI language.
    static QString deleteTooltip();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateClear();
    // The icons in the theme's current colours.
    void paintIcons();

    QLineEdit* m_field;
    QAction* m_searchIcon = nullptr;
    QToolButton* m_clear;
    QToolButton* m_filter = nullptr;
    std::function<void(const QString&)> m_onChanged;
};

}  // namespace dorvane::app
