#pragma once

#include <QString>
#include <QWidget>

namespace dorvane::app {

// A page's title and subtitle, with an optional view at its end.
class AppPageHeader : public QWidget {
    Q_OBJECT
public:
    AppPageHeader(const QString& title, const QString& subtitle, QWidget* trailing = nullptr,
                  QWidget* parent = nullptr);
};

}  // namespace dorvane::app
