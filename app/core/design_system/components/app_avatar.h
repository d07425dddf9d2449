#pragma once

#include <QString>
#include <QWidget>

namespace dorvane::app {

// A rounded square with the initial of a name.
class AppAvatar : public QWidget {
    Q_OBJECT
public:
    AppAvatar(const QString& name, int size, QWidget* parent = nullptr);

    // The first character (a whole grapheme) of the first word of the
    // trimmed name, in upper case; empty for a blank name.
    static QString initialOf(const QString& name);
    QString initial() const { return initialOf(m_name); }
    QString name() const { return m_name; }
    // Shows the initial of another name (a name being typed).
    void setName(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
};

}  // namespace dorvane::app
