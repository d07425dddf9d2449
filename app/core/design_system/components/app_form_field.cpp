#include "app/core/design_system/components/app_form_field.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QEvent>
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

// Re-reads the style sheet after a dynamic property changed.
void restyle(QWidget* widget) {
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

}  // namespace

FieldErrorLabel::FieldErrorLabel(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("field-error"));
    setTextFormat(Qt::PlainText);
    applyTextRole(this, TextRole::bodySmall);
    setProperty("role", "error");
    setProperty("muted", false);
    setWordWrap(true);
    hide();
}

void FieldErrorLabel::showFor(QWidget* input, const std::optional<QString>& message) {
    setText(message.value_or(QString()));
    setVisible(message.has_value());
    input->setProperty("error", message.has_value());
    restyle(input);
}

std::optional<QString> FieldErrorLabel::message() const {
    if (isHidden())
        return std::nullopt;
    return text();
}

AppFormField::AppFormField(const AppFormFieldOptions& options, QWidget* parent)
    : QWidget(parent), m_options(options) {
    const AppThemeData& theme = AppTheme::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    if (!options.label.isEmpty()) {
        m_label = makeLabel(options.label, TextRole::labelLarge, this);
        m_label->setObjectName(QStringLiteral("field-label"));
        m_label->setWordWrap(true);
        column->addWidget(m_label);
    }
    if (options.maxLines > 1) {
        m_multi = new QPlainTextEdit(this);
        m_multi->setObjectName(QStringLiteral("input"));
        m_multi->setPlaceholderText(options.hint);
        m_multi->setTabChangesFocus(true);
        m_multi->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        m_multi->setAccessibleName(options.label);
        connect(m_multi, &QPlainTextEdit::textChanged, this,
                [this] { emit textEdited(m_multi->toPlainText()); });
        // Wrapping changes with the width too, not only with the text.
        connect(m_multi->document()->documentLayout(),
                &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] { fitHeight(); });
        m_multi->viewport()->installEventFilter(this);
        column->addWidget(m_multi);
        fitHeight();
    } else {
        m_line = new QLineEdit(this);
        m_line->setObjectName(QStringLiteral("input"));
        m_line->setPlaceholderText(options.hint);
        m_line->setAccessibleName(options.label);
        m_line->setMinimumHeight(52);
        if (options.numeric)
            m_line->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        if (!options.prefixIcon.isEmpty()) {
            m_prefix =
                m_line->addAction(AppIcons::icon(options.prefixIcon, theme.palette.muted, 20),
                                  QLineEdit::LeadingPosition);
        }
        connect(m_line, &QLineEdit::textEdited, this, &AppFormField::textEdited);
        m_suffix = makeLabel(QString(), TextRole::bodyMedium, m_line);
        m_suffix->setObjectName(QStringLiteral("field-suffix"));
        m_suffix->setProperty("muted", true);
        m_line->installEventFilter(this);
        column->addWidget(m_line);
        setSuffix(options.suffix);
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

QWidget* AppFormField::input() const {
    return m_line ? static_cast<QWidget*>(m_line) : m_multi;
}

QString AppFormField::text() const {
    return m_line ? m_line->text() : m_multi->toPlainText();
}

void AppFormField::setText(const QString& text) {
    if (m_line) {
        m_line->setText(text);
        m_line->setCursorPosition(0);
    } else {
        m_multi->setPlainText(text);
    }
}

void AppFormField::setSuffix(const QString& suffix) {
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
    const int room = m_suffix->text().isEmpty() ? 0 : m_suffix->sizeHint().width() + 12;
    m_line->setTextMargins(0, 0, room, 0);
    m_suffix->move(m_line->width() - room, (m_line->height() - m_suffix->sizeHint().height()) / 2);
}

bool AppFormField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_line && event->type() == QEvent::Resize)
        placeSuffix();
    if (m_multi && watched == m_multi->viewport() && event->type() == QEvent::Resize &&
        !m_fitting) {
        m_fitting = true;
        fitHeight();
        m_fitting = false;
    }
    return QWidget::eventFilter(watched, event);
}

void AppFormField::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The icon is drawn in a colour of the theme: a new theme draws it anew.
    if (event->type() == QEvent::PaletteChange && m_prefix) {
        m_prefix->setIcon(
            AppIcons::icon(m_options.prefixIcon, AppTheme::current().palette.muted, 20));
    }
}

bool AppFormField::validate() {
    const std::optional<QString> message =
        m_options.validator ? m_options.validator(text()) : std::nullopt;
    showError(message);
    return !message;
}

std::optional<QString> AppFormField::errorText() const {
    return m_error->message();
}

void AppFormField::showError(const std::optional<QString>& message) {
    m_error->showFor(input(), message);
    if (m_helper)
        m_helper->setVisible(!message);
}

void AppFormField::fitHeight() {
    // The plain-text layout measures its height in lines, as wrapped now.
    const int laidOut =
        static_cast<int>(m_multi->document()->documentLayout()->documentSize().height());
    const int lines = qBound(m_options.minLines, laidOut, m_options.maxLines);
    const QFontMetrics metrics(m_multi->font());
    // What lies around the text: the frame and padding (known once the field
    // has been laid out) and the document's own margin.
    const int frame = m_multi->viewport()->height() > 0 && m_multi->height() > 0
                          ? m_multi->height() - m_multi->viewport()->height()
                          : 2 * AppThemeData::kFieldPadding;
    const int margin = 2 * static_cast<int>(m_multi->document()->documentMargin());
    m_multi->setFixedHeight(lines * metrics.lineSpacing() + margin + frame + 2);
    // Only text beyond the tallest size scrolls.
    m_multi->setVerticalScrollBarPolicy(laidOut > m_options.maxLines ? Qt::ScrollBarAsNeeded
                                                                     : Qt::ScrollBarAlwaysOff);
}

bool validateFields(std::initializer_list<AppFormField*> fields) {
    bool valid = true;
    for (AppFormField* field : fields)
        valid = field->validate() && valid;
    return valid;
}

}  // namespace dorvane::app
