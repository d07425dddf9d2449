#pragma once

#include <qcorotask.h>
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "app/core/domain/organization.h"
#include "app/features/settings/data/image_picker.h"
#include "app/features/settings/domain/settings_texts.h"

class QWidget;

namespace dorvane::open_file_dialog {
class PlatformFile;
}

namespace dorvane::app {

// The operations behind the settings rows. Each takes the page it was
// started from (its messages and dialogs appear over that page's window; the
// page's provider scope gives the repositories) and, where it works on the
// organisation, the organisation at the time of the tap. Each runs to its
// end even when the page goes; it shows nothing more once the page is gone.
// Their dialogs and messages are Turkish in every language.
class SettingsActions {
public:
    using Write = std::function<QCoro::Task<void>()>;

    // The forms: company details, the personal profile, the default tax
    // rate and the quote defaults; the notification preferences, the PDF
    // design and the help dialog.
    static QCoro::Task<void> company(QWidget* page, Organization organization);
    static QCoro::Task<void> profile(QWidget* page, Organization organization);
    static QCoro::Task<void> taxes(QWidget* page, Organization organization);
    static QCoro::Task<void> quoteSettings(QWidget* page, Organization organization);
    static QCoro::Task<void> notifications(QWidget* page, Organization organization);
    static QCoro::Task<void> pdfDesign(QWidget* page, Organization organization);
    static QCoro::Task<void> help(QWidget* page);

    // The logo and the stamp or signature: a sheet to take, pick or remove
    // the picture; a new one is checked for size, prepared, confirmed,
    // uploaded and its address written to the organisation. The quote
    // editor starts `signature` from its own page too.
    static QCoro::Task<void> logo(QWidget* page, Organization organization);
    static QCoro::Task<void> signature(QWidget* page, Organization organization);

    // Runs a write and reports it: the progress message (when given) for up
    // to 120 s, then the success message for 4 s or a fixed failure text
    // for 7 s. Never fails itself.
    static QCoro::Task<void> save(QWidget* page, Write write,
                                  std::optional<QString> progressMessage = std::nullopt,
                                  QString successMessage = SettingsTexts::saved());
    // A plain snack bar for the standard 4 s.
    static void showMessage(QWidget* page, const QString& text);
    // "Bu alan zorunludur." for an absent or blank text.
    static std::optional<QString> required(const std::optional<QString>& text);

    // A picture from the camera or the gallery; nullptr when cancelled.
    // Failures reach the caller.
    static QCoro::Task<std::shared_ptr<open_file_dialog::PlatformFile>> pickImagePhoto(
        QWidget* page, ImageSource source);
    // A picture file from the open-file dialog; nullptr when cancelled or
    // when the dialog failed.
    static QCoro::Task<std::shared_ptr<open_file_dialog::PlatformFile>> pickImageFile();

    // The prepared picture shown for confirmation: yes, no, or none when
    // dismissed.
    static QCoro::Task<std::optional<bool>> confirmProcessedLogo(QWidget* page, QByteArray png);
    static QCoro::Task<std::optional<bool>> confirmProcessedSignature(QWidget* page,
                                                                      QByteArray png);

    // How long the logo's organisation update may take.
    static constexpr std::chrono::milliseconds kLogoWriteLimit{15000};
};

}  // namespace dorvane::app
