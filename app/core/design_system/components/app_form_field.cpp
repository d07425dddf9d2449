#include "app/core/design_system/components/app_form_field.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QVBoxLayout>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

namespace {

constexpr int kIconSize = 20;

// A field of several lines with room for the leading icon at its top left.
class MultiLineEdit : public QPlainTextEdit {
public:
    MultiLineEdit(const QString& icon, int lines, QWidget* parent) : QPlainTextEdit(parent) {
        setObjectName(QStringLiteral("multi-line-edit"));
        setTabChangesFocus(true);
        setLineWrapMode(QPlainTextEdit::WidgetWidth);
        const int lineHeight = fontMetrics().lineSpacing();
        // The style sheet's padding and border around the visible lines.
        const int frame =
            2 * (AppThemeData::kFieldPadding - 2) + 4 + 2 * document()->documentMargin();
        setFixedHeight(lines * lineHeight + frame);
        if (!icon.isEmpty()) {
            m_icon = new AppIconLabel(icon, kIconSize, this);
            m_icon->setObjectName(QStringLiteral("field-icon"));
            m_icon->setColor(AppTheme::current().palette.muted);
            m_icon->move(
                AppThemeData::kFieldPadding - 2,
                AppThemeData::kFieldPadding - 2 + 2 +
                    (lineHeight + 2 * static_cast<int>(document()->documentMargin()) - kIconSize) /
                        2);
            setViewportMargins(kIconSize + 8, 0, 0, 0);
        }
    }

private:
    AppIconLabel* m_icon = nullptr;
};

}  // namespace

AppFormField::AppFormField(const QString& key, const Options& options, QWidget* parent)
    : QWidget(parent), m_icon(options.icon) {
    setObjectName(key + QStringLiteral("-field"));
    // As tall as its content: room left in a form goes below the fields.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    QLabel* label = makeLabel(options.label, TextRole::labelLarge, this);
    label->setObjectName(QStringLiteral("field-label"));
    m_label = label;
    column->addWidget(label);
    // The field, with its unit after it when it has one.
    QBoxLayout* row = column;
    if (!options.suffix.isEmpty()) {
        auto* withSuffix = new QHBoxLayout;
        withSuffix->setSpacing(10);
        column->addLayout(withSuffix);
        row = withSuffix;
    }
    if (options.lines <= 1) {
        m_line = new QLineEdit(this);
        m_line->setObjectName(key);
        m_line->setPlaceholderText(options.hint);
        m_line->setInputMethodHints(options.inputHints);
        if (!options.icon.isEmpty())
            m_iconAction = m_line->addAction(QIcon(), QLineEdit::LeadingPosition);
        paintIcon();
        if (options.nextOnEnter) {
            connect(m_line, &QLineEdit::returnPressed, this, [this] {
                // The same move as Tab, so that it also stays inside a dialog.
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QCoreApplication::sendEvent(m_line, &tab);
            });
        }
        connect(m_line, &QLineEdit::textChanged, this, &AppFormField::textChanged);
        label->setBuddy(m_line);
        row->addWidget(m_line, 1);
    } else {
        m_multi = new MultiLineEdit(options.icon, options.lines, this);
        m_multi->setObjectName(key);
        m_multi->setPlaceholderText(options.hint);
        m_multi->setInputMethodHints(options.inputHints);
        connect(m_multi, &QPlainTextEdit::textChanged, this,
                [this] { emit textChanged(m_multi->toPlainText()); });
        label->setBuddy(m_multi);
        row->addWidget(m_multi, 1);
    }
    if (!options.suffix.isEmpty()) {
        QLabel* suffix = makeLabel(options.suffix, TextRole::bodyLarge, this);
        suffix->setObjectName(QStringLiteral("field-suffix"));
        row->addWidget(suffix);
    }
    m_error = makeLabel(QString(), TextRole::bodySmall, this);
    m_error->setObjectName(QStringLiteral("field-error"));
    m_error->setProperty("muted", false);
    m_error->setProperty("role", "error");
    m_error->setWordWrap(true);
    m_error->hide();
    column->addWidget(m_error);
}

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

void AppFormField::setLabel(const QString& label) {
    m_label->setText(label);
}

QWidget* AppFormField::editor() const {
    return m_line ? static_cast<QWidget*>(m_line) : static_cast<QWidget*>(m_multi);
}

QString AppFormField::text() const {
    return m_line ? m_line->text() : m_multi->toPlainText();
}

void AppFormField::setText(const QString& text) {
    if (m_line)
        m_line->setText(text);
    else
        m_multi->setPlainText(text);
}

void AppFormField::setError(const QString& message) {
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
    QWidget* field = editor();
    field->setProperty("error", !message.isEmpty());
    // The style sheet reads the mark only when the field is polished again.
    field->style()->unpolish(field);
    field->style()->polish(field);
    field->update();
}

QString AppFormField::error() const {
    return m_error->isVisible() ? m_error->text() : QString();
}

}  // namespace dorvane::app
