#pragma once

#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;

namespace dorvane::app {

// A section's title with its icon box, an optional subtitle and an optional
// action, which goes under the title when the section is narrower than 560.
class AppSectionHeader : public QWidget {
    Q_OBJECT
public:
    static constexpr int kNarrowWidth = 560;

    AppSectionHeader(const QString& title, const QString& icon, const QString& subtitle = QString(),
                     QWidget* action = nullptr, QWidget* parent = nullptr);

    QWidget* action() const { return m_action; }
    // Replaces the subtitle of a header made with one (a count that changes).
    void setSubtitle(const QString& subtitle);
    // Whether the action stands under the title (narrow) or beside it.
    bool actionBelow() const { return m_actionBelow; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place(bool below);

    QWidget* m_row;
    QWidget* m_action;
    QGridLayout* m_layout;
    bool m_actionBelow = false;
};

// The icon box of a section header: 40 x 40, primary-tinted.
class SectionIconBox : public QWidget {
    Q_OBJECT
public:
    explicit SectionIconBox(const QString& icon, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
};

}  // namespace dorvane::app
