#include "plugins/url_launcher/url_launcher_plugin_c_api.h"

#include <QCborMap>
#include <QProcess>
#include <QTimer>

#include "engine/method_channel.h"
#include "plugins/url_launcher/url_opener.h"

namespace dorvane::plugins {

namespace {

constexpr const char* kChannel = "dorvane/url_launcher";

// xdg-open usually hands the address on and ends at once; when it starts the
// browser in its own foreground instead, it is still running after this long,
// and the address has been opened.
constexpr int kStillRunningMeansOpenedMs = 5000;

void openWithXdgOpen(const QUrl& url, UrlOpenerDone done) {
    auto* process = new QProcess();
    auto answered = std::make_shared<bool>(false);
    auto answer = [answered, done = std::move(done)](bool opened) {
        if (*answered)
            return;
        *answered = true;
        done(opened);
    };
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, answer](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         answer(false);
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::finished, process,
                     [process, answer](int exitCode, QProcess::ExitStatus status) {
                         answer(status == QProcess::NormalExit && exitCode == 0);
                         process->deleteLater();
                     });
    QTimer::singleShot(kStillRunningMeansOpenedMs, process, [answer] { answer(true); });
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // The address is one argument of its own; no shell reads it.
    process->start(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
}

UrlOpener& currentOpener() {
    static UrlOpener opener;
    return opener;
}

void handle(const engine::MethodCall& call, std::shared_ptr<engine::MethodResult> result) {
    if (call.method != QLatin1String("launch")) {
        result->notImplemented();
        return;
    }
    const QCborValue address = call.arguments.toMap().value(QStringLiteral("url"));
    if (!address.isString()) {
        result->error(QStringLiteral("invalid-argument"),
                      QStringLiteral("launch needs the address as text in \"url\"."));
        return;
    }
    // Only a whole address with a scheme is opened: anything else could be
    // taken for a file name or an option of the opener.
    const QUrl url(address.toString());
    if (!url.isValid() || url.isRelative() || url.scheme().size() < 2) {
        result->success(false);
        return;
    }
    UrlOpener opener = currentOpener() ? currentOpener() : UrlOpener(openWithXdgOpen);
    opener(url, [result](bool opened) { result->success(opened); });
}

}  // namespace

void setUrlOpener(UrlOpener opener) {
    currentOpener() = std::move(opener);
}

}  // namespace dorvane::plugins

void UrlLauncherWindowsRegisterWithRegistrar(DorvanePluginRegistrarRef ref) {
    using namespace dorvane;
    engine::PluginRegistrar* registrar = engine::registrarFromRef(ref);
    if (!registrar)
        return;
    // Method "launch" {"url": address} answers whether the address was opened.
    engine::MethodChannel(registrar->messenger(), QString::fromLatin1(plugins::kChannel))
        .setMethodCallHandler(plugins::handle);
}
