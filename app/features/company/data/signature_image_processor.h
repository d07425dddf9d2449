#pragma once

#include <qcorotask.h>
#include <QByteArray>
#include <QImage>
#include <QString>
#include "app/core/errors/app_errors.h"
#include "app/features/company/data/image_preparation.h"

namespace dorvane::app {

// Why a picked stamp or signature image cannot be prepared.
class SignatureImageException : public AppError {
public:
    static const SignatureImageException& unreadableImage();
    static const SignatureImageException& resolutionTooLow();
    static const SignatureImageException& noInkFound();

private:
    explicit SignatureImageException(const QString& message) : AppError(message) {}
};

// Turns a photographed stamp or signature into the uniform transparent PNG
// that the PDF approval areas draw.
class SignatureImageProcessor {
public:
    // Prepares the bytes on a background worker; fails with a
    // SignatureImageException, or with whatever else went wrong there.
    static QCoro::Task<QByteArray> prepare(QByteArray bytes);
};

// The averaged corner colour.
struct BackgroundColor : image_preparation::Rgb {};

// The preparation's steps, run inside the worker.
QByteArray prepareSignatureImage(const QByteArray& bytes);

namespace signature_image {
// The background colour estimated from the corners (squares of up to 18 px).
BackgroundColor cornerBackground(const QImage& image);
// The alpha a pixel keeps against the averaged paper colour `bg` when the
// paper is light: a ramp over the larger of its channel distance to the paper
// and how much darker it is than the paper, times its own alpha.
int inkAlpha(QRgb pixel, const BackgroundColor& bg);
// PNG bytes at most 1843200 long where shrinking the width down to 640 px allows.
QByteArray encodeForUpload(const QImage& image);
}  // namespace signature_image

}  // namespace dorvane::app
