#include "app/app.h"

#include <QLabel>
#include <QVBoxLayout>

namespace dorvane::app {

DorvaneApp::DorvaneApp(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dorvane-app"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Dorvane"), this);
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPointSize(28);
    font.setBold(true);
    title->setFont(font);
    layout->addWidget(title);
}

}  // namespace dorvane::app
