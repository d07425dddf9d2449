/*
 * Provides the cards the usage analytics is made of: a single metric, a titled panel with an open
 * body, and the activity summary built on that panel. Values travel downwards, from InsightRow to
 * ActivitySummary to its three legends, and become formatted text in the summary. The labels are
 * the only place the shown texts are kept, and the getters read them back from there. The summary
 * also watches the width of its inner row to set the legends side by side or one below the other.
 */
#include "app/features/admin/presentation/console_cards.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/features/admin/domain/admin_formats.h"

namespace dorvane::app {

MetricCard::MetricCard(const QString& label, const QString& icon, const QColor& color,
                       QWidget* parent)
    : ConsolePanel(parent) {
    // The width is fixed so that cards in a wrapping row stay equal whatever their texts.
    setFixedWidth(kWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(6);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    m_label = console::label(label, 13, QFont::Bold, console::kMuted, this);
    m_label->setObjectName(QStringLiteral("metric-label"));
    top->addWidget(m_label, 1);
    top->addWidget(new IconTile(icon, color, 36, 20, this));
    column->addLayout(top);
    // Until the first setValue the card reads "0" with an empty caption.
    m_value = console::label(QStringLiteral("0"), 27, QFont::Black, console::kDisplay, this);
    m_value->setObjectName(QStringLiteral("metric-value"));
    column->addWidget(m_value);
    m_caption = console::label(QString(), 12, QFont::DemiBold, color, this);
    m_caption->setObjectName(QStringLiteral("metric-caption"));
    column->addWidget(m_caption);
}

// Both texts arrive ready for display; the card does no formatting.
void MetricCard::setValue(const QString& value, const QString& caption) {
    m_value->setText(value);
    m_caption->setText(caption);
}

QString MetricCard::label() const {
    return m_label->text();
}

QString MetricCard::value() const {
    return m_value->text();
}

QString MetricCard::caption() const {
    return m_caption->text();
}

PanelCard::PanelCard(const QString& icon, const QString& title, const QString& subtitle,
                     QWidget* parent)
    : ConsolePanel(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(18);
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    // Aligned to the top, the tile stays beside the title when the subtitle wraps to more lines.
    header->addWidget(new IconTile(icon, console::kAccent, 40, 22, this), 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    m_title = console::label(title, 16, QFont::Bold, console::kDisplay, this);
    m_title->setObjectName(QStringLiteral("panel-title"));
    titles->addWidget(m_title);
    QLabel* sub = console::label(subtitle, 13, QFont::Normal, console::kMuted, this);
    sub->setObjectName(QStringLiteral("panel-subtitle"));
    sub->setWordWrap(true);
    titles->addWidget(sub);
    header->addLayout(titles, 1);
    column->addLayout(header);
    // Left empty for the panel's user, who adds widgets through body(). With no spacing here, the
    // contents set their own gaps.
    m_body = new QVBoxLayout;
    m_body->setSpacing(0);
    column->addLayout(m_body);
}

QString PanelCard::title() const {
    return m_title->text();
}

Legend::Legend(const QColor& color, const QString& label, QWidget* parent)
    : QWidget(parent), m_color(color) {
    auto* column = new QVBoxLayout(this);
    // Room for the dot before the texts.
    column->setContentsMargins(20, 0, 0, 0);
    column->setSpacing(2);
    m_label = console::label(label, 13, QFont::Normal, console::kMuted, this);
    m_label->setObjectName(QStringLiteral("legend-label"));
    column->addWidget(m_label);
    m_value = console::label(QStringLiteral("0"), 18, QFont::Bold, console::kDisplay, this);
    m_value->setObjectName(QStringLiteral("legend-value"));
    column->addWidget(m_value);
}

void Legend::setValue(const QString& value) {
    m_value->setText(value);
}

QString Legend::label() const {
    return m_label->text();
}

QString Legend::value() const {
    return m_value->text();
}

void Legend::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    // The dot follows the label's real position, so it stays level with the label and not with the
    // value below. A label at the top and 17 high has its centre at y = 8, which puts the dot from
    // 3 to 13. Across, it covers 2 to 12 and leaves 8 before the texts at 20.
    const int y = m_label->geometry().center().y();
    painter.drawEllipse(QRectF(2, y - 5, 10, 10));
}

ActivitySummary::ActivitySummary(QWidget* parent)
    : PanelCard(QStringLiteral("show_chart"), QStringLiteral("Platform aktivitesi"),
                QStringLiteral("Son 1.000 teklif ve servis formundan hesaplanır"), parent) {
    setObjectName(QStringLiteral("admin-activity-summary"));
    m_row = new QWidget(this);
    m_grid = new QGridLayout(m_row);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(20);
    m_grid->setVerticalSpacing(16);
    // setValues fills the legends by index, so this order of quotes, service forms and volume must
    // match it.
    m_legends = {new Legend(console::kAccent, QStringLiteral("Oluşturulan teklif"), m_row),
                 new Legend(console::kBlue, QStringLiteral("Servis formu"), m_row),
                 new Legend(console::kAmber, QStringLiteral("Teklif hacmi"), m_row)};
    m_legends[0]->setObjectName(QStringLiteral("admin-legend-quotes"));
    m_legends[1]->setObjectName(QStringLiteral("admin-legend-service-forms"));
    m_legends[2]->setObjectName(QStringLiteral("admin-legend-volume"));
    // Their widths come from the line's shares alone.
    for (Legend* legend : m_legends)
        legend->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    body()->addWidget(m_row);
    // The row is watched, and not the card, because the legends have only the row's width, which
    // is less than the card's by the panel's margins.
    m_row->installEventFilter(this);
    // Puts the legends into the grid at once, without waiting for a resize.
    arrange();
}

void ActivitySummary::setValues(int quoteCount, int serviceFormCount, qint64 quoteVolumeMinor) {
    m_legends[0]->setValue(formatAdminCount(quoteCount));
    m_legends[1]->setValue(formatAdminCount(serviceFormCount));
    m_legends[2]->setValue(formatAdminVolume(quoteVolumeMinor));
}

bool ActivitySummary::eventFilter(QObject* watched, QEvent* event) {
    // The row's width() is already the new one when this event arrives. The event is then passed
    // on, so the row's own layout still handles it.
    if (watched == m_row && event->type() == QEvent::Resize)
        arrange();
    return PanelCard::eventFilter(watched, event);
}

void ActivitySummary::arrange() {
    const bool oneLine = m_row->width() >= kOneLineWidth;
    // Only a change of form moves anything. m_arranged lets the first call through, when m_oneLine
    // does not yet describe the grid.
    if (m_arranged && oneLine == m_oneLine)
        return;
    m_arranged = true;
    m_oneLine = oneLine;
    // Takes the legends out of their old cells without deleting them; they remain children of the
    // row.
    for (Legend* legend : m_legends)
        m_grid->removeWidget(legend);
    // Legend i goes to column i of the first row, or to row i of the first column. When stacked,
    // the second and third columns must fall back to stretch 0, or they would hold two thirds of
    // the width empty.
    for (int i = 0; i < m_legends.size(); ++i) {
        if (oneLine) {
            m_grid->addWidget(m_legends[i], 0, i);
        } else {
            m_grid->addWidget(m_legends[i], i, 0);
        }
    }
    // Equal shares: each (width - 40) / 3 in one line.
    for (int i = 0; i < 3; ++i)
        m_grid->setColumnStretch(i, oneLine || i == 0 ? 1 : 0);
}

InsightRow::InsightRow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("admin-insight-row"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_summary = new ActivitySummary(this);
    layout->addWidget(m_summary);
}

void InsightRow::setValues(int quoteCount, int serviceFormCount, qint64 quoteVolumeMinor) {
    // Passed on unchanged; the summary does the formatting.
    m_summary->setValues(quoteCount, serviceFormCount, quoteVolumeMinor);
}

}  // namespace dorvane::app
