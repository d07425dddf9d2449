/*
 * Turns the C registrar handle into the engine's registrar and adds an AuthPlugin on its
 * messenger; without a registrar it does nothing.
 */
#include "plugins/firebase_auth/firebase_auth_plugin_c_api.h"

#include "engine/plugin_registrar.h"
#include "plugins/firebase_auth/auth_plugin.h"

void FirebaseAuthPluginCApiRegisterWithRegistrar(DorvanePluginRegistrarRef ref) {
    using namespace dorvane;
    engine::PluginRegistrar* registrar = engine::registrarFromRef(ref);
    if (!registrar)
        return;
    registrar->addPlugin(std::make_shared<plugins::auth::AuthPlugin>(registrar->messenger()));
}
