#pragma once

#include <QLayout>
#include <QList>

namespace dorvane::app {

// Lays its items out left to right and starts a new line when the next one
// does not fit; `spacing` apart in a line, `lineSpacing` between lines (the
// same as `spacing` when negative). An item wider than a line gets the
// line's width, and its height for that width when it has one. Each line is
// placed by the horizontal part of `alignment` (left, centred or right);
// its items stand at the line's top, or centred on its height with
// Qt::AlignVCenter.
class WrapLayout : public QLayout {
    Q_OBJECT
public:
    explicit WrapLayout(QWidget* parent = nullptr, int spacing = 8, int lineSpacing = -1,
                        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
    ~WrapLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(m_items.size()); }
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
    int m_gap;
    int m_lineGap;
    Qt::Alignment m_alignment;
};

}  // namespace dorvane::app
