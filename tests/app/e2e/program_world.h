#pragma once

// The program as a person runs it, inside the test process: a fresh data
// folder, the engine with the host's ten plugins on it, and the app
// library's own start-up (fonts, the cloud app, the stores, the
// preferences, the app root with the program's routes) building into an
// engine view in the offscreen platform. The product's web service is the
// stand-in on 127.0.0.1. Only what a person would sit and wait for is taken
// out of real time: the clock, the approvals check's 60 s timer (in the
// test's hands) and the verification mail's cool-down. A restart ends the engine and starts the
// app library again on the same folder.

#include <QCborMap>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "tests/support/app_world.h"
#include "tests/support/fake_pdf_viewer.h"
#include "tests/support/manual_ticker.h"
#include "tests/support/privileged_store.h"
#include "tests/support/provider_graph.h"
#include "tests/support/scoped_data_dir.h"
#include "tests/support/test_support.h"
#include "tests/support/web_service_stand_in.h"

namespace dorvane::app {
class DorvaneApp;
}

namespace dorvane::test {

class ProgramWorld {
public:
    // The day the run takes place on: the app's clock stands still at
    // 10:00 on it, in Istanbul.
    static QDateTime now();

    ProgramWorld();
    ~ProgramWorld();
    ProgramWorld(const ProgramWorld&) = delete;
    ProgramWorld& operator=(const ProgramWorld&) = delete;

    // Starts the engine and the app library's start-up, and waits until the
    // gate at "/" has decided what to show. Answers whether the app root
    // came up.
    bool start();
    // Closes the app root and ends the engine: the plugins close their files
    // as when the program exits.
    void stop();
    bool restart();

    QString dataDir() const { return m_dataDir.path(); }

    WebServiceStandIn& webService() { return m_webService; }
    ManualTimer& approvalsTimer() { return m_approvalsTimer; }
    // The desktop's PDF viewer, which records what the program opens in it.
    FakePdfViewer& pdfViewer() { return m_pdfViewer; }
    // The store without its access rules, on the run's store file: what the
    // steps stored is read back through it, whoever is signed in.
    PrivilegedStore& store();
    // The documents of `collection` whose "organizationId" is `organizationId`.
    QList<std::pair<QString, QCborMap>> stored(const QString& collection,
                                               const QString& organizationId);

    // The visible widget of that object name and type in the app now, or
    // null; and the same waited for.
    template <typename T = QWidget>
    T* visible(const QString& objectName) const {
        return visibleIn<T>(m_view.get(), objectName);
    }
    template <typename T = QWidget>
    T* waitFor(const QString& objectName) {
        return waitForIn<T>(m_view.get(), objectName);
    }
    // Every visible widget of that object name and type, in tree order.
    template <typename T = QWidget>
    QList<T*> allVisible(const QString& objectName) const {
        return allVisibleIn<T>(m_view.get(), objectName);
    }
    // The object name of the screen the gate at "/" (or the route) shows
    // now: the topmost visible page's widget with a name ending in
    // "Screen", or empty.
    QString shownScreen() const;

    // Processes events until the window's layouts have settled.
    void settleLayout() { test::settleLayout(m_view.get()); }
    // Writes the window's picture to build/screenshots/e2e/<name>.png.
    QImage screenshot(const QString& name);

private:
    ScopedDataDir m_dataDir;
    WebServiceStandIn m_webService;
    ManualTimer m_approvalsTimer;
    ManualTicker m_cooldownTicker;
    FakePdfViewer m_pdfViewer;
    std::unique_ptr<TestEngine> m_engine;
    std::unique_ptr<DefaultMessengerScope> m_defaultMessenger;
    std::unique_ptr<QWidget> m_view;
    QPointer<app::DorvaneApp> m_app;
    std::unique_ptr<PrivilegedStore> m_store;
};

}  // namespace dorvane::test
