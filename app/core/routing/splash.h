#pragma once

#include <QWidget>

namespace dorvane::app {

// A full page with a centred progress indicator and nothing else.
class Splash : public QWidget {
    Q_OBJECT
public:
    explicit Splash(QWidget* parent = nullptr);
};

}  // namespace dorvane::app
