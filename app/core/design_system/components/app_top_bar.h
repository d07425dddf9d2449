#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QToolButton;

namespace dorvane::app {

// The bar at the top of a page opened over another: a back button while
// there is a page to go back to, the title, and the page's actions at its
// end. Going back closes the page without a result.
class AppTopBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 64;

    explicit AppTopBar(const QString& title, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    // Adds a control at the end of the bar, after those added before.
    void addAction(QWidget* action);

    QToolButton* backButton() const { return m_back; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateBack();

    QPointer<QObject> m_navigator;
    QHBoxLayout* m_row;
    QToolButton* m_back;
    QLabel* m_title;
};

// A round icon button with a tooltip, as the top bar's actions are.
QToolButton* makeIconButton(const QString& icon, const QString& tooltip, QWidget* parent = nullptr);

}  // namespace dorvane::app
