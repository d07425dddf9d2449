/*
 * Builds a captioned text field around one of two Qt editors, picked once in the constructor, so
 * exactly one of m_line and m_text is set and the other stays null. Methods that serve both kinds
 * branch on m_line, and the suffix exists only for the single-line kind. Edits from either editor
 * leave through the same textChanged signal. The error label starts hidden and changes only in
 * validate(), which also marks the editor for the style sheet.
 */
#include "app/features/quotes/presentation/editor_field.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QVBoxLayout>

#include "app/core/design_system/app_text.h"

namespace dorvane::app {

EditorField::EditorField(const QString& label, const QString& fieldName, int lines,
                         const QString& suffix, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    QLabel* caption = makeLabel(label, TextRole::labelLarge, this);
    m_caption = caption;
    caption->setProperty("muted", true);
    layout->addWidget(caption);

    // The choice is final: later calls tell the two kinds apart by which pointer is null.
    if (lines > 1) {
        m_text = new QPlainTextEdit(this);
        m_text->setObjectName(fieldName);
        // Tab moves on to the next field, as in a single-line field, instead of typing a tab
        // character.
        m_text->setTabChangesFocus(true);
        const QFontMetrics metrics(m_text->font());
        // At most `lines` lines high, with the field's padding around them.
        m_text->setFixedHeight(metrics.lineSpacing() * lines + 2 * 16 + 6);
        caption->setBuddy(m_text);
        connect(m_text, &QPlainTextEdit::textChanged, this,
                [this] { emit textChanged(m_text->toPlainText()); });
        layout->addWidget(m_text);
    } else {
        m_line = new QLineEdit(this);
        m_line->setObjectName(fieldName);
        caption->setBuddy(m_line);
        connect(m_line, &QLineEdit::textChanged, this, &EditorField::textChanged);
        // The suffix label lies outside any layout, so resizes of the line edit are watched to
        // move it along.
        m_line->installEventFilter(this);
        layout->addWidget(m_line);
    }
    m_error = new QLabel(this);
    m_error->setObjectName(fieldName + QStringLiteral("-error"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    applyTextRole(m_error, TextRole::bodySmall);
    m_error->setProperty("muted", false);
    m_error->setProperty("role", "error");
    m_error->hide();
    layout->addWidget(m_error);
    setSuffix(suffix);
}

QWidget* EditorField::editor() const {
    return m_line ? static_cast<QWidget*>(m_line) : static_cast<QWidget*>(m_text);
}

void EditorField::setLabel(const QString& label) {
    m_caption->setText(label);
}

QString EditorField::text() const {
    return m_line ? m_line->text() : m_text->toPlainText();
}

void EditorField::setText(const QString& text) {
    if (text == this->text())
        return;
    if (m_line)
        m_line->setText(text);
    else
        m_text->setPlainText(text);
}

// Does nothing on a multi-line field. An empty suffix removes the label and gives the text its
// full width back; otherwise the label is made once and reused.
void EditorField::setSuffix(const QString& suffix) {
    if (!m_line)
        return;
    if (suffix.isEmpty()) {
        delete m_suffix;
        m_suffix = nullptr;
        m_line->setTextMargins(0, 0, 0, 0);
        return;
    }
    if (!m_suffix) {
        m_suffix = new QLabel(m_line);
        m_suffix->setTextFormat(Qt::PlainText);
        m_suffix->setProperty("muted", true);
        m_suffix->setObjectName(m_line->objectName() + QStringLiteral("-suffix"));
    }
    m_suffix->setText(suffix);
    m_suffix->adjustSize();
    // Reserves room on the right so that typed text does not run under the suffix.
    m_line->setTextMargins(0, 0, m_suffix->sizeHint().width() + 8, 0);
    placeSuffix();
}

void EditorField::placeSuffix() {
    if (!m_suffix || !m_line)
        return;
    const QSize size = m_suffix->sizeHint();
    // Sits 16 px from the right edge, centred in height: a 12 x 16 suffix in a 300 x 40 field
    // lands at x 272, y 12.
    m_suffix->setGeometry(m_line->width() - size.width() - 16,
                          (m_line->height() - size.height()) / 2, size.width(), size.height());
}

bool EditorField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_line && event->type() == QEvent::Resize)
        placeSuffix();
    return QWidget::eventFilter(watched, event);
}

bool EditorField::validate() {
    // Without a validator any text passes.
    const std::optional<QString> message = m_validator ? m_validator(text()) : std::nullopt;
    m_error->setText(message.value_or(QString()));
    m_error->setVisible(message.has_value());
    QWidget* field = editor();
    field->setProperty("error", message.has_value());
    // Qt does not re-evaluate style sheet rules when a dynamic property changes, so the editor is
    // polished again.
    field->style()->unpolish(field);
    field->style()->polish(field);
    return !message.has_value();
}

QString EditorField::errorText() const {
    // Asks visibility relative to this field, so the message is reported even while the dialog
    // itself is not on screen.
    return m_error->isVisibleTo(this) ? m_error->text() : QString();
}

}  // namespace dorvane::app
