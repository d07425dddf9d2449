#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace dorvane::app {

class AddActionSwitch;
class AppButton;
class AppPageHeader;
class AppSearchBar;

// The frame of a workspace's list screen: a column at most 900 wide, centred,
// holding the page header with its add action, the search bar and the body,
// which fills the rest of the height. The add action is a labelled button
// while the header has at least 560 of width, narrower a tonal icon button
// with the label as its tooltip. The body shows one state at a time:
// loading placeholders, a failure with a retry, an empty state, or the list.
class ListScreenFrame : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString title;
        QString subtitle;
        QString addLabel;
        QString addIcon;
        QString searchHint;
    };

    static constexpr int kMaxWidth = 900;
    static constexpr int kLabelledActionWidth = 560;

    ListScreenFrame(const Texts& texts, std::function<void()> onAdd,
                    std::function<void(const QString&)> onSearch, QWidget* parent = nullptr);

    AppPageHeader* header() const { return m_header; }
    AppSearchBar* searchBar() const { return m_search; }
    AppButton* addButton() const { return m_addButton; }
    QToolButton* addIconButton() const { return m_addIcon; }
    // Whether the labelled add button is the one shown.
    bool showsLabelledAdd() const { return m_labelledAdd; }

    // Placeholder rows while the list loads.
    void showLoading(int rows = 5, int rowHeight = 76, int spacing = 8);
    // A state of its own in the body: a failure, an empty list.
    void showState(QWidget* state);
    // The list: `above` (kept, may be null) over a scrolling column of
    // `rows`. The column keeps its scroll position when it is filled again.
    // setList fills it without showing it; showList does both.
    void setList(QWidget* above, const QList<QWidget*>& rows);
    void showListPage();
    void showList(QWidget* above, const QList<QWidget*>& rows);

    // What the body shows now.
    QWidget* bodyWidget() const { return m_current; }
    QScrollArea* listArea() const { return m_list; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place(QWidget* body);
    void chooseAddAction(int headerWidth);

    AppPageHeader* m_header;
    AppSearchBar* m_search;
    AppButton* m_addButton;
    QToolButton* m_addIcon;
    AddActionSwitch* m_addSwitch;
    QVBoxLayout* m_body;
    QPointer<QWidget> m_current;
    QWidget* m_listPage;
    QVBoxLayout* m_listPageLayout;
    QScrollArea* m_list;
    QPointer<QWidget> m_above;
    bool m_labelledAdd = true;
};

}  // namespace dorvane::app
