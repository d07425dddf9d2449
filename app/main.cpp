#include "app/main.h"

#include <QLayout>
#include <QWidget>

#include "app/app.h"
#include "engine/engine.h"
#include "platform/channels/channel_client.h"

namespace dorvane::app {

namespace {
QString g_assetsPath;
}

QString assetsPath() {
    return g_assetsPath;
}

void setAssetsPath(const QString& path) {
    g_assetsPath = path;
}

int appMain(const AppStartContext& context) {
    if (!context.engine || !context.view) return 1;
    g_assetsPath = context.assetsPath;
    platform::setDefaultMessenger(context.engine->messenger());
    auto* root = new DorvaneApp(context.view);
    context.view->layout()->addWidget(root);
    return 0;
}

}  // namespace dorvane::app
