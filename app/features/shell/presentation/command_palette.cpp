/*
 * Puts up a search dialog over the window and runs the command that is clicked. show() wraps a
 * CommandPalette in a PaletteDialog, which limits the panel's size and sets it above the centre.
 * Each edit of the field goes through setQuery() to rebuildRows(), which filters the command list
 * fetched at construction and makes the rows and dividers anew. A click on a row ends in run(),
 * which copies the callbacks, closes the overlay and then calls the one that fits the command. The
 * close button shares closePalette() but calls no callback.
 */
#include "app/features/shell/presentation/command_palette.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/core/design_system/app_dialog.h"
#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/fitting_scroll_area.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/theme/app_theme.h"
#include "app/features/shell/domain/shell_destinations.h"

namespace dorvane::app {

namespace {

// The palette's dialog: above the window's centre (vertical alignment
// -0.55, where -1 is the top edge and 0 the centre), at most 620 x 520.
class PaletteDialog : public AppDialog {
public:
    PaletteDialog(QWidget* anchor, QWidget* content) : AppDialog(anchor, content, options()) {
        if (auto* box = m_panel->layout())
            box->setContentsMargins(0, 0, 0, 8);
        // A virtual call made while AppDialog is being constructed cannot reach this class's
        // override, so the panel is placed here, once the override is in force.
        layoutPanel();
    }

protected:
    // Static because it is called in the initialiser list, before the base object exists.
    static DialogOptions options() {
        DialogOptions o;
        o.maxWidth = CommandPalette::kMaxWidth;
        o.objectName = QStringLiteral("command-palette-dialog");
        return o;
    }

    void layoutPanel() override {
        const QRect area = rect().adjusted(40, 24, -40, -24);
        // A window less than 80 px wide makes the area's width negative; the panel's width then
        // stops at 0.
        const int width = qMax(0, qMin(CommandPalette::kMaxWidth, area.width()));
        const int height = panelHeightFor(width, qMin(CommandPalette::kMaxHeight, area.height()));
        const double alignment = -0.55;
        // With an area 752 high starting at 24 and a panel of 520, the free 232 px are multiplied
        // by 0.45 / 2, which gives 52, so the top is at 76. Centred, it would be at 140.
        const int top = area.top() + qRound((area.height() - height) * (1 + alignment) / 2);
        // QRect's centre rounds down for an even width, hence the + 1. In a window 1280 wide the
        // area's centre is 639, so a panel of 620 starts at 330 and leaves 330 on the other side
        // as well.
        m_panel->setGeometry(QRect(area.center().x() - width / 2 + 1, top, width, height));
        update();
    }
};

}  // namespace

// --- CommandPaletteRow -------------------------------------------------------

CommandPaletteRow::CommandPaletteRow(const PaletteCommand& command, QWidget* parent)
    : QAbstractButton(parent), m_command(command) {
    setObjectName(QStringLiteral("command-palette-row"));
    setAccessibleName(command.label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFixedHeight(52);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CommandPaletteRow::paintEvent(QPaintEvent*) {
    const AppThemeData& theme = AppTheme::current();
    const ColorScheme& s = theme.colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Keyboard focus gets the same tint as hover, so a row reached with Tab is marked too; a press
    // is stronger.
    if (isDown() || underMouse() || hasFocus()) {
        painter.fillRect(rect(), withOpacity(s.primary, isDown() ? 0.10 : 0.06));
    }
    AppIcons::paint(painter, m_command.icon, QRectF(20, 14, 24, 24), 22, s.primary);
    painter.setPen(theme.palette.ink);
    painter.setFont(theme.textTheme.bodyLarge.font());
    // In a row 620 wide the label gets 508 px, from 60 to 568, and the arrow's box starts at 576.
    // A longer label is cut with an ellipsis.
    const QRectF labelRect(60, 0, width() - 60 - 52, height());
    painter.drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(painter.font())
                         .elidedText(m_command.label, Qt::ElideRight, int(labelRect.width())));
    AppIcons::paint(painter, QStringLiteral("arrow_forward"), QRectF(width() - 44, 14, 24, 24), 20,
                    s.onSurfaceVariant);
}

// --- CommandPalette ----------------------------------------------------------

AppOverlay* CommandPalette::show(QWidget* anchor, Actions actions) {
    const QLocale language = resolveAppLocale(anchor ? anchor->locale() : QLocale(), {});
    auto* palette = new CommandPalette(std::move(actions), language);
    return new PaletteDialog(anchor, palette);
}

// Members are initialised in the order the header declares them, so m_list must stay declared
// before m_listLayout and m_scroll, which are both made from it.
CommandPalette::CommandPalette(Actions actions, const QLocale& locale, QWidget* parent)
    : QWidget(parent),
      m_actions(std::move(actions)),
      m_commands(paletteCommands(lookupAppLocalizations(locale), locale)),
      m_field(new QLineEdit(this)),
      m_list(new QWidget),
      m_listLayout(new QVBoxLayout(m_list)),
      // As high as its rows until the dialog runs out of height; then it
      // scrolls.
      m_scroll(new FittingScrollArea(m_list, kMaxWidth, this)) {
    setObjectName(QStringLiteral("CommandPalette"));
    const AppLocalizations& texts = lookupAppLocalizations(locale);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 16, 12, 12);
    headerRow->setSpacing(8);
    m_field->setObjectName(QStringLiteral("command-palette-field"));
    m_field->setPlaceholderText(shellSearchHint(texts));
    // The action starts without a picture; applyIcons() gives it one in the theme's colour.
    m_searchIcon = m_field->addAction(QIcon(), QLineEdit::LeadingPosition);
    m_field->setMinimumHeight(48);
    headerRow->addWidget(m_field, 1);
    auto* close = new QToolButton(header);
    m_close = close;
    close->setObjectName(QStringLiteral("command-palette-close"));
    close->setIconSize(QSize(22, 22));
    close->setToolTip(texts.shellCancel());
    close->setAccessibleName(texts.shellCancel());
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QToolButton::clicked, this, [this] { closePalette(); });
    headerRow->addWidget(close);
    column->addWidget(header);

