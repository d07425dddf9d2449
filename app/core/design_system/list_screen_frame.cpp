/*
 * Builds the frame of a list screen and swaps what its body shows. Loading placeholders,
 * caller-made states and the list page all go through place(), which keeps one of them in the body
 * and records it in m_current. The list page lives as long as the frame and is refilled by
 * setList(), while the other bodies are deleted when replaced. Separately, each resize of the
 * header picks the form of the add action that fits. Until one of the show methods is called the
 * body is empty.
 */
#include "app/core/design_system/list_screen_frame.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/components/app_button.h"
#include "app/core/design_system/components/app_page_header.h"
#include "app/core/design_system/components/app_search_bar.h"
#include "app/core/design_system/components/app_skeleton.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

// Shows one of two forms of an action and is exactly as large as the one
// shown, so that the row around it gives the rest to its texts.
class AddActionSwitch : public QWidget {
public:
    // Both forms must already be children of the switch: it has no layout and places them by hand
    // in its own coordinates. Call this before setLabelled(), which uses both pointers unchecked.
    void setForms(QWidget* labelled, QWidget* compact) {
        m_labelled = labelled;
        m_compact = compact;
        setLabelled(true);
    }
    void setLabelled(bool labelled) {
        m_labelled->setVisible(labelled);
        m_compact->setVisible(!labelled);
        m_shown = labelled ? m_labelled : m_compact;
        m_shown->setGeometry(QRect(QPoint(0, 0), m_shown->sizeHint()));
        // Fixing the size also tells the header's layout that the room needed has changed. The
        // hint is read at this moment, so a form that changes its size later is not followed until
        // the next call.
        setFixedSize(m_shown->sizeHint());
    }

private:
    QWidget* m_labelled = nullptr;
    QWidget* m_compact = nullptr;
    QWidget* m_shown = nullptr;
};

ListScreenFrame::ListScreenFrame(const Texts& texts, std::function<void()> onAdd,
                                 std::function<void(const QString&)> onSearch, QWidget* parent)
    : QWidget(parent) {
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("list-column"));
    // Given more room than this, the layout centres the column: in a frame 1300 wide, 200 stays
    // free on each side.
    column->setMaximumWidth(kMaxWidth);
    outer->addWidget(column);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(24, 24, 24, 0);
    layout->setSpacing(16);

    // Both forms of the add action exist; the header's width picks one.
    auto* trailing = new AddActionSwitch;
    m_addButton = new AppButton(texts.addLabel, onAdd, texts.addIcon, false, false, trailing);
    m_addButton->setObjectName(QStringLiteral("list-add"));
    m_addIcon = new QToolButton(trailing);
    m_addIcon->setObjectName(QStringLiteral("list-add-icon"));
    m_addIcon->setProperty("variant", "tonal");
    m_addIcon->setIcon(
        AppIcons::icon(texts.addIcon, AppTheme::current().colorScheme.onSecondaryContainer, 24));
    m_addIcon->setIconSize(QSize(24, 24));
    m_addIcon->setToolTip(texts.addLabel);
    m_addIcon->setAccessibleName(texts.addLabel);
    m_addIcon->setCursor(Qt::PointingHandCursor);
    connect(m_addIcon, &QToolButton::clicked, this, [onAdd] { runAction(onAdd); });
    m_addSwitch = trailing;
    trailing->setForms(m_addButton, m_addIcon);
    m_header = new AppPageHeader(texts.title, texts.subtitle, trailing, column);
    // The add action depends on the header's own width, not the window's, so the frame listens for
    // the header's resize events.
    m_header->installEventFilter(this);
    layout->addWidget(m_header);

    m_search = new AppSearchBar(texts.searchHint, std::move(onSearch), {}, QString(), column);
    layout->addWidget(m_search);

    auto* body = new QWidget(column);
    body->setObjectName(QStringLiteral("list-body"));
    m_body = new QVBoxLayout(body);
    m_body->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(body, 1);

    m_listPage = new QWidget(body);
    m_listPage->setObjectName(QStringLiteral("list-page"));
    m_listPageLayout = new QVBoxLayout(m_listPage);
    m_listPageLayout->setContentsMargins(0, 0, 0, 0);
    m_listPageLayout->setSpacing(12);
    m_list = new QScrollArea(m_listPage);
    m_list->setObjectName(QStringLiteral("list-scroll"));
    m_list->setWidgetResizable(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listPageLayout->addWidget(m_list, 1);
    m_listPage->hide();
}

