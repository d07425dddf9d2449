/*
 * Shows one logo on a white and a dark surface, side by side from an address or stacked from PNG
 * bytes. Each surface needs an image widget of its own, because a widget has one parent, and takes
 * it over through its layout.
 */
#include "app/features/settings/presentation/logo_previews.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/design_system/components/company_logo_image.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

LogoSurface::LogoSurface(const QColor& background, QWidget* child, int height, QWidget* parent)
    : QWidget(parent), m_background(background) {
    setObjectName(QStringLiteral("logo-surface"));
    setFixedHeight(height);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    // A null child leaves an empty surface of the same height.
    if (child)
        layout->addWidget(child);
}

void LogoSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppTheme::current().palette.divider, 1));
    painter.setBrush(m_background);
    // The half pixel of inset centres the 1 px pen inside the widget, where half of it would
    // otherwise be cut off at the edges: at 200 x 130 the outline runs from 0.5 to 199.5 and from
    // 0.5 to 129.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
}

LogoPreview::LogoPreview(const QString& logoUrl, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LogoPreview"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new LogoSurface(Qt::white, new CompanyLogoImage(logoUrl), 130), 1);
    row->addWidget(new LogoSurface(kLogoDarkBackground, new CompanyLogoImage(logoUrl), 130), 1);
}

LogoMemoryPreview::LogoMemoryPreview(const QByteArray& png, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LogoMemoryPreview"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(new LogoSurface(Qt::white, CompanyLogoImage::fromBytes(png), 100));
    column->addWidget(new LogoSurface(kLogoDarkBackground, CompanyLogoImage::fromBytes(png), 100));
}

QWidget* buildSignatureImage(const QString& url) {
    auto* image = new CompanyLogoImage(url);
    image->setObjectName(QStringLiteral("signature-image"));
    return image;
}

}  // namespace dorvane::app
