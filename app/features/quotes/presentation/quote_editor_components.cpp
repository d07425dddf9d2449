/*
 * Provides the widgets of the quote editor: buttons and chips, the step display, the customer box,
 * the list of quote lines with drag and drop, the signature preview and the rows of totals. The
 * widgets show what their setters give them and report the user's actions through callbacks, so
 * the decision about the data stays with the owner. ReorderableItemList watches the drag handles
 * of its tiles through an event filter and reports a drop as two positions; the owner then
 * supplies the new order through setTiles(). SignatureStatus is the one that waits for data by
 * itself: it loads its picture in a coroutine and drops a result that arrives too late.
 */
#include "app/features/quotes/presentation/quote_editor_components.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/components/app_avatar.h"
#include "app/core/design_system/components/tinted_icon_box.h"
#include "app/core/design_system/fit_label.h"
#include "app/core/design_system/layout_batch.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/theme_follower.h"
#include "app/core/theme/app_theme.h"
#include "app/features/quotes/presentation/editor_field.h"

namespace dorvane::app {

namespace {

// Looked up at each call, so the paint code takes its colours from the theme in force at that
// moment. Keep no colour from it in a member unless a ThemeFollower renews it.
const ColorScheme& scheme() {
    return AppTheme::current().colorScheme;
}
const AppPalette& appPalette() {
    return AppTheme::current().palette;
}

// The section's number in a filled rounded square.
class NumberBadge : public QWidget {
public:
    NumberBadge(const QString& number, QWidget* parent) : QWidget(parent), m_number(number) {
        setObjectName(QStringLiteral("section-number"));
        setFixedSize(32, 32);
        // The number is painted and is not the text of a label, so it has to be named for
        // assistive technology.
        setAccessibleName(number);
    }
    const QString& number() const { return m_number; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(scheme().primary);
        painter.drawRoundedRect(QRectF(rect()), 10, 10);
        painter.setPen(scheme().onPrimary);
        painter.setFont(textStyle(AppTheme::current().textTheme, TextRole::labelLarge).font());
        painter.drawText(rect(), Qt::AlignCenter, m_number);
    }

private:
    QString m_number;
};

// Where a dragged line would be dropped: a primary line across the list.
class DropIndicator : public QWidget {
public:
    explicit DropIndicator(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("quote-item-drop-indicator"));
        // The line is raised above the tiles, and without this attribute it would take mouse
        // events meant for them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(scheme().primary);
        // The radius is half of the 3 pixels that showIndicator() gives the line as height, which
        // makes its ends fully round.
        painter.drawRoundedRect(QRectF(rect()), 1.5, 1.5);
    }
};

// The signature's 68 x 52 frame.
class PreviewFrame : public QWidget {
public:
    explicit PreviewFrame(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("signature-preview-frame"));
        // The layout put into this frame has margins of 2, which leaves 64 x 48 for the picture.
        // SignatureStatus::load() scales to exactly that size, so change both together.
        setFixedSize(68, 52);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(appPalette().divider, 1));
        painter.setBrush(appPalette().fieldFill);
        // A pen of width 1 is centred on its path. Moved in by half a pixel the path runs from 0.5
        // to 67.5, and the stroke fills 0 to 68 without being cut off at the edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
};

