#pragma once

#include <qcorotask.h>

#include "platform/pdf/pdf_font.h"

namespace dorvane::app {

// The two faces every PDF of the program is set in.
struct PdfFonts {
    platform::pdf::PdfFont regular;
    platform::pdf::PdfFont bold;
};

// The process-wide font pair, read from the application's assets
// ("fonts/Roboto-Regular.ttf" and "fonts/Roboto-Bold.ttf") on the first
// request. Every request of the process shares that one load, pending or
// finished; a failed load fails every request with the same error and is not
// tried again.
class PdfAssetFonts {
public:
    static QCoro::Task<PdfFonts> load();

#ifdef DORVANE_TEST_HOOKS
    // How often the font files were read, and a way back to the state before
    // the first request, so that tests can start from an empty slot.
    static int assetReadsForTesting();
    static void resetForTesting();
#endif
};

}  // namespace dorvane::app
