#include "engine/deferred_library.h"

#include <QByteArray>
#include <QDebug>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QString>

#include <dlfcn.h>

namespace dorvane::engine {

namespace {

struct Loaded {
    void* handle = nullptr;  // never closed: its threads may still run
    bool tried = false;
};

// The folder of the engine's library, which the program's other libraries
// share (tests and the program start from other folders).
QByteArray engineFolder() {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&resolveDeferred), &info) == 0 || !info.dli_fname)
        return QByteArray();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath().toLocal8Bit();
}

}  // namespace

void* resolveDeferred(const char* fileName, const char* symbol) {
    static QMutex mutex;
    static QHash<QByteArray, Loaded> libraries;
    const QMutexLocker lock(&mutex);
    Loaded& library = libraries[QByteArray(fileName)];
    if (!library.tried) {
        library.tried = true;
        const QByteArray path = engineFolder() + '/' + fileName;
        library.handle = ::dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
        if (!library.handle)
            qWarning().noquote() << "The library" << path << "could not be loaded:" << ::dlerror();
    }
    if (!library.handle)
        return nullptr;
    void* address = ::dlsym(library.handle, symbol);
    if (!address)
        qWarning().noquote() << "No" << symbol << "in" << fileName;
    return address;
}

}  // namespace dorvane::engine
