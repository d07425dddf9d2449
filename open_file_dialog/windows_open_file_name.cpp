/*
 * Builds the title and filter text given to the Windows dialog and turns the buffer it answers
 * with into paths.
 */
#include "open_file_dialog/windows_open_file_name.h"

#include "open_file_dialog/windows_path.h"

namespace dorvane::open_file_dialog {

std::u16string openFileNameTitle() {
    return u"Select File";
}

std::u16string fileTypeToFileFilter(FileType type) {
    std::u16string label;
    std::u16string patterns;
    switch (type) {
        case FileType::image:
            label = u"Images (*.bmp,*.gif,*.jpeg,*.jpg,*.png,*.webp)";
            patterns = u"*.bmp;*.gif;*.jpeg;*.jpg;*.png;*.webp";
            break;
    }
    // The NULs are added as single characters: inside a literal, the first one would end the text.
    return label + u'\0' + patterns + u'\0' + u'\0';
}

QStringList extractSelectedFiles(std::u16string_view buffer) {
    QStringList strings;
    std::size_t start = 0;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        if (buffer[i] != u'\0')
            continue;
        // An empty string ends the list, so "C:\a.png", NUL, NUL gives one path and an all-zero
        // buffer gives none.
        if (i == start)
            break;
        strings.append(QString::fromUtf16(buffer.data() + start, qsizetype(i - start)));
        start = i + 1;
    }
    if (strings.size() <= 1)
        return strings;
    const QString folder = strings.takeFirst();
    for (QString& name : strings)
        name = joinWindowsPath(folder, name);
    return strings;
}

}  // namespace dorvane::open_file_dialog
