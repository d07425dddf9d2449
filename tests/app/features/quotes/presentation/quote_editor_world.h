#pragma once

// The quote editor inside the app root with the app's routes (AppWorld),
// over the real document store, sign-in plugin and file storage in a
// temporary folder: a signed-in, verified owner of an organisation made by
// the organisation repository opens the editor and the tests drive it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>
#include <ostream>

#include "app/core/domain/customer.h"
#include "app/core/domain/quote.h"
#include "app/core/services/analytics_service.h"
#include "app/features/products/domain/product.h"
#include "app/features/quotes/presentation/quote_editor_links.h"
#include "platform/async/completer.h"
#include "platform/firestore/firestore.h"
#include "platform/storage/firebase_storage.h"
#include "tests/support/app_world.h"
#include "tests/support/fake_pdf_viewer.h"

class QLineEdit;
class QPlainTextEdit;

namespace dorvane::platform {
class Router;
}

namespace dorvane::app {
class DorvaneApp;
class QuoteEditorScreen;
class AppOverlay;
}  // namespace dorvane::app

namespace dorvane::test {

// What the quote screens' tests do as a user would.
//
// The shown widget of that name and type in any window: closed overlays
// and replaced pages linger until deleted, so only what is shown counts.
template <typename T = QWidget>
T* findShown(const QString& objectName) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (T* found = visibleIn<T>(top, objectName))
            return found;
    }
    return nullptr;
}
// The topmost overlay once it is the one of that name, or null.
app::AppOverlay* waitForTopOverlay(const QString& objectName);
// Whether every overlay closed, with the awaiting screen resumed after it.
bool waitForNoOverlay();

// Takes every usage report; the desktop has no analytics back end.
class RecordingAnalytics : public app::AnalyticsService {
public:
    struct Event {
        QString name;
        std::optional<app::AnalyticsParameters> parameters;
    };
    QCoro::Task<void> event(QString name,
                            std::optional<app::AnalyticsParameters> parameters) override;
    QList<Event> events;
    QList<Event> named(const QString& name) const;
};

class QuoteEditorWorld : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The app (AppWorld) at 1280 x 900 in `language` ("tr", "en", "de"),
    // dark or light, on the dashboard, with the clock standing at `now` in
    // Istanbul and the analytics recorded.
    void startApp(const QString& language = QStringLiteral("tr"), bool dark = false);
    app::DorvaneApp* app() const;
    platform::Router* router() const;
    // Opens the editor with the test's links on top of the dashboard; what it
    // closes with arrives in closedWith().
    app::QuoteEditorScreen* openEditor(std::optional<app::Quote> quote = std::nullopt);
    app::QuoteEditorScreen* editor() const;
    bool editorClosed() const;
    // What the editor closed with: its saved quote, or nothing when it was
    // left without one. Waits for it to close.
    std::optional<app::Quote> closedWith();

    // Records of the organisation, written as its owner would.
    app::Customer addCustomer(const QString& name, const QString& contact = QString(),
                              const QString& email = QString(), const QString& phone = QString());
    app::Product addProduct(const QString& name, qint64 priceMinor, qint64 taxBasisPoints,
                            const QString& description = QString(),
                            const QString& unit = QStringLiteral("adet"));
    void updateOrganization(const QCborMap& fields);
    void waitForLists(int customers, int products);

    // The stored documents.
    QList<app::Quote> storedQuotes();
    QCborMap storedQuoteMap(const QString& id);
    QList<QCborMap> storedEvents(const QString& quoteId);
    QCborMap organizationDocument();

    // Typing and tapping as a user does.
    void typeInto(QLineEdit* field, const QString& text);
    void typeInto(QPlainTextEdit* field, const QString& text);
    void typeText(QWidget* field, const QString& text);
    void click(QWidget* widget);
    template <typename T>
    T* find(const QString& objectName) const;
    // The overlay on top, once one with `objectName` is open.
    app::AppOverlay* waitForOverlay(const QString& objectName) const;
    bool noOverlay() const;
    QString snackBarText() const;
    // Writes build/screenshots/quote-editor-<name>.png.
    void screenshot(const QString& name);
    // Writes the editor's whole page, as it scrolls, to ...-<name>-page.png.
    void screenshotPage(const QString& name);

    QDateTime now;
    app::QuoteEditorLinks links;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::unique_ptr<AppWorld> world;
    cloud::FirebaseFirestore* db = nullptr;
    cloud::FirebaseStorage* storage = nullptr;
    QString uid;
    QString organizationId;

private:
    std::optional<platform::Future<std::any>> m_result;
    std::optional<std::any> m_closedValue;
    QPointer<app::QuoteEditorScreen> m_editor;
    // The PDF hand-off speaks to the engine's printing plugin.
    std::unique_ptr<DefaultMessengerScope> m_messengerScope;
};

template <typename T>
T* QuoteEditorWorld::find(const QString& objectName) const {
    return findShown<T>(objectName);
}

}  // namespace dorvane::test
