#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;

namespace dorvane::app {

class AppBadge;

// A badge's text and colours; the colours default to the amber pair.
struct SettingsBadge {
    QString text;
    QColor foreground{0xB5, 0x47, 0x08};
    QColor background{0xFF, 0xFA, 0xEB};

    bool operator==(const SettingsBadge&) const = default;
};

// A row that is one tap target when it has an action: a click, Space or
// Enter runs it; the pointer over it and the keyboard focus tint it.
class TappableRow : public QWidget {
    Q_OBJECT
protected:
    explicit TappableRow(std::function<void()> onTap, QWidget* parent = nullptr);

    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::function<void()> m_onTap;
    bool m_hovered = false;
};

// A row of the settings that does something when tapped: a primary-tinted
// box with the row's icon (or a leading image in its place), the title, an
// optional badge and a chevron. The whole row is one tap target.
class SettingsRow : public TappableRow {
    Q_OBJECT
public:
    SettingsRow(const QString& icon, const QString& title, std::function<void()> onTap,
                QWidget* parent = nullptr);

    QString title() const;
    // The view shown in the icon's place (19 x 19), or none for the icon.
    void setLeadingImage(QWidget* image);
    QWidget* leadingImage() const { return m_leadingImage; }
    void setBadge(const std::optional<SettingsBadge>& badge);
    std::optional<SettingsBadge> badge() const { return m_badge; }

private:
    QWidget* m_iconBox;
    QWidget* m_leadingImage = nullptr;
    QLabel* m_title;
    QHBoxLayout* m_row;
    AppBadge* m_badgeView = nullptr;
    std::optional<SettingsBadge> m_badge;
};

// A plain row of the settings: an icon, the title and a control or a small
// icon at its end; tappable as a whole when it has an action.
class SettingsListTile : public TappableRow {
    Q_OBJECT
public:
    SettingsListTile(const QString& icon, const QString& title, QWidget* trailing,
                     std::function<void()> onTap = {}, std::optional<QColor> color = std::nullopt,
                     QWidget* parent = nullptr);

    QString title() const;

private:
    QLabel* m_title;
};

}  // namespace dorvane::app
