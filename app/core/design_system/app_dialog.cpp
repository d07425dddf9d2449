/*
 * Centres a content widget in a panel over the anchor's window and builds the usual alert from a
 * title, a message and a row of buttons on top of that. AppDialog contributes only the panel's
 * margins, its placing and its painting; opening and closing come from AppOverlay. showAlertDialog
 * puts its widgets together first, then shows the dialog, and only then connects the buttons,
 * because each click closes that dialog with its action's value.
 */
#include "app/core/design_system/app_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/elided_label.h"
#include "app/core/design_system/theme_follower.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

AppDialog* AppDialog::show(QWidget* anchor, QWidget* content, const DialogOptions& options) {
    return new AppDialog(anchor, content, options);
}

// Content may be null, which leaves an empty panel. Opening comes last, when the panel's layout is
// complete and m_maxWidth is set for layoutPanel.
AppDialog::AppDialog(QWidget* anchor, QWidget* content, const DialogOptions& options)
    : AppOverlay(anchor, options.dismissible), m_maxWidth(options.maxWidth) {
    if (!options.objectName.isEmpty())
        setObjectName(options.objectName);
    m_panel->setObjectName(QStringLiteral("dialog-panel"));
    auto* layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(0);
    if (content)
        layout->addWidget(content);
    open();
}

void AppDialog::layoutPanel() {
    // Centred, at most the given width, 40 from the window's sides and 24
    // from its top and bottom at the least.
    const QRect area = rect().adjusted(40, 24, -40, -24);
    // A window 1000 wide leaves 920, so the default 560 holds; one 500 wide leaves 420, and the
    // dialog takes that. Below 80 the area's width turns negative, which the outer qMax raises to
    // 0.
    const int width = qMax(0, qMin(m_maxWidth, area.width()));
    placePanelCentred(width, panelHeightFor(width, area.height()));
}

void AppDialog::paintEvent(QPaintEvent* event) {
    // The base class paints first, so that the panel's surface lies on top of what it draws.
    AppOverlay::paintEvent(event);
    paintDialogPanel();
}

QLabel* makeDialogMessage(const QString& text, QWidget* parent) {
    // Cut before the label is made, so the label never has to lay out the excess.
    QLabel* body = makeWrappingLabel(cutLongMessage(text), TextRole::bodyMedium, parent);
    body->setObjectName(QStringLiteral("dialog-message"));
    // This replaces the flags instead of adding to them, so none that makes links clickable stays
    // set.
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Taller than the window allows, it keeps its start in view.
    body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return body;
}

AppDialog* showAlertDialog(QWidget* anchor, const QString& title, const QString& message,
                           std::vector<DialogAction> actions, const DialogOptions& options) {
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    // An empty title or message adds no widget at all, so the spacing of 16 leaves no gap in its
    // place.
    if (!title.isEmpty()) {
        QLabel* heading = makeLabel(title, TextRole::headlineSmall);
        heading->setObjectName(QStringLiteral("dialog-title"));
        heading->setWordWrap(true);
        layout->addWidget(heading);
    }
    if (!message.isEmpty())
        layout->addWidget(makeDialogMessage(message));
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch(1);
    std::vector<QPushButton*> buttons;
    for (const DialogAction& action : actions) {
        auto* button = new QPushButton(action.label);
        if (!action.objectName.isEmpty())
            button->setObjectName(action.objectName);
        if (!action.icon.isEmpty()) {
            // Painted in the theme's colours, so painted again when it changes.
            const bool filled = action.style == DialogAction::Style::Filled;
            // The icon's name is copied into the callback, because `actions` ends with this
            // function while the callback can run again later. A filled button takes onPrimary;
            // every other style takes primary, Danger included.
            ThemeFollower::attach(button, [button, icon = action.icon, filled] {
                const ColorScheme& scheme = AppTheme::current().colorScheme;
                button->setIcon(
                    AppIcons::icon(icon, filled ? scheme.onPrimary : scheme.primary, 18));
            });
        }
        switch (action.style) {
            case DialogAction::Style::Text:
                button->setProperty("variant", "text");
                break;
            case DialogAction::Style::Tonal:
                button->setProperty("variant", "tonal");
                break;
            case DialogAction::Style::Outlined:
                button->setProperty("variant", "outlined");
                break;
            case DialogAction::Style::Danger:
                button->setProperty("variant", "danger");
                break;
            // Filled sets no variant: a button without the property is the filled one.
            case DialogAction::Style::Filled:
                break;
        }
        row->addWidget(button);
        buttons.push_back(button);
    }
    // The buttons were made without a parent; joining the content's layout makes the content their
    // parent.
    layout->addLayout(row);
    AppDialog* dialog = AppDialog::show(anchor, content, options);
    // buttons[i] belongs to actions[i], as the loop above adds exactly one button for each action,
    // in order. The value is copied into the handler; with actions "Keep" (false) and "Delete"
    // (true), the second button closes the dialog with true. An action without a value closes it
    // with an empty std::any.
    for (size_t i = 0; i < buttons.size(); ++i) {
        QObject::connect(buttons[i], &QPushButton::clicked, dialog,
                         [dialog, value = actions[i].value] { dialog->close(value); });
    }
    return dialog;
}

}  // namespace dorvane::app
