/*
 * Centre alignment keeps the indicator at its own size instead of stretching it over the page, and
 * the filled background covers what lies behind.
 */
#include "app/core/routing/splash.h"

#include <QVBoxLayout>

#include "app/core/design_system/circular_progress_indicator.h"

namespace dorvane::app {

Splash::Splash(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Splash"));
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new CircularProgressIndicator(36, 4, this), 0, Qt::AlignCenter);
}

}  // namespace dorvane::app
