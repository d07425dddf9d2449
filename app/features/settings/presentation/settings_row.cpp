/*
 * Draws and drives the tappable rows that the settings page is made of. TappableRow holds the
 * action and the hover flag, and turns a mouse release or a key press into a call of that action;
 * SettingsRow and SettingsListTile only lay out their contents on top of it. A SettingsRow can
 * change after it is built: its badge and leading image are replaced in place, and the icon box
 * stops painting its icon while an image is set. Replaced widgets are hidden first and deleted
 * later by the event loop.
 */
#include "app/features/settings/presentation/settings_row.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/components/app_badge.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

namespace {

constexpr int kBoxSize = 38;
constexpr int kIconSize = 19;

// The rounded box before a row's title, tinted with the primary colour.
class IconBox : public QWidget {
public:
    explicit IconBox(QString icon) : m_icon(std::move(icon)) {
        setFixedSize(kBoxSize, kBoxSize);
        auto* layout = new QVBoxLayout(this);
        // The integer division rounds down, so the right and bottom margins take the rest: (38 -
        // 19) / 2 = 9 on the left and top, 38 - 19 - 9 = 10 on the others. That leaves exactly 19
        // x 19 for a leading image.
        const int margin = (kBoxSize - kIconSize) / 2;
        layout->setContentsMargins(margin, margin, kBoxSize - kIconSize - margin,
                                   kBoxSize - kIconSize - margin);
    }
    // Public so that SettingsRow::setLeadingImage() can switch the painted icon off; the caller
    // has to call update() afterwards.
    bool showsIcon = true;

protected:
    void paintEvent(QPaintEvent*) override {
        // Read at each paint instead of being stored, so a repaint uses the theme of that moment.
        const ColorScheme& scheme = AppTheme::current().colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(scheme.primary, 0.08));
        painter.drawRoundedRect(QRectF(rect()), 10, 10);
        if (showsIcon) {
            // Divided as floating point, so the icon is centred exactly, at 9.5 from each edge.
            const QRectF area((width() - kIconSize) / 2.0, (height() - kIconSize) / 2.0, kIconSize,
                              kIconSize);
            AppIcons::paint(painter, m_icon, area, kIconSize, scheme.primary);
        }
    }

private:
    QString m_icon;
};

}  // namespace

// --- TappableRow ---

TappableRow::TappableRow(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), m_onTap(std::move(onTap)) {
    // Without an action the row takes no focus, so Tab passes over it, and it keeps the normal
    // cursor.
    if (m_onTap) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
}

void TappableRow::paintEvent(QPaintEvent*) {
    if (!m_onTap || !(m_hovered || hasFocus()))
        return;
    QPainter painter(this);
    painter.fillRect(rect(), withOpacity(AppTheme::current().colorScheme.onSurface, 0.04));
}

void TappableRow::mouseReleaseEvent(QMouseEvent* event) {
    // The action runs on release and only inside the row, so a press can be called off by dragging
    // the pointer away before letting go.
    if (m_onTap && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint())) {
        runAction(m_onTap);
    }
}

