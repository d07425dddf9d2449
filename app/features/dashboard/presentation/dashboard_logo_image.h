#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace dorvane::app {

// A company logo read from its stored address (a download address of the
// program's storage or an inline "data:image" address), fitted inside the
// widget; a broken-image icon when it cannot be read or decoded. The read
// never blocks: the widget shows nothing until the bytes arrive.
class DashboardLogoImage : public QWidget {
    Q_OBJECT
public:
    explicit DashboardLogoImage(const QString& url, QWidget* parent = nullptr);

    const QString& url() const { return m_url; }
    enum class State { loading, shown, broken };
    State state() const { return m_state; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void start();

    QString m_url;
    QImage m_image;
    State m_state = State::loading;
    bool m_started = false;
};

}  // namespace dorvane::app
