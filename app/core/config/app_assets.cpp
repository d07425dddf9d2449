/*
 * Keeps one process-wide path, created on first use, which the setter replaces and the getter
 * copies.
 */
#include "app/core/config/app_assets.h"

namespace dorvane::app {

namespace {

QString& folder() {
    static QString path;
    return path;
}

}  // namespace

QString appAssetsFolder() {
    return folder();
}

void setAppAssetsFolder(const QString& path) {
    folder() = path;
}

}  // namespace dorvane::app
