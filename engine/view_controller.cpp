#include "engine/view_controller.h"

#include <QEvent>
#include <QLibrary>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>

#include "engine/app_entry.h"
#include "engine/engine.h"

namespace dorvane::engine {

namespace {

// The engine view: the app builds into it; every paint is a frame.
class EngineView : public QWidget {
public:
    EngineView(Engine* engine, int width, int height) : m_engine(engine) {
        setObjectName(QStringLiteral("engine-view"));
        setFocusPolicy(Qt::StrongFocus);
        resize(width, height);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }

protected:
    bool event(QEvent* event) override {
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::Paint) {
            // After the paint has reached the backing store: a frame exists.
            QMetaObject::invokeMethod(m_engine, &Engine::notifyFrameDrawn, Qt::QueuedConnection);
        }
        return handled;
    }

private:
    Engine* m_engine;
};

}  // namespace

ViewController::ViewController(int width, int height, const EngineProject& project) {
    const QString libraryPath = EngineProject::resolve(project.appLibraryPath);
    m_library = std::make_unique<QLibrary>(libraryPath);
    if (!m_library->load()) {
        fail(m_library->errorString());
        return;
    }
    const QByteArray entryName =
        project.entryPoint.isEmpty() ? QByteArray(kDorvaneDefaultEntryPoint) : project.entryPoint;
    auto entry = reinterpret_cast<DorvaneAppEntry>(m_library->resolve(entryName.constData()));
    if (!entry) {
        fail(QStringLiteral("no entry routine %1 in %2")
                 .arg(QString::fromUtf8(entryName), libraryPath));
        return;
    }
    m_engine = std::make_unique<Engine>(project);
    m_view = new EngineView(m_engine.get(), width, height);

    const QByteArray assetsPath = EngineProject::resolve(project.assetsPath).toUtf8();
    const DorvaneAppContext context{kDorvaneAppAbiVersion, m_engine.get(), m_view.data(),
                                    &m_engine->project().entryArguments, assetsPath.constData()};
    const int status = entry(&context);
    if (status != 0) {
        fail(QStringLiteral("the app library's entry answered %1").arg(status));
    }
}

ViewController::~ViewController() {
    // The view (and the app's widgets in it) goes before the engine and its
    // plugins; the library stays loaded: Qt may still hold its metadata.
    delete m_view.data();
    m_engine.reset();
}

void ViewController::fail(const QString& why) {
    std::fputs("Failed to create view controller.\n", stderr);
    std::fflush(stderr);
    qDebug().noquote() << "engine:" << why;
    delete m_view.data();
    m_engine.reset();
}

void ViewController::forceRedraw() {
    if (!m_view)
        return;
    QPointer<QWidget> view = m_view;
    Engine* engine = m_engine.get();
    auto draw = [view, engine]() {
        if (!view)
            return;
        if (view->isVisible()) {
            view->update();
            return;
        }
        // Hidden (the window waits for this frame): the content is laid out
        // now, and the window's first paint draws all of it at once.
        view->ensurePolished();
        if (auto* layout = view->layout())
            layout->activate();
        engine->notifyFrameDrawn();
    };
    if (engine->isFirstFrameDeferred()) {
        // Drawn from the event loop once the app lets it, after whatever the
        // app posted before that (its screens settle on those turns).
        auto once = std::make_shared<QMetaObject::Connection>();
        *once =
            QObject::connect(engine, &Engine::firstFrameAllowed, view.data(), [once, draw, view]() {
                QObject::disconnect(*once);
                QMetaObject::invokeMethod(view.data(), draw, Qt::QueuedConnection);
            });
        return;
    }
    QMetaObject::invokeMethod(view.data(), draw, Qt::QueuedConnection);
}

}  // namespace dorvane::engine
