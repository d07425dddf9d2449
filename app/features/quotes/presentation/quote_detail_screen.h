#pragma once

#include <qcorotask.h>
#include <QList>
#include <QString>
#include <optional>

#include "app/core/design_system/provider_screen.h"
#include "app/core/domain/customer.h"
#include "app/core/domain/organization.h"
#include "app/core/domain/quote.h"

class QToolButton;

namespace dorvane::app {

class BreakpointRowLayout;
class DetailPageFrame;

// One quote for reading, with its actions: PDF, share, e-mail through the
// web service, edit and delete. It shows the quote it was opened with until
// the editor hands back a changed one; it follows the customer list and the
// organisation, not the quote's document.
class QuoteDetailScreen : public ProviderScreen {
    Q_OBJECT
public:
    static constexpr int kMaxContentWidth = 980;
    // From this content width the customer and date cards stand side by side.
    static constexpr int kSideBySideWidth = 760;

    explicit QuoteDetailScreen(Quote quote, QWidget* parent = nullptr);
    ~QuoteDetailScreen() override;

    const Quote& shownQuote() const { return m_quote; }
    // Edit and delete are offered for drafts, sent and viewed quotes.
    bool canEdit() const;
    // The customer record of the quote, or the one made from the quote.
    Customer resolvedCustomer() const;

    // The actions. Each checks after every awaited step that the screen is
    // still there and reports its outcome on the screen only.
    QCoro::Task<void> sharePdf(bool useSystemShare = false);
    QCoro::Task<void> handleEmailAction();
    QCoro::Task<void> emailPdf();
    QCoro::Task<void> editQuote();
    QCoro::Task<void> deleteQuote();
    // While an e-mail of this screen is being sent, another does not start.
    bool isSending() const { return m_sending; }
    // Whether a deletion from this screen has gone through.
    bool isDeleted() const { return m_deleted; }

    DetailPageFrame* frame() const { return m_frame; }
    // The customer and dates cards and the layout that places them.
    BreakpointRowLayout* customerAndDates() const { return m_customerAndDates; }
    QToolButton* deleteButton() const { return m_delete; }

protected:
    void build(platform::ProviderWatcher& watcher) override;
    void lookChanged() override;

private:
    void makeFrame();
    void render();
    QString localeTag() const;
    std::optional<Organization> organization() const;

    Quote m_quote;
    std::optional<Organization> m_organization;
    QList<Customer> m_customers;
    bool m_sending = false;
    // Its quote was deleted; the page closes as soon as it is on top.
    bool m_deleted = false;

    DetailPageFrame* m_frame = nullptr;
    QToolButton* m_delete = nullptr;
    BreakpointRowLayout* m_customerAndDates = nullptr;
};

}  // namespace dorvane::app