    auto* divider = new QFrame(this);
    divider->setProperty("divider", true);
    divider->setFixedHeight(1);
    column->addWidget(divider);

    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(0);
    m_list->setObjectName(QStringLiteral("command-palette-list"));
    column->addWidget(m_scroll, 1);

    // Enter in the field runs nothing: only a tap on a row does.
    connect(m_field, &QLineEdit::textChanged, this,
            [this](const QString& text) { setQuery(text); });
    // Must come after the search action and the close button are made, since applyIcons() uses
    // both pointers unchecked.
    applyIcons();
    // The field has not changed yet, so no signal has built the first list; it is built here with
    // an empty query.
    rebuildRows();
}

void CommandPalette::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Another theme: the icons take its colours.
    if (event->type() == QEvent::StyleChange)
        applyIcons();
}

void CommandPalette::applyIcons() {
    const AppThemeData& theme = AppTheme::current();
    m_searchIcon->setIcon(AppIcons::icon(QStringLiteral("search"), theme.palette.muted, 20));
    m_close->setIcon(
        AppIcons::icon(QStringLiteral("close"), theme.colorScheme.onSurfaceVariant, 22));
}

// Children are listed in the order they were made, and rebuildRows() makes the rows from top to
// bottom. The dividers are also children of the list but have another type.
QList<CommandPaletteRow*> CommandPalette::rows() const {
    return m_list->findChildren<CommandPaletteRow*>(Qt::FindDirectChildrenOnly);
}

// Stores what paletteQuery() makes of the text, not the text as typed; query() returns that form.
void CommandPalette::setQuery(const QString& text) {
    m_query = paletteQuery(text);
    rebuildRows();
}

void CommandPalette::rebuildRows() {
    // Deleted at once rather than with deleteLater(): a row still waiting to go would be found by
    // rows() and would count in the list's height. Deleting a widget also takes it out of its
    // layout.
    for (CommandPaletteRow* row : rows())
        delete row;
    for (QFrame* line : m_list->findChildren<QFrame*>(Qt::FindDirectChildrenOnly))
        delete line;
    const QList<PaletteCommand> shown = filterPaletteCommands(m_commands, m_query);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // Lines stand only between rows: three matches give 3 x 52 + 2 = 158 px, and a single
        // match has no line.
        if (i > 0) {
            auto* line = new QFrame(m_list);
            line->setProperty("divider", true);
            line->setFixedHeight(1);
            m_listLayout->addWidget(line);
            line->show();
        }
        auto* row = new CommandPaletteRow(shown[i], m_list);
        const PaletteCommand command = shown[i];
        connect(row, &QAbstractButton::clicked, this, [this, command] { run(command); });
        m_listLayout->addWidget(row);
        // Shown now, not later by the layout: the list's height is asked for
        // right away, and a row still hidden would count for nothing.
        row->show();
    }
    // No match: no list under the field, not an empty strip.
    m_scroll->setVisible(!shown.isEmpty());
    // The new size travels outwards: the list takes its size first, then the scroll area and the
    // palette report that their earlier size hints no longer hold.
    m_list->adjustSize();
    m_scroll->updateGeometry();
    updateGeometry();
}

void CommandPalette::closePalette() {
    if (AppOverlay* overlay = AppOverlay::of(this))
        overlay->close();
}

// Works on a local copy of the callbacks, because m_actions belongs to the palette that is about
// to close.
void CommandPalette::run(const PaletteCommand& command) {
    // The palette is gone before the command runs: a section that changes
    // or a page that opens is never covered by it.
    const Actions actions = m_actions;
    closePalette();
    runAction([&] {
        // Callbacks may be left empty, so each is tested before its call. The destination is read
        // only for SelectDestination.
        switch (command.action) {
            case PaletteCommand::Action::NewQuote:
                if (actions.onNewQuote)
                    actions.onNewQuote();
                break;
            case PaletteCommand::Action::NewServiceForm:
                if (actions.onNewServiceForm)
                    actions.onNewServiceForm();
                break;
            case PaletteCommand::Action::SelectDestination:
                if (actions.onSelect)
                    actions.onSelect(command.destination);
                break;
        }
    });
}

}  // namespace dorvane::app
