#pragma once

#include <qcorotask.h>
#include <QByteArray>
#include <QRectF>
#include <QString>

namespace dorvane::app {

// Where a finished PDF leaves the program: the platform's PDF hand-off, or
// the share facility. Stateless.
class PdfFileExporter {
public:
    // Hands the document to the platform under the file name (such as the
    // quote number and ".pdf"). When the platform answers that it did not
    // handle it, fails with StateError "PDF export was not handled by the
    // platform."; a failure of the platform call reaches the caller as it
    // is. ("export" itself is a reserved word in C++.)
    static QCoro::Task<void> exportPdf(QByteArray pdfBytes, QString fileName);

    // Shares exactly one file made in memory from the bytes, named fileName,
    // with the message text, the subject and the sheet's title, anchored at
    // origin (window coordinates). What the share facility reports back is
    // not looked at; failures of the call reach the caller.
    static QCoro::Task<void> share(QByteArray pdfBytes, QString fileName, QRectF origin,
                                   QString subject, QString text, QString title);
};

// The desktop implementation behind the facade, over the printing and share
// plugins of the running engine.
QCoro::Task<bool> exportPdfFile(QByteArray pdfBytes, QString fileName);
QCoro::Task<void> sharePdfFile(QByteArray pdfBytes, QString fileName, QRectF origin,
                               QString subject, QString text, QString title);

}  // namespace dorvane::app
