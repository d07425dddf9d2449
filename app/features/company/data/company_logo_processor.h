#pragma once

#include <qcorotask.h>
#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

#include "app/core/errors/app_errors.h"
#include "app/features/company/data/image_preparation.h"

namespace dorvane::app {

// Why a picked logo cannot be prepared; the message is shown as is.
class CompanyLogoException : public AppError {
public:
    static const CompanyLogoException& unreadableImage();
    static const CompanyLogoException& resolutionTooLow();

private:
    explicit CompanyLogoException(const QString& message) : AppError(message) {}
};

// Turns a picked logo into the uniform transparent PNG that the PDFs draw.
class CompanyLogoProcessor {
public:
    // Prepares the bytes on a background worker; fails with a
    // CompanyLogoException, or with whatever else went wrong there.
    static QCoro::Task<QByteArray> prepare(QByteArray bytes);
};

struct LogoColor : image_preparation::Rgb {};

// The content box, inclusive.
using LogoBounds = image_preparation::Box;

// The preparation's steps, run inside the worker.
QByteArray prepareCompanyLogo(const QByteArray& bytes);

namespace company_logo {
// The background colour estimated from the corners.
LogoColor cornerBackground(const QImage& image);
// A four-channel copy with a near-white background made transparent.
QImage normalizeBackground(const QImage& image);
// The box of the pixels with alpha above 20, none when there is none.
std::optional<LogoBounds> contentBounds(const QImage& image);
// PNG bytes at most 573440 long where shrinking the width down to 480 px allows.
QByteArray encodeLogo(const QImage& image);
}  // namespace company_logo

}  // namespace dorvane::app
