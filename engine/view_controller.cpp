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
    QMetaObject::invokeMethod(
        view.data(),
        [view, engine]() {
            if (!view)
                return;
            if (view->isVisible()) {
                view->update();
                return;
            }
            // Hidden (the window waits for this frame): lay out and draw the
            // content off screen, so the first visible frame is complete.
            view->ensurePolished();
            if (auto* layout = view->layout())
                layout->activate();
            (void)view->grab();
            engine->notifyFrameDrawn();
        },
        Qt::QueuedConnection);
}

}  // namespace dorvane::engine
