/*
 * Turns the stages of a settings write into the message to show, if there is one. The texts are
 * fixed at construction and the methods change nothing, so one object can serve repeated writes;
 * an empty optional means that nothing new is shown.
 */
#include "app/features/settings/domain/save_feedback.h"

#include "app/features/company/data/company_asset_upload_exception.h"
#include "app/features/settings/domain/settings_texts.h"

namespace dorvane::app {

SaveFeedback::SaveFeedback(std::optional<QString> progressMessage, QString successMessage)
    : m_progressMessage(std::move(progressMessage)), m_successMessage(std::move(successMessage)) {}

std::optional<SaveMessage> SaveFeedback::onStart() const {
    // Tests for an absent message, not an empty one: a present but empty text still gives a
    // progress message.
    if (!m_progressMessage)
        return std::nullopt;
    return SaveMessage{SaveMessage::Kind::progress, *m_progressMessage, kProgressDuration};
}

std::optional<SaveMessage> SaveFeedback::onSuccess(bool pageShown) const {
    if (!pageShown)
        return std::nullopt;
    return SaveMessage{SaveMessage::Kind::success, m_successMessage, kSuccessDuration};
}

std::optional<SaveMessage> SaveFeedback::onFailure(const std::exception_ptr& error,
                                                   bool pageShown) const {
    if (!pageShown)
        return std::nullopt;
    return SaveMessage{SaveMessage::Kind::failure, failureText(error), kFailureDuration};
}

// Rethrows the stored error because an exception_ptr can only be told apart by type in a catch
// clause. Nothing escapes: the last clause swallows the rest, which then gets the general text.
QString SaveFeedback::failureText(const std::exception_ptr& error) {
    try {
        // Rethrowing a null pointer is undefined behaviour, so a null error skips to the general
        // text.
        if (error)
            std::rethrow_exception(error);
    } catch (const CompanyAssetUploadException&) {
        return SettingsTexts::logoTooLargeForFallback();
    } catch (...) {
    }
    return SettingsTexts::saveFailed();
}

}  // namespace dorvane::app
