/*
 * Turns the loaded lists and their figures into four metric cards, an activity summary and a
 * ranking of organisations. The dashboard's constructor builds the fixed frame once; setData then
 * writes new values into it and rebuilds the ranking only when it differs from the one on show. A
 * ranking row creates its name and chips once and merely places them anew when its width crosses
 * the threshold. Rows, dividers and the empty text are direct children of one list widget, where
 * the query methods look them up.
 */
#include "app/features/admin/presentation/analytics_dashboard.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/wrap_layout.h"
#include "app/features/admin/domain/admin_formats.h"

namespace dorvane::app {

namespace {

constexpr int kChipIcon = 16;

// The band between two places of the ranking: 24 high, a line through it.
class RankingDivider : public QWidget {
public:
    explicit RankingDivider(QWidget* parent) : QWidget(parent) {
        // Without Q_OBJECT the class cannot be searched for by type, so rankingDividers() counts
        // by this name. The two strings must stay equal.
        setObjectName(QStringLiteral("admin-ranking-divider"));
        setFixedHeight(24);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(console::kDivider, 1));
        // At the fixed height of 24 the line lies at y = 12. The list has no spacing of its own,
        // so this band is the whole gap between two rows.
        painter.drawLine(0, height() / 2, width(), height() / 2);
    }
};

}  // namespace

// The font is set here because sizeHint measures with it and paintEvent draws with it. The text is
// painted and not held by a label, so the accessible name carries it to assistive tools. The fixed
// policy keeps the chip at its hint.
UsageChip::UsageChip(const QString& icon, const QString& text, const QColor& color, QWidget* parent)
    : QWidget(parent), m_icon(icon), m_text(text), m_color(color) {
    setObjectName(QStringLiteral("admin-usage-chip"));
    setFont(console::font(13, QFont::Bold));
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize UsageChip::sizeHint() const {
    // Left pad, icon, gap, text and right pad: 46 plus the text, so a text 70 wide gives a chip of
    // 116 by 32. paintEvent uses the same offsets; change them together.
    return QSize(12 + kChipIcon + 6 + fontMetrics().horizontalAdvance(m_text) + 12, 32);
}

void UsageChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = m_color;
    fill.setAlphaF(0.09f);
    QColor border = m_color;
    border.setAlphaF(0.20f);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    // The pen is 1 wide and centred on its path, so the half-pixel inset keeps the outline sharp
    // and inside the widget. At height 32 the pill is 31 high with a radius of 15.5.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    AppIcons::paint(painter, m_icon, QRectF(12, (height() - kChipIcon) / 2.0, kChipIcon, kChipIcon),
                    kChipIcon, m_color);
    painter.setPen(m_color);
    painter.setFont(font());
    // The text starts at x = 34, after the pad, icon and gap. Only the left edge of this rectangle
    // matters, since the text is aligned to it.
    painter.drawText(QRect(12 + kChipIcon + 6, 0, width(), height()),
                     Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

OrganizationUsageRow::OrganizationUsageRow(const OrganizationUsage& usage, QWidget* parent)
    : QWidget(parent), m_usage(usage) {
    setObjectName(QStringLiteral("admin-usage-row"));
    m_name = new QWidget(this);
    auto* nameLine = new QHBoxLayout(m_name);
    nameLine->setContentsMargins(0, 0, 0, 0);
    nameLine->setSpacing(12);
    nameLine->addWidget(new LetterCircle(QString::number(usage.position), 34, m_name));
    auto* name =
        new ConsoleElidedLabel(usage.organization.name, 15, QFont::Bold, console::kInk, m_name);
    name->setObjectName(QStringLiteral("admin-usage-name"));
    nameLine->addWidget(name, 1);

    m_chipBox = new QWidget(this);
    auto* chips = new WrapLayout(m_chipBox, 8);
    m_chips = {new UsageChip(QStringLiteral("description"),
                             formatAdminCount(usage.quoteCount) + QStringLiteral(" teklif"),
                             console::kAccent, m_chipBox),
               new UsageChip(QStringLiteral("home_repair_service"),
                             formatAdminCount(usage.serviceFormCount) + QStringLiteral(" servis"),
                             console::kBlue, m_chipBox),
               new UsageChip(QStringLiteral("payments"), formatAdminVolume(usage.volume),
                             console::kBrown, m_chipBox)};
    for (UsageChip* chip : m_chips)
        chips->addWidget(chip);

    // A plain QBoxLayout, because arrange() switches its direction later.
    m_layout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // Fills the layout before any resize event has come; the first one then switches to the wide
    // form if there is room.
    arrange(true);
}

void OrganizationUsageRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A width of 619 is narrow, 620 is already wide.
    arrange(event->size().width() < kNarrowBelow);
}

void OrganizationUsageRow::arrange(bool narrow) {
    // Resizing within one form changes nothing here. m_arranged lets the first call through
    // whatever m_narrow starts with.
    if (m_arranged && narrow == m_narrow)
        return;
    m_arranged = true;
    m_narrow = narrow;
    // takeAt hands over the layout item, and deleting it leaves its widget alone, so the name and
    // the chip box live on as children of the row. In the wide form the second item is the nested
    // layout, which goes with its own items.
    while (m_layout->count() > 0)
        delete m_layout->takeAt(0);
    if (narrow) {
        m_layout->setDirection(QBoxLayout::TopToBottom);
        m_layout->setSpacing(10);
        m_layout->addWidget(m_name);
        m_layout->addWidget(m_chipBox);
        m_chipBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    } else {
        m_layout->setDirection(QBoxLayout::LeftToRight);
        m_layout->setSpacing(20);
        // With the 4 below, the name gets three sevenths: a row 720 wide less the spacing of 20
        // splits into 300 and 400, as long as the contents fit.
        m_layout->addWidget(m_name, 3);
        // The chips keep to the right of their share.
        auto* right = new QHBoxLayout;
        right->addStretch(1);
        right->addWidget(m_chipBox);
        m_layout->addLayout(right, 4);
        // Maximum stops the box from growing past its hint, so the stretch before it takes the
        // spare width. The narrow form sets Preferred again to let the box use the full line.
        m_chipBox->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    }
}

