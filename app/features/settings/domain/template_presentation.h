#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <array>

#include "app/core/pdf/pdf_quote_template.h"

namespace dorvane::app {

// How the design picker presents one quote PDF design: its own name,
// description and icon, and the three colours of the design's PDF style.
struct TemplatePresentation {
    PdfQuoteTemplate pdfTemplate;
    QString name;
    QString description;
    QColor primaryColor;
    QColor accentColor;
    QColor pageColor;
    QString icon;  // a name of the icon font

    // The record of a design, by its position among the nine.
    static const TemplatePresentation& of(PdfQuoteTemplate pdfTemplate);
    static const std::array<TemplatePresentation, 9>& all();
};

// One section of the picker: its designs in order, a title and a sentence.
struct TemplateGroup {
    QList<PdfQuoteTemplate> designs;
    QString title;
    QString sentence;
};

// The three sections: the standard design, the sector designs and the
// corporate collection.
const QList<TemplateGroup>& templateGroups();

// The picker's grid: 3 columns from 760 px of width, 2 from 470, else 1;
// cards share the width with 14 px between them.
namespace template_grid {
inline constexpr double kSpacing = 14.0;
int columns(double maxWidth);
double cardWidth(double maxWidth, int columns);
}  // namespace template_grid

}  // namespace dorvane::app
