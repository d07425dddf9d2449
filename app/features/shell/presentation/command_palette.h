#pragma once

#include <QAbstractButton>
#include <QLocale>
#include <QString>
#include <QWidget>
#include <functional>

#include "app/features/shell/domain/command_palette_commands.h"

class QAction;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace dorvane::app {

class AppOverlay;

// One row of the palette: the command's icon, its label and an arrow.
class CommandPaletteRow : public QAbstractButton {
    Q_OBJECT
public:
    CommandPaletteRow(const PaletteCommand& command, QWidget* parent = nullptr);
    const PaletteCommand& command() const { return m_command; }
    QSize sizeHint() const override { return QSize(320, 52); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PaletteCommand m_command;
};

// The command palette: a search field over the commands that match it. A
// tap on a row closes the palette, then runs the command; closing it any
// other way (the close button, Esc, a click outside) runs nothing, and so
// does Enter in the field.
class CommandPalette : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(int)> onSelect;  // a destination's index
        std::function<void()> onNewQuote;
        std::function<void()> onNewServiceForm;
    };

    static constexpr int kMaxWidth = 620;
    static constexpr int kMaxHeight = 520;

    // Opens the palette as a dialog over `anchor`'s window.
    static AppOverlay* show(QWidget* anchor, Actions actions);

    CommandPalette(Actions actions, const QLocale& locale, QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }
    QString query() const { return m_query; }
    // The rows shown now, in their order.
    QList<CommandPaletteRow*> rows() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyIcons();
    void setQuery(const QString& text);
    void rebuildRows();
    void run(const PaletteCommand& command);
    void closePalette();

    Actions m_actions;
    QList<PaletteCommand> m_commands;
    QString m_query;
    QLineEdit* m_field;
    QAction* m_searchIcon;
    QToolButton* m_close = nullptr;
    QWidget* m_list;
    QVBoxLayout* m_listLayout;
    QScrollArea* m_scroll;
};

}  // namespace dorvane::app
