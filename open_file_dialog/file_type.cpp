/*
 * Turns a file kind into fixed text; a value outside the enum gives "FileType.unknown".
 */
#include "open_file_dialog/file_type.h"

namespace dorvane::open_file_dialog {

QString toString(FileType type) {
    switch (type) {
        case FileType::image:
            return QStringLiteral("FileType.image");
    }
    return QStringLiteral("FileType.unknown");
}

}  // namespace dorvane::open_file_dialog
