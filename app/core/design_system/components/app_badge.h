#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace dorvane::app {

// A small coloured label with an optional icon, cut with an ellipsis when
// it has less room than it needs.
class AppBadge : public QWidget {
    Q_OBJECT
public:
    AppBadge(const QString& label, const QColor& foreground, const QColor& background,
             const QString& icon = QString(), QWidget* parent = nullptr);

    const QString& label() const { return m_label; }
    const QColor& foreground() const { return m_foreground; }
    const QColor& background() const { return m_background; }
    const QString& iconName() const { return m_icon; }
    // The label as drawn at the current width.
    QString shownLabel() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void set(const QString& label, const QColor& foreground, const QColor& background,
             const QString& icon);
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;
    // The room the icon and its gap take before the label; 0 without icon.
    int iconWidth() const;

    QString m_label;
    QColor m_foreground;
    QColor m_background;
    QString m_icon;
};

}  // namespace dorvane::app
