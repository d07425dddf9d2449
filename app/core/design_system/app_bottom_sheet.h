#pragma once

#include <QString>

#include "app/core/design_system/app_overlay.h"

namespace dorvane::app {

struct BottomSheetOptions {
    bool dismissible = true;        // Esc, a click outside and a drag down close it
    bool scrollControlled = false;  // may take the whole height, not only 9/16
    int maxWidth = 640;
    QString objectName;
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
};

}  // namespace dorvane::app
