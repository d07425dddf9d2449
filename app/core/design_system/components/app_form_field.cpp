/*
 * Implements the text field of a form, its error label and the check of several fields at once. A
 * field holds either a one-line or a growing multi-line editor, chosen in the constructor and
 * never changed, and its methods branch on which of the two pointers is set. Validation runs from
 * validate through setError to the error label, which also marks the editor for the style sheet.
 * Icon colour and suffix position are not kept by a layout or the style sheet, so event and
 * eventFilter renew them when the palette or the size changes.
 */
#include "app/core/design_system/components/app_form_field.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

namespace {

constexpr int kIconSize = 20;

// A field of several lines with room for the leading icon at its top left.
// It shows `lines` lines, and grows with its text up to `maxLines`.
class MultiLineEdit : public QPlainTextEdit {
public:
    // Raising maxLines to at least lines keeps the range valid for std::clamp in fit(). With 3
    // lines and a maxLines of 0 both become 3, and the height stays fixed.
    MultiLineEdit(const QString& icon, int lines, int maxLines, QWidget* parent)
        : QPlainTextEdit(parent), m_lines(lines), m_maxLines(std::max(lines, maxLines)) {
        setObjectName(QStringLiteral("multi-line-edit"));
        // Tab leaves the field instead of typing a tab character, so a form can be walked through
        // by keyboard.
        setTabChangesFocus(true);
        setLineWrapMode(QPlainTextEdit::WidgetWidth);
        const int lineHeight = fontMetrics().lineSpacing();
        if (!icon.isEmpty()) {
            m_icon = new AppIconLabel(icon, kIconSize, this);
            m_icon->setObjectName(QStringLiteral("field-icon"));
            m_icon->setColor(AppTheme::current().palette.muted);
            // Placed by hand, centred on the first line of text. With a line height of 18 and a
            // document margin of 4, the last term is (18 + 8 - 20) / 2 = 3.
            m_icon->move(
                AppThemeData::kFieldPadding - 2,
                AppThemeData::kFieldPadding - 2 + 2 +
                    (lineHeight + 2 * static_cast<int>(document()->documentMargin()) - kIconSize) /
                        2);
            // Keeps the text clear of the icon, which lies on the editor itself and not in the
            // viewport.
            setViewportMargins(kIconSize + 8, 0, 0, 0);
        }
        // Wrapping changes with the width too, not only with the text.
        connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
                this, [this] { fit(); });
        // Sets the first height, since no size change has been signalled yet.
        fit();
    }

private:
    void fit() {
        // The plain-text layout measures its height in lines, as wrapped now.
        const int laidOut = static_cast<int>(document()->documentLayout()->documentSize().height());
        // With 2 lines and a maximum of 5, a text of 1 line shows 2, one of 4 shows 4, and one of
        // 7 shows 5 and may scroll.
        const int shown = std::clamp(laidOut, m_lines, m_maxLines);
        // The style sheet's padding and border around the visible lines.
        const int frame =
            2 * (AppThemeData::kFieldPadding - 2) + 4 + 2 * document()->documentMargin();
        setFixedHeight(shown * fontMetrics().lineSpacing() + frame);
        // Only text beyond the tallest size scrolls.
        setVerticalScrollBarPolicy(laidOut > m_maxLines ? Qt::ScrollBarAsNeeded
                                                        : Qt::ScrollBarAlwaysOff);
    }

    int m_lines;
    int m_maxLines;
    AppIconLabel* m_icon = nullptr;
};

}  // namespace

FieldErrorLabel::FieldErrorLabel(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("field-error"));
    // Markup in a message is shown as typed, not interpreted.
    setTextFormat(Qt::PlainText);
    applyTextRole(this, TextRole::bodySmall);
    setProperty("muted", false);
    setProperty("role", "error");
    setWordWrap(true);
    hide();
}

void FieldErrorLabel::showFor(QWidget* input, const std::optional<QString>& message) {
    const bool shown = message && !message->isEmpty();
    setText(shown ? *message : QString());
    setVisible(shown);
    input->setProperty("error", shown);
    // The style sheet reads the mark only when the field is polished again.
    input->style()->unpolish(input);
    input->style()->polish(input);
    input->update();
}

QString FieldErrorLabel::message() const {
    // isHidden and not isVisible: the latter is also false while the form around the label is off
    // screen, and the message would be lost to the caller.
    return isHidden() ? QString() : text();
}

