/*
 * Gives a channel failure its plugin name, rethrowing the stored exception to learn its type.
 */
#include "platform/cloud/cloud_exception.h"

namespace dorvane::cloud {

std::exception_ptr asCloudError(const QString& plugin, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const CloudException&) {
        // Caught ahead of its base class, so an existing plugin name is kept.
        return error;
    } catch (const platform::PlatformException& e) {
        return std::make_exception_ptr(CloudException(plugin, e.code(), e.message(), e.details()));
    } catch (...) {
        return error;
    }
}

}  // namespace dorvane::cloud
