#include "app/features/dashboard/presentation/quick_actions.h"

#include <QPainter>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/clamped_text.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/theme/app_theme.h"
#include "app/features/dashboard/domain/dashboard_layout.h"
#include "app/features/dashboard/presentation/dashboard_style.h"

namespace dorvane::app {

namespace {

constexpr int kGap = 12;
constexpr int kPad = 14;
constexpr int kIconBox = 44;
constexpr int kIconGap = 10;
constexpr int kArrow = 18;
constexpr int kArrowGap = 6;

QFont titleFont() {
    return dashboardFont(14, 700);
}
QFont descriptionFont() {
    return dashboardFont(12.5, 400);
}

}  // namespace

DashboardActionCard::DashboardActionCard(const QString& icon, const QString& title,
                                         const QString& description, std::function<void()> onTap,
                                         const QColor& accent, bool highlighted, QWidget* parent)
    : QAbstractButton(parent),
      m_icon(icon),
      m_title(title),
      m_description(description),
      m_onTap(std::move(onTap)),
      m_accent(accent),
      m_highlighted(highlighted) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(title);
    setAccessibleDescription(description);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] {
        runAction([this] {
            if (m_onTap)
                m_onTap();
        });
    });
}

int DashboardActionCard::cardHeight() {
    const int text =
        QFontMetrics(titleFont()).height() + 4 + 2 * QFontMetrics(descriptionFont()).lineSpacing();
    return 2 * kPad + qMax(kIconBox, text);
}

QSize DashboardActionCard::sizeHint() const {
    return QSize(240, cardHeight());
}

QRect DashboardActionCard::textArea() const {
    const int left = kPad + kIconBox + kIconGap;
    return QRect(left, kPad, qMax(1, width() - left - kPad - kArrow - kArrowGap),
                 height() - 2 * kPad);
}

QStringList DashboardActionCard::shownDescription() const {
    return clampText(m_description, descriptionFont(), textArea().width(), 2);
}

void DashboardActionCard::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void DashboardActionCard::leaveEvent(QEvent* event) {
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void DashboardActionCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppThemeData& theme = AppTheme::current();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor titleColor;
    QColor descriptionColor;
    QColor iconColor;
    if (m_highlighted) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(brandGradient(box));
        painter.drawRoundedRect(box, 16, 16);
        titleColor = Qt::white;
        descriptionColor = withOpacity(Qt::white, 0.78);
        iconColor = Qt::white;
        painter.setBrush(withOpacity(Qt::white, 0.16));
    } else {
        painter.setPen(QPen(withOpacity(m_accent, 0.18), 1));
        painter.setBrush(blend(theme.palette.surface, m_accent, 0.07));
        painter.drawRoundedRect(box, 16, 16);
        titleColor = theme.palette.ink;
        descriptionColor = theme.palette.muted;
        iconColor = m_accent;
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(m_accent, 0.12));
    }
    const QRectF iconBox(kPad, (height() - kIconBox) / 2.0, kIconBox, kIconBox);
    painter.drawRoundedRect(iconBox, 12, 12);
    AppIcons::paint(painter, m_icon, iconBox, 24, iconColor);
    AppIcons::paint(painter, QStringLiteral("arrow_forward"),
                    QRectF(width() - kPad - kArrow, (height() - kArrow) / 2.0, kArrow, kArrow),
                    kArrow, iconColor);
    if (m_hovered || hasFocus()) {
        painter.setPen(QPen(withOpacity(m_highlighted ? Qt::white : m_accent, 0.45), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 15, 15);
    }

    const QRect area = textArea();
    const QFontMetrics titleMetrics(titleFont());
    const QFontMetrics descriptionMetrics(descriptionFont());
    const QStringList lines = shownDescription();
    const int block = titleMetrics.height() + 4 + descriptionMetrics.lineSpacing() * lines.size();
    int y = area.top() + (area.height() - block) / 2;
    painter.setFont(titleFont());
    painter.setPen(titleColor);
    painter.drawText(QRect(area.left(), y, area.width(), titleMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     titleMetrics.elidedText(m_title, Qt::ElideRight, area.width()));
    y += titleMetrics.height() + 4;
    painter.setFont(descriptionFont());
    painter.setPen(descriptionColor);
    for (const QString& line : lines) {
        painter.drawText(QRect(area.left(), y, area.width(), descriptionMetrics.lineSpacing()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
        y += descriptionMetrics.lineSpacing();
    }
}

QuickActions::QuickActions(Actions actions, const AppLocalizations& texts, QWidget* parent)
    : WidthLayoutWidget(parent) {
    setObjectName(QStringLiteral("dashboard-quick-actions"));
    const struct {
        const char* name;
        const char* icon;
        QString title;
        QString description;
        std::function<void()> action;
        QColor accent;
        bool highlighted;
    } entries[] = {
        {"dashboard-action-new-quote", "add", texts.dashboardNewQuote(),
         texts.dashboardNewQuoteDescription(), actions.newQuote, dashboard_colors::brandEnd, true},
        {"dashboard-action-new-service-form", "business", texts.dashboardNewServiceForm(),
         texts.dashboardNewServiceFormDescription(), actions.newServiceForm,
         dashboard_colors::serviceForm, true},
        {"dashboard-action-customers", "person_add", texts.dashboardAddCustomer(),
         texts.dashboardAddCustomerDescription(), actions.customers, dashboard_colors::rate, false},
        {"dashboard-action-products", "add_box", texts.dashboardAddProduct(),
         texts.dashboardAddProductDescription(), actions.products, dashboard_colors::pending,
         false},
        {"dashboard-action-quotes", "description", texts.dashboardQuotes(),
         texts.dashboardQuotesDescription(), actions.quotes, dashboard_colors::accepted, false},
    };
    for (const auto& entry : entries) {
        auto* card =
            new DashboardActionCard(QString::fromLatin1(entry.icon), entry.title, entry.description,
                                    entry.action, entry.accent, entry.highlighted, this);
        card->setObjectName(QString::fromLatin1(entry.name));
        m_cards << card;
    }
}

int QuickActions::arrange(int width, bool apply) const {
    const int perRow = dashboard_layout::actionsPerRow(width);
    const int cardWidth = dashboard_layout::actionCardWidth(width);
    const int height = DashboardActionCard::cardHeight();
    for (int i = 0; apply && i < m_cards.size(); ++i) {
        m_cards[i]->setGeometry((i % perRow) * (cardWidth + kGap), (i / perRow) * (height + kGap),
                                cardWidth, height);
    }
    const int rows = (static_cast<int>(m_cards.size()) + perRow - 1) / perRow;
    return rows * height + (rows - 1) * kGap;
}

}  // namespace dorvane::app
