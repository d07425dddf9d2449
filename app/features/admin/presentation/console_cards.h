#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include "app/features/admin/presentation/console_style.h"

class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace dorvane::app {

// One figure of the console on a white card 238 wide: the label with its
// icon, the value large, and a caption in the card's colour.
class MetricCard : public ConsolePanel {
    Q_OBJECT
public:
    MetricCard(const QString& label, const QString& icon, const QColor& color,
               QWidget* parent = nullptr);

    void setValue(const QString& value, const QString& caption);
    QString label() const;
    QString value() const;
    QString caption() const;

    static constexpr int kWidth = 238;

private:
    QLabel* m_label;
    QLabel* m_value;
    QLabel* m_caption;
};

// A white card with a header (the icon in a tinted square, the title and
// a subtitle) and its content below.
class PanelCard : public ConsolePanel {
    Q_OBJECT
public:
    PanelCard(const QString& icon, const QString& title, const QString& subtitle,
              QWidget* parent = nullptr);

    // Where the content goes.
    QVBoxLayout* body() const { return m_body; }
    QString title() const;

private:
    QLabel* m_title;
    QVBoxLayout* m_body;
};

// A coloured dot, then the label (muted) over the value (bold).
class Legend : public QWidget {
    Q_OBJECT
public:
    Legend(const QColor& color, const QString& label, QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString label() const;
    QString value() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    QLabel* m_label;
    QLabel* m_value;
};

// The platform's activity as three legends: quotes made, service forms and
// the quote volume. With at least 520 px inside the panel the three share
// one line; otherwise each takes a line of its own.
class ActivitySummary : public PanelCard {
    Q_OBJECT
public:
    explicit ActivitySummary(QWidget* parent = nullptr);

    void setValues(int quoteCount, int serviceFormCount, qint64 quoteVolumeMinor);
    const QList<Legend*>& legends() const { return m_legends; }
    bool isOneLine() const { return m_oneLine; }

    static constexpr int kOneLineWidth = 520;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arrange();

    QWidget* m_row;
    QGridLayout* m_grid;
    QList<Legend*> m_legends;
    bool m_oneLine = false;
    bool m_arranged = false;
};

// The activity summary over the whole content width.
class InsightRow : public QWidget {
    Q_OBJECT
public:
    explicit InsightRow(QWidget* parent = nullptr);

    void setValues(int quoteCount, int serviceFormCount, qint64 quoteVolumeMinor);
    ActivitySummary* summary() const { return m_summary; }

private:
    ActivitySummary* m_summary;
};

}  // namespace dorvane::app
