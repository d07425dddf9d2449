#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace dorvane::app {

class AppButton;

// What a list shows when it has nothing: an icon, a title, a message and a
// button that starts the first entry.
class AppEmptyState : public QWidget {
    Q_OBJECT
public:
    AppEmptyState(const QString& icon, const QString& title, const QString& message,
                  const QString& actionLabel, std::function<void()> onAction,
                  QWidget* parent = nullptr);

    AppButton* button() const { return m_button; }

private:
    AppButton* m_button;
};

}  // namespace dorvane::app
