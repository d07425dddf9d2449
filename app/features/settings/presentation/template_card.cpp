/*
 * Paints a selectable design card: a child widget draws the miniature page at the top, and the
 * card itself paints the icon tile, name, check and description below it. textTop marks where the
 * painted part begins; the height, the child's geometry and the painting follow the same formula,
 * so picture and text keep apart. setSelected flips m_selected at once while m_look follows
 * through the animation, so the check switches immediately and fill, border and shadow fade.
 * Clicks and keys just run the callback; the selection changes when the owner calls setSelected.
 * Both widgets hold a reference to the presentation, which must outlive them.
 */
#include "app/features/settings/presentation/template_card.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVariantAnimation>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

namespace {

// Also the side of the square icon tile, so the tile fills the row.
constexpr int kRowHeight = 32;
constexpr int kRowGap = 12;
constexpr int kDescriptionGap = 6;
constexpr double kRadius = 16;

// Blends each channel separately, alpha included: t = 0 gives a, t = 1 gives b. t is not clamped
// here; paintEvent passes m_look, which runs between 0 and 1.
QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// Read from the current theme on each call, so the next paint after a theme change uses the new
// font.
QFont nameFont() {
    return textStyle(AppTheme::current().textTheme, TextRole::titleSmall).font();
}

QFont descriptionFont() {
    return textStyle(AppTheme::current().textTheme, TextRole::bodySmall).font();
}

}  // namespace

// --- TemplateMiniature ---

TemplateMiniature::TemplateMiniature(const TemplatePresentation& presentation, QWidget* parent)
    : QWidget(parent), m_presentation(presentation) {
    setObjectName(QStringLiteral("template-miniature"));
    // Mouse events pass through to the card below, which keeps the drawing part of its tap target.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Leaves its pen and brush set on the painter; paint relies on its own save and restore to undo
// that.
void TemplateMiniature::block(QPainter& painter, const QRectF& rect, const QColor& color) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(color, 0.13));
    painter.drawRoundedRect(rect, 5, 5);
}

void TemplateMiniature::paint(QPainter& painter, const QRectF& rect,
                              const TemplatePresentation& p) {
    // The caller's painter may carry its own state, so everything changed here is put back at the
    // end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline is 1 wide and centred on its path, so the half-pixel inset keeps it inside rect.
    painter.setPen(QPen(QColor(0, 0, 0, 13), 1));
    painter.setBrush(p.pageColor);
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    const QRectF inner = rect.adjusted(10, 10, -10, -10);
    double y = inner.top();

    // The header band with its pill and accent block.
    const QRectF band(inner.left(), y, inner.width(), 24);
    painter.setPen(Qt::NoPen);
    painter.setBrush(p.primaryColor);
    painter.drawRoundedRect(band, 6, 6);
    // The pill gets what the two margins of 7, the 30 wide accent block and a gap of 34 leave. In
    // a 300 wide card the band is 256 wide, which gives 178; a very narrow band gives 0 instead of
    // a negative width.
    const double pillWidth = qMax(0.0, band.width() - 7 - 34 - 30 - 7);
    painter.setBrush(withOpacity(Qt::white, 0.8));
    painter.drawRoundedRect(QRectF(band.left() + 7, band.center().y() - 2, pillWidth, 4), 2, 2);
    painter.setBrush(p.accentColor);
    painter.drawRect(QRectF(band.right() - 7 - 30, band.center().y() - 3.5, 30, 7));
    y += 24 + 7;

    // Two blocks side by side.
    const double half = (inner.width() - 6) / 2;
    block(painter, QRectF(inner.left(), y, half, 20), p.accentColor);
    block(painter, QRectF(inner.left() + half + 6, y, half, 20), p.primaryColor);
    y += 20 + 7;

    // Three rows share what is left above the totals block.
    const double totalsHeight = 13;
    // In a 300 wide card the drawing is 182 high: inner.bottom() is 172 and y is 68 here, so 91 is
    // left and each row gets about 30. A drawing too low for rows gets 0.
    const double rowsHeight = qMax(0.0, inner.bottom() - totalsHeight - y);
    const double rowHeight = rowsHeight / 3;
    for (int i = 0; i < 3; ++i) {
        // Each row ends 3 early, which separates its rule from the next row.
        const QRectF row(inner.left(), y + i * rowHeight, inner.width(), qMax(0.0, rowHeight - 3));
        if (i == 1) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(withOpacity(p.primaryColor, 0.08));
            painter.drawRect(row);
        }
        // Set on every pass, because the tinted middle row switches the pen off.
        painter.setPen(QPen(withOpacity(p.primaryColor, 0.16), 1));
        painter.drawLine(row.bottomLeft(), row.bottomRight());
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(p.accentColor, 0.25));
    painter.drawRoundedRect(QRectF(inner.right() - 68, inner.bottom() - totalsHeight, 68, 13), 4,
                            4);
    painter.restore();
}

