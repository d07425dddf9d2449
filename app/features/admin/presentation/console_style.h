#pragma once

// The console's own look. Its screens keep fixed colours whatever theme the
// program shows: a pale green-grey page, white bordered cards, dark green
// ink and accent. These pieces draw with those colours only, never with the
// program's current theme.

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;

namespace dorvane::app {

namespace console {

inline const QColor kAccent{0x0B7A5C};
inline const QColor kPage{0xF3F7F5};
inline const QColor kSurface{0xFFFFFF};
inline const QColor kInk{0x17332C};
inline const QColor kDisplay{0x102A24};
inline const QColor kMuted{0x60756E};
inline const QColor kDivider{0xD9E8E1};
inline const QColor kTableHeader{0xF7FAF9};
inline const QColor kSidebar{0x102A24};
inline const QColor kSidebarSelected{0x1E493D};
inline const QColor kMint{0x8CE3C4};
inline const QColor kBlue{0x2563EB};
inline const QColor kAmber{0xB45309};
inline const QColor kBrown{0x8A4B08};
inline const QColor kDanger{0xB42318};

// Roboto at `pixels` and `weight` (QFont::Black for the heaviest titles).
QFont font(int pixels, int weight = QFont::Normal);

// A plain-text label in the console's colours.
QLabel* label(const QString& text, int pixels, int weight, const QColor& color,
              QWidget* parent = nullptr);

}  // namespace console

// Gives `root` and everything below it the console's look: the page colour,
// the palette, and the style sheet of the controls (fields, buttons, menus,
// scroll bars) in the console's colours, which take precedence over the
// program's own.
void applyConsoleStyle(QWidget* root);

// A white card with a thin border and rounded corners.
class ConsolePanel : public QWidget {
    Q_OBJECT
public:
    explicit ConsolePanel(QWidget* parent = nullptr, int radius = 18);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_radius;
};

// An icon on a rounded square tinted with its colour (or on a filled
// circle, for a badge).
class IconTile : public QWidget {
    Q_OBJECT
public:
    IconTile(const QString& icon, const QColor& color, int size, int iconSize,
             QWidget* parent = nullptr);

    QString iconName() const { return m_icon; }
    void setIconName(const QString& icon);
    void setColor(const QColor& color);
    // A filled circle with the icon in `iconColor`, instead of a tint.
    void setFilledCircle(const QColor& iconColor);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    QColor m_color;
    std::optional<QColor> m_circleIcon;
    int m_iconSize;
};

// The letter of an organisation on a tinted circle (or the position of a
// ranking).
class LetterCircle : public QWidget {
    Q_OBJECT
public:
    LetterCircle(const QString& text, int diameter, QWidget* parent = nullptr);

    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};

// A one-line plain text that is cut with an ellipsis where its room ends
// (a name from a record may be of any length); the full text is its tool
// tip when cut.
class ConsoleElidedLabel : public QWidget {
    Q_OBJECT
public:
    ConsoleElidedLabel(const QString& text, int pixels, int weight, const QColor& color,
                       QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    // What is drawn now, ellipsis included.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_text;
    QColor m_color;
};

// Fills `screen` with the console's page, scrolling when the window is too
// small, and answers a white card of `width` centred on it, its content
// in a column with the card's margins.
ConsolePanel* centredConsoleCard(QWidget* screen, int width);

// A muted icon over a muted line, centred: what a card shows in place of
// an empty table.
QWidget* consoleEmptyState(const QString& icon, const QString& text, QWidget* parent = nullptr);

// A thin horizontal line in the divider colour.
QWidget* consoleDivider(QWidget* parent = nullptr);

}  // namespace dorvane::app
