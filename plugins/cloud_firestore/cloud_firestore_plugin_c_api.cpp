/*
 * Builds the plugin on the registrar's messenger and gives the registrar shared ownership; a
 * reference that yields no registrar registers nothing.
 */
#include "plugins/cloud_firestore/cloud_firestore_plugin_c_api.h"

#include "plugins/cloud_firestore/cloud_firestore_plugin.h"

void CloudFirestorePluginCApiRegisterWithRegistrar(DorvanePluginRegistrarRef ref) {
    using namespace dorvane;
    engine::PluginRegistrar* registrar = engine::registrarFromRef(ref);
    if (!registrar)
        return;
    registrar->addPlugin(
        std::make_shared<plugins::firestore::CloudFirestorePlugin>(registrar->messenger()));
}
