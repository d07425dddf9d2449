#pragma once

#include <QString>
#include <any>
#include <vector>

#include "app/core/design_system/app_overlay.h"

class QLabel;
class QVBoxLayout;

namespace dorvane::app {

struct DialogOptions {
    bool dismissible = true;  // Esc and a click outside close it without a result
    int maxWidth = 560;
    QString objectName;
};

// A modal dialog in the window: a surface panel with rounded corners, at
// most `maxWidth` wide, centred over a scrim.
class AppDialog : public AppOverlay {
    Q_OBJECT
public:
    // Opens `content` in a dialog over `anchor`'s window. Close it from the
    // content with AppOverlay::of(this)->close(value).
    static AppDialog* show(QWidget* anchor, QWidget* content, const DialogOptions& options = {});

protected:
    AppDialog(QWidget* anchor, QWidget* content, const DialogOptions& options);
    void layoutPanel() override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_maxWidth;
};

// One button of an alert dialog and the value choosing it gives.
struct DialogAction {
    enum class Style { Text, Filled, Tonal, Outlined, Danger };
    QString label;
    std::any value;
    Style style = Style::Text;
    QString objectName;
    QString icon;  // an icon before the label, when given
};

// The message of a dialog: plain text that can be selected and is never
// opened as a link. A message can hold an address, a link or a server's
// words without blanks; they wrap inside such a run instead of being cut,
// and words far longer than any message are cut (cutLongMessage).
QLabel* makeDialogMessage(const QString& text, QWidget* parent = nullptr);

// A dialog with a title, a message (both plain text, any may be empty) and a
// row of buttons; it closes with the value of the button chosen.
AppDialog* showAlertDialog(QWidget* anchor, const QString& title, const QString& message,
                           std::vector<DialogAction> actions, const DialogOptions& options = {});

}  // namespace dorvane::app
