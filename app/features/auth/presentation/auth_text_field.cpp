/*
 * Builds one labelled input as a column of label, edit and message line, and keeps its look in
 * step with its state. The constructor makes either a line edit or a growing plain-text edit, and
 * the accessors pick whichever exists. The hint and error setters store their string and call
 * refresh(), which decides what the message shows and how icon and input are styled. A palette
 * change runs the same refresh(), so colours follow the theme without the owner's help.
 */
#include "app/features/auth/presentation/auth_text_field.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextBlock>
#include <QVBoxLayout>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

namespace {

constexpr int kIconSize = 20;
// Room for the icon at the start of the multi-line field.
constexpr int kIconRoom = 32;

// The multi-line input: room at its start for the field's icon, and a
// height of two to three lines, following what is typed.
class GrowingTextEdit : public QPlainTextEdit {
public:
    explicit GrowingTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
        // The margin moves the text area right, not the frame. The icon is a child of the edit
        // itself, so it sits in the freed strip and does not scroll with the text.
        setViewportMargins(kIconRoom, 0, 0, 0);
        // Tab leaves the field instead of typing a tab character, so keyboard users can move
        // through the form.
        setTabChangesFocus(true);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(this, &QPlainTextEdit::textChanged, this, &GrowingTextEdit::fit);
        // textChanged alone is not enough: when the field's width changes, the text wraps anew
        // without being edited, and only the document's size tells of it.
        connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
                this, &GrowingTextEdit::fit);
        fit();
    }

    // Counts lines as laid out, not paragraphs: a paragraph wrapped over two lines followed by an
    // empty one gives 2 + 1 = 3. A block that has no laid-out lines yet still counts as one.
    void fit() {
        const int lineHeight = fontMetrics().lineSpacing();
        int lines = 0;
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
            lines += qMax(1, block.layout() ? block.layout()->lineCount() : 1);
        // One line still gets the height of two, and seven get the height of three; the rest is
        // reached through the scroll bar.
        const int shown = qBound(2, lines, 3);
        const int frame = 2 * (AppThemeData::kFieldPadding + 2);
        setFixedHeight(shown * lineHeight + frame);
    }
};

// Qt evaluates style sheet selectors on dynamic properties when a widget is polished, so a changed
// property shows only after this round.
void repolish(QWidget* widget) {
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

}  // namespace

AuthTextField::AuthTextField(const QString& name, const QString& icon, bool multiLine,
                             QWidget* parent)
    : QWidget(parent), m_icon(icon) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    m_label = makeLabel(QString(), TextRole::labelLarge, this);
    m_label->setObjectName(name + QStringLiteral("-label"));
    column->addWidget(m_label);
    if (multiLine) {
        m_multi = new GrowingTextEdit(this);
        m_multi->setObjectName(name);
        m_multiIcon = new AppIconLabel(icon, kIconSize, m_multi);
        m_multiIcon->move(AppThemeData::kFieldPadding, AppThemeData::kFieldPadding);
        column->addWidget(m_multi);
    } else {
        m_line = new QLineEdit(this);
        m_line->setObjectName(name);
        // This action must be added before any other: refresh() takes the first action of the line
        // edit as the field's icon.
        m_line->addAction(new QAction(m_line), QLineEdit::LeadingPosition);
        column->addWidget(m_line);
    }
    m_label->setBuddy(input());
    m_message = makeLabel(QString(), TextRole::bodySmall, this);
    m_message->setObjectName(name + QStringLiteral("-message"));
    m_message->setWordWrap(true);
    m_message->hide();
    column->addWidget(m_message);
    refresh();
}

// Exactly one of the two inputs is set by the constructor and neither changes later, so the result
// is not null once the constructor has created it.
QWidget* AuthTextField::input() const {
    return m_line ? static_cast<QWidget*>(m_line) : m_multi;
}

QString AuthTextField::text() const {
    return m_line ? m_line->text() : m_multi->toPlainText();
}

void AuthTextField::setText(const QString& text) {
    if (m_line)
        m_line->setText(text);
    else
        m_multi->setPlainText(text);
}

void AuthTextField::setLabel(const QString& label) {
    m_label->setText(label);
    input()->setAccessibleName(label);
}

QString AuthTextField::label() const {
    return m_label->text();
}

void AuthTextField::setHint(const QString& hint) {
    m_hint = hint;
    refresh();
}

void AuthTextField::setError(const QString& error) {
    m_error = error;
    refresh();
}

// Only for a single-line field, since m_line is used unchecked. The line edit owns the action, and
// as it is appended after the leading icon, refresh() does not recolour it; its icon is up to the
// caller.
QAction* AuthTextField::addTrailingAction(const QString& name) {
    auto* action = new QAction(m_line);
    action->setObjectName(name);
    m_line->addAction(action, QLineEdit::TrailingPosition);
    return action;
}

void AuthTextField::refresh() {
    const AppThemeData& theme = AppTheme::current();
    const QColor iconColor = theme.palette.muted;
    if (m_line) {
        const auto actions = m_line->actions();
        if (!actions.isEmpty())
            actions.first()->setIcon(AppIcons::icon(m_icon, iconColor, kIconSize));
    } else {
        m_multiIcon->setColor(iconColor);
    }
    // The error wins over the hint, but the hint stays stored, so clearing the error brings it
    // back. With both empty the message line is hidden and takes no room.
    const bool failing = !m_error.isEmpty();
    const QString message = failing ? m_error : m_hint;
    m_message->setText(message);
    m_message->setVisible(!message.isEmpty());
    m_message->setProperty("role", failing ? QStringLiteral("error") : QString());
    repolish(m_message);
    // The input is polished again only when the error state flips. A property not yet set reads as
    // false, so a new field without an error skips this.
    if (input()->property("error").toBool() != failing) {
        input()->setProperty("error", failing);
        repolish(input());
    }
}

void AuthTextField::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        refresh();
}

}  // namespace dorvane::app
