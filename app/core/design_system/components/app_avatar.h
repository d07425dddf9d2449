#pragma once

#include <QLocale>
#include <QString>
#include <QWidget>

namespace dorvane::app {

// A rounded square with the initial of a name.
class AppAvatar : public QWidget {
    Q_OBJECT
public:
    AppAvatar(const QString& name, int size, QWidget* parent = nullptr);

    // The first character (a whole grapheme) of the first word of the
    // trimmed name, in upper case as readers of `locale`'s language write
    // it; empty for a blank name.
    static QString initialOf(const QString& name, const QLocale& locale);
    // In the language of the screens it is shown on.
    QString initial() const;
    QString name() const { return m_name; }
    // Shows the initial of another name (a name being typed).
    void setName(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString m_name;
};

}  // namespace dorvane::app
