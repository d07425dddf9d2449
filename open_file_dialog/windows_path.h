#pragma once

#include <QString>
#include <QUrl>

namespace dorvane::open_file_dialog {

// The Windows rules for the paths the Windows dialog answers with. They need
// no Windows header, so every build compiles and tests them.

// `folder` and `name` joined with one backslash: none is added when the folder
// already ends with a separator, the name starts with one, or the folder is a
// bare drive ("C:" + "a.png" is "C:a.png"). A name that is itself absolute (a
// drive path or a UNC share) stands alone.
QString joinWindowsPath(const QString& folder, const QString& name);

// The last segment of the path ("C:\Images\logo.png" gives "logo.png").
QString windowsFileName(const QString& path);

// The file address of the path: "C:\Images\logo.png" gives
// file:///C:/Images/logo.png, "\\server\share\a.png" gives file://server/share/a.png.
QUrl windowsFileUri(const QString& path);

}  // namespace dorvane::open_file_dialog
