#include "plugins/local_auth/local_auth_plugin_c_api.h"

#include <QCborArray>
#include <QCborMap>

#include "engine/method_channel.h"
#include "plugins/local_auth/local_auth_test_hooks.h"

namespace dorvane::plugins {

namespace {

constexpr const char* kChannel = "dorvane/local_auth";

// What the device offers. This desktop build reaches no biometric sensor and
// no system credential prompt, so it says so honestly: nothing is supported,
// nothing is enrolled, and a prompt cannot be shown.
struct Device {
    bool supported = false;
    bool canCheckBiometrics = false;
    QStringList enrolledKinds;
    // Methods that fail instead of answering (test scripts only).
    QStringList failingMethods;
    // The outcome of a prompt: passed, or not; an error code wins.
    bool promptPassed = false;
    QString promptErrorCode = QStringLiteral("NotAvailable");
    QString promptErrorMessage =
        QStringLiteral("Device authentication is not available on this computer.");
};

#ifdef DORVANE_TEST_HOOKS
std::optional<local_auth::test_hooks::DeviceScript>& script() {
    static std::optional<local_auth::test_hooks::DeviceScript> current;
    return current;
}

QList<local_auth::test_hooks::PromptRequest>& promptRequests() {
    static QList<local_auth::test_hooks::PromptRequest> requests;
    return requests;
}
#endif

Device currentDevice() {
    Device device;
#ifdef DORVANE_TEST_HOOKS
    if (const auto& scripted = script()) {
        device.supported = scripted->deviceSupported;
        device.canCheckBiometrics = scripted->canCheckBiometrics;
        device.enrolledKinds = scripted->enrolledKinds;
        device.failingMethods = scripted->failingMethods;
        device.promptPassed = scripted->promptPassed;
        device.promptErrorCode = scripted->promptErrorCode;
        device.promptErrorMessage = QStringLiteral("The scripted prompt failed.");
    }
#endif
    return device;
}

void handle(const engine::MethodCall& call, const std::shared_ptr<engine::MethodResult>& result) {
    const Device device = currentDevice();
    const QString& method = call.method;
    const bool known = method == QLatin1String("isDeviceSupported") ||
                       method == QLatin1String("canCheckBiometrics") ||
                       method == QLatin1String("getEnrolledBiometrics") ||
                       method == QLatin1String("authenticate");
    if (!known) {
        result->notImplemented();
        return;
    }

    if (method == QLatin1String("authenticate")) {
        const QCborMap arguments = call.arguments.toMap();
        const QCborValue reasonValue = arguments.value(QStringLiteral("localizedReason"));
        const QCborValue optionsValue = arguments.value(QStringLiteral("options"));
        if (!reasonValue.isString() || reasonValue.toString().trimmed().isEmpty() ||
            !(optionsValue.isMap() || optionsValue.isUndefined())) {
            result->error(
                QStringLiteral("invalid-argument"),
                QStringLiteral("authenticate needs a reason text in \"localizedReason\" and its "
                               "options as a map in \"options\"."));
            return;
        }
#ifdef DORVANE_TEST_HOOKS
        promptRequests().append({reasonValue.toString(), optionsValue.toMap()});
#endif
    }

    if (device.failingMethods.contains(method)) {
        result->error(QStringLiteral("test-failure"),
                      QStringLiteral("The scripted device failed."));
        return;
    }
    if (method == QLatin1String("isDeviceSupported")) {
        result->success(device.supported);
    } else if (method == QLatin1String("canCheckBiometrics")) {
        result->success(device.canCheckBiometrics);
    } else if (method == QLatin1String("getEnrolledBiometrics")) {
        result->success(QCborArray::fromStringList(device.enrolledKinds));
    } else if (!device.promptErrorCode.isEmpty()) {
        result->error(device.promptErrorCode, device.promptErrorMessage);
    } else {
        result->success(device.promptPassed);
    }
}

}  // namespace

#ifdef DORVANE_TEST_HOOKS
namespace local_auth::test_hooks {

void scriptDevice(std::optional<DeviceScript> device) {
    script() = std::move(device);
}

QList<PromptRequest> takePromptRequests() {
    return std::exchange(promptRequests(), {});
}

}  // namespace local_auth::test_hooks
#endif

}  // namespace dorvane::plugins

void LocalAuthPluginRegisterWithRegistrar(DorvanePluginRegistrarRef ref) {
    using namespace dorvane;
    engine::PluginRegistrar* registrar = engine::registrarFromRef(ref);
    if (!registrar)
        return;
    // "isDeviceSupported" and "canCheckBiometrics" answer a truth value;
    // "getEnrolledBiometrics" the list of enrolled kinds by name ("face",
    // "fingerprint", "iris", "strong", "weak"); "authenticate"
    // {"localizedReason": text, "options": map} answers whether the person
    // passed the prompt, or fails with a code when no prompt could be shown.
    engine::MethodChannel(registrar->messenger(), QString::fromLatin1(plugins::kChannel))
        .setMethodCallHandler(plugins::handle);
}
