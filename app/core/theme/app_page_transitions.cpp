#include "app/core/theme/app_page_transitions.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace dorvane::app {

namespace {

bool g_animationsEnabled = true;

// Paints the covered page and the entering page's frame over the entering
// page's place until the animation ends, then goes away.
class TransitionLayer : public QWidget {
public:
    TransitionLayer(QWidget* entering, QPixmap covered)
        : QWidget(entering->parentWidget()),
          m_entering(entering),
          m_covered(std::move(covered)),
          m_picture(entering->grab()) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setObjectName(QStringLiteral("page-transition"));
        setGeometry(entering->geometry());
        raise();
        show();
        auto* animation = new QVariantAnimation(this);
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        animation->setDuration(AppPageTransitionsBuilder::kDurationMs);
        connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            m_progress = v.toDouble();
            update();
        });
        connect(animation, &QVariantAnimation::finished, this, &QObject::deleteLater);
        animation->start();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!m_entering || !m_entering->isVisible()) {
            hide();
            return;
        }
        QPainter painter(this);
        if (!m_covered.isNull()) painter.drawPixmap(0, 0, m_covered);
        const auto frame = AppPageTransitionsBuilder::frameAt(m_progress, size());
        painter.setOpacity(frame.opacity);
        painter.drawPixmap(frame.offset, m_picture);
    }

private:
    QPointer<QWidget> m_entering;
    QPixmap m_covered;
    QPixmap m_picture;
    double m_progress = 0;
};

}  // namespace

AppPageTransitionsBuilder::Frame AppPageTransitionsBuilder::frameAt(double progress,
                                                                    const QSizeF& pageSize) {
    const double t = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(qBound(0.0, progress, 1.0));
    return {t, QPointF((1.0 - t) * 0.025 * pageSize.width(), (1.0 - t) * 0.018 * pageSize.height())};
}

void AppPageTransitionsBuilder::play(QWidget* entering, const QPixmap& covered) {
    if (!g_animationsEnabled || !entering || !entering->parentWidget() || !entering->isVisible()) {
        return;
    }
    new TransitionLayer(entering, covered);
}

void AppPageTransitionsBuilder::setAnimationsEnabled(bool enabled) {
    g_animationsEnabled = enabled;
}

bool AppPageTransitionsBuilder::animationsEnabled() {
    return g_animationsEnabled;
}

}  // namespace dorvane::app
