/*
 * Holds two fixed colour sets, filled by position: the values must follow the field order of
 * AppPalette, or colours silently land in the wrong role. Only the error colour is the same in
 * both.
 */
#include "app/core/theme/app_palette.h"

namespace dorvane::app {

AppPalette AppPalette::of(Brightness brightness) {
    if (brightness == Brightness::Dark) {
        return {QColor(0x5EE0B7), QColor(0x0D241D), QColor(0x071A15), QColor(0xF0FDF8),
                QColor(0x9DBBB0), QColor(0x9DBBB0), QColor(0x285143), QColor(0x15352A),
                QColor(0xB42318), QColor(0xF0FDF8), QColor(0x17332C)};
    }
    return {QColor(0x0B7A5C), QColor(0xFFFFFF), QColor(0xF3F8F6), QColor(0x17332C),
            QColor(0x60756E), QColor(0x91A69F), QColor(0xD9E8E1), QColor(0xEAF3EF),
            QColor(0xB42318), QColor(0x17332C), QColor(0xFFFFFF)};
}

}  // namespace dorvane::app
