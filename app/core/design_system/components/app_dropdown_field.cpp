/*
 * Builds a labelled drop-down for forms on a combo box that paints itself, so that its arrow and a
 * shortened entry appear under the app's style sheet. The owner fills it with setEntries, a choice
 * by the user goes out through chosen, and validate hands the current value to the validator and
 * the answer to the error label. The combo box holds the only copy of the entries: text as item
 * text, value as item data.
 */
#include "app/core/design_system/components/app_dropdown_field.h"

#include <QLabel>
#include <QStyle>
#include <QStylePainter>
#include <QVBoxLayout>
#include <algorithm>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/components/app_form_field.h"

namespace dorvane::app {

ElidingComboBox::ElidingComboBox(QWidget* parent) : QComboBox(parent) {
    // The box takes the width it is given, not that of its longest entry.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
}

void ElidingComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // The theme's style sheet draws no arrow of its own: without one the box
    // looks like a text field, so the arrow of the date fields is drawn here,
    // and the shown entry ends before it.
    const int arrowWidth = 36;
    // The arrow's strip ends 6 before the right edge: in a box 300 wide it starts at 258.
    const QRect arrow(width() - arrowWidth - 6, 0, arrowWidth, height());
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The text stops at whichever comes first, the style's edit field or the arrow. With a field
    // from 12 to 280 in that box, it gets 258 - 12 = 246. A very narrow box makes this negative,
    // hence the floor of 0 below.
    const int textWidth = std::min(field.right(), arrow.left()) - field.left();
    option.currentText =
        fontMetrics().elidedText(option.currentText, Qt::ElideRight, std::max(0, textWidth));
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    const QColor color =
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text);
    AppIcons::paint(painter, QStringLiteral("arrow_drop_down"), arrow, 24, color);
}

AppDropdownField::AppDropdownField(const QString& key, const QString& label,
                                   const QString& placeholder, Validator validator, QWidget* parent)
    : QWidget(parent), m_combo(new ElidingComboBox(this)), m_validator(std::move(validator)) {
    setObjectName(key + QStringLiteral("-field"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    QLabel* heading = makeLabel(label, TextRole::labelLarge, this);
    heading->setObjectName(QStringLiteral("field-label"));
    column->addWidget(heading);
    m_combo->setObjectName(key);
    m_combo->setPlaceholderText(placeholder);
    m_combo->setMinimumHeight(52);
    m_combo->setAccessibleName(label);
    column->addWidget(m_combo);
    m_error = new FieldErrorLabel(this);
    column->addWidget(m_error);
    // activated comes from the user's choice alone, so a selection set in code does not emit
    // chosen.
    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            emit chosen(m_combo->itemData(index).toString());
    });
}

void AppDropdownField::setEntries(const QList<Entry>& entries,
                                  const std::optional<QString>& selected) {
    // Listeners on comboBox() hear nothing of the passing states while the list is emptied and
    // filled.
    const QSignalBlocker blocker(m_combo);
    m_combo->clear();
    int shown = -1;
    for (const Entry& entry : entries) {
        // The count before adding is the index this entry will get. Of entries with the same value
        // the first wins: for a, b, b and b selected, shown becomes 1 and stays there.
        if (selected && entry.value == *selected && shown < 0)
            shown = m_combo->count();
        m_combo->addItem(entry.text, entry.value);
    }
    // With -1 no entry is current and the placeholder shows; this also undoes a selection the
    // combo box made itself while filling.
    m_combo->setCurrentIndex(shown);
    m_combo->setEnabled(!entries.isEmpty());
}

std::optional<QString> AppDropdownField::currentValue() const {
    if (m_combo->currentIndex() < 0)
        return std::nullopt;
    return m_combo->currentData().toString();
}

int AppDropdownField::count() const {
    return m_combo->count();
}

bool AppDropdownField::validate() {
    // Without a validator any value passes. A validator accepts by returning nothing; an empty
    // message still counts as refused, though none is shown.
    const std::optional<QString> message = m_validator ? m_validator(currentValue()) : std::nullopt;
    m_error->showFor(m_combo, message);
    return !message;
}

QString AppDropdownField::error() const {
    return m_error->message();
}

}  // namespace dorvane::app
