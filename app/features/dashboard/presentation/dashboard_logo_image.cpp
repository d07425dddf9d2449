/*
 * Loads an image once in a detached coroutine and paints it centred in the widget. Entering a
 * parent or being shown triggers start(), which waits for a provider scope to be reachable. The
 * coroutine's result lands in the image and the state, and the repaint it requests draws either
 * the picture or the icon for a failed read.
 */
#include "app/features/dashboard/presentation/dashboard_logo_image.h"

#include <QDebug>
#include <QEvent>
#include <QPainter>

#include "app/core/data/image_address_reader.h"
#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/services/providers.h"
#include "app/core/theme/app_theme.h"
#include "platform/state/provider_scope.h"
#include "platform/storage/firebase_storage.h"

namespace dorvane::app {

namespace {

// A logo is small; anything near the size limit of an upload is not one.
constexpr qint64 kMaxLogoBytes = 2 * 1024 * 1024;

}  // namespace

DashboardLogoImage::DashboardLogoImage(const QString& url, QWidget* parent)
    : QWidget(parent), m_url(url) {
    setObjectName(QStringLiteral("dashboard-logo-image"));
}

bool DashboardLogoImage::event(QEvent* event) {
    // The storage is found through the provider scope, which the widget
    // reaches once it is placed.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        start();
    return QWidget::event(event);
}

void DashboardLogoImage::start() {
    if (m_started)
        return;
    platform::ProviderContainer* container = platform::ProviderScope::containerOf(this);
    if (!container)
        return;
    // Set only after a container was found, so an event that comes too early leaves the next one
    // free to try again.
    m_started = true;
    cloud::FirebaseStorage* storage = container->read(firebaseStorageProvider);
    // The coroutine outlives this local lambda, so everything it needs is passed by value as a
    // parameter and kept in its frame; captures would die with the lambda.
    auto load = [](QPointer<DashboardLogoImage> self, QString url,
                   cloud::FirebaseStorage* storage) -> QCoro::Task<void> {
        QImage image;
        try {
            ImageFetchLimits limits;
            limits.maxBytes = kMaxLogoBytes;
            const QByteArray bytes = co_await readImageAddress(url, limits, *storage);
            image = QImage::fromData(bytes);
        } catch (...) {
            qDebug().noquote() << QStringLiteral("Reading the company logo failed: ") +
                                      errorText(std::current_exception());
        }
        // The widget may have been destroyed during the wait, which clears the QPointer. A failed
        // read and undecodable bytes both arrive here as a null image.
        if (!self)
            co_return;
        self->m_image = image;
        self->m_state = image.isNull() ? State::broken : State::shown;
        self->update();
    };
    runDetached(load(this, m_url, storage), QStringLiteral("Reading the company logo failed: "));
}

void DashboardLogoImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_state == State::broken) {
        AppIcons::paint(painter, QStringLiteral("broken_image"), QRectF(rect()),
                        qMin(width(), height()), AppTheme::current().palette.muted);
        return;
    }
    if (m_image.isNull())
        return;
    QSizeF size = m_image.size();
    // The image is scaled up or down to fit: 200 x 100 in a 48 x 48 widget becomes 48 x 24, drawn
    // from y = 12.
    size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2),
                        size);
    painter.drawImage(target, m_image);
}

}  // namespace dorvane::app
