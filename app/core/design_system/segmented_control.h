#pragma once

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace dorvane::app {

class SegmentButton;
class SidewaysScrollArea;

// A row of joined segments of which exactly one is selected, without a
// check mark; it scrolls sideways when it is wider than its room. Choosing
// a segment selects it and reports its index.
class SegmentedControl : public QWidget {
    Q_OBJECT
public:
    SegmentedControl(const QStringList& labels, int selected, std::function<void(int)> onSelected,
                     QWidget* parent = nullptr);

    int selectedIndex() const { return m_selected; }
    // Selects without reporting.
    void setSelectedIndex(int index);
    // New texts for the segments (another language); the count stays.
    void setLabels(const QStringList& labels);
    int count() const { return static_cast<int>(m_segments.size()); }
    QAbstractButton* segment(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void choose(int index);

    SidewaysScrollArea* m_scroll;
    QList<SegmentButton*> m_segments;
    std::function<void(int)> m_onSelected;
    int m_selected;
};

// One segment; it draws its part of the shared outline.
class SegmentButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Position { Only, First, Middle, Last };
    SegmentButton(const QString& label, Position position, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Position m_position;
};

}  // namespace dorvane::app
