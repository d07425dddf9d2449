#pragma once

#include <QCborMap>
#include <QList>
#include <QString>
#include <optional>

#include "app/core/domain/quote_item.h"
#include "app/core/errors/app_errors.h"

namespace dorvane::app {

// One line of a draft quote read from a job description.
struct VoiceQuoteItemDraft {
    QString name;
    QString description;
    qint64 quantityMilli = 1000;
    QString unit = QStringLiteral("adet");
    qint64 unitPriceMinor = 0;
    qint64 taxBasisPoints = 0;

    // Absent or null keys give the defaults above; a value of another kind
    // (a real where an integer belongs, a "confidence" that is not a number)
    // fails with TypeError.
    static VoiceQuoteItemDraft fromJson(const QCborMap& json);

    bool operator==(const VoiceQuoteItemDraft&) const = default;
};

// The most lines a usable draft has. A described job comes to a handful of
// lines, and no one dictates hundreds; the sheet shows each line as a card
// of four fields, and making 200 of them already takes a few tenths of a
// second (thousands held the window for seconds), for a draft nobody could
// check line by line.
inline constexpr int kVoiceDraftMostItems = 200;

// The web service's draft quote for a typed description of a job.
struct VoiceQuoteDraft {
    QString transcript;
    QString customerName;
    double customerConfidence = 0;
    QString title;
    QList<VoiceQuoteItemDraft> items;
    QStringList warnings;
    std::optional<qint64> taxRateBasisPoints;
    DiscountType discountType = DiscountType::none;
    qint64 discountValue = 0;
    QString paymentTerms;
    std::optional<qint64> validityDays;
    QString notes;

    // Reads the reply's "draft" object: absent or null keys give the empty
    // defaults; "customer" and "discount" are objects when present; the
    // warnings are the text forms of the list's elements. A value of the
    // wrong kind fails with TypeError; more than kVoiceDraftMostItems lines
    // with ArgumentError.
    static VoiceQuoteDraft fromJson(const QCborMap& json);

    bool operator==(const VoiceQuoteDraft&) const = default;
};

// Voice parsing that failed with a message to show the user as it is; the
// text form is that message alone.
class VoiceQuoteException : public AppError {
public:
    using AppError::AppError;
};

}  // namespace dorvane::app
