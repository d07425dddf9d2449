/*
 * Registers a handler on the file selector channel that answers every call with "not implemented",
 * so callers get a definite reply.
 */
#include "plugins/file_selector/file_selector_plugin_c_api.h"

#include "engine/method_channel.h"

namespace dorvane::plugins {

namespace {
constexpr const char* kChannel = "dorvane/file_selector";
}

}  // namespace dorvane::plugins

void FileSelectorWindowsRegisterWithRegistrar(DorvanePluginRegistrarRef ref) {
    using namespace dorvane;
    engine::PluginRegistrar* registrar = engine::registrarFromRef(ref);
    // Without a registrar there is no messenger to attach to, so registration ends with no handler
    // set.
    if (!registrar)
        return;
    // Answers on its channel; every method not served yet is "not implemented".
    engine::MethodChannel(registrar->messenger(), QString::fromLatin1(plugins::kChannel))
        .setMethodCallHandler(
            [](const engine::MethodCall&, std::shared_ptr<engine::MethodResult> result) {
                result->notImplemented();
            });
}
