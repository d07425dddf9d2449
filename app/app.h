#pragma once

#include <QWidget>

namespace dorvane::app {

// The app root inside the engine view.
class DorvaneApp : public QWidget {
    Q_OBJECT
public:
    explicit DorvaneApp(QWidget* parent = nullptr);
};

}  // namespace dorvane::app