QToolButton* iconButton(const QString& icon, const QString& tooltip, const QString& name,
                        QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    // A line's tile is kept while the line stays, so it outlives a change
    // of theme.
    ThemeFollower::attach(button, [button, icon] {
        button->setIcon(AppIcons::icon(icon, scheme().onSurfaceVariant, 20));
    });
    button->setIconSize(QSize(20, 20));
    button->setToolTip(tooltip);
    // The button has no text, only an icon, so the tooltip also serves as its accessible name.
    button->setAccessibleName(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

// An empty icon name gives a button with text alone; neither an icon nor a theme follower is set
// up then.
QPushButton* makeTonalButton(const QString& label, const QString& icon, QWidget* parent) {
    auto* button = new QPushButton(label, parent);
    button->setProperty("variant", "tonal");
    button->setCursor(Qt::PointingHandCursor);
    if (!icon.isEmpty()) {
        ThemeFollower::attach(button, [button, icon] {
            button->setIcon(AppIcons::icon(icon, scheme().onSecondaryContainer, 18));
        });
        button->setIconSize(QSize(18, 18));
    }
    button->setMinimumHeight(40);
    return button;
}

// Qt switches a checkable button before it emits clicked, so the handler here switches it back. An
// unselected chip is checked by the press and unchecked at once, and it stays so until
// setSelected() is called. This handler is connected first and therefore runs before those of the
// owner, which already see the old state.
ChoiceChip::ChoiceChip(const QString& label, QWidget* parent) : QPushButton(label, parent) {
    setProperty("variant", "chip");
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setIconSize(QSize(16, 16));
    // A tap asks; the screen decides what is selected.
    connect(this, &QPushButton::clicked, this, [this] { setChecked(!isChecked()); });
}

// Sets the state and the check mark together. Calling setChecked() alone from outside would leave
// the icon out of step.
void ChoiceChip::setSelected(bool selected) {
    setChecked(selected);
    setIcon(selected ? AppIcons::icon(QStringLiteral("check"), scheme().primary, 16) : QIcon());
}

EditorProgress::EditorProgress(int steps, QWidget* parent) : QWidget(parent), m_steps(steps) {
    setObjectName(QStringLiteral("quote-editor-progress"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void EditorProgress::setCurrent(int current) {
    if (current == m_current)
        return;
    m_current = current;
    update();
}

// Each circle takes 28 and each link 40, a bar of 32 with a gap of 4 on both sides. Three steps
// need 3 * 28 + 2 * 40 = 164. The numbers repeat those in paintEvent() and must change with them.
QSize EditorProgress::sizeHint() const {
    return QSize(m_steps * 28 + (m_steps - 1) * 40, 32);
}

void EditorProgress::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int diameter = 28;
    const int bar = 32;
    const int gap = 4;
    const int total = m_steps * diameter + (m_steps - 1) * (bar + 2 * gap);
    // Centres the row: with a width of 200 and three steps it starts at (200 - 164) / 2 = 18. In a
    // widget narrower than the row the start is negative, and both ends are cut off alike.
    int x = (width() - total) / 2;
    const int y = (height() - diameter) / 2;
    QFont font = textStyle(AppTheme::current().textTheme, TextRole::labelLarge).font();
    painter.setFont(font);
    const QColor neutral = appPalette().divider;
    for (int i = 0; i < m_steps; ++i) {
        const bool lit = isLit(i);
        painter.setPen(Qt::NoPen);
        painter.setBrush(lit ? scheme().primary : appPalette().fieldFill);
        const QRectF circle(x, y, diameter, diameter);
        painter.drawEllipse(circle);
        // A step that is not lit gets an outline as well. It is moved in by half the pen's width,
        // so the circle looks no larger than a lit one.
        if (!lit) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(neutral, 1.5));
            painter.drawEllipse(circle.adjusted(0.75, 0.75, -0.75, -0.75));
        }
        painter.setPen(lit ? scheme().onPrimary : appPalette().muted);
        painter.drawText(circle, Qt::AlignCenter, QString::number(i + 1));
        x += diameter;
        // The last circle has no link after it. A link takes the colour of the circle on its left.
        // Starting at 18, the first circle ends at 46, the bar runs from 50 to 82, and the next
        // circle begins at 86.
        if (i + 1 < m_steps) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(lit ? scheme().primary : neutral);
            painter.drawRoundedRect(QRectF(x + gap, height() / 2.0 - 1.5, bar, 3), 1.5, 1.5);
            x += bar + 2 * gap;
        }
    }
}

SectionLabel::SectionLabel(const QString& number, const QString& title, const QString& icon,
                           QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new NumberBadge(number, this));
    auto* iconLabel = new AppIconLabel(icon, 22, this);
    // The colour is named as a member of the scheme and not passed as a fixed value, so the label
    // can look it up in whichever theme is current.
    iconLabel->setColor(&ColorScheme::primary);
    row->addWidget(iconLabel);
    row->addWidget(makeLabel(title, TextRole::titleLarge, this), 1);
}

