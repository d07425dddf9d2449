#pragma once

#include <QSaveFile>
#include <QString>

namespace dorvane::engine {

// Puts a QSaveFile's content in place only when all of it was written out.
// QSaveFile::commit() writes the bytes it still buffers while it closes, and
// the Qt this is built on renames the file into place even when that last
// write fails (a full disk), answering success for a file whose end, or
// all of it, is missing. Written out first, such a failure is seen, and the
// file is left unfinished (the QSaveFile removes it when it goes). `why`,
// when given, gets the reason of a failure.
inline bool commitWhole(QSaveFile& file, QString* why = nullptr) {
    if (!file.flush()) {
        // A write cut short leaves no system error behind to quote.
        if (why)
            *why = QStringLiteral("its content could not be written out in full");
        return false;
    }
    if (!file.commit()) {
        if (why)
            *why = file.errorString();
        return false;
    }
    return true;
}

}  // namespace dorvane::engine
