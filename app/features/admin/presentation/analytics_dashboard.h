#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include "app/features/admin/domain/admin_figures.h"
#include "app/features/admin/presentation/console_cards.h"

class QBoxLayout;
class QHBoxLayout;

namespace dorvane::app {

// A pill of one usage figure: an icon and a bold text in its colour, on
// the colour faintly.
class UsageChip : public QWidget {
    Q_OBJECT
public:
    UsageChip(const QString& icon, const QString& text, const QColor& color,
              QWidget* parent = nullptr);

    QString text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    QString m_text;
    QColor m_color;
};

// One place of the ranking: its number, the organisation's name and three
// chips (quotes, service forms, volume). Below 620 px the name stands
// above the chips; wider, the two share the line 3 : 4.
class OrganizationUsageRow : public QWidget {
    Q_OBJECT
public:
    explicit OrganizationUsageRow(const OrganizationUsage& usage, QWidget* parent = nullptr);

    const OrganizationUsage& usage() const { return m_usage; }
    QList<UsageChip*> chips() const { return m_chips; }
    bool isNarrow() const { return m_narrow; }

    static constexpr int kNarrowBelow = 620;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool narrow);

    OrganizationUsage m_usage;
    QWidget* m_name;
    QWidget* m_chipBox;
    QList<UsageChip*> m_chips;
    QBoxLayout* m_layout;
    bool m_narrow = false;
    bool m_arranged = false;
};

// The usage analytics: the platform's totals, its activity, and the ten
// organisations that use it most, counted in documents.
class AnalyticsDashboard : public QWidget {
    Q_OBJECT
public:
    explicit AnalyticsDashboard(QWidget* parent = nullptr);

    void setData(const AdminLists& lists, const AdminFigures& figures);

    QList<MetricCard*> metrics() const { return m_metrics; }
    InsightRow* insights() const { return m_insights; }
    QList<OrganizationUsageRow*> rankingRows() const;
    int rankingDividers() const;
    bool isRankingEmpty() const;

private:
    QList<MetricCard*> m_metrics;
    InsightRow* m_insights;
    PanelCard* m_ranking;
    QWidget* m_rankingList;
    QVBoxLayout* m_rankingRows;
    QList<OrganizationUsage> m_shownRanking;
    bool m_rankingBuilt = false;
};

}  // namespace dorvane::app
