#pragma once

// The shared app world (the app root with the program's routes over the
// real document store, sign-in plugin and file storage, the web service
// played on 127.0.0.1) with what the service-form screens add: the
// desktop's PDF programs played by scripts, a fixed clock, timers the test
// fires, analytics reports kept, and a member whose organisation's contact
// is the technician of new forms.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDateTime>
#include <QLocale>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QTimeZone>
#include <memory>
#include <vector>

#include "app/core/domain/customer.h"
#include "app/core/domain/service_form.h"
#include "app/core/services/analytics_service.h"
#include "app/features/products/domain/product.h"
#include "platform/router/router.h"
#include "tests/support/app_world.h"
#include "tests/support/desktop_programs.h"
#include "tests/support/provider_graph.h"
#include "tests/support/test_support.h"
#include "tests/support/web_service_stand_in.h"

namespace dorvane::cloud {
class FirebaseFirestore;
}  // namespace dorvane::cloud
namespace dorvane::engine {
class BinaryMessenger;
}

namespace dorvane::app {
class AppFormField;
class AppOverlay;
class DorvaneApp;
class SnackBar;
}  // namespace dorvane::app

namespace dorvane::test {

// Keeps every analytics report, in order.
class RecordingAnalytics : public app::AnalyticsService {
public:
    struct Report {
        QString name;
        app::AnalyticsParameters parameters;
    };
    QCoro::Task<void> event(QString name,
                            std::optional<app::AnalyticsParameters> parameters) override;
    QList<Report> reports;
    QStringList names() const;
};

class ServiceFormScreenTest : public ::testing::Test {
protected:
    ServiceFormScreenTest();
    ~ServiceFormScreenTest() override;
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The app in `locale`, light or dark, at `size`; nobody signed in yet.
    void start(const QLocale& locale = QLocale(QLocale::English, QLocale::UnitedStates),
               bool dark = false, QSize size = QSize(1280, 720));
    // Closes the app; start() makes another over the same store.
    void stop();

    // Signs up a verified member of a new organisation "Acar Tesisat"
    // (currency TRY, contact Mehmet Acar); answers the user id.
    QString signInMember();
    QString addCustomer(const QString& name, const QString& email = QString());
    void addProduct(const QString& name, qint64 priceMinor, qint64 taxBasisPoints,
                    bool active = true, const QString& category = QStringLiteral("Malzeme"));
    // A form stored as the member, with one line; answers it with its id.
    app::ServiceForm storeForm(const QString& number, const QString& customerId,
                               const QString& customerName,
                               app::ServiceFormStatus status = app::ServiceFormStatus::completed,
                               const QDateTime& serviceDate = QDateTime(QDate(2026, 12, 10),
                                                                        QTime(0, 0)));
    // The stored document of a form; empty when there is none.
    QCborMap storedForm(const QString& id);
    QList<QCborMap> storedForms();
    // Waits until the live lists hold `count` customers / forms.
    void waitForCustomers(int count);

    platform::ProviderContainer& container();
    platform::Router& router() { return world->router(); }
    // The messenger of the world's plugins (for the store's fault hook).
    engine::BinaryMessenger* messenger();

    // The visible screen of that type on top, once shown.
    template <typename T>
    T* waitForScreen() {
        return waitForIn<T>(topLevel(), QString());
    }
    template <typename T>
    T* visible() {
        return visibleIn<T>(topLevel(), QString());
    }
    template <typename T = QWidget>
    T* find(const QString& name) {
        return visibleIn<T>(topLevel(), name);
    }

    QWidget* topLevel() const;
    app::AppFormField* field(QWidget* within, const QString& key);
    void type(QWidget* within, const QString& key, const QString& text);
    // Types into the editor whose object name is `key` (a text field of any form).
    void typeInto(QWidget* within, const QString& key, const QString& text);
    void click(QWidget* button);
    // The dialog (or sheet) on top once it is the one of that object name.
    app::AppOverlay* waitForDialog(const QString& name);
    // The message of the snack bar shown now ("" for none).
    QString snackBarText();
    void waitForSnackBar(const QString& text);
    // Writes build/screenshots/service-forms-<name>-<theme>.png.
    void screenshot(const QString& name);

    // The clock of the screens: its zone's calendar decides the days shown.
    QTimeZone zone = QTimeZone("Europe/Istanbul");
    QDateTime now = QDateTime(QDate(2026, 12, 14), QTime(10, 30), zone);
    QString uid;
    QString organizationId;
    std::unique_ptr<AppWorld> world;
    cloud::FirebaseFirestore* db = nullptr;
    WebServiceStandIn* webService = nullptr;
    std::unique_ptr<DesktopPrograms> desktop;
    std::shared_ptr<RecordingAnalytics> analytics;
    ManualTimer timers;
    bool dark = false;

private:
    std::unique_ptr<DefaultMessengerScope> m_messenger;
};

}  // namespace dorvane::test