void TemplateMiniature::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, QRectF(rect()), m_presentation);
}

// --- TemplateCard ---

TemplateCard::TemplateCard(const TemplatePresentation& presentation, bool selected,
                           std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      m_presentation(presentation),
      m_selected(selected),
      m_onTap(std::move(onTap)),
      m_miniature(new TemplateMiniature(presentation, this)),
      m_animation(new QVariantAnimation(this)),
      m_look(selected ? 1.0 : 0.0) {
    setObjectName(QStringLiteral("template-card-") + presentation.pdfTemplate.id());
    setAccessibleName(presentation.name);
    setCursor(Qt::PointingHandCursor);
    // Reached with Tab; a click selects without drawing the focus ring.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_animation->setDuration(kAnimationMs);
    // Each animation step only stores the look and asks for a repaint; paintEvent derives the
    // fading parts from it.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_look = value.toDouble();
        update();
    });
}

// Starts from the look reached so far, so a change in mid-animation does not jump: deselecting at
// 0.4 runs from 0.4 to 0. Setting the current value again leaves a running animation alone.
void TemplateCard::setSelected(bool selected) {
    if (selected == m_selected)
        return;
    m_selected = selected;
    m_animation->stop();
    m_animation->setStartValue(m_look);
    m_animation->setEndValue(selected ? 1.0 : 0.0);
    m_animation->start();
    update();
}

// At width 300 the drawing is 276 wide and 276 / 1.52 rounds to 182 high, so the text starts at 12
// + 182 + 12 = 206. The rounding must match resizeEvent.
int TemplateCard::textTop(int width) const {
    const double drawingWidth = qMax(0, width - 2 * kPadding);
    return kPadding + qRound(drawingWidth / TemplateMiniature::kAspect) + kRowGap;
}

// Reserves two description lines even when the text needs one, so cards of equal width are equally
// high. At width 300 this is 256 plus the two lines.
int TemplateCard::heightForWidth(int width) const {
    const QFontMetrics metrics(descriptionFont());
    return textTop(width) + kRowHeight + kDescriptionGap + 2 * metrics.lineSpacing() + kPadding;
}

QSize TemplateCard::sizeHint() const {
    return QSize(300, heightForWidth(300));
}

// Breaks off only the first line with the text layout, then treats everything after it as one
// string to be elided. A text that fits on the first line leaves no rest and yields no second
// line.
QStringList TemplateCard::linesFor(int width) const {
    const QString text = m_presentation.description;
    const QFont font = descriptionFont();
    const int available = qMax(1, width - 2 * kPadding);
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList lines;
    int consumed = 0;
    while (lines.size() < 1) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width has to be set before the line's length is read, since setting it is what
        // breaks the text.
        line.setLineWidth(available);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
        consumed = line.textStart() + line.textLength();
    }
    layout.endLayout();
    const QString rest = text.mid(consumed).trimmed();
    if (!rest.isEmpty()) {
        // The second line takes the rest, cut with an ellipsis where it is
        // longer than one line.
        lines << QFontMetrics(font).elidedText(rest, Qt::ElideRight, available);
    }
    return lines;
}

QStringList TemplateCard::descriptionLines() const {
    return linesFor(width());
}

