#pragma once

#include <qcorotask.h>
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QWidget>

namespace dorvane::app {

// Draws a stored logo (or stamp) value: an inline "data:image" address is
// decoded from the Base64 after its first comma; any other value is read as
// an image address (the program's storage or the web, never a local file).
// Nothing is drawn while it loads; a value that cannot be shown gives the
// centred broken-image icon. Large pictures are decoded scaled down.
class CompanyLogoImage : public QWidget {
    Q_OBJECT
public:
    enum class State { loading, shown, failed };

    // Every user passes the contain fit: the whole picture, aspect kept, as
    // large as the space allows.
    explicit CompanyLogoImage(const QString& logoUrl, Qt::AspectRatioMode fit = Qt::KeepAspectRatio,
                              int errorIconSize = 28, QWidget* parent = nullptr);
    // The same for encoded bytes held in memory (a freshly prepared PNG).
    static CompanyLogoImage* fromBytes(const QByteArray& bytes,
                                       Qt::AspectRatioMode fit = Qt::KeepAspectRatio,
                                       int errorIconSize = 28, QWidget* parent = nullptr);

    const QString& logoUrl() const { return m_url; }
    // Shows another value; the same one again keeps what is shown.
    void setLogoUrl(const QString& logoUrl);
    State state() const { return m_state; }
    const QImage& image() const { return m_image; }

    // The decoded pictures kept for redraws and other views of the same
    // value.
    static constexpr int kCacheEntries = 6;
    // The box large pictures are decoded into.
    static constexpr int kDecodeSide = 2048;

signals:
    void stateChanged(State state);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CompanyLogoImage(Qt::AspectRatioMode fit, int errorIconSize, QWidget* parent);
    void load();
    QCoro::Task<void> loadAsync(QString url, QByteArray bytes, quint64 generation);
    void finish(quint64 generation, QImage image);

    QString m_url;
    QByteArray m_bytes;
    Qt::AspectRatioMode m_fit;
    int m_errorIconSize;
    State m_state = State::loading;
    QImage m_image;
    quint64 m_generation = 0;
};

}  // namespace dorvane::app
