#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include "app/core/design_system/components/app_card.h"
#include "app/features/dashboard/presentation/width_layout_widget.h"

class QLabel;

namespace dorvane::app {

// One insight: its icon in a tinted box, a fixed sentence and its value.
class InsightCard : public AppCard {
    Q_OBJECT
public:
    InsightCard(const QString& icon, const QString& sentence, const QColor& color,
                QWidget* parent = nullptr);

    void setValue(const QString& value);
    QLabel* sentenceLabel() const { return m_sentence; }
    QLabel* valueLabel() const { return m_value; }

private:
    QLabel* m_sentence;
    QLabel* m_value;
};

// The acceptance rate and the number of quotes that expire soon, side by
// side from a width of 640, else one under the other.
class DashboardInsightsSection : public WidthLayoutWidget {
    Q_OBJECT
public:
    explicit DashboardInsightsSection(QWidget* parent = nullptr);

    void set(int acceptanceRate, int expiringSoonCount);

    InsightCard* acceptanceCard() const { return m_acceptance; }
    InsightCard* expiryCard() const { return m_expiry; }
    bool sideBySide() const;

protected:
    int arrange(int width, bool apply) const override;

private:
    InsightCard* m_acceptance;
    InsightCard* m_expiry;
};

}  // namespace dorvane::app