void TemplateCard::resizeEvent(QResizeEvent*) {
    const int drawingWidth = qMax(0, width() - 2 * kPadding);
    m_miniature->setGeometry(kPadding, kPadding, drawingWidth,
                             qRound(drawingWidth / TemplateMiniature::kAspect));
}

void TemplateCard::paintEvent(QPaintEvent*) {
    const AppThemeData& theme = AppTheme::current();
    const QColor primary = m_presentation.primaryColor;
    // In the dark theme the design's dark colours are lifted so they read.
    const QColor ink = theme.isDark() ? blend(primary, Qt::white, 0.55) : primary;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The margin, larger at the bottom, leaves room for the shadow that spreads below and beside
    // the frame.
    const QRectF frame = QRectF(rect()).adjusted(2, 2, -2, -4);

    // The soft shadow of the selected look.
    if (m_look > 0) {
        // Four faint layers, each lower and wider than the last, add up to a soft edge. The fourth
        // is shifted down by 2.4 and widened by 1.6 on each side; their opacity grows with m_look.
        for (int i = 1; i <= 4; ++i) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(withOpacity(primary, 0.035 * m_look));
            painter.drawRoundedRect(
                frame.translated(0, i * 0.6).adjusted(-i * 0.4, 0, i * 0.4, i * 0.5), kRadius,
                kRadius);
        }
    }
    const QColor plainFill = theme.colorScheme.surface;
    const QColor selectedFill = blend(theme.colorScheme.surface, primary, 0.06);
    painter.setBrush(mix(plainFill, selectedFill, m_look));
    // The border grows from 1 to 2 with the look. Insetting by half its width below keeps its
    // outer edge on the frame while it grows.
    const double borderWidth = 1 + m_look;
    painter.setPen(QPen(mix(theme.palette.divider, ink, m_look), borderWidth));
    painter.drawRoundedRect(
        frame.adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2),
        kRadius, kRadius);

    // The row: icon tile, name, the check when selected.
    const int top = textTop(width());
    const QRectF tile(kPadding, top, kRowHeight, kRowHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(primary, 0.10));
    painter.drawRoundedRect(tile, 8, 8);
    AppIcons::paint(painter, m_presentation.icon, tile, 20, ink);
    double nameRight = width() - kPadding;
    // Follows m_selected, not m_look, and takes its space from the name. At width 300 the name's
    // right limit moves from 288 to 260, so its box shrinks from 234 to 206.
    if (m_selected) {
        const QRectF check(width() - kPadding - 22, top + (kRowHeight - 22) / 2.0, 22, 22);
        AppIcons::paint(painter, QStringLiteral("check_circle"), check, 22, ink);
        nameRight = check.left() - 6;
    }
    painter.setFont(nameFont());
    painter.setPen(theme.palette.ink);
    const QRectF nameBox(tile.right() + 10, top, qMax(0.0, nameRight - tile.right() - 10),
                         kRowHeight);
    painter.drawText(nameBox, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(nameFont())
                         .elidedText(m_presentation.name, Qt::ElideRight, int(nameBox.width())));

    // The description, at most two lines.
    painter.setFont(descriptionFont());
    painter.setPen(theme.palette.muted);
    const QFontMetrics metrics(descriptionFont());
    double y = top + kRowHeight + kDescriptionGap;
    for (const QString& line : descriptionLines()) {
        painter.drawText(QRectF(kPadding, y, width() - 2 * kPadding, metrics.lineSpacing()),
                         Qt::AlignLeft | Qt::AlignVCenter, line);
        y += metrics.lineSpacing();
    }

    if (hasFocus()) {
        // Without this the brush set earlier would fill the ring and cover the card's content.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(withOpacity(theme.colorScheme.primary, 0.5), 1, Qt::DashLine));
        painter.drawRoundedRect(frame.adjusted(3, 3, -3, -3), kRadius - 3, kRadius - 3);
    }
}

// Acts on release and only inside the card, so dragging off before letting go cancels the click.
void TemplateCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        runAction(m_onTap);
}

// Handled keys stop here; the rest go to the base class so that parents can still react to them.
void TemplateCard::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        runAction(m_onTap);
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace dorvane::app