TapBox::TapBox(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), m_onTap(std::move(onTap)) {
    // Strong focus lets the box be reached by the Tab key as well as by a click; keyPressEvent()
    // gets its keys only with the focus.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint the box when the mouse enters or leaves it. paintEvent() asks underMouse(),
    // and without the attribute the hover look could appear late or remain.
    setAttribute(Qt::WA_Hover);
}

void TapBox::setError(bool error) {
    if (error == m_error)
        return;
    m_error = error;
    update();
}

void TapBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // An error wins over focus and hover for the colour. The width is 1.5 for an error or focus
    // and 1 otherwise, so a box under the mouse without focus has a thin border in the primary
    // colour.
    QColor border = m_error ? appPalette().error : appPalette().divider;
    if (!m_error && (hasFocus() || underMouse()))
        border = scheme().primary;
    painter.setPen(QPen(border, m_error || hasFocus() ? 1.5 : 1));
    painter.setBrush(underMouse() ? withOpacity(scheme().primary, 0.04) : QColor(Qt::transparent));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 12, 12);
}

// Acts on release and only inside the box, so the user can still cancel by moving the pointer away
// before letting go.
void TapBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        m_onTap) {
        // A copy is run, not the member: the action may lead to this box being deleted, and the
        // function must outlive its own call. For the same reason nothing of the box is used
        // afterwards.
        auto action = m_onTap;
        runAction(action);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// Space, Return and the Enter key of the number pad do the same as a click. Other keys, and these
// too when no action is set, go on to the base class.
void TapBox::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
         event->key() == Qt::Key_Enter) &&
        m_onTap) {
        auto action = m_onTap;
        runAction(action);
        return;
    }
    QWidget::keyPressEvent(event);
}

