#pragma once

#include <qcorotask.h>
#include <QColor>
#include <QPointer>
#include <QWidget>
#include <any>
#include <optional>

#include "platform/async/completer.h"

namespace dorvane::app {

// A modal layer inside the app's window: a scrim over everything and a
// panel with the content. While it is open the keyboard focus stays inside
// its panel (Tab cycles there, focus elsewhere is taken back, shortcuts of
// the pages below do not fire) and the pages below get no clicks. It closes
// with a result, or without one by Esc or a click on the scrim when it is
// dismissible. Its result is awaited; nothing blocks meanwhile.
class AppOverlay : public QWidget {
    Q_OBJECT
public:
    ~AppOverlay() override;

    // Marks `widget` as the layer that overlays opened below it go into (the
    // app root); elsewhere they go into the window.
    static void setOverlayHost(QWidget* widget);
    static QWidget* hostFor(const QWidget* anchor);
    // The overlay `content` is in; nullptr when none.
    static AppOverlay* of(const QWidget* content);
    // The overlay on top among those open and not suspended, if any.
    static AppOverlay* topmost();

    QWidget* panel() const { return m_panel; }
    // The widget it was opened from. When that is destroyed the overlay
    // closes without a result: open it from a widget that lives as long as
    // what its content acts on (the page, not a row or a bar that is made
    // again while the page stays). nullptr once it is gone.
    QWidget* anchor() const { return m_anchor.data(); }

    // While `root` is suspended, the overlays opened from inside it (and
    // from their overlays in turn) are kept hidden, also those opened
    // meanwhile; they come back when it is resumed. For a screen that hides
    // what it holds, such as a lock in front of the content.
    static void setSuspended(QWidget* root, bool suspended);
    // Whether `anchor` lies inside a suspended widget.
    static bool isSuspended(const QWidget* anchor);
    // The suspended widget that `anchor` lies in (the nearest); nullptr when none.
    static QWidget* suspendedRoot(const QWidget* anchor);
    bool isDismissible() const { return m_dismissible; }

    // The value it closes with: on the next event-loop turn after it closed;
    // empty when it was dismissed or went away without one.
    platform::Future<std::any> result() const { return m_completer.future(); }
    template <typename T>
    QCoro::Task<std::optional<T>> resultAs() const {
        std::any value = co_await result();
        if (const T* v = std::any_cast<T>(&value))
            co_return *v;
        co_return std::nullopt;
    }

    // Closes with `value` (empty for none). Later calls do nothing.
    void close(std::any value = {});
    // Closes without a result when dismissible (Esc, a click outside).
    void dismiss();

protected:
    // The dimming of modal dialogs and sheets: black at 54 %.
    static QColor modalScrim() { return QColor(0, 0, 0, 0x8A); }

    AppOverlay(QWidget* anchor, bool dismissible, QColor scrim = modalScrim());

    // Places the panel inside the overlay's rect.
    virtual void layoutPanel() = 0;
    // The height the panel's content asks for at `width`, at most `limit`.
    int panelHeightFor(int width, int limit) const;
    // Sets the panel to `width` by `height` in the overlay's middle.
    void placePanelCentred(int width, int height);
    // Paints the panel of a dialog: the theme's surface with rounded corners.
    void paintDialogPanel();
    // Shows the overlay with its panel, focus inside; subclasses call it
    // once their panel is filled.
    void open();

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* event) override;

    QWidget* m_panel;

private:
    void focusFirst();
    QList<QWidget*> focusChain() const;

    QPointer<QWidget> m_host;
    QPointer<QWidget> m_anchor;
    QPointer<QWidget> m_previousFocus;
    platform::Completer<std::any> m_completer;
    QColor m_scrim;
    bool m_dismissible;
    bool m_closed = false;
    bool m_suspended = false;
};

}  // namespace dorvane::app
