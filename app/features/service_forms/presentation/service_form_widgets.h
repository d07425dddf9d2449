#pragma once

// Small views the service-form screens share: the brand's green panels,
// tinted icon boxes and section headings.

#include <QColor>
#include <QString>
#include <QWidget>

#include "app/core/design_system/app_text.h"
#include "app/core/domain/quote_item.h"

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace dorvane::app {

// The brand gradient, dark to light green.
inline const QColor kBrandDark(0x064E3B);
inline const QColor kBrandLight(0x0F9F75);

// A panel filled with a green gradient from its top left to its bottom
// right, with rounded corners; what it holds is written in white.
class GradientPanel : public QWidget {
    Q_OBJECT
public:
    GradientPanel(QColor from, QColor to, int radius, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_from;
    QColor m_to;
    int m_radius;
};

// A card area with a thin outline and rounded corners, optionally tinted
// with the primary colour (opacity 0 for none).
class OutlinedBox : public QWidget {
    Q_OBJECT
public:
    OutlinedBox(int radius, double tint = 0, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_radius;
    double m_tint;
};

// Running text with room between its lines (`lineHeight` times the font's
// size), wrapped at the width it is given. Plain text.
class SpacedText : public QWidget {
    Q_OBJECT
public:
    SpacedText(const QString& text, double lineHeight, QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Lays the text out at `width`; answers the height it takes.
    int layOut(int width, QPainter* painter) const;

    QString m_text;
    double m_lineHeight;
};

// A round icon button (a tile's edit or delete) with a tooltip; its icon
// is drawn in the theme's ink.
QToolButton* makeIconButton(const QString& icon, const QString& tooltip, QWidget* parent);

// A divider, then a row with `label` at the left and `amount` at the right,
// added to `layout`; answers the amount's label.
QLabel* addTotalRow(QVBoxLayout* layout, QWidget* owner, const QString& label,
                    const QString& amount, TextRole amountRole);

// A line's amount without discount or tax as money of `currency`; a dash
// for one too large for the stored units.
QString lineAmountText(const QuoteItem& item, const QString& currency, const QString& localeTag);

// A heading of a card: the icon in a tinted box, the title with the
// subtitle in small text 4 below it.
QWidget* makeSectionTitle(const QString& icon, const QString& title, const QString& subtitle);

// A plain-text label in white (on the green panels) of a text role's size.
QLabel* makeWhiteLabel(const QString& text, int pixelSize, int weight, double opacity = 1.0);
// The same for a text from a record (an address, a name): it wraps, inside a
// long word too, so that it never makes the page wider than the window.
QLabel* makeWhiteWrappingLabel(const QString& text, int pixelSize, int weight,
                               double opacity = 1.0);

}  // namespace dorvane::app