AnalyticsDashboard::AnalyticsDashboard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("admin-analytics"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);

    auto* metricRow = new QWidget(this);
    auto* wrap = new WrapLayout(metricRow, 14);
    // setData addresses the cards by their place in this table, so a new order here needs the same
    // order there.
    const struct {
        const char* name;
        const char* label;
        const char* icon;
        QColor color;
    } metrics[] = {
        {"admin-metric-users", "Kayıtlı kullanıcı", "groups", console::kBlue},
        {"admin-metric-quotes", "Toplam teklif", "description", console::kAccent},
        {"admin-metric-service-forms", "Servis formu", "home_repair_service", console::kBlue},
        {"admin-metric-volume", "Toplam işlem hacmi", "trending_up", console::kAmber},
    };
    for (const auto& m : metrics) {
        // The labels hold Turkish letters and need UTF-8; names and icons are plain ASCII.
        auto* card = new MetricCard(QString::fromUtf8(m.label), QString::fromLatin1(m.icon),
                                    m.color, metricRow);
        card->setObjectName(QString::fromLatin1(m.name));
        wrap->addWidget(card);
        m_metrics << card;
    }
    column->addWidget(metricRow);

    m_insights = new InsightRow(this);
    column->addWidget(m_insights);

    m_ranking =
        new PanelCard(QStringLiteral("leaderboard"), QStringLiteral("Firma performansı"),
                      QStringLiteral("Toplam doküman kullanımına göre öne çıkan firmalar"), this);
    m_ranking->setObjectName(QStringLiteral("admin-ranking"));
    // A widget of its own for the ranking's contents keeps the card's title and subtitle out of
    // the searches among direct children.
    m_rankingList = new QWidget(m_ranking);
    m_rankingRows = new QVBoxLayout(m_rankingList);
    m_rankingRows->setContentsMargins(0, 0, 0, 0);
    m_rankingRows->setSpacing(0);
    m_ranking->body()->addWidget(m_rankingList);
    column->addWidget(m_ranking);
}

// Cards and summary are rewritten at every call; the ranking comes last because it may return
// early.
void AnalyticsDashboard::setData(const AdminLists& lists, const AdminFigures& figures) {
    m_metrics[0]->setValue(
        formatAdminCount(lists.users.size()),
        formatAdminCount(lists.organizations.size()) + QStringLiteral(" firmada"));
    m_metrics[1]->setValue(formatAdminCount(lists.quotes.size()),
                           QStringLiteral("Son 1.000 kayıt"));
    m_metrics[2]->setValue(formatAdminCount(lists.serviceForms.size()),
                           QStringLiteral("Son 1.000 kayıt"));
    m_metrics[3]->setValue(formatAdminVolume(figures.totalVolume),
                           QStringLiteral("Teklif + servis formu"));
    // The summary takes the volume of the quotes alone, while the fourth card above shows the
    // total.
    m_insights->setValues(static_cast<int>(lists.quotes.size()),
                          static_cast<int>(lists.serviceForms.size()), figures.quoteVolume);

    // The search does not apply to the ranking: all loaded organisations.
    const QList<OrganizationUsage> ranking = rankOrganizations(lists.organizations, figures);
    // An unchanged ranking keeps its widgets. The flag is needed for the first call: an empty
    // ranking equals the empty initial list, and without the flag the empty text would never
    // appear.
    if (m_rankingBuilt && ranking == m_shownRanking)
        return;
    m_rankingBuilt = true;
    m_shownRanking = ranking;
    // takeAt returns null once the layout is empty. The widget is deleted at once and not later,
    // so the searches below never find an old row; pointers from an earlier rankingRows() are
    // invalid after this.
    while (QLayoutItem* item = m_rankingRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (ranking.isEmpty()) {
        QLabel* empty = console::label(QStringLiteral("Analiz için henüz firma verisi bulunmuyor."),
                                       14, QFont::Normal, console::kMuted, m_rankingList);
        empty->setObjectName(QStringLiteral("admin-ranking-empty"));
        m_rankingRows->addWidget(empty);
        return;
    }
    // A divider goes before every row but the first: three rows make two dividers and five layout
    // items.
    for (int i = 0; i < ranking.size(); ++i) {
        if (i > 0)
            m_rankingRows->addWidget(new RankingDivider(m_rankingList));
        m_rankingRows->addWidget(new OrganizationUsageRow(ranking[i], m_rankingList));
    }
}

QList<OrganizationUsageRow*> AnalyticsDashboard::rankingRows() const {
    // Children come in the order they were created, which is the order of the ranking.
    return m_rankingList->findChildren<OrganizationUsageRow*>(QString(),
                                                              Qt::FindDirectChildrenOnly);
}

int AnalyticsDashboard::rankingDividers() const {
    return static_cast<int>(m_rankingList
                                ->findChildren<QWidget*>(QStringLiteral("admin-ranking-divider"),
                                                         Qt::FindDirectChildrenOnly)
                                .size());
}

bool AnalyticsDashboard::isRankingEmpty() const {
    // Also false before the first setData, since the text is only created there.
    return m_rankingList->findChild<QLabel*>(QStringLiteral("admin-ranking-empty"),
                                             Qt::FindDirectChildrenOnly) != nullptr;
}

}  // namespace dorvane::app
