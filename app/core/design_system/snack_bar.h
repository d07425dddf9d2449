#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

namespace dorvane::app {

class AppIconLabel;
class CircularProgressIndicator;

struct SnackBarAction {
    QString label;
    std::function<void()> onPressed;
};

// A short message at the bottom of the window. Without an action it goes
// after the display time; with one it stays until it is used or closed.
struct SnackBarRequest {
    QString message;  // plain text
    std::optional<SnackBarAction> action;
    std::optional<std::chrono::milliseconds> duration;  // overrides the rule above
    QString objectName;
    bool progress = false;  // a small spinner before the message, for work under way
    // A colour of its own for a message of success; the text is then white.
    std::optional<QColor> background;
    // An icon of the icon font before the message (in the text's colour,
    // 10 px from it), such as a check for a success.
    QString leadingIcon;
};

class SnackBar;

// Shows the snack bars of one window, one at a time, in the order asked.
class SnackBarMessenger : public QObject {
    Q_OBJECT
public:
    // The toolkit's standard display time.
    static constexpr std::chrono::milliseconds kDefaultDuration{4000};

    // The messenger of `anchor`'s app, made on first use. While `anchor`
    // lies in a suspended part (see AppOverlay::setSuspended), the one that
    // holds that part's messages out of sight until releaseHeld(); nullptr
    // without an app. Ask for it again after an awaited step: the part may
    // have been suspended meanwhile.
    static SnackBarMessenger* of(QWidget* anchor);
    // Shows what the part `root` said while it was suspended, now that it is
    // shown again, in the order it was said. Spinners of work under way are
    // left out: that work may have ended meanwhile, and what it ended with
    // follows by itself.
    static void releaseHeld(QWidget* root);

    // Whether it stays longer than a message of the moment: it offers an
    // action, shows work under way, or has a display time beyond the
    // standard one (or none at all).
    static bool isLasting(const SnackBarRequest& request);

    void show(SnackBarRequest request);
    // Shows `request` at once in place of the one shown, ahead of those
    // waiting: a newer message (a second failure) is never hidden behind
    // an older one.
    void replaceCurrent(SnackBarRequest request);
    // Closes the one shown; the next waiting one follows.
    void hideCurrent();
    // Closes the one shown and drops those waiting.
    void clear();
    // Closes the one shown and drops those waiting when they last (see
    // isLasting); messages of the moment stay and go by themselves.
    void clearLasting();

    SnackBar* current() const;
    int waiting() const { return static_cast<int>(m_queue.size()); }

    // How long one without an action stays; tests shorten it.
    std::chrono::milliseconds displayDuration() const { return m_displayDuration; }
    void setDisplayDuration(std::chrono::milliseconds duration) { m_displayDuration = duration; }

private:
    // Shows its messages on `host`; without one it holds them for a
    // suspended part (the QObject parent), one of them counted as shown.
    SnackBarMessenger(QWidget* host, QObject* owner);
    std::chrono::milliseconds durationOf(const SnackBarRequest& request) const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showNext();
    void place();

    QPointer<QWidget> m_host;
    const bool m_holding;
    QPointer<SnackBar> m_current;
    std::deque<SnackBarRequest> m_queue;
    std::chrono::milliseconds m_displayDuration = kDefaultDuration;
};

// Shows `message` in a snack bar of `anchor`'s app.
void showSnackBar(QWidget* anchor, const QString& message);

class SnackBar : public QWidget {
    Q_OBJECT
public:
    SnackBar(const SnackBarRequest& request, QWidget* host);

    QString message() const;
    QColor backgroundColor() const;
    // Whether it goes by itself, and after how long.
    bool isTimed() const;
    std::chrono::milliseconds timedDuration() const;

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class SnackBarMessenger;
    void close();
    void start(std::chrono::milliseconds duration);
    // The colours of its text, icons and buttons, from the theme shown.
    void applyColours();

    std::optional<QColor> m_background;
    QTimer* m_timer;
    QLabel* m_label = nullptr;
    CircularProgressIndicator* m_spinner = nullptr;
    AppIconLabel* m_icon = nullptr;
    QPushButton* m_action = nullptr;
    QToolButton* m_dismiss = nullptr;
    bool m_closed = false;
    bool m_lasting;
};

}  // namespace dorvane::app
