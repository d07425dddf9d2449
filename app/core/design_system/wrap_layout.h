#pragma once

#include <QLayout>
#include <QList>

namespace dorvane::app {

// Lays its items out left to right and starts a new line when the next one
// does not fit; `spacing` apart in a line, `lineSpacing` between lines (the
// same as `spacing` when negative). An item wider than a line gets the
// line's width, and its height for that width when it has one.
class WrapLayout : public QLayout {
public:
    explicit WrapLayout(QWidget* parent = nullptr, int spacing = 8, int lineSpacing = -1);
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

private:
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> m_items;
    int m_gap;
    int m_lineGap;
};

}  // namespace dorvane::app
