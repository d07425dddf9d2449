#pragma once

#include <QString>

namespace dorvane::app {

// The app's assets folder (absolute): fonts, images. Start-up sets it from
// the engine's project; empty before.
QString appAssetsFolder();
void setAppAssetsFolder(const QString& path);

}  // namespace dorvane::app
