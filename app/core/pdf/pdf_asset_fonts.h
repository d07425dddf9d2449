#pragma once

#include <qcorotask.h>

#include "platform/pdf/pdf_font.h"

namespace dorvane::app {

// The two faces every PDF of the program is set in.
struct PdfFonts {
    platform::pdf::PdfFont regular;
    platform::pdf::PdfFont bold;
};

// The process-wide font pair, read from the assets folder given at start-up
// ("fonts/Roboto-Regular.ttf" and "fonts/Roboto-Bold.ttf") on the first
// request. Every request of the process shares that one load, pending or
// finished; a failed load fails every request with the same error and is not
// tried again.
class PdfAssetFonts {
public:
    static QCoro::Task<PdfFonts> load();

    // The application's assets folder (absolute), which the next load reads
    // the font files from. The start-up sets it; so do tests and tools that
    // run the PDF code without the engine.
    static void setAssetsFolder(const QString& folder);

#ifdef DORVANE_TEST_HOOKS
    // How often the font files were read, and a way back to the state before
    // the first request, so that tests can start from an empty slot.
    static int assetReadsForTesting();
    static void resetForTesting();
#endif
};

}  // namespace dorvane::app
