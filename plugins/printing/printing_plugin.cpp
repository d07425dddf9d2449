#include "plugins/printing/printing_plugin_c_api.h"

#include <QCborMap>
#include <QProcess>
#include <QThreadPool>

#include "engine/method_channel.h"
#include "plugins/hand_off_files.h"

namespace dorvane::plugins {

namespace {

constexpr const char* kChannel = "dorvane/printing";

// The PDF hand-off: the document goes to the user's cache folder and is
// opened with the desktop's default PDF application, which offers printing
// and saving. The answer says whether that application could be started; a
// document that cannot be written is an "io-error".
void sharePdf(const engine::MethodCall& call, std::shared_ptr<engine::MethodResult> result) {
    const QCborMap args = call.arguments.toMap();
    const QCborValue bytes = args.value(QStringLiteral("bytes"));
    const QCborValue name = args.value(QStringLiteral("name"));
    if (!bytes.isByteArray() || !name.isString()) {
        result->error(QStringLiteral("invalid-argument"),
                      QStringLiteral("sharePdf needs the bytes and a file name."));
        return;
    }
    // Disk and process start stay off the thread that delivers messages.
    QThreadPool::globalInstance()->start(
        [document = bytes.toByteArray(), fileName = name.toString(), result] {
            QString why;
            const std::optional<QString> path = writeHandOffFile(
                QStringLiteral("pdf"), fileName, QStringLiteral("document.pdf"), document, &why);
            // A document that cannot be written (a full disk) is a failure,
            // not a desktop without a PDF program.
            if (!path) {
                result->error(QStringLiteral("io-error"),
                              QStringLiteral("The PDF could not be written: %1").arg(why));
                return;
            }
            result->success(QProcess::startDetached(QStringLiteral("xdg-open"), {*path}));
        });
}

}  // namespace

}  // namespace dorvane::plugins

void PrintingPluginRegisterWithRegistrar(DorvanePluginRegistrarRef ref) {
    using namespace dorvane;
    engine::PluginRegistrar* registrar = engine::registrarFromRef(ref);
    if (!registrar)
        return;
    engine::MethodChannel(registrar->messenger(), QString::fromLatin1(plugins::kChannel))
        .setMethodCallHandler(
            [](const engine::MethodCall& call, std::shared_ptr<engine::MethodResult> result) {
                if (call.method == QLatin1String("sharePdf"))
                    plugins::sharePdf(call, std::move(result));
                else
                    result->notImplemented();
            });
}
