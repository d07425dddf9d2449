#pragma once

#include "app/core/design_system/components/app_badge.h"
#include "app/core/domain/quote.h"

namespace dorvane::app {

// The badge of a quote's status: its word in the screen's language, its
// icon and its colours (the same in both themes).
class QuoteStatusBadge : public AppBadge {
    Q_OBJECT
public:
    explicit QuoteStatusBadge(QuoteStatus status, QWidget* parent = nullptr);

    QuoteStatus status() const { return m_status; }

    struct Look {
        QString icon;
        QColor foreground;
        QColor background;
    };
    static Look lookOf(QuoteStatus status);

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    QuoteStatus m_status;
};

}  // namespace dorvane::app
