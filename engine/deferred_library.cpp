#include "engine/deferred_library.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>
#include <QString>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <dlfcn.h>
#endif

namespace dorvane::engine {

namespace {

// The folder of the engine's library, which the program's other libraries
// share (tests and the program start from other folders).
QString engineFolder() {
#ifdef Q_OS_UNIX
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&resolveDeferred), &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
#else
    // Elsewhere the engine's library lies beside the program.
    return QCoreApplication::applicationDirPath();
#endif
}

}  // namespace

void* resolveDeferred(const char* fileName, const char* symbol) {
    static QMutex mutex;
    // One per file, null once it failed to load: a library is tried once.
    // Neither the objects nor the libraries are ever let go: their threads
    // may still run.
    static QHash<QByteArray, QLibrary*> libraries;
    const QMutexLocker lock(&mutex);
    const QByteArray key(fileName);
    auto found = libraries.constFind(key);
    if (found == libraries.constEnd()) {
        auto* library = new QLibrary(engineFolder() + u'/' + QString::fromLocal8Bit(fileName));
        library->setLoadHints(QLibrary::ResolveAllSymbolsHint | QLibrary::PreventUnloadHint);
        if (!library->load()) {
            qWarning().noquote() << "The library" << library->fileName()
                                 << "could not be loaded:" << library->errorString();
            delete library;
            library = nullptr;
        }
        found = libraries.insert(key, library);
    }
    QLibrary* library = found.value();
    if (!library)
        return nullptr;
    void* address = reinterpret_cast<void*>(library->resolve(symbol));
    if (!address)
        qWarning().noquote() << "No" << symbol << "in" << fileName;
    return address;
}

}  // namespace dorvane::engine