CustomerSelector::CustomerSelector(std::function<void()> onTap, QWidget* parent)
    : TapBox(std::move(onTap), parent) {
    setObjectName(QStringLiteral("customer-selector"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    m_leading = new QWidget(this);
    // A fixed size, so that the texts beside it do not move when the avatar and the prompt icon
    // take each other's place.
    m_leading->setFixedSize(44, 44);
    m_leadingLayout = new QVBoxLayout(m_leading);
    m_leadingLayout->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_leading);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    m_title = new ElidedLabel(QString(), this);
    m_title->setObjectName(QStringLiteral("customer-selector-title"));
    applyTextRole(m_title, TextRole::titleMedium);
    m_subtitle = new ElidedLabel(QString(), this);
    m_subtitle->setObjectName(QStringLiteral("customer-selector-subtitle"));
    applyTextRole(m_subtitle, TextRole::bodySmall);
    column->addWidget(m_title);
    column->addWidget(m_subtitle);
    row->addLayout(column, 1);
    m_trailing = makeLabel(QString(), TextRole::labelLarge, this);
    m_trailing->setProperty("role", "primary");
    row->addWidget(m_trailing);
}

// Without a customer the box turns into a prompt, with the select label as its title and on its
// right side, and without a second line. It can be called again at any time with either kind of
// content.
void CustomerSelector::setCustomer(const std::optional<Customer>& customer,
                                   const QString& selectLabel, const QString& editLabel) {
    // The leading picture is made again only when it changes (a new one
    // shown by hand: the selector is on screen by then).
    const QString leadingKey =
        customer ? QStringLiteral("avatar:") + customer->name : QStringLiteral("prompt");
    // The prefix in the key keeps the two kinds apart: a customer named "prompt" gives
    // "avatar:prompt", which differs from the plain "prompt" of the empty box.
    if (leadingKey != m_leadingKey) {
        m_leadingKey = leadingKey;
        // takeAt() hands over the layout item but does not delete the widget in it, so both are
        // deleted here.
        while (QLayoutItem* item = m_leadingLayout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        // The cast gives both branches of the conditional the same pointer type; the two widget
        // classes have none in common without it.
        QWidget* picture =
            customer ? static_cast<QWidget*>(new AppAvatar(customer->name, 44, m_leading))
                     : new TintedIconBox(QStringLiteral("person_search"),
                                         {.side = 44, .radius = 12, .iconSize = 22}, m_leading);
        m_leadingLayout->addWidget(picture);
        picture->show();
    }
    if (customer) {
        m_title->setFullText(customer->name);
        QStringList parts;
        // Empty parts are skipped, so the separator appears only between two real texts. With a
        // phone number alone the line is just the number, and with neither it is hidden.
        for (const QString& part : {customer->contactName, customer->phone}) {
            if (!part.isEmpty())
                parts << part;
        }
        m_subtitle->setFullText(parts.join(QStringLiteral(" • ")));
        m_subtitle->setVisible(!parts.isEmpty());
        m_trailing->setText(editLabel);
    } else {
        m_title->setFullText(selectLabel);
        m_subtitle->setFullText(QString());
        m_subtitle->hide();
        m_trailing->setText(selectLabel);
    }
    // Read back from the title after both branches, so the spoken name is the full one even when
    // the label shows it shortened.
    setAccessibleName(m_title->fullText());
}

QString CustomerSelector::titleText() const {
    return m_title->fullText();
}

QString CustomerSelector::subtitleText() const {
    return m_subtitle->fullText();
}

QString CustomerSelector::trailingText() const {
    return m_trailing->text();
}

// The name is shortened when space is short while the detail text wraps, so the tile's height
// depends on its detail. The callbacks given here stay for the life of the tile; setLine() does
// not replace them.
QuoteItemTile::QuoteItemTile(int index, const QuoteItem& item, const Texts& texts,
                             std::function<void(int)> onEdit, std::function<void(int)> onDelete,
                             QWidget* parent)
    : QWidget(parent), m_index(index), m_itemId(item.id) {
    setObjectName(QStringLiteral("quote-item-tile"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 10, 6, 10);
    row->setSpacing(8);
    auto* handle = new AppIconLabel(QStringLiteral("drag_indicator"), 24, this);
    handle->setObjectName(QStringLiteral("quote-item-drag-handle"));
    handle->setCursor(Qt::SizeAllCursor);
    ThemeFollower::attach(handle, [handle] { handle->setColor(appPalette().muted); });
    m_handle = handle;
    row->addWidget(handle);

    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    m_name = new ElidedLabel(item.name, this);
    m_name->setObjectName(QStringLiteral("quote-item-name"));
    applyTextRole(m_name, TextRole::titleMedium);
    m_detail = makeWrappingLabel(texts.detail, TextRole::bodySmall, this);
    m_detail->setObjectName(QStringLiteral("quote-item-detail"));
    column->addWidget(m_name);
    column->addWidget(m_detail);
    row->addLayout(column, 1);

    m_amount = new FitLabel(texts.amount, TextRole::titleMedium, -1, Qt::AlignRight, this);
    m_amount->setObjectName(QStringLiteral("quote-item-amount"));
    row->addWidget(m_amount);

    m_edit = iconButton(QStringLiteral("edit"), texts.editTooltip,
                        QStringLiteral("quote-item-edit"), this);
    // Passes on m_index as it is at the time of the click, not the index from the constructor,
    // because setLine() may have given the tile another place since.
    connect(m_edit, &QToolButton::clicked, this,
            [this, onEdit] { runAction([&] { onEdit(m_index); }); });
    row->addWidget(m_edit);
    m_delete = iconButton(QStringLiteral("delete_outline"), texts.deleteTooltip,
                          QStringLiteral("quote-item-delete"), this);
    connect(m_delete, &QToolButton::clicked, this,
            [this, onDelete] { runAction([&] { onDelete(m_index); }); });
    row->addWidget(m_delete);
}

// Lets a tile be used again for a changed or moved line instead of making a new one. The tooltips
// and accessible names are set as well, since these texts may have changed too.
void QuoteItemTile::setLine(int index, const QuoteItem& item, const Texts& texts) {
    m_index = index;
    m_itemId = item.id;
    m_name->setFullText(item.name);
    m_detail->setText(texts.detail);
    m_amount->setText(texts.amount);
    m_edit->setToolTip(texts.editTooltip);
    m_edit->setAccessibleName(texts.editTooltip);
    m_delete->setToolTip(texts.deleteTooltip);
    m_delete->setAccessibleName(texts.deleteTooltip);
}

QString QuoteItemTile::nameText() const {
    return m_name->fullText();
}

QString QuoteItemTile::detailText() const {
    return m_detail->text();
}

QString QuoteItemTile::amountText() const {
    return m_amount->text();
}

void QuoteItemTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // ReorderableItemList sets this property while the line is dragged. Setting a dynamic property
    // does not repaint by itself, so the list calls update() after it.
    const bool dragging = property("dragging").toBool();
    painter.setPen(QPen(dragging ? scheme().primary : withOpacity(appPalette().divider, 0.9), 1));
    painter.setBrush(dragging ? blend(appPalette().surface, scheme().primary, 0.08)
                              : appPalette().surface);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

ReorderableItemList::ReorderableItemList(std::function<void(int, int)> onDropped, QWidget* parent)
    : QWidget(parent), m_onDropped(std::move(onDropped)) {
    setObjectName(QStringLiteral("quote-item-list"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(8);
    // A child of the list but not part of its layout: it takes no room between the tiles, does not
    // count in the positions that setTiles() compares, and is placed by hand in showIndicator().
    m_indicator = new DropIndicator(this);
    m_indicator->hide();
}

// Brings the list to the given order with as few changes as possible: tiles found in both lists
// stay, missing ones are removed, new ones are taken in. The list becomes the parent of the tiles
// it takes in.
void ReorderableItemList::setTiles(const QList<QuoteItemTile*>& tiles) {
    const LayoutBatch batch(m_layout);
    const QSet<QuoteItemTile*> staying(tiles.cbegin(), tiles.cend());
    for (QuoteItemTile* tile : std::as_const(m_tiles)) {
        if (staying.contains(tile))
            continue;
        m_layout->removeWidget(tile);
        // Hidden at once but deleted later, because this call may come from a button of the very
        // tile that is being removed.
        tile->hide();
        tile->deleteLater();
    }
    m_tiles = tiles;
    // The index belongs to the old order and could point at another line in the new one, so a
    // running drag ends here.
    m_dragIndex = -1;
    for (int i = 0; i < m_tiles.size(); ++i) {
        QuoteItemTile* tile = m_tiles[i];
        // A tile with another parent counts as new and gets the event filter this one time. Tiles
        // must therefore not be created with the list as their parent: their handles would not be
        // watched.
        if (tile->parentWidget() != this) {
            tile->setParent(this);
            tile->dragHandle()->installEventFilter(this);
        }
        // indexOf() is -1 for a new tile. Only tiles out of place are moved: for A, B, C turned
        // into C, A, B, the step for C puts it first, and A and B are then already where they
        // belong.
        if (m_layout->indexOf(tile) != i) {
            m_layout->removeWidget(tile);
            m_layout->insertWidget(i, tile);
        }
        tile->show();
    }
}

// Needs a running drag, as it removes the entry at m_dragIndex from a copy of the list. With tiles
// 50 high at 0, 58 and 116 and a spacing of 8, dragging the first one to position 0 gives y = 58 -
// 4 = 54, and to position 2 it gives 165 + 4 = 169.
void ReorderableItemList::showIndicator(int dropIndex) {
    // The gap the line would fall into, among the other lines.
    QList<QuoteItemTile*> others = m_tiles;
    others.removeAt(m_dragIndex);
    int y = 0;
    if (others.isEmpty())
        y = 0;
    else if (dropIndex >= others.size())
        y = others.last()->geometry().bottom() + m_layout->spacing() / 2;
    else
        y = others[dropIndex]->geometry().top() - m_layout->spacing() / 2;
    // The line is 3 high and centred on y. Above the topmost tile y would be negative, so it is
    // held at 0 to stay visible.
    m_indicator->setGeometry(0, qMax(0, y - 1), width(), 3);
    m_indicator->raise();
    m_indicator->show();
}

// The result counts positions with the dragged line taken out, so it runs from 0 to one less than
// the number of tiles. With middles at 24, 82 and 140, moving the first line down by 70 gives 94,
// which passes only 82, so the result is 1. An equal middle does not count as passed.
int ReorderableItemList::dropIndexFor(int draggedCenterY) const {
    // The place the line takes among the others: after every other line
    // whose middle lies above the dragged line's middle.
    int index = 0;
    for (int i = 0; i < m_tiles.size(); ++i) {
        if (i == m_dragIndex)
            continue;
        if (m_tiles[i]->geometry().center().y() < draggedCenterY)
            ++index;
    }
    return index;
}

bool ReorderableItemList::eventFilter(QObject* watched, QEvent* event) {
    // Gives the tile's position for its handle, or -1 for other objects. It is searched at each
    // event because setTiles() may have changed the positions.
    const auto handleOf = [this](QObject* object) {
        for (int i = 0; i < m_tiles.size(); ++i) {
            if (m_tiles[i]->dragHandle() == object)
                return i;
        }
        return -1;
    };
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const int index = handleOf(watched);
            if (index < 0 || mouse->button() != Qt::LeftButton)
                break;
            m_dragIndex = index;
            // Kept in global coordinates, so that the distance moved does not depend on where the
            // handle lies.
            m_dragStartY = qRound(mouse->globalPosition().y());
            m_tiles[index]->setProperty("dragging", true);
            m_tiles[index]->update();
            // The line's own position among the others is the gap it was taken from, so the first
            // mark shows a drop that changes nothing.
            showIndicator(index);
            return true;
        }
        case QEvent::MouseMove: {
            if (m_dragIndex < 0 || handleOf(watched) != m_dragIndex)
                break;
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The tiles stay where they are during the drag and only the indicator moves. The
            // dragged middle is thus the tile's resting middle plus the distance of the mouse.
            const int dy = qRound(mouse->globalPosition().y()) - m_dragStartY;
            showIndicator(dropIndexFor(m_tiles[m_dragIndex]->geometry().center().y() + dy));
            return true;
        }
        case QEvent::MouseButtonRelease: {
            if (m_dragIndex < 0 || handleOf(watched) != m_dragIndex)
                break;
            auto* mouse = static_cast<QMouseEvent*>(event);
            const int dy = qRound(mouse->globalPosition().y()) - m_dragStartY;
            const int from = m_dragIndex;
            // Must come before m_dragIndex is cleared, since dropIndexFor() leaves out the tile at
            // that index.
            const int to = dropIndexFor(m_tiles[from]->geometry().center().y() + dy);
            m_dragIndex = -1;
            m_indicator->hide();
            m_tiles[from]->setProperty("dragging", false);
            m_tiles[from]->update();
            // Called last, with the drag state already cleared, because the owner may call
            // setTiles() from it. The target counts without the dragged line, as in
            // QList::move(from, to). A drop at the old place is reported too, with both numbers
            // equal.
            if (m_onDropped) {
                auto dropped = m_onDropped;
                runAction([dropped, from, to] { dropped(from, to); });
            }
            return true;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

// The picture and the pen share one frame, and one of them is visible at a time. The pen is shown
// from the start and remains whenever no picture can be had.
SignatureStatus::SignatureStatus(const Texts& texts, ImageReader readImage,
                                 std::function<void()> onEdit, QWidget* parent)
    : QWidget(parent), m_texts(texts), m_readImage(std::move(readImage)) {
    setObjectName(QStringLiteral("signature-status"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 8, 0, 0);
    row->setSpacing(14);
    auto* frame = new PreviewFrame(this);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(2, 2, 2, 2);
    m_preview = new QLabel(frame);
    m_preview->setObjectName(QStringLiteral("signature-preview"));
    m_preview->setAlignment(Qt::AlignCenter);
    m_pen = new AppIconLabel(QStringLiteral("draw"), 24, frame);
    m_pen->setObjectName(QStringLiteral("signature-pen"));
    m_pen->setColor(&ColorScheme::primary);
    frameLayout->addWidget(m_preview, 0, Qt::AlignCenter);
    frameLayout->addWidget(m_pen, 0, Qt::AlignCenter);
    row->addWidget(frame, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    column->addWidget(makeLabel(texts.title, TextRole::titleMedium, this));
    QLabel* line = makeLabel(texts.line, TextRole::bodySmall, this);
    line->setWordWrap(true);
    column->addWidget(line);
    row->addLayout(column, 1);
    m_button = makeTonalButton(texts.add, QString(), this);
    m_button->setObjectName(QStringLiteral("signature-edit-button"));
    connect(m_button, &QPushButton::clicked, this, [onEdit] { runAction(onEdit); });
    row->addWidget(m_button, 0, Qt::AlignVCenter);
    showPen();
}

// The button's text follows every call, but the picture is loaded again only when the address
// differs, so repeated calls with the same organisation cost nothing.
void SignatureStatus::setOrganization(const Organization& organization) {
    const QString address = organization.signatureUrl;
    m_button->setText(address.isEmpty() ? m_texts.add : m_texts.edit);
    if (address == m_address)
        return;
    // Stored before load() starts, because load() compares its own address with this one once the
    // bytes have arrived.
    m_address = address;
    showPen();
    if (!address.isEmpty() && m_readImage)
        runDetached(load(address), QStringLiteral("Signature preview failed: "));
}

void SignatureStatus::showPen() {
    m_showsImage = false;
    m_preview->clear();
    m_preview->hide();
    m_pen->show();
}

// Takes the address by value, as the coroutine outlives the call that started it. Only a picture
// that was read and decoded replaces the pen.
QCoro::Task<void> SignatureStatus::load(QString address) {
    QPointer<SignatureStatus> self(this);
    QByteArray bytes;
    try {
        bytes = co_await m_readImage(address);
    } catch (...) {
        // An image that cannot be read shows the pen instead.
        qDebug().noquote() << "Signature preview unavailable:"
                           << errorText(std::current_exception());
        co_return;
    }
    // The widget may be gone, or another address may have been set while this one was loading. If
    // A is followed by B and the bytes of A come last, they are dropped here and B stays.
    if (!self || self->m_address != address)
        co_return;
    const QImage image = QImage::fromData(bytes);
    if (image.isNull())
        co_return;
    const qreal dpr = self->devicePixelRatioF();
    // Scaled in device pixels: at a ratio of 2 the limit is 128 x 96, and setting the ratio on the
    // pixmap brings it back to 64 x 48 on screen, but sharp. The proportions are kept, so an image
    // of 300 x 100 becomes 64 x 21 at a ratio of 1.
    QPixmap pixmap = QPixmap::fromImage(
        image.scaled(QSize(64, 48) * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(dpr);
    self->m_preview->setPixmap(pixmap);
    self->m_pen->hide();
    self->m_preview->show();
    self->m_showsImage = true;
}

TotalRow::TotalRow(const QString& label, bool emphasised, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 3, 0, 3);
    QLabel* caption =
        makeLabel(label, emphasised ? TextRole::titleMedium : TextRole::bodyMedium, this);
    if (!emphasised)
        caption->setProperty("role", "variant");
    row->addWidget(caption, 1);
    m_value = makeLabel(QString(), emphasised ? TextRole::titleLarge : TextRole::bodyLarge, this);
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The font is changed as a copy and set again, because font() gives a constant reference. Only
    // the emphasised row gets the bold weight and the primary colour.
    if (emphasised) {
        QFont font = m_value->font();
        font.setWeight(QFont::Bold);
        m_value->setFont(font);
        m_value->setProperty("role", "primary");
    }
    row->addWidget(m_value);
}

// Takes the amount as finished text; the row does no formatting or arithmetic of its own.
void TotalRow::setValue(const QString& value) {
    m_value->setText(value);
}

QString TotalRow::value() const {
    return m_value->text();
}

}  // namespace dorvane::app
