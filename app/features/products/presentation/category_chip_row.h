#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QHBoxLayout;
class QPushButton;

namespace dorvane::app {

class SidewaysScrollArea;

// The catalogue's filter chips in a row that scrolls sideways: "all
// categories" first, then one chip per category. The chips are made again
// only when the categories change, so the row keeps its scroll position
// while the user picks.
class CategoryChipRow : public QWidget {
    Q_OBJECT
public:
    // `onSelect` gets the category tapped, or none for "all categories".
    CategoryChipRow(const QString& allLabel, std::function<void(std::optional<QString>)> onSelect,
                    QWidget* parent = nullptr);

    void setCategories(const QStringList& categories, const std::optional<QString>& selected);

    QStringList categories() const { return m_categories; }
    // The chips in order, "all categories" first.
    QList<QPushButton*> chips() const { return m_chips; }

private:
    QPushButton* makeChip(const QString& label, const QString& icon,
                          std::optional<QString> category);

    QString m_allLabel;
    std::function<void(std::optional<QString>)> m_onSelect;
    SidewaysScrollArea* m_scroll;
    QHBoxLayout* m_row;
    QStringList m_categories;
    QList<QPushButton*> m_chips;
    bool m_built = false;
};

}  // namespace dorvane::app
