#include "app/core/design_system/components/app_card.h"

#include <QCache>
#include <QImage>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>

#include "app/core/design_system/screen_guard.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

namespace {

// Blurs the alpha of `image` with three box passes each way (close to a
// Gaussian blur of the given radius). The passes work on a plain array of
// the alphas: reaching each pixel through QImage costs a detach check per
// pixel, which made the first paint of a screen with large cards slow.
void blurAlpha(QImage& image, int radius) {
    if (radius <= 0)
        return;
    const int w = image.width();
    const int h = image.height();
    std::vector<int> alpha(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[static_cast<size_t>(y) * w + x] = qAlpha(row[x]);
    }
    std::vector<int> line(static_cast<size_t>(std::max(w, h)));
    auto pass = [&](bool horizontal) {
        const int length = horizontal ? w : h;
        const int count = horizontal ? h : w;
        const size_t step = horizontal ? 1 : static_cast<size_t>(w);
        for (int n = 0; n < count; ++n) {
            int* first = alpha.data() + (horizontal ? static_cast<size_t>(n) * w : n);
            for (int i = 0; i < length; ++i)
                line[static_cast<size_t>(i)] = first[i * step];
            int sum = 0;
            const int window = 2 * radius + 1;
            for (int i = -radius; i <= radius; ++i)
                sum += line[static_cast<size_t>(std::clamp(i, 0, length - 1))];
            for (int i = 0; i < length; ++i) {
                first[i * step] = sum / window;
                sum += line[static_cast<size_t>(std::min(i + radius + 1, length - 1))];
                sum -= line[static_cast<size_t>(std::max(i - radius, 0))];
            }
        }
    };
    for (int i = 0; i < 3; ++i) {
        pass(true);
        pass(false);
    }
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            row[x] = qRgba(0, 0, 0, alpha[static_cast<size_t>(y) * w + x]);
    }
}

// The radius of the three box passes that blur a card's shadow: a blur of
// 16 is a Gaussian of sigma 16 * 0.57735 + 0.5; three box passes of radius r
// give about that for r(r + 1) = sigma^2.
int shadowBlurRadius() {
    const double sigma = 16 * 0.57735 + 0.5;
    return static_cast<int>(std::lround((std::sqrt(1 + 4 * sigma * sigma) - 1) / 2));
}

}  // namespace

QImage cardShadowImage(const QSize& size) {
    static QCache<quint64, QImage> cache(64);
    const quint64 key =
        (static_cast<quint64>(size.width()) << 32) | static_cast<quint32>(size.height());
    if (QImage* cached = cache.object(key))
        return *cached;
    const int e = AppCard::kShadowExtent;
    QImage mask(size + QSize(2 * e, 2 * e), QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(e, e, size.width(), size.height()), AppCard::kRadius,
                          AppCard::kRadius);
    }
    blurAlpha(mask, shadowBlurRadius());
    // The colour at the blurred coverage times the shadow's own alpha.
    QImage shadow(mask.size(), QImage::Format_ARGB32);
    const int red = 0x06;
    const int green = 0x4E;
    const int blue = 0x3B;
    for (int y = 0; y < mask.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = 0; x < mask.width(); ++x)
            out[x] = qRgba(red, green, blue, qAlpha(in[x]) * 0x0F / 255);
    }
    cache.insert(key, new QImage(shadow));
    return shadow;
}

void drawCardShadow(QPainter& painter, const QRect& card) {
    // Away from the corners a card's edges are straight, so past `span`
    // from the image's edge every row (and column) of its shadow is the
    // same: the shadow of a tall or wide card is that of a card just over
    // twice `span` in size, its middle row or column drawn stretched. A card
    // as tall as a quote of hundreds of lines was blurred whole, hundreds
    // of megabytes, each time its height changed.
    const int e = AppCard::kShadowExtent;
    const int span = e + AppCard::kRadius + 3 * shadowBlurRadius() + 2;
    const int least = 2 * span + 1;
    const QSize whole = card.size() + QSize(2 * e, 2 * e);
    const QSize small(std::min(whole.width(), least), std::min(whole.height(), least));
    const QImage shadow = cardShadowImage(small - QSize(2 * e, 2 * e));
    struct Part {
        int from, length, to, extent;
    };
    const auto parts = [&](int wholeLength, int smallLength) {
        if (wholeLength == smallLength)
            return QList<Part>{{0, wholeLength, 0, wholeLength}};
        return QList<Part>{{0, span, 0, span},
                           {span, 1, span, wholeLength - 2 * span},
                           {span + 1, span, wholeLength - span, span}};
    };
    const QPoint origin = card.topLeft() + QPoint(-e, 4 - e);
    for (const Part& x : parts(whole.width(), small.width())) {
        for (const Part& y : parts(whole.height(), small.height())) {
            painter.drawImage(QRect(origin + QPoint(x.to, y.to), QSize(x.extent, y.extent)), shadow,
                              QRect(x.from, y.from, x.length, y.length));
        }
    }
}

