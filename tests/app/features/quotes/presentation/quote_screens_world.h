#pragma once

// The quote list and the quote detail inside the app root with the app's
// routes (AppWorld), over the real document store, sign-in plugin and the
// web-service stand-in: a signed-in owner of an organisation opens them
// and the tests drive them as a user would.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "app/core/domain/customer.h"
#include "app/core/domain/quote.h"
#include "tests/app/features/quotes/presentation/quote_editor_world.h"
#include "tests/support/app_world.h"
#include "tests/support/provider_graph.h"

namespace dorvane::app {
class AppOverlay;
class QuoteDetailScreen;
class QuotesScreen;
class SnackBar;
}  // namespace dorvane::app

namespace dorvane::test {

class QuoteScreensTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The app at `location` in `language`, light or dark, with the clock
    // standing at `now` in Istanbul, the analytics recorded and the search
    // pause on a manual timer.
    void startApp(const QString& location = QStringLiteral("/quotes"),
                  const QString& language = QStringLiteral("tr"), QSize size = QSize(1280, 900));
    app::QuotesScreen* openList(const QString& language = QStringLiteral("tr"),
                                QSize size = QSize(1280, 900));
    // The detail of `quote`, pushed over the quote list as the list does.
    app::QuoteDetailScreen* openDetail(const app::Quote& quote,
                                       const QString& language = QStringLiteral("tr"),
                                       QSize size = QSize(1280, 900));
    app::QuoteDetailScreen* detail() const;

    // Records of the organisation, written as its owner would.
    app::Customer addCustomer(const QString& name, const QString& email = QString(),
                              const QString& contact = QString());
    void saveCustomer(const app::Customer& customer);
    // A quote of the organisation issued `daysAgo` before now (and valid 14
    // days from its issue), stored by the repository; answers it with its id.
    app::Quote addQuote(const QString& number, const QString& customerName,
                        app::QuoteStatus status = app::QuoteStatus::draft, int daysAgo = 0,
                        const QString& customerId = QString(), qint64 totalMinor = 125000,
                        const QString& title = QStringLiteral("Kombi bakımı"));
    // Waits until the live lists hold that many records.
    void waitForQuotes(int count);
    void waitForCustomers(int count);

    // The stored documents.
    QCborMap storedQuote(const QString& id);
    QList<QCborMap> storedEvents(const QString& quoteId);

    void click(QWidget* widget);
    template <typename T = QWidget>
    T* find(const QString& objectName) const;
    app::AppOverlay* waitForOverlay(const QString& objectName) const;
    bool noOverlay() const;
    // The detail's whole page, as it scrolls, in both themes:
    // build/screenshots/<name>-page-<light|dark>.png.
    void screenshotPages(const QString& name);
    app::SnackBar* snackBar() const;
    QString snackBarText() const;

    QDateTime now;
    std::unique_ptr<AppWorld> world;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    ManualTimer searchTimer;
    QString uid;
    QString organizationId;

private:
    std::unique_ptr<DefaultMessengerScope> m_messengerScope;
};

template <typename T>
T* QuoteScreensTest::find(const QString& objectName) const {
    return findShown<T>(objectName);
}

}  // namespace dorvane::test
