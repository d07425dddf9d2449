// The app library's exported entry routine, which the engine runs.

#include "app/main.h"
#include "engine/app_entry.h"

extern "C" Q_DECL_EXPORT int dorvane_main(const DorvaneAppContext* context) {
    if (!context || context->abiVersion != kDorvaneAppAbiVersion)
        return 2;
    return dorvane::app::appMain(dorvane::app::AppStartContext{
        context->engine, context->view,
        context->arguments ? *context->arguments : QList<QByteArray>(),
        QString::fromUtf8(context->assetsPath)});
}