AppFormField::AppFormField(const QString& key, const Options& options, QWidget* parent)
    : QWidget(parent), m_icon(options.icon), m_validator(options.validator) {
    setObjectName(key + QStringLiteral("-field"));
    // As tall as its content: room left in a form goes below the fields.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    QLabel* label = makeLabel(options.label, TextRole::labelLarge, this);
    label->setObjectName(QStringLiteral("field-label"));
    label->setWordWrap(true);
    m_label = label;
    column->addWidget(label);
    if (options.lines <= 1 && options.maxLines <= 1) {
        m_line = new QLineEdit(this);
        m_line->setObjectName(key);
        m_line->setPlaceholderText(options.hint);
        m_line->setInputMethodHints(options.inputHints);
        m_line->setAccessibleName(options.label);
        if (!options.icon.isEmpty())
            m_iconAction = m_line->addAction(QIcon(), QLineEdit::LeadingPosition);
        // The action was added with an empty icon; this draws it in the theme's colour, the same
        // way as after a palette change.
        paintIcon();
        if (options.nextOnEnter) {
            connect(m_line, &QLineEdit::returnPressed, this, [this] {
                // The same move as Tab, so that it also stays inside a dialog.
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                // sendEvent delivers at once and does not take ownership, so the event may live on
                // the stack.
                QCoreApplication::sendEvent(m_line, &tab);
            });
        }
        connect(m_line, &QLineEdit::textChanged, this, &AppFormField::textChanged);
        label->setBuddy(m_line);
        // A child of the line edit outside any layout; placeSuffix positions it, and the event
        // filter below tells when the line edit changes size.
        m_suffix = makeLabel(QString(), TextRole::bodyMedium, m_line);
        m_suffix->setObjectName(QStringLiteral("field-suffix"));
        m_suffix->setProperty("muted", true);
        m_line->installEventFilter(this);
        column->addWidget(m_line);
        setSuffix(options.suffix);
    } else {
        // A line count of 0 or less is taken as 1. The suffix and nextOnEnter have no effect on
        // this branch.
        m_multi =
            new MultiLineEdit(options.icon, std::max(1, options.lines), options.maxLines, this);
        m_multi->setObjectName(key);
        m_multi->setPlaceholderText(options.hint);
        m_multi->setInputMethodHints(options.inputHints);
        m_multi->setAccessibleName(options.label);
        connect(m_multi, &QPlainTextEdit::textChanged, this,
                [this] { emit textChanged(m_multi->toPlainText()); });
        label->setBuddy(m_multi);
        column->addWidget(m_multi);
    }
    if (!options.helper.isEmpty()) {
        m_helper = makeLabel(options.helper, TextRole::bodySmall, this);
        m_helper->setObjectName(QStringLiteral("field-helper"));
        m_helper->setWordWrap(true);
        column->addWidget(m_helper);
    }
    m_error = new FieldErrorLabel(this);
    column->addWidget(m_error);
}

// The field has no parent yet: the caller must put it into a layout or delete it. The initial text
// is set before anyone can connect, so no listener sees a textChanged for it.
AppFormField* AppFormField::withText(const QString& key, const Options& options,
                                     const QString& text) {
    auto* field = new AppFormField(key, options);
    field->setText(text);
    return field;
}

void AppFormField::paintIcon() {
    const QColor muted = AppTheme::current().palette.muted;
    if (m_iconAction)
        m_iconAction->setIcon(AppIcons::icon(m_icon, muted, kIconSize));
    // m_multi is typed as the Qt base class, so the icon is found by its object name; the name
    // here must match the one set in MultiLineEdit.
    if (m_multi) {
        if (auto* glyph = m_multi->findChild<AppIconLabel*>(QStringLiteral("field-icon")))
            glyph->setColor(muted);
    }
}

bool AppFormField::event(QEvent* event) {
    // The desktop may turn dark while a form is open.
    if (event->type() == QEvent::PaletteChange)
        paintIcon();
    return QWidget::event(event);
}

// Only watches: the event goes on to the line edit, which still has to handle its own resize.
bool AppFormField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_line && event->type() == QEvent::Resize)
        placeSuffix();
    return QWidget::eventFilter(watched, event);
}

QWidget* AppFormField::editor() const {
    return m_line ? static_cast<QWidget*>(m_line) : static_cast<QWidget*>(m_multi);
}

QString AppFormField::text() const {
    return m_line ? m_line->text() : m_multi->toPlainText();
}

void AppFormField::setText(const QString& text) {
    if (m_line) {
        m_line->setText(text);
        // setText leaves the cursor at the end, which would scroll a long text to its tail; this
        // shows its beginning.
        m_line->setCursorPosition(0);
    } else {
        m_multi->setPlainText(text);
    }
}

void AppFormField::setLabel(const QString& label) {
    m_label->setText(label);
}

void AppFormField::setSuffix(const QString& suffix) {
    // Multi-line fields have no suffix label, so the call does nothing there.
    if (!m_suffix)
        return;
    m_suffix->setText(suffix);
    m_suffix->setVisible(!suffix.isEmpty());
    m_suffix->adjustSize();
    placeSuffix();
}

void AppFormField::placeSuffix() {
    if (!m_suffix)
        return;
    // A suffix 20 wide takes 32: in a line edit 200 wide it starts at 168 and ends 12 before the
    // edge. An empty suffix gives the room back to the text.
    const int room = m_suffix->text().isEmpty() ? 0 : m_suffix->sizeHint().width() + 12;
    m_line->setTextMargins(0, 0, room, 0);
    m_suffix->move(m_line->width() - room, (m_line->height() - m_suffix->sizeHint().height()) / 2);
}

// Message and helper take turns: the helper hides while a message shows and returns when it is
// cleared.
void AppFormField::setError(const QString& message) {
    m_error->showFor(editor(), message);
    if (m_helper)
        m_helper->setVisible(message.isEmpty());
}

QString AppFormField::error() const {
    return m_error->message();
}

bool AppFormField::validate() {
    const std::optional<QString> message = m_validator ? m_validator(text()) : std::nullopt;
    setError(message.value_or(QString()));
    return !message;
}

bool validateFields(std::initializer_list<AppFormField*> fields) {
    bool valid = true;
    // The call stands left of the &&, so a failure earlier in the list does not skip it. An empty
    // list passes.
    for (AppFormField* field : fields)
        valid = field->validate() && valid;
    return valid;
}

}  // namespace dorvane::app
