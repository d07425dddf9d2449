/*
 * Connects ten plugins to one engine: for each, the engine supplies a registrar by name, which
 * goes to the plugin's C registration function as an opaque handle. The engine is used unchecked,
 * so the caller must pass a live one.
 */
#include "host/register_native_plugins.h"

#include "engine/engine.h"
#include "plugins/cloud_firestore/cloud_firestore_plugin_c_api.h"
#include "plugins/connectivity/connectivity_plugin_c_api.h"
#include "plugins/file_selector/file_selector_plugin_c_api.h"
#include "plugins/firebase_auth/firebase_auth_plugin_c_api.h"
#include "plugins/firebase_core/firebase_core_plugin_c_api.h"
#include "plugins/firebase_storage/firebase_storage_plugin_c_api.h"
#include "plugins/local_auth/local_auth_plugin_c_api.h"
#include "plugins/printing/printing_plugin_c_api.h"
#include "plugins/share/share_plugin_c_api.h"
#include "plugins/url_launcher/url_launcher_plugin_c_api.h"

namespace dorvane::host {

void RegisterNativePlugins(engine::Engine* engine) {
    // Each name below is the registration function's own name without its RegisterWithRegistrar
    // ending: LocalAuthPluginRegisterWithRegistrar gets the registrar "LocalAuthPlugin". Keep the
    // two in step when adding a plugin, and place it by that string: "FileSelectorWindows"
    // precedes "FirebaseAuthPluginCApi" because l sorts before r.
    auto registrar = [engine](const char* name) {
        return engine::refFromRegistrar(engine->registrarForPlugin(QString::fromLatin1(name)));
    };
    CloudFirestorePluginCApiRegisterWithRegistrar(registrar("CloudFirestorePluginCApi"));
    ConnectivityPlusWindowsPluginRegisterWithRegistrar(registrar("ConnectivityPlusWindowsPlugin"));
    FileSelectorWindowsRegisterWithRegistrar(registrar("FileSelectorWindows"));
    FirebaseAuthPluginCApiRegisterWithRegistrar(registrar("FirebaseAuthPluginCApi"));
    FirebaseCorePluginCApiRegisterWithRegistrar(registrar("FirebaseCorePluginCApi"));
    FirebaseStoragePluginCApiRegisterWithRegistrar(registrar("FirebaseStoragePluginCApi"));
    LocalAuthPluginRegisterWithRegistrar(registrar("LocalAuthPlugin"));
    PrintingPluginRegisterWithRegistrar(registrar("PrintingPlugin"));
    SharePlusWindowsPluginCApiRegisterWithRegistrar(registrar("SharePlusWindowsPluginCApi"));
    UrlLauncherWindowsRegisterWithRegistrar(registrar("UrlLauncherWindows"));
}

}  // namespace dorvane::host
