#pragma once

#include <QString>

#include "app/core/design_system/app_overlay.h"

namespace dorvane::app {

struct BottomSheetOptions {
    bool dismissible = true;        // Esc, a click outside and a drag down close it
    bool scrollControlled = false;  // may take the whole height, not only 9/16
    int maxWidth = 640;
    QString objectName;
    // A sheet of a share of the window's height instead of its content's:
    // it opens at `initialFraction`, and its handle drags it between
    // `minFraction` and `maxFraction`; let go below the least, it closes.
    // 0 keeps the content's height. The content scrolls inside.
    double initialFraction = 0;
    double minFraction = 0;
    double maxFraction = 1;
};

// A modal sheet rising from the bottom of the window: a surface panel with
// rounded top corners and a drag handle, centred, at most `maxWidth` wide.
class AppBottomSheet : public AppOverlay {
    Q_OBJECT
public:
    static AppBottomSheet* show(QWidget* anchor, QWidget* content,
                                const BottomSheetOptions& options = {});

    // How far the sheet was dragged down, in pixels.
    int dragOffset() const { return m_dragOffset; }
    // The share of the window's height a sheet of a share takes now; 0 for
    // a sheet of its content's height.
    double heightFraction() const { return m_fraction; }

protected:
    AppBottomSheet(QWidget* anchor, QWidget* content, const BottomSheetOptions& options);
    void layoutPanel() override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    BottomSheetOptions m_options;
    QWidget* m_handle;
    int m_dragOffset = 0;
    int m_dragStartY = -1;
    double m_fraction = 0;
    double m_dragStartFraction = 0;
};

}  // namespace dorvane::app
