#pragma once

// The contract between the engine and the app library it runs. The library
// exports a C function with this signature, by default under the name
// "dorvane_main"; the engine calls it once, on the UI thread, with the view to
// build into and the entry arguments.

#include <QByteArray>
#include <QList>

class QWidget;

namespace dorvane::engine {
class Engine;
}

extern "C" {

struct DorvaneAppContext {
    int abiVersion;                      // kDorvaneAppAbiVersion
    dorvane::engine::Engine* engine;     // messenger, frame callbacks
    QWidget* view;                       // the engine view; the app adds its root here
    const QList<QByteArray>* arguments;  // UTF-8, program path not included
    const char* assetsPath;              // absolute, UTF-8
};

typedef int (*DorvaneAppEntry)(const DorvaneAppContext* context);
}

inline constexpr int kDorvaneAppAbiVersion = 1;
inline constexpr const char* kDorvaneDefaultEntryPoint = "dorvane_main";
