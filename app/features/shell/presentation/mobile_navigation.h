#pragma once

#include <QAbstractButton>
#include <QLocale>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>

class QGraphicsDropShadowEffect;

namespace dorvane::app {

// One item of the mobile bar: the icon in an indicator and the label below.
class MobileNavigationItem : public QAbstractButton {
    Q_OBJECT
public:
    MobileNavigationItem(int index, const QString& icon, const QString& label, bool selected,
                         bool showLabel, QWidget* parent = nullptr);

    int index() const { return m_index; }
    QString label() const { return m_label; }
    bool isSelected() const { return m_selected; }
    bool showsLabel() const { return m_showLabel; }
    // The label as drawn at the item's width: cut with an ellipsis only
    // where the whole one does not fit.
    QString shownLabel() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int kLabelInset = 2;
    static QFont labelFont();

    int m_index;
    QString m_icon;
    QString m_label;
    bool m_selected;
    bool m_showLabel;
};

// The mobile layout's bottom bar with the six items: 80 high with every
// label, or 64 high in a short window with only the selected item's label.
class MobileNavigation : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 80;
    static constexpr int kShortHeight = 64;

    MobileNavigation(bool shortBar, int currentIndex, std::function<void(int)> onSelect,
                     const QLocale& locale, QWidget* parent = nullptr);

    bool isShort() const { return m_short; }
    int currentIndex() const { return m_currentIndex; }
    QList<MobileNavigationItem*> items() const { return m_items; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_short;
    int m_currentIndex;
    QList<MobileNavigationItem*> m_items;
};

// The mobile layout's floating button: extended with a label, or small and
// round in a short window. Both carry the transition tag
// "shell-new-quote-fab" (also their object name).
class ShellFab : public QPushButton {
    Q_OBJECT
public:
    static constexpr const char* kTag = "shell-new-quote-fab";

    ShellFab(bool extended, const QString& label, std::function<void()> onPressed,
             QWidget* parent = nullptr);

    bool isExtended() const { return m_extended; }
    QString label() const { return m_label; }
    // The shadow's depth: 3 at rest, 1 while pressed.
    int elevation() const { return isDown() ? 1 : 3; }

    QSize sizeHint() const override;

private:
    void updateShadow();

    bool m_extended;
    QString m_label;
    QGraphicsDropShadowEffect* m_shadow;
};

}  // namespace dorvane::app