namespace {

// Paints the shadows of a widget's cards onto it before its own painting,
// since a widget cannot paint outside itself.
class CardShadowPainter : public QObject {
public:
    explicit CardShadowPainter(QWidget* host) : QObject(host), m_host(host) {
        setObjectName(QStringLiteral("card-shadow-painter"));
        host->installEventFilter(this);
    }

    static void ensureFor(QWidget* host) {
        if (!host->findChild<CardShadowPainter*>(QStringLiteral("card-shadow-painter"),
                                                 Qt::FindDirectChildrenOnly)) {
            new CardShadowPainter(host);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_host || event->type() != QEvent::Paint)
            return false;
        const auto cards = m_host->findChildren<AppCard*>(Qt::FindDirectChildrenOnly);
        const QRect dirty = static_cast<QPaintEvent*>(event)->rect();
        QPainter painter(m_host);
        for (AppCard* card : cards) {
            if (!card->isVisible() || !card->hasShadow())
                continue;
            const QRect g = card->geometry();
            const int e = AppCard::kShadowExtent;
            if (!dirty.intersects(g.adjusted(-e, 4 - e, e, 4 + e)))
                continue;
            drawCardShadow(painter, g);
        }
        return false;
    }

private:
    QPointer<QWidget> m_host;
};

}  // namespace

AppCard::AppCard(QWidget* child, QMargins spacing, std::function<void()> onTap,
                 std::optional<QColor> color, QWidget* parent)
    : QWidget(parent), m_color(color) {
    setObjectName(QStringLiteral("app-card"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(spacing);
    layout->setSpacing(0);
    setChild(child);
    setOnTap(std::move(onTap));
    attachShadow();
}

void AppCard::setChild(QWidget* child) {
    if (m_child) {
        layout()->removeWidget(m_child);
        m_child->deleteLater();
    }
    m_child = child;
    if (child)
        layout()->addWidget(child);
}

void AppCard::setOnTap(std::function<void()> onTap) {
    m_onTap = std::move(onTap);
    setFocusPolicy(m_onTap ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(m_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void AppCard::setColor(std::optional<QColor> color) {
    m_color = color;
    update();
}

QColor AppCard::fillColor() const {
    return m_color.value_or(AppTheme::current().colorScheme.surface);
}

bool AppCard::hasShadow() const {
    return !AppTheme::current().isDark();
}

void AppCard::paintEvent(QPaintEvent*) {
    const AppThemeData& theme = AppTheme::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, kRadius, kRadius);
    painter.fillPath(path, fillColor());
    // The ink layer: feedback only where there is something to tap.
    if (m_onTap && (m_hovered || m_pressed || hasFocus())) {
        const double opacity = m_pressed ? 0.10 : hasFocus() ? 0.10 : 0.08;
        painter.fillPath(path, withOpacity(theme.colorScheme.onSurface, opacity));
    }
    painter.setPen(QPen(withOpacity(theme.palette.divider, 0.72), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

void AppCard::mousePressEvent(QMouseEvent* event) {
    if (!m_onTap) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    update();
}

void AppCard::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_onTap || !m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    update();
    if (rect().contains(event->position().toPoint())) {
        auto onTap = m_onTap;  // the action may replace or delete the card
        runAction(onTap);
    }
}

void AppCard::keyPressEvent(QKeyEvent* event) {
    if (m_onTap && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                    event->key() == Qt::Key_Space)) {
        auto onTap = m_onTap;
        runAction(onTap);
        return;
    }
    QWidget::keyPressEvent(event);
}

void AppCard::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void AppCard::leaveEvent(QEvent* event) {
    m_hovered = false;
    m_pressed = false;
    update();
    QWidget::leaveEvent(event);
}

bool AppCard::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::ParentChange:
            attachShadow();
            break;
        case QEvent::Show:
        case QEvent::Hide:
            refreshShadowArea(geometry());
            break;
        case QEvent::PaletteChange:
        case QEvent::StyleChange:
            update();
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

void AppCard::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    refreshShadowArea(QRect(event->oldPos(), size()));
    refreshShadowArea(geometry());
}

void AppCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refreshShadowArea(QRect(pos(), event->oldSize()));
    refreshShadowArea(geometry());
}

void AppCard::attachShadow() {
    if (QWidget* host = parentWidget())
        CardShadowPainter::ensureFor(host);
}

void AppCard::refreshShadowArea(const QRect& geometry) {
    if (QWidget* host = parentWidget()) {
        host->update(
            geometry.adjusted(-kShadowExtent, -kShadowExtent, kShadowExtent, kShadowExtent + 4));
    }
}

}  // namespace dorvane::app
