/*
 * Paints and builds the small visual parts that service form pages are put together from: filled
 * and outlined backgrounds, wrapped text with its own line spacing, icon buttons, total rows,
 * section headings and white labels. The widgets draw themselves in their paint events, while the
 * free functions return ordinary Qt widgets already styled. Widgets made without a parent belong
 * to the caller, who must put them in a layout or give them one. Colours, fonts and icons come
 * from the current theme, some read at each paint and others once, when the widget is made.
 */
#include "app/features/service_forms/presentation/service_form_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/components/tinted_icon_box.h"
#include "app/core/design_system/wrapping_label.h"
#include "app/core/money/money.h"
#include "app/core/theme/app_theme.h"
#include "app/features/service_forms/domain/service_form_rules.h"

#include <QtMath>

namespace dorvane::app {

GradientPanel::GradientPanel(QColor from, QColor to, int radius, QWidget* parent)
    : QWidget(parent), m_from(from), m_to(to), m_radius(radius) {}

void GradientPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient follows the widget's current size, running corner to corner, so it is rebuilt
    // at each paint.
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, m_from);
    gradient.setColorAt(1, m_to);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}

OutlinedBox::OutlinedBox(int radius, double tint, QWidget* parent)
    : QWidget(parent), m_radius(radius), m_tint(tint) {}

void OutlinedBox::paintEvent(QPaintEvent*) {
    const AppThemeData& theme = AppTheme::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme.palette.divider, 1));
    // A tint of zero or less leaves only the outline, and whatever lies behind shows through.
    painter.setBrush(m_tint > 0 ? withOpacity(theme.colorScheme.primary, m_tint)
                                : QColor(Qt::transparent));
    // The 1-pixel pen is centred on the path, so the half-pixel inset keeps the stroke inside the
    // widget: at width 100 the path runs from 0.5 to 99.5 and the line covers 0 to 100.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
}

SpacedText::SpacedText(const QString& text, double lineHeight, QWidget* parent)
    : QWidget(parent), m_text(text), m_lineHeight(lineHeight) {
    setFont(textStyle(AppTheme::current().textTheme, TextRole::bodyMedium).font());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // sizePolicy() returns a copy, so the changed policy has to be set again. Without the flag,
    // layouts would not ask heightForWidth().
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Measuring and painting share this one pass, so the height reported matches the lines drawn; a
// null painter only measures. With a font height of 17, a pixel size of 14 and a line height of
// 1.5, the step is 21, each text sits 2 pixels down in its step, and two lines return 42.
int SpacedText::layOut(int width, QPainter* painter) const {
    const QFontMetricsF metrics(font());
    // The step is never less than the font's own height, so lines cannot overlap and the offset
    // below cannot go negative.
    const qreal step = qMax(metrics.height(), font().pixelSize() * m_lineHeight);
    qreal y = 0;
    // Empty parts are kept, and an empty layout still gives one line, so a blank line in the text
    // takes up a full step.
    for (const QString& paragraph : m_text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // The extra height is shared above and below the line's text.
            line.setPosition(QPointF(0, y + (step - metrics.height()) / 2));
            y += step;
        }
        layout.endLayout();
        if (painter)
            layout.draw(painter, QPointF(0, 0));
    }
    // Rounded up so that a fractional height does not cut off the last line.
    return qCeil(y);
}

int SpacedText::heightForWidth(int width) const {
    return layOut(width, nullptr);
}

QSize SpacedText::sizeHint() const {
    const int width = 400;
    return QSize(width, heightForWidth(width));
}

void SpacedText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(AppTheme::current().palette.ink);
    layOut(width(), &painter);
}

QToolButton* makeIconButton(const QString& icon, const QString& tooltip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setIcon(AppIcons::icon(icon, AppTheme::current().palette.ink, 24));
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(40, 40);
    button->setToolTip(tooltip);
    // The button shows no text, so the tooltip also serves as its name for screen readers.
    button->setAccessibleName(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Returns the amount's label so that the caller can change the figure later without rebuilding the
// row.
QLabel* addTotalRow(QVBoxLayout* layout, QWidget* owner, const QString& label,
                    const QString& amount, TextRole amountRole) {
    auto* divider = new QFrame(owner);
    divider->setProperty("divider", true);
    divider->setFixedHeight(1);
    layout->addWidget(divider);
    auto* row = new QHBoxLayout;
    row->addWidget(makeLabel(label, TextRole::titleSmall, owner), 1);
    QLabel* value = makeLabel(amount, amountRole, owner);
    row->addWidget(value);
    layout->addLayout(row);
    return value;
}

// A line whose amount cannot be worked out shows a dash instead of a figure.
QString lineAmountText(const QuoteItem& item, const QString& currency, const QString& localeTag) {
    const std::optional<qint64> amount = serviceLineAmountMinor(item);
    return amount ? Money{*amount, currency}.format(localeTag) : QStringLiteral("—");
}

QWidget* makeSectionTitle(const QString& icon, const QString& title, const QString& subtitle) {
    auto* heading = new QWidget;
    heading->setObjectName(QStringLiteral("section-title-row"));
    auto* row = new QHBoxLayout(heading);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // Top alignment keeps the icon level with the title when the texts wrap onto more lines.
    row->addWidget(
        new TintedIconBox(icon, {.side = 44, .radius = 12, .iconSize = 22, .tint = 0.09}, heading),
        0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    QLabel* titleLabel = makeLabel(title, TextRole::titleMedium, heading);
    titleLabel->setObjectName(QStringLiteral("section-title"));
    titleLabel->setWordWrap(true);
    texts->addWidget(titleLabel);
    QLabel* subtitleLabel = makeLabel(subtitle, TextRole::bodySmall, heading);
    subtitleLabel->setObjectName(QStringLiteral("section-subtitle"));
    subtitleLabel->setWordWrap(true);
    texts->addWidget(subtitleLabel);
    row->addLayout(texts, 1);
    return heading;
}

namespace {

QLabel* styleWhite(QLabel* label, int pixelSize, int weight, double opacity) {
    QFont font(QString::fromLatin1(AppTypography::kFontFamily));
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                             .arg(cssColor(withOpacity(QColor(Qt::white), opacity))));
    return label;
}

}  // namespace

QLabel* makeWhiteLabel(const QString& text, int pixelSize, int weight, double opacity) {
    auto* label = new QLabel;
    // Plain text keeps any markup in the string from being interpreted, so "<b>" appears as typed.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return styleWhite(label, pixelSize, weight, opacity);
}

QLabel* makeWhiteWrappingLabel(const QString& text, int pixelSize, int weight, double opacity) {
    return styleWhite(new WrappingLabel(text), pixelSize, weight, opacity);
}

}  // namespace dorvane::app
