#pragma once

#include <qcorotask.h>

#include "app/core/web/web_service.h"

namespace dorvane::app {

// The web service's account deletion: the service deletes the signed-in
// account and its data once it has accepted the request. The sign-in
// repository signs out after an accepted request.
class AccountDeletionClient {
public:
    explicit AccountDeletionClient(WebService web);

    // POSTs account/delete with a freshly issued ID token and the
    // confirmation phrase the service expects. Answers true when the service
    // accepted (202) and false, sending nothing, when nobody is signed in.
    // Any other status fails with StateError carrying the reply's "message"
    // when it is text, else "Hesap silme başlatılamadı. Lütfen tekrar giriş
    // yapıp deneyin."; a time-out or broken connection reaches the caller as
    // it is.
    QCoro::Task<bool> requestDeletion() const;

private:
    WebService m_web;
};

}  // namespace dorvane::app
