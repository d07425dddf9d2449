#pragma once

#include <qcorotask.h>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "app/core/pdf/pdf_quote_template.h"

class QLabel;
class QToolButton;

namespace dorvane::app {

class TemplateCard;

// The cards of one group of designs, flowing left to right in as many
// columns as the width allows (3 from 760 px, 2 from 470, else 1), 14 px
// apart.
class TemplateGrid : public QWidget {
    Q_OBJECT
public:
    explicit TemplateGrid(QList<TemplateCard*> cards, QWidget* parent = nullptr);

    int columns() const;
    double cardWidth() const;
    const QList<TemplateCard*>& cards() const { return m_cards; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<TemplateCard*> m_cards;
};

// The picker of the quote PDF design: the nine designs as cards in three
// groups, exactly one of them selected. "Şablonu kullan" answers the
// selected design's id; the close button, "Vazgeç" and any dismissal answer
// nothing. It stores nothing itself. Its texts are Turkish; only the close
// button's tooltip follows the language.
class PdfTemplatePickerDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 980;
    static constexpr int kMaxHeight = 780;

    explicit PdfTemplatePickerDialog(PdfQuoteTemplate initialTemplate, QWidget* parent = nullptr);

    PdfQuoteTemplate initialTemplate() const { return m_initialTemplate; }
    PdfQuoteTemplate selection() const { return m_selection; }
    // Taps on a card go here.
    void select(PdfQuoteTemplate pdfTemplate);
    QList<TemplateCard*> cards() const;
    QList<TemplateGrid*> grids() const { return m_grids; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void close(std::optional<QString> answer);
    QWidget* sectionTitle(const QString& title, const QString& sentence);

    PdfQuoteTemplate m_initialTemplate;
    PdfQuoteTemplate m_selection;
    QList<TemplateGrid*> m_grids;
    QToolButton* m_close;
};

// Opens the picker over `page`'s window with the design of `currentId`
// (an unknown or empty id selects the standard design, "modern" the
// emerald one) and answers the chosen design's id, or nothing.
QCoro::Task<std::optional<QString>> showPdfTemplatePicker(QWidget* page, QString currentId);

}  // namespace dorvane::app
