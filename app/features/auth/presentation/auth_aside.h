#pragma once

#include <QString>
#include <QWidget>

namespace dorvane::app {

// One promise of the sign-in screen's side panel: an icon in a small
// bordered box, a bold title and a grey line.
class AuthBenefit : public QWidget {
    Q_OBJECT
public:
    AuthBenefit(const QString& icon, const QString& title, const QString& line,
                QWidget* parent = nullptr);
};

// The sign-in screen's side panel, in Turkish whatever the language: a pill,
// a heading, a text and three benefits.
class AuthAside : public QWidget {
    Q_OBJECT
public:
    explicit AuthAside(QWidget* parent = nullptr);
};

}  // namespace dorvane::app
