#pragma once

#include <qcorotask.h>
#include <QByteArray>
#include <QString>
#include <chrono>
#include <stdexcept>

#include "platform/storage/firebase_storage.h"

namespace dorvane::app {

struct ImageFetchLimits {
    // The whole fetch from the web, not one step of it; asking the storage
    // first has the same bound.
    std::chrono::milliseconds bound{8000};
    qint64 maxBytes = 20 * 1024 * 1024;  // an image body or inline data
};

// Why an image address gave no bytes. The text names the cause only, never
// the address: a stored address carries its object's secret token.
class ImageAddressError : public std::runtime_error {
public:
    explicit ImageAddressError(const QString& why) : std::runtime_error(why.toStdString()) {}
};

// The bytes behind an image address kept in a record (a logo, a signature):
// - "data:image..." addresses are decoded from their Base64 part;
// - addresses of the program's own storage are read through `storage`,
//   whatever port they name, and never over the network: the port an
//   address was handed out with may be held by another program since;
// - other http and https addresses are fetched (status 200 only).
// Nothing else is read. Raises ImageAddressError (also when the storage
// cannot be asked), or the web client's errors.
QCoro::Task<QByteArray> readImageAddress(QString address, ImageFetchLimits limits,
                                         cloud::FirebaseStorage storage);
QCoro::Task<QByteArray> readImageAddress(QString address, ImageFetchLimits limits = {});

}  // namespace dorvane::app
