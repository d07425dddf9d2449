/*
 * Loads a picture from an address or from bytes, decodes it in the background and paints it fitted
 * and centred. load() answers from a small shared cache when it can and otherwise starts
 * loadAsync(); both ways end in finish(), which sets the final state and emits stateChanged. Each
 * load takes a new generation number, and finish() drops results carrying an older one. Only
 * pictures read from an address enter the cache.
 */
#include "app/core/design_system/components/company_logo_image.h"

#include <QDebug>
#include <QPainter>
#include <QPointer>
#include <list>
#include <utility>

#include "app/core/data/image_address_reader.h"
#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/theme/app_theme.h"
#include "platform/async/background.h"
#include "platform/image/image_codec.h"

namespace dorvane::app {

namespace {

// The most recently shown pictures by their stored value, so that a view
// made again (a rebuilt settings row, the sheet's preview) draws at once.
class DecodedCache {
public:
    // A hit moves to the front, which keeps the list ordered by last use. The returned pointer is
    // valid only while the entry stays in the list.
    const QImage* find(const QString& key) {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->first == key) {
                m_entries.splice(m_entries.begin(), m_entries, it);
                return &m_entries.front().second;
            }
        }
        return nullptr;
    }
    void put(const QString& key, const QImage& image) {
        // For a known key find() has already moved the entry to the front, and its picture is
        // kept.
        if (find(key))
            return;
        m_entries.emplace_front(key, image);
        // With six entries allowed, adding a seventh drops the one unused for longest.
        while (m_entries.size() > CompanyLogoImage::kCacheEntries)
            m_entries.pop_back();
    }

private:
    std::list<std::pair<QString, QImage>> m_entries;
};

DecodedCache& cache() {
    static DecodedCache instance;
    return instance;
}

QImage decode(const QByteArray& bytes) {
    const int side = CompanyLogoImage::kDecodeSide;
    return platform::decodeImage(bytes, platform::defaultMaxDecodedPixels(), QSize(side, side));
}

}  // namespace

CompanyLogoImage::CompanyLogoImage(Qt::AspectRatioMode fit, int errorIconSize, QWidget* parent)
    : QWidget(parent), m_fit(fit), m_errorIconSize(errorIconSize) {
    setObjectName(QStringLiteral("CompanyLogoImage"));
    // Clicks go to the widget beneath, such as a tappable parent.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

CompanyLogoImage::CompanyLogoImage(const QString& logoUrl, Qt::AspectRatioMode fit,
                                   int errorIconSize, QWidget* parent)
    : CompanyLogoImage(fit, errorIconSize, parent) {
    m_url = logoUrl;
    load();
}

CompanyLogoImage* CompanyLogoImage::fromBytes(const QByteArray& bytes, Qt::AspectRatioMode fit,
                                              int errorIconSize, QWidget* parent) {
    auto* view = new CompanyLogoImage(fit, errorIconSize, parent);
    // The private constructor does not load, so the bytes are in place before the single load()
    // starts.
    view->m_bytes = bytes;
    view->load();
    return view;
}

void CompanyLogoImage::setLogoUrl(const QString& logoUrl) {
    // The same address is not loaded again, even after a failure. A view holding bytes always goes
    // on, because those bytes are what it shows.
    if (logoUrl == m_url && m_bytes.isEmpty())
        return;
    m_url = logoUrl;
    // load() prefers bytes over the address, so leftover ones would hide the new value.
    m_bytes.clear();
    load();
}

void CompanyLogoImage::load() {
    // Raised before the cache is tried, so a cache hit also outdates a load still under way.
    const quint64 generation = ++m_generation;
    m_image = QImage();
    if (m_bytes.isEmpty()) {
        if (const QImage* known = cache().find(m_url)) {
            finish(generation, *known);
            return;
        }
    }
    // Set without a signal; stateChanged reports only shown and failed.
    m_state = State::loading;
    update();
    runDetached(loadAsync(m_url, m_bytes, generation),
                QStringLiteral("Company logo image failed: "));
}

// The parameters are taken by value because the coroutine outlives the call, and m_url and m_bytes
// may change while it waits.
QCoro::Task<void> CompanyLogoImage::loadAsync(QString url, QByteArray bytes, quint64 generation) {
    // The widget may be destroyed during either wait; nothing of it is touched afterwards until
    // this pointer has been checked.
    QPointer<CompanyLogoImage> self(this);
    const bool fromMemory = !bytes.isEmpty();
    QImage image;
    try {
        if (!fromMemory) {
            // readImageAddress decodes "data:image..." itself and refuses
            // every address that is not http(s) or the storage's own.
            bytes = co_await readImageAddress(url);
        }
        auto work = [bytes]() { return decode(bytes); };
        image = co_await platform::runInBackground(std::move(work));
    } catch (const std::exception& e) {
        // The address is not written out: a stored one carries its secret.
        qDebug().noquote() << QStringLiteral("Logo image not shown: ") +
                                  QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    // Stored before the generation check, so a picture that arrives too late for this view still
    // serves the next one. Failures are not stored and are tried again by a new view.
    if (!image.isNull() && !fromMemory)
        cache().put(url, image);
    finish(generation, std::move(image));
}

void CompanyLogoImage::finish(quint64 generation, QImage image) {
    // If a second address raises the generation from 1 to 2, the result of load 1 ends here.
    if (generation != m_generation)
        return;  // another value was given meanwhile
    m_image = std::move(image);
    m_state = m_image.isNull() ? State::failed : State::shown;
    update();
    emit stateChanged(m_state);
}

void CompanyLogoImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_state == State::failed) {
        // The broken-image icon, centred.
        AppIcons::paint(painter, QStringLiteral("broken_image"), QRectF(rect()), m_errorIconSize,
                        AppTheme::current().colorScheme.onSurfaceVariant);
        return;
    }
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    // A 400 x 200 picture in a 100 x 100 widget is drawn at 100 x 50 from y = 25 when the aspect
    // is kept.
    const QSize drawn = m_image.size().scaled(size(), m_fit);
    const QRect target(QPoint((width() - drawn.width()) / 2, (height() - drawn.height()) / 2),
                       drawn);
    painter.setClipRect(rect());
    painter.drawImage(target, m_image);
}

}  // namespace dorvane::app
