/*
 * Lays out two cards, each with one figure, as a pair that shares a row or stacks, depending on
 * the width. The cards are built once with fixed sentences and empty values, and set() later
 * replaces only the value texts. arrange() measures and places from the same numbers, so the
 * height it returns matches the geometry it applies. sideBySide() puts the current width to the
 * same layout rule.
 */
#include "app/features/dashboard/presentation/dashboard_insights_section.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>

#include "app/core/design_system/app_text.h"
#include "app/core/design_system/components/tinted_icon_box.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/theme/app_theme.h"
#include "app/features/dashboard/domain/dashboard_layout.h"
#include "app/features/dashboard/domain/dashboard_texts.h"
#include "app/features/dashboard/presentation/dashboard_style.h"

namespace dorvane::app {

namespace {

constexpr int kGap = 12;

}  // namespace

// The base card starts without a child, and setChild() hands over the row once it is filled. Only
// the sentence has a stretch factor, so it takes the spare width and wraps, while the icon and the
// value sit centred beside it.
InsightCard::InsightCard(const QString& icon, const QString& sentence, const QColor& color,
                         QWidget* parent)
    : AppCard(nullptr, QMargins(16, 16, 16, 16), {}, std::nullopt, parent) {
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // A 24 icon padded 12.
    row->addWidget(new TintedIconBox(
                       icon, {.side = 48, .radius = 14, .iconSize = 24, .color = color}, content),
                   0, Qt::AlignVCenter);
    m_sentence = makeLabel(sentence, TextRole::bodyMedium, content);
    m_sentence->setObjectName(QStringLiteral("insight-sentence"));
    m_sentence->setWordWrap(true);
    row->addWidget(m_sentence, 1);
    m_value = makeLabel(QString(), TextRole::headlineSmall, content);
    m_value->setObjectName(QStringLiteral("insight-value"));
    // Changing a copy of the label's font keeps the family and size of its text role and alters
    // only the weight.
    QFont valueFont = m_value->font();
    valueFont.setWeight(QFont::Bold);
    m_value->setFont(valueFont);
    m_value->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(color)));
    row->addWidget(m_value, 0, Qt::AlignVCenter);
    setChild(content);
}

void InsightCard::setValue(const QString& value) {
    m_value->setText(value);
}

DashboardInsightsSection::DashboardInsightsSection(QWidget* parent) : WidthLayoutWidget(parent) {
    setObjectName(QStringLiteral("dashboard-insights"));
    const AppLocalizations& texts = AppLocalizations::of(parent);
    m_acceptance = new InsightCard(QStringLiteral("show_chart"), texts.dashboardInsightAcceptance(),
                                   dashboard_colors::accepted, this);
    m_acceptance->setObjectName(QStringLiteral("dashboard-insight-acceptance"));
    m_expiry = new InsightCard(QStringLiteral("schedule"), texts.dashboardInsightExpiry(),
                               dashboard_colors::pending, this);
    m_expiry->setObjectName(QStringLiteral("dashboard-insight-expiry"));
}

void DashboardInsightsSection::set(int acceptanceRate, int expiringSoonCount) {
    m_acceptance->setValue(rateInsightText(acceptanceRate));
    m_expiry->setValue(QString::number(expiringSoonCount));
}

bool DashboardInsightsSection::sideBySide() const {
    return dashboard_layout::insightsSideBySide(width());
}

int DashboardInsightsSection::arrange(int width, bool apply) const {
    if (dashboard_layout::insightsSideBySide(width)) {
        // Integer division can drop a pixel. At 701, half is (701 - 12) / 2 = 344 and the second
        // card starts at 701 - 344 = 357: both stay equally wide, the right edge is met, and the
        // gap grows to 13.
        const int half = (width - kGap) / 2;
        // Both cards take the taller height, so their bottom edges line up.
        const int h = qMax(heightAt(m_acceptance, half), heightAt(m_expiry, half));
        if (apply) {
            m_acceptance->setGeometry(0, 0, half, h);
            m_expiry->setGeometry(width - half, 0, half, h);
        }
        return h;
    }
    const int first = heightAt(m_acceptance, width);
    const int second = heightAt(m_expiry, width);
    if (apply) {
        m_acceptance->setGeometry(0, 0, width, first);
        m_expiry->setGeometry(0, first + kGap, width, second);
    }
    return first + kGap + second;
}

}  // namespace dorvane::app
