#pragma once

// The quote editor's own components: the progress strip, the numbered
// section labels, the customer selector, the line tiles with their
// reorderable list, the stamp or signature status, the total rows and the
// choice chips. Each shows what it is given; the screen owns the state.

#include <qcorotask.h>
#include <QByteArray>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/core/domain/customer.h"
#include "app/core/domain/organization.h"
#include "app/core/domain/quote_item.h"

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace dorvane::app {

class AppAvatar;
class AppIconLabel;
class ElidedLabel;
class FitLabel;

// A tonal (lightly filled) button with an icon before its label.
QPushButton* makeTonalButton(const QString& label, const QString& icon, QWidget* parent = nullptr);

// A choice chip: a check mark before its label while selected.
class ChoiceChip : public QPushButton {
    Q_OBJECT
public:
    ChoiceChip(const QString& label, QWidget* parent = nullptr);
    void setSelected(bool selected);
    bool isSelected() const { return isChecked(); }
};

// Five numbered circles joined by short bars; circle i and the bar after it
// are lit (primary) when i <= current.
class EditorProgress : public QWidget {
    Q_OBJECT
public:
    explicit EditorProgress(int steps = 5, QWidget* parent = nullptr);
    void setCurrent(int current);
    int current() const { return m_current; }
    int steps() const { return m_steps; }
    bool isLit(int index) const { return index <= m_current; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_steps;
    int m_current = 0;
};

// A bordered box with rounded corners that is tapped as a whole (pointer,
// Space or Enter); in the error state its border takes the error colour.
class TapBox : public QWidget {
    Q_OBJECT
public:
    explicit TapBox(std::function<void()> onTap, QWidget* parent = nullptr);
    void setError(bool error);
    bool hasError() const { return m_error; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> m_onTap;
    bool m_error = false;
};

// A filled rounded square with the section's number, its icon and its
// title in a large style.
class SectionLabel : public QWidget {
    Q_OBJECT
public:
    SectionLabel(const QString& number, const QString& title, const QString& icon,
                 QWidget* parent = nullptr);
};

// The chosen customer (avatar, name, contact and phone, "Edit") or the
// prompt to choose one; the whole bordered box is the tap target.
class CustomerSelector : public TapBox {
    Q_OBJECT
public:
    CustomerSelector(std::function<void()> onTap, QWidget* parent = nullptr);
    void setCustomer(const std::optional<Customer>& customer, const QString& selectLabel,
                     const QString& editLabel);

    QString titleText() const;
    QString subtitleText() const;
    QString trailingText() const;

private:
    QWidget* m_leading;
    QVBoxLayout* m_leadingLayout;
    QString m_leadingKey;
    ElidedLabel* m_title;
    ElidedLabel* m_subtitle;
    QLabel* m_trailing;
};

// One line of the quote: a drag handle, the name, its quantity, unit,
// price and rate, the line amount and the edit and delete buttons. The
// buttons hand over the line's index as it is when they are pressed.
class QuoteItemTile : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString detail;  // "2 adet × ₺12,50 • Vergi %20"
        QString amount;
        QString editTooltip;
        QString deleteTooltip;
    };
    QuoteItemTile(int index, const QuoteItem& item, const Texts& texts,
                  std::function<void(int)> onEdit, std::function<void(int)> onDelete,
                  QWidget* parent = nullptr);

    // The tile of a line that moved or changed shows it in its new place.
    void setLine(int index, const QuoteItem& item, const Texts& texts);

    int index() const { return m_index; }
    const QString& itemId() const { return m_itemId; }
    QWidget* dragHandle() const { return m_handle; }
    QToolButton* editButton() const { return m_edit; }
    QToolButton* deleteButton() const { return m_delete; }
    QString nameText() const;
    QString detailText() const;
    QString amountText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_index;
    QString m_itemId;
    QWidget* m_handle;
    ElidedLabel* m_name;
    QLabel* m_detail;
    FitLabel* m_amount;
    QToolButton* m_edit;
    QToolButton* m_delete;
};

// The lines as tiles, one under the other; a tile dragged by its handle is
// dropped where the pointer lets it go (a line shows where while dragging),
// and onDropped hears (from, to), `to` being its place in the finished list
// (the same as `from` when the line stays where it was).
class ReorderableItemList : public QWidget {
    Q_OBJECT
public:
    explicit ReorderableItemList(std::function<void(int, int)> onDropped,
                                 QWidget* parent = nullptr);
    // The tiles in this order: tiles already in the list stay (moved where
    // needed), new ones are added and the others deleted.
    void setTiles(const QList<QuoteItemTile*>& tiles);
    const QList<QuoteItemTile*>& tiles() const { return m_tiles; }
    bool isDragging() const { return m_dragIndex >= 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int dropIndexFor(int draggedCenterY) const;
    void showIndicator(int dropIndex);

    std::function<void(int, int)> m_onDropped;
    QVBoxLayout* m_layout;
    QWidget* m_indicator;
    QList<QuoteItemTile*> m_tiles;
    int m_dragIndex = -1;
    int m_dragStartY = 0;
};

// The stamp or signature: its image (or a pen icon), the title, the line
// about the PDF and "Edit" or "Add".
class SignatureStatus : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString title;
        QString line;
        QString edit;
        QString add;
    };
    using ImageReader = std::function<QCoro::Task<QByteArray>(QString)>;

    SignatureStatus(const Texts& texts, ImageReader readImage, std::function<void()> onEdit,
                    QWidget* parent = nullptr);

    void setOrganization(const Organization& organization);
    bool showsImage() const { return m_showsImage; }
    QPushButton* button() const { return m_button; }
    // The address whose image is shown or being loaded.
    const QString& address() const { return m_address; }

private:
    QCoro::Task<void> load(QString address);
    void showPen();

    Texts m_texts;
    ImageReader m_readImage;
    QLabel* m_preview;
    AppIconLabel* m_pen;
    QPushButton* m_button;
    QString m_address;
    bool m_showsImage = false;
};

// A label on the left and an amount on the right; the emphasised row is
// larger and bolder.
class TotalRow : public QWidget {
    Q_OBJECT
public:
    TotalRow(const QString& label, bool emphasised, QWidget* parent = nullptr);
    void setValue(const QString& value);
    QString value() const;

private:
    QLabel* m_value;
};

}  // namespace dorvane::app