void TappableRow::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Return is the main key and Enter the one on the number pad. Other keys go to the base class,
    // which ignores them so that they reach the parent widget.
    if (m_onTap && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        runAction(m_onTap);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TappableRow::enterEvent(QEnterEvent*) {
    m_hovered = true;
    update();
}

void TappableRow::leaveEvent(QEvent*) {
    m_hovered = false;
    update();
}

// --- SettingsRow ---

SettingsRow::SettingsRow(const QString& icon, const QString& title, std::function<void()> onTap,
                         QWidget* parent)
    : TappableRow(std::move(onTap), parent) {
    setAccessibleName(title);
    setMinimumHeight(60);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(16, 10, 12, 10);
    m_row->setSpacing(14);
    // Has no parent yet; adding it to the layout makes the row its parent and owner.
    m_iconBox = new IconBox(icon);
    m_row->addWidget(m_iconBox);
    m_title = makeLabel(title, TextRole::bodyLarge, this);
    m_title->setObjectName(QStringLiteral("settings-row-title"));
    m_title->setWordWrap(true);
    // The title takes the spare width, which keeps the badge and the chevron at the end of the
    // row.
    m_row->addWidget(m_title, 1);
    auto* chevron = new AppIconLabel(QStringLiteral("chevron_right"), 22, this);
    chevron->setObjectName(QStringLiteral("settings-row-chevron"));
    const ColorScheme& scheme = AppTheme::current().colorScheme;
    // A colour scheme may leave outline unset; an invalid colour falls back to onSurface.
    chevron->setColor(scheme.outline.isValid() ? scheme.outline : scheme.onSurface);
    m_row->addWidget(chevron);
}

QString SettingsRow::title() const {
    return m_title->text();
}

// Takes ownership of the image by making it a child of the icon box. Null removes the present
// image and brings the painted icon back.
void SettingsRow::setLeadingImage(QWidget* image) {
    // Needed for correctness, not only speed: going on with the same pointer would schedule the
    // deletion of the very widget that is being set.
    if (m_leadingImage == image)
        return;
    if (m_leadingImage) {
        // Deletion waits for the event loop, so the old image is hidden now to keep it from
        // showing beside the new one.
        m_leadingImage->hide();
        m_leadingImage->deleteLater();
    }
    m_leadingImage = image;
    // The cast holds because the constructor only ever stores an IconBox here; the header declares
    // a plain QWidget since IconBox is local to this source file.
    auto* box = static_cast<IconBox*>(m_iconBox);
    box->showsIcon = image == nullptr;
    if (image) {
        image->setParent(box);
        image->setFixedSize(kIconSize, kIconSize);
        box->layout()->addWidget(image);
        // setParent() leaves a widget hidden, so it has to be shown explicitly.
        image->show();
    }
    box->update();
}

void SettingsRow::setBadge(const std::optional<SettingsBadge>& badge) {
    // Compares the text and both colours, so setting an equal badge again leaves the existing view
    // alone.
    if (badge == m_badge)
        return;
    m_badge = badge;
    if (m_badgeView) {
        m_badgeView->hide();
        m_badgeView->deleteLater();
        m_badgeView = nullptr;
    }
    if (badge) {
        // The index count() - 1 is that of the chevron: with icon box, title and chevron it is 2.
        // An old badge still waiting for deletion also counts, giving 3, which is again just
        // before the chevron.
        m_badgeView =
            new AppBadge(badge->text, badge->foreground, badge->background, QString(), this);
        m_badgeView->setObjectName(QStringLiteral("settings-row-badge"));
        // Before the chevron.
        m_row->insertWidget(m_row->count() - 1, m_badgeView);
    }
}

// --- SettingsListTile ---

SettingsListTile::SettingsListTile(const QString& icon, const QString& title, QWidget* trailing,
                                   std::function<void()> onTap, std::optional<QColor> color,
                                   QWidget* parent)
    : TappableRow(std::move(onTap), parent) {
    setAccessibleName(title);
    setMinimumHeight(60);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(24, 8, 16, 8);
    row->setSpacing(24);
    auto* leading = new AppIconLabel(icon, 24, this);
    leading->setObjectName(QStringLiteral("settings-tile-icon"));
    // The optional colour applies to the icon and the title alike; without it both keep their
    // default look.
    if (color)
        leading->setColor(*color);
    row->addWidget(leading);
    m_title = makeLabel(title, TextRole::bodyLarge, this);
    m_title->setObjectName(QStringLiteral("settings-tile-title"));
    m_title->setWordWrap(true);
    if (color)
        m_title->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(*color)));
    row->addWidget(m_title, 1);
    // The tile becomes the owner of the trailing widget. Null is allowed and leaves the title
    // last.
    if (trailing) {
        trailing->setParent(this);
        row->addWidget(trailing);
    }
}

QString SettingsListTile::title() const {
    return m_title->text();
}

}  // namespace dorvane::app
