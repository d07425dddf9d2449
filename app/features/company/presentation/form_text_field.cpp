/*
 * Builds one labelled form input around either a one-line editor or a plain-text box, a choice the
 * constructor makes once from maxLines. From then on exactly one of m_line and m_box is non-null,
 * and the methods that touch the editor either test m_line or go through input(). An error lives
 * only in the widgets: setError() fills and shows the message label and marks the editor, and
 * error() reads the label back.
 */
#include "app/features/company/presentation/form_text_field.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QVBoxLayout>

#include "app/core/design_system/app_text.h"

namespace dorvane::app {

namespace {

// A style sheet rule that selects on a property is not evaluated again when the property changes,
// so the style is taken off and put back to make the new value show.
void markError(QWidget* input, bool error) {
    input->setProperty("error", error);
    input->style()->unpolish(input);
    input->style()->polish(input);
}

}  // namespace

FormTextField::FormTextField(const QString& key, const QString& label, int maxLines,
                             QWidget* parent)
    : QWidget(parent) {
    setObjectName(key + QStringLiteral("-field"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    m_label = makeLabel(label, TextRole::labelLarge, this);
    m_label->setObjectName(key + QStringLiteral("-label"));
    column->addWidget(m_label);

    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    if (maxLines <= 1) {
        m_line = new QLineEdit(this);
        m_line->setObjectName(key);
        m_line->setAccessibleName(label);
        m_label->setBuddy(m_line);
        row->addWidget(m_line, 1);
    } else {
        m_box = new QPlainTextEdit(this);
        m_box->setObjectName(key);
        m_box->setAccessibleName(label);
        // Tab moves to the next field, as it does in the one-line editor, instead of typing a tab
        // character.
        m_box->setTabChangesFocus(true);
        m_label->setBuddy(m_box);
        // Room for its lines, beyond which it scrolls.
        const int lineHeight = QFontMetrics(m_box->font()).lineSpacing();
        // With a line spacing of 20 pixels and maxLines 3 the box is 20 * 3 + 34 = 94 pixels high.
        m_box->setFixedHeight(lineHeight * maxLines + 34);
        row->addWidget(m_box, 1);
    }
    m_suffix = makeLabel(QString(), TextRole::bodyLarge, this);
    m_suffix->setObjectName(key + QStringLiteral("-suffix"));
    m_suffix->hide();
    row->addWidget(m_suffix);
    column->addLayout(row);

    m_error = makeLabel(QString(), TextRole::bodySmall, this);
    m_error->setObjectName(key + QStringLiteral("-error"));
    m_error->setProperty("role", "error");
    m_error->setWordWrap(true);
    m_error->hide();
    column->addWidget(m_error);
}

QWidget* FormTextField::input() const {
    return m_line ? static_cast<QWidget*>(m_line) : static_cast<QWidget*>(m_box);
}

QString FormTextField::text() const {
    return m_line ? m_line->text() : m_box->toPlainText();
}

void FormTextField::setText(const QString& text) {
    if (m_line)
        m_line->setText(text);
    else
        m_box->setPlainText(text);
}

void FormTextField::setLabel(const QString& label) {
    m_label->setText(label);
    input()->setAccessibleName(label);
}

void FormTextField::setSuffix(const QString& suffix) {
    m_suffix->setText(suffix);
    m_suffix->setVisible(!suffix.isEmpty());
}

void FormTextField::setKeyboard(Keyboard keyboard) {
    Qt::InputMethodHints hints = Qt::ImhNone;
    switch (keyboard) {
        case Keyboard::text:
        case Keyboard::streetAddress:
            break;
        case Keyboard::phone:
            hints = Qt::ImhDialableCharactersOnly;
            break;
        case Keyboard::number:
            hints = Qt::ImhDigitsOnly;
            break;
        case Keyboard::decimal:
            hints = Qt::ImhFormattedNumbersOnly;
            break;
    }
    input()->setInputMethodHints(hints);
}

void FormTextField::setError(const std::optional<QString>& message) {
    m_error->setText(message.value_or(QString()));
    m_error->setVisible(message.has_value());
    markError(input(), message.has_value());
}

std::optional<QString> FormTextField::error() const {
    // isHidden() reads the label's own flag. isVisible() would also be false while a parent is not
    // shown, and would lose an error set before the form appears.
    if (m_error->isHidden())
        return std::nullopt;
    return m_error->text();
}

}  // namespace dorvane::app
