#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace dorvane::app {

// The frame of a record's own page: an app bar (a back button while the
// page can go back, the title, icon actions at the end) over a scrolling
// column at most `maxWidth` wide, centred.
class DetailPageFrame : public QWidget {
    Q_OBJECT
public:
    DetailPageFrame(const QString& title, int maxWidth, QWidget* parent = nullptr);

    // Adds an icon button at the end of the app bar, after those added before.
    QToolButton* addAction(const QString& icon, const QString& tooltip, const QString& objectName,
                           std::function<void()> onPressed);
    // Adds a control of its own (a labelled button) at the end of the app bar.
    void addActionWidget(QWidget* action);
    void setTitle(const QString& title);
    QString title() const;

    // Replaces what the column shows.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }
    QScrollArea* scrollArea() const { return m_scroll; }
    QToolButton* backButton() const { return m_back; }

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void updateBack();
    void paintIcons();

    QPointer<QObject> m_navigator;
    QLabel* m_title;
    QHBoxLayout* m_actions;
    QToolButton* m_back;
    QScrollArea* m_scroll;
    QWidget* m_column;
    QVBoxLayout* m_columnLayout;
    QWidget* m_content = nullptr;
};

}  // namespace dorvane::app
