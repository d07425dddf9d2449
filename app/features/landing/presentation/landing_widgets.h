#pragma once

// The landing page's building blocks: its fixed colours, selectable texts,
// the card grid and the three kinds of card.

#include <QColor>
#include <QLayout>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;

namespace dorvane::app {

// The page's own colours: it is the product's public page and looks the
// same in either theme of the app.
namespace landing_colors {
inline const QColor kInk(0x10231D);
inline const QColor kMuted(0x4B635B);
inline const QColor kPage(0xF3F8F6);
inline const QColor kWhite(0xFFFFFF);
inline const QColor kBorder(0xDCE8E2);
inline const QColor kBrand(0x0B7A5C);
inline const QColor kDark(0x0B231C);
inline const QColor kDarkCard(0x12332A);
inline const QColor kOnDark(0xF0FDF8);
inline const QColor kOnDarkMuted(0xA7C4B9);
}  // namespace landing_colors

// A plain-text label whose text can be selected and copied.
QLabel* landingText(const QString& text, int pixelSize, int weight, const QColor& color,
                    QWidget* parent = nullptr, Qt::Alignment alignment = Qt::AlignLeft);

// A button of the page: "filled", "outlined", "text" or "tonal".
QPushButton* landingButton(const QString& label, const QString& variant,
                           std::function<void()> onPressed, const QString& icon = QString(),
                           QWidget* parent = nullptr);

// A small rounded pill with a text.
QLabel* landingPill(const QString& text, const QColor& foreground, const QColor& background,
                    QWidget* parent = nullptr);

// Centres `content` at most `maxWidth` wide.
QWidget* centered(QWidget* content, int maxWidth, QWidget* parent = nullptr);

// Rows of equal-width cards, 16 between cards and between rows; the number
// of columns follows the width the grid has.
class CardGridLayout : public QLayout {
public:
    using Columns = std::function<int(int width)>;

    explicit CardGridLayout(Columns columns, QWidget* parent = nullptr);
    ~CardGridLayout() override;

    int columnsFor(int width) const { return m_columns(width); }

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(m_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

private:
    // Lays the items out in `rect` (or only measures); answers the height.
    int arrange(const QRect& rect, bool apply) const;

    Columns m_columns;
    QList<QLayoutItem*> m_items;
};

// The grid of a content section: 3 columns from 900, 2 from 580, else 1.
class ResponsiveCards : public QWidget {
    Q_OBJECT
public:
    explicit ResponsiveCards(const QList<QWidget*>& cards, QWidget* parent = nullptr);
    int columns() const;
};

// The grid of the downloads: 3 columns from 980, 2 from 620, else 1.
class DownloadGrid : public QWidget {
    Q_OBJECT
public:
    explicit DownloadGrid(const QList<QWidget*>& cards, QWidget* parent = nullptr);
    int columns() const;
};

class FeatureCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinHeight = 318;
    static constexpr int kBandHeight = 124;

    FeatureCard(const QString& symbol, const QString& title, const QString& text,
                const QString& tag, const QColor& accent, QWidget* parent = nullptr);

    QString title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    QString m_title;
    QColor m_accent;
};

// The progress bar of a step card: filled to the step's share.
class StepProgress : public QWidget {
    Q_OBJECT
public:
    explicit StepProgress(double value, QWidget* parent = nullptr);
    double value() const { return m_value; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_value;
};

class StepCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinHeight = 270;

    StepCard(const QString& number, const QString& symbol, const QString& title,
             const QString& text, QWidget* parent = nullptr);

    StepProgress* progress() const { return m_progress; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    StepProgress* m_progress;
};

class DownloadCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinHeight = 230;

    // Without an action its button cannot be pressed.
    DownloadCard(const QString& title, const QString& text, const QString& symbol,
                 const QColor& accent, const QString& buttonLabel, std::function<void()> action,
                 const QString& tag, QWidget* parent = nullptr);

    QString title() const { return m_title; }
    QPushButton* button() const { return m_button; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    QString m_symbol;
    QColor m_accent;
    QPushButton* m_button;
};

}  // namespace dorvane::app
