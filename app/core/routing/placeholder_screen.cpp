#include "app/core/routing/placeholder_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/design_system/app_text.h"
#include "app/core/design_system/components/app_badge.h"
#include "app/core/design_system/components/app_card.h"
#include "platform/router/router.h"

namespace dorvane::app {

namespace {

// The mark every stand-in carries, so that none is taken for a real screen.
AppBadge* placeholderBadge() {
    return new AppBadge(QStringLiteral("PLACEHOLDER"), QColor(0xB54708), QColor(0xFFFAEB),
                        QStringLiteral("construction"));
}

}  // namespace

PlaceholderScreen::PlaceholderScreen(const QString& screenName, const QString& detail,
                                     QWidget* parent)
    : QWidget(parent), m_screenName(screenName) {
    setObjectName(screenName);
    setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(this);
    outer->setAlignment(Qt::AlignCenter);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(placeholderBadge(), 0, Qt::AlignLeft);
    QLabel* name = makeLabel(screenName, TextRole::headlineSmall);
    name->setObjectName(QStringLiteral("placeholder-name"));
    column->addWidget(name);
    // Without a detail the line is left out altogether, so no empty label adds spacing to the
    // column.
    if (!detail.isEmpty()) {
        QLabel* line = makeLabel(detail, TextRole::bodyMedium);
        line->setObjectName(QStringLiteral("placeholder-detail"));
        line->setWordWrap(true);
        column->addWidget(line);
    }
    QLabel* note = makeLabel(QStringLiteral("Stand-in: the real screen arrives with a later step."),
                             TextRole::bodySmall);
    note->setWordWrap(true);
    column->addWidget(note);
    auto* card = new AppCard(content, QMargins(24, 24, 24, 24));
    card->setMinimumWidth(360);
    card->setMaximumWidth(520);
    outer->addWidget(card, 0, Qt::AlignCenter);
}

// The order is part of the contract: rail buttons, handler arguments and the current index all
// count along this list, so index 3 is "/customers". Moving an entry changes what the callers'
// indexes mean.
const QStringList& PlaceholderShellFrame::destinationPaths() {
    static const QStringList paths{QStringLiteral("/dashboard"),     QStringLiteral("/quotes"),
                                   QStringLiteral("/service-forms"), QStringLiteral("/customers"),
                                   QStringLiteral("/products"),      QStringLiteral("/settings")};
    return paths;
}

PlaceholderShellFrame::PlaceholderShellFrame(const QString& frameName, QWidget* content,
                                             int currentIndex, std::function<void(int)> onSelect,
                                             QWidget* parent)
    : QWidget(parent), m_currentIndex(currentIndex), m_onSelect(std::move(onSelect)) {
    setObjectName(frameName);
    setAutoFillBackground(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* rail = new QWidget(this);
    rail->setObjectName(QStringLiteral("placeholder-rail"));
    rail->setFixedWidth(200);
    auto* column = new QVBoxLayout(rail);
    column->setContentsMargins(12, 16, 12, 16);
    column->setSpacing(6);
    column->addWidget(placeholderBadge(), 0, Qt::AlignLeft);
    column->addWidget(makeLabel(frameName, TextRole::labelLarge, rail));
    column->addSpacing(8);
    for (int i = 0; i < destinationPaths().size(); ++i) {
        auto* button = new QPushButton(destinationPaths()[i], rail);
        button->setObjectName(QStringLiteral("destination-%1").arg(i));
        button->setProperty("variant", "text");
        button->setCheckable(true);
        // `i` is captured by value, so each button keeps its own index after the loop has ended.
        connect(button, &QPushButton::clicked, this, [this, i] { select(i); });
        column->addWidget(button);
        m_buttons.append(button);
    }
    column->addStretch(1);
    row->addWidget(rail);
    // Null content leaves the rail alone. Otherwise the frame becomes the content's parent and so
    // deletes it with itself; setParent() hides a widget, hence the explicit show().
    if (content) {
        content->setParent(this);
        row->addWidget(content, 1);
        content->show();
    }
    // Must come after the loop, since it checks the buttons that the loop has collected.
    setCurrentIndex(currentIndex);
}

// Only marks the button and remembers the index; it neither navigates nor calls the handler, so a
// handler's owner can call it back without a loop. An index outside the list, such as -1, leaves
// every button unchecked.
void PlaceholderShellFrame::setCurrentIndex(int index) {
    m_currentIndex = index;
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setChecked(i == index);
}

void PlaceholderShellFrame::select(int index) {
    // A checkable button has already toggled itself by the time of the click. Putting the old
    // marking back keeps the rail true to the section shown: with 0 current, a click on 3 unchecks
    // 3 and checks 0 again before anyone is told. It also rechecks the current button when that
    // one is clicked.
    setCurrentIndex(m_currentIndex);
    if (m_onSelect) {
        m_onSelect(index);
    } else if (auto* router = platform::Router::maybeOf(this)) {
        // Without a handler of its own, a destination replaces the location.
        router->go(destinationPaths()[index]);
    }
}

}  // namespace dorvane::app
