#include "plugins/share/share_plugin_c_api.h"

#include <QCborArray>
#include <QCborMap>
#include <QProcess>
#include <QThreadPool>

#include "engine/method_channel.h"
#include "plugins/hand_off_files.h"

namespace dorvane::plugins {

namespace {

constexpr const char* kChannel = "dorvane/share";

// Shares in-memory files through the desktop's mail composer: the files are
// written to the user's cache folder and attached to a new message with the
// subject and text. The sheet title and anchor have no place on this
// desktop. The answer says whether the composer could be started; a file
// that cannot be written fails the call.
void shareFiles(const engine::MethodCall& call, std::shared_ptr<engine::MethodResult> result) {
    const QCborMap args = call.arguments.toMap();
    const QCborArray files = args.value(QStringLiteral("files")).toArray();
    struct File {
        QString name;
        QByteArray bytes;
    };
    QList<File> documents;
    for (const QCborValue& entry : files) {
        const QCborMap file = entry.toMap();
        if (!file.value(QStringLiteral("bytes")).isByteArray() ||
            !file.value(QStringLiteral("name")).isString()) {
            result->error(QStringLiteral("invalid-argument"),
                          QStringLiteral("Every shared file needs a name and bytes."));
            return;
        }
        documents.append({file.value(QStringLiteral("name")).toString(),
                          file.value(QStringLiteral("bytes")).toByteArray()});
    }
    if (documents.isEmpty()) {
        result->error(QStringLiteral("invalid-argument"), QStringLiteral("Nothing to share."));
        return;
    }
    const QString subject = args.value(QStringLiteral("subject")).toString();
    const QString text = args.value(QStringLiteral("text")).toString();
    QThreadPool::globalInstance()->start([documents, subject, text, result] {
        // Each value follows its option as a separate argument: no shell sees
        // them and a text starting with "-" stays a value.
        QStringList arguments{QStringLiteral("--utf8")};
        if (!subject.isEmpty())
            arguments << QStringLiteral("--subject") << subject;
        if (!text.isEmpty())
            arguments << QStringLiteral("--body") << text;
        for (const File& document : documents) {
            QString why;
            const std::optional<QString> path =
                writeHandOffFile(QStringLiteral("share"), document.name, QStringLiteral("file"),
                                 document.bytes, &why);
            // A document that cannot be written (a full disk) is a failure of
            // the share, unlike a desktop without a mail program.
            if (!path) {
                result->error(
                    QStringLiteral("io-error"),
                    QStringLiteral("The file to share could not be written: %1").arg(why));
                return;
            }
            arguments << QStringLiteral("--attach") << *path;
        }
        result->success(QProcess::startDetached(QStringLiteral("xdg-email"), arguments));
    });
}

}  // namespace

}  // namespace dorvane::plugins

void SharePlusWindowsPluginCApiRegisterWithRegistrar(DorvanePluginRegistrarRef ref) {
    using namespace dorvane;
    engine::PluginRegistrar* registrar = engine::registrarFromRef(ref);
    if (!registrar)
        return;
    engine::MethodChannel(registrar->messenger(), QString::fromLatin1(plugins::kChannel))
        .setMethodCallHandler(
            [](const engine::MethodCall& call, std::shared_ptr<engine::MethodResult> result) {
                if (call.method == QLatin1String("shareFiles"))
                    plugins::shareFiles(call, std::move(result));
                else
                    result->notImplemented();
            });
}
