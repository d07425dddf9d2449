#pragma once

#include <qcorotask.h>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "app/core/domain/customer.h"
#include "app/core/domain/organization.h"
#include "app/core/domain/quote.h"

class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace dorvane::platform {
class ProviderContainer;
class ProviderWatcher;
}  // namespace dorvane::platform

namespace dorvane::app {

class ResponsivePair;

// One quote for reading, with its actions: PDF, share, e-mail through the
// web service, edit and delete. It shows the quote it was opened with until
// the editor hands back a changed one; it follows the customer list and the
// organisation, not the quote's document.
class QuoteDetailScreen : public QWidget {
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

    QWidget* column() const { return m_column; }
    ResponsivePair* customerAndDates() const { return m_customerAndDates; }
    QToolButton* deleteButton() const { return m_delete; }
    QToolButton* backButton() const { return m_back; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setUp(platform::ProviderContainer& container);
    void rebuild(platform::ProviderWatcher& watcher);
    void render();
    void leave();
    void refreshBar();
    QString localeTag() const;
    std::optional<Organization> organization() const;
    void start(QCoro::Task<void>&& task, const QString& failurePrefix);

    Quote m_quote;
    platform::ProviderContainer* m_container = nullptr;
    std::optional<Organization> m_organization;
    QList<Customer> m_customers;
    bool m_sending = false;
    QString m_renderedLocale;
    bool m_renderedDark = false;
    bool m_routerWatched = false;

    QToolButton* m_back;
    QLabel* m_title;
    QToolButton* m_delete;
    QScrollArea* m_scroll;
    QWidget* m_column;
    QVBoxLayout* m_columnLayout;
    QWidget* m_content = nullptr;
    ResponsivePair* m_customerAndDates = nullptr;
};

}  // namespace dorvane::app
