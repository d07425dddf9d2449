/*
 * Loads the regular and bold faces once and hands a copy to each awaiting caller. The first load()
 * stores a future in a process-wide slot; a pool thread reads both files, a continuation on the
 * application object's thread turns the bytes into faces, and a failure travels as an error string
 * until load() throws it. The assets folder has to be set before that first load, since the path
 * is captured then.
 */
#include "app/core/pdf/pdf_asset_fonts.h"

#include <qcorofuture.h>
#include <QCoreApplication>
#include <QFile>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>

namespace dorvane::app {

namespace {

struct LoadedFonts {
    PdfFonts fonts;
    QString error;  // empty when the fonts are there
};

// Atomic because the pool thread increments it while another thread may read or reset it.
std::atomic<int> g_assetReads{0};

QString& assetsFolder() {
    static QString folder;
    return folder;
}

std::optional<QFuture<LoadedFonts>>& slot() {
    static std::optional<QFuture<LoadedFonts>> future;
    return future;
}

QFuture<LoadedFonts> startLoad() {
    // Built on the calling thread, so the worker never touches the shared folder string.
    const QString folder = assetsFolder() + QStringLiteral("/fonts/");
    struct Files {
        QByteArray regular;
        QByteArray bold;
        QString error;
    };
    // The files are read off the UI thread; the faces are registered with
    // the font database back on it.
    return QtConcurrent::run([folder] {
               ++g_assetReads;
               Files files;
               for (auto [name, target] : {std::pair{"Roboto-Regular.ttf", &files.regular},
                                           std::pair{"Roboto-Bold.ttf", &files.bold}}) {
                   QFile file(folder + QString::fromLatin1(name));
                   if (!file.open(QIODevice::ReadOnly)) {
                       files.error = QStringLiteral("Unable to load asset: assets/fonts/") +
                                     QString::fromLatin1(name);
                       // Stops at the first file that does not open, so the error names that one.
                       break;
                   }
                   *target = file.readAll();
               }
               return files;
           })
        .then(QCoreApplication::instance(), [](Files files) {
            LoadedFonts loaded;
            loaded.error = files.error;
            if (!loaded.error.isEmpty())
                return loaded;
            try {
                loaded.fonts.regular = platform::pdf::PdfFont::fromTrueType(files.regular);
                loaded.fonts.bold = platform::pdf::PdfFont::fromTrueType(files.bold);
            } catch (const std::exception& e) {
                // The exception becomes text here, so the stored future finishes normally and each
                // later request can throw the same message again.
                loaded.error = QString::fromUtf8(e.what());
            }
            return loaded;
        });
}

}  // namespace

void PdfAssetFonts::setAssetsFolder(const QString& folder) {
    assetsFolder() = folder;
}

QCoro::Task<PdfFonts> PdfAssetFonts::load() {
    std::optional<QFuture<LoadedFonts>>& pending = slot();
    if (!pending)
        pending = startLoad();
    // A copy of the future shares its result and stays valid across the suspension even if the
    // slot is reset meanwhile.
    QFuture<LoadedFonts> future = *pending;
    const LoadedFonts loaded = co_await future;
    if (!loaded.error.isEmpty())
        throw std::runtime_error(loaded.error.toStdString());
    co_return loaded.fonts;
}

#ifdef DORVANE_TEST_HOOKS
int PdfAssetFonts::assetReadsForTesting() {
    return g_assetReads;
}

void PdfAssetFonts::resetForTesting() {
    slot().reset();
    g_assetReads = 0;
}
#endif

}  // namespace dorvane::app
