#pragma once

#include <qcorotask.h>
#include <QString>

#include "app/core/web/web_service.h"
#include "app/features/quotes/domain/voice_quote_draft.h"

namespace dorvane::app {

// Turns a typed description of a job into a draft quote through the web
// service. The description always travels as Turkish.
class VoiceQuoteService {
public:
    explicit VoiceQuoteService(WebService web);

    // Fails with VoiceQuoteException when nobody is signed in or the service
    // refuses (its message, else "Konuşma işlenemedi."); a time-out or broken
    // connection reaches the caller as it is; a 200 reply without a draft
    // object fails with TypeError.
    QCoro::Task<VoiceQuoteDraft> parse(QString currency, QString transcript) const;

private:
    WebService m_web;
};

}  // namespace dorvane::app
