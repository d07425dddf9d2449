/*
 * Draws the initial of a name centred on a tinted rounded square of fixed size. The letter is not
 * stored: each paint derives it from the name and the widget's locale, so a change of either needs
 * only a repaint.
 */
#include "app/core/design_system/components/app_avatar.h"

#include <QEvent>
#include <QPainter>
#include <QRegularExpression>

#include "app/core/localization/reader_case.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

AppAvatar::AppAvatar(const QString& name, int size, QWidget* parent)
    : QWidget(parent), m_name(name) {
    setObjectName(QStringLiteral("app-avatar"));
    setFixedSize(size, size);
    setAccessibleName(name);
}

void AppAvatar::setName(const QString& name) {
    if (name == m_name)
        return;
    m_name = name;
    setAccessibleName(name);
    update();
}

// Takes the first run of non-blank characters: "  ada lovelace" gives the words "ada" and
// "lovelace", and "ada" goes to readerInitial(). A name of blanks alone leaves no words and
// returns an empty string.
QString AppAvatar::initialOf(const QString& name, const QLocale& locale) {
    // Static, so the pattern is compiled once and not at each paint.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QString();
    return readerInitial(words.first(), locale);
}

QString AppAvatar::initial() const {
    return initialOf(m_name, locale());
}

void AppAvatar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The letter follows the language of the screens (Turkish upper case).
    if (event->type() == QEvent::LocaleChange)
        update();
}

void AppAvatar::paintEvent(QPaintEvent*) {
    const AppThemeData& theme = AppTheme::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(theme.colorScheme.primary, 0.10));
    painter.drawRoundedRect(QRectF(rect()), 12, 12);
    painter.setFont(theme.textTheme.labelLarge.font());
    painter.setPen(theme.colorScheme.primary);
    painter.drawText(rect(), Qt::AlignCenter, initial());
}

}  // namespace dorvane::app