bool ListScreenFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_header && event->type() == QEvent::Resize) {
        chooseAddAction(static_cast<QResizeEvent*>(event)->size().width());
        // The switch asked the header's layout to lay out again; it does so
        // at once, also while the page is hidden, so that it does not keep
        // the room of the other form.
        if (QLayout* header = m_header->layout())
            header->activate();
        // Its texts may now take fewer lines.
        m_header->updateGeometry();
    }
    return QWidget::eventFilter(watched, event);
}

void ListScreenFrame::chooseAddAction(int headerWidth) {
    // The column's side margins take 48, so a frame 608 wide gives the header 560 and the labelled
    // button; at 607 the icon button is shown.
    m_labelledAdd = headerWidth >= kLabelledActionWidth;
    m_addSwitch->setLabelled(m_labelledAdd);
}

// Takes ownership of `body`, which must not be null. Placing the current body again does nothing;
// otherwise it would be scheduled for deletion while still in use.
void ListScreenFrame::place(QWidget* body) {
    if (m_current == body)
        return;
    if (m_current) {
        // The list page is just taken out and hidden, since its rows and scroll area are needed
        // again.
        if (m_current == m_listPage) {
            m_body->removeWidget(m_listPage);
            m_listPage->hide();
        } else {
            m_current->hide();
            // Deleting later lets a state whose own button led here, such as a retry, finish
            // handling the click first.
            m_current->deleteLater();
        }
    }
    m_current = body;
    m_body->addWidget(body);
    body->show();
}

void ListScreenFrame::showLoading(int rows, int rowHeight, int spacing) {
    auto* placeholders = new QWidget;
    placeholders->setObjectName(QStringLiteral("list-loading"));
    auto* column = new QVBoxLayout(placeholders);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    for (int i = 0; i < rows; ++i)
        column->addWidget(new AppSkeleton(rowHeight, placeholders));
    column->addStretch(1);
    place(placeholders);
}

void ListScreenFrame::showState(QWidget* state) {
    place(state);
}

void ListScreenFrame::showList(QWidget* above, const QList<QWidget*>& rows) {
    // Filling comes before showing, so the page does not appear with the previous rows.
    setList(above, rows);
    showListPage();
}

void ListScreenFrame::showListPage() {
    place(m_listPage);
}

void ListScreenFrame::setList(QWidget* above, const QList<QWidget*>& rows) {
    // The same widget given again stays in place and keeps its state. m_above turns null by itself
    // if the widget is deleted elsewhere.
    if (m_above != above) {
        if (m_above)
            m_listPageLayout->removeWidget(m_above);
        m_above = above;
        if (above)
            m_listPageLayout->insertWidget(0, above);
    }

    // Read before the content is swapped, because the scroll bar's range follows the content and
    // the position would be lost.
    const int kept = m_list->verticalScrollBar()->value();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("list-content"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(8);
    // A row that was already in the list moves to the new content here, before the old content is
    // dropped, and so is not deleted with it.
    for (QWidget* row : rows)
        column->addWidget(row);
    // Takes the spare height, so that a few rows stay at the top instead of spreading out.
    column->addStretch(1);
    // The old rows go with the widget the scroll area gives back.
    if (QWidget* old = m_list->takeWidget())
        old->deleteLater();
    m_list->setWidget(content);
    if (kept > 0) {
        // The range is known once the new rows have been laid out.
        QPointer<QScrollArea> list = m_list;
        // The scroll bar clamps the value: if 900 was kept and the shorter list ends at 300, it
        // stops at 300.
        QTimer::singleShot(0, this, [list, kept] {
            if (list)
                list->verticalScrollBar()->setValue(kept);
        });
    }
}

}  // namespace dorvane::app
