#pragma once

#include <QLocale>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QVariantAnimation;
class QVBoxLayout;

namespace dorvane::app {

// The product's mark: a 44 x 44 rounded square with a white quote icon on a
// green gradient, with the product name beside it when expanded.
class BrandHeader : public QWidget {
    Q_OBJECT
public:
    explicit BrandHeader(bool expanded, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_expanded;
};

// The organisation's card at the top of the expanded sidebar; a tap opens
// the settings.
class WorkspaceCard : public QPushButton {
    Q_OBJECT
public:
    WorkspaceCard(const QString& name, std::function<void()> onTap, QWidget* parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString& name);
    // The name as drawn at the current width (one line, cut with an ellipsis).
    QString shownName() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF nameRect() const;

    QString m_name;
};

// A small upper-case heading of the sidebar.
class SidebarLabel : public QWidget {
    Q_OBJECT
public:
    // `text` in upper case as readers of `locale`'s language write it.
    SidebarLabel(const QString& text, const QLocale& locale, QWidget* parent = nullptr);
    QString shownText() const;

private:
    QLabel* m_label;
};

// One destination of the sidebar: icon and label (expanded) or the icon alone
// with the label as tooltip (compact). Selected: primary colours on a light
// primary tint and a dot at the row's end.
class SidebarDestination : public QPushButton {
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 240;

    SidebarDestination(int index, bool expanded, bool selected, const QString& icon,
                       const QString& selectedIcon, const QString& label,
                       std::function<void()> onTap, QWidget* parent = nullptr);

    int index() const { return m_index; }
    bool isExpanded() const { return m_expanded; }
    bool isSelected() const { return m_selected; }
    QString label() const { return m_label; }
    QString iconName() const { return m_selected ? m_selectedIcon : m_icon; }
    void setSelected(bool selected);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int m_index;
    bool m_expanded;
    bool m_selected;
    QString m_icon;
    QString m_selectedIcon;
    QString m_label;
    double m_selection;  // 0 not selected .. 1 selected, animated
    bool m_hovered = false;
    QVariantAnimation* m_animation;
};

// The desktop layout's sidebar: 272 wide expanded, 88 compact.
class DesktopSidebar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kExpandedWidth = 272;
    static constexpr int kCompactWidth = 88;

    struct Actions {
        std::function<void(int)> onSelect;
        std::function<void()> onNewQuote;
        std::function<void()> onNewServiceForm;
        std::function<void()> onOpenSettings;
    };

    // Labels in the language of `locale`.
    DesktopSidebar(bool expanded, int currentIndex, const QString& workspaceName, Actions actions,
                   const QLocale& locale, QWidget* parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    void setCurrentIndex(int index);
    void setWorkspaceName(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_expanded;
    WorkspaceCard* m_workspace = nullptr;
    QList<SidebarDestination*> m_destinations;
};

}  // namespace dorvane::app
