#pragma once

#include <QLayout>
#include <QList>

namespace dorvane::app {

// Lays its items out in lines from left to right, starting a new line where
// the next one no longer fits: `spacing` between the items of a line,
// `runSpacing` between lines (the same as `spacing` when negative). Each
// line is placed by `rowAlignment` (left, centred or right) and its items
// are centred on the line's height.
class WrapLayout : public QLayout {
    Q_OBJECT
public:
    explicit WrapLayout(QWidget* parent = nullptr, int spacing = 8, int runSpacing = -1,
                        Qt::Alignment rowAlignment = Qt::AlignLeft);
    ~WrapLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

    // The number of lines at `width`.
    int lineCount(int width) const;

private:
    // Places the items inside `rect` (only measures unless `apply`);
    // answers the height they take.
    int arrange(const QRect& rect, bool apply, int* lines = nullptr) const;

    QList<QLayoutItem*> m_items;
    int m_spacing;
    int m_runSpacing;
    Qt::Alignment m_rowAlignment;
};

}  // namespace dorvane::app
