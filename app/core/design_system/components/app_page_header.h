#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace dorvane::app {

// A page's title and subtitle, with an optional view at its end.
class AppPageHeader : public QWidget {
    Q_OBJECT
public:
    AppPageHeader(const QString& title, const QString& subtitle, QWidget* trailing = nullptr,
                  QWidget* parent = nullptr);

    // New words for a header that stays on screen, as after a change of
    // language.
    void setTexts(const QString& title, const QString& subtitle);

private:
    QLabel* m_title;
    QLabel* m_subtitle;
};

}  // namespace dorvane::app
