#pragma once

#include <QString>
#include <QStringList>

#include "platform/pdf/pdf_document.h"
#include "platform/pdf/pdf_widgets.h"

namespace dorvane::app {

// Texts measured as the pages of one flow will set them, while its content
// is still being put together. A block that cannot be split must fit a page,
// and the number of characters in a text says little about its height: a
// checklist of short lines is tall for its length.
class PdfTextFit {
public:
    // The flow's theme, margins, header and footer are set.
    explicit PdfTextFit(const platform::pdf::MultiPage& flow);

    double pageWidth() const { return m_width; }
    // The height a page leaves for content between its header and footer.
    double pageHeight() const { return m_height; }

    double height(const platform::pdf::WidgetPtr& widget, double width);

    // How many lines of the style fit into the height (0 when none does).
    int linesIn(const platform::pdf::TextStyle& style, double height);

    // The text cut between its lines, as set at the width, into pieces of at
    // most `maxLines` lines each; a piece's lines are joined with line breaks,
    // so that it sets exactly as they were. A text that needs no more lines
    // comes back unchanged; pieces of blank lines alone are left out.
    QStringList cut(const QString& text, const platform::pdf::TextStyle& style, double width,
                    int maxLines);

private:
    platform::pdf::LayoutContext m_context;
    double m_width;
    double m_height;
};

}  // namespace dorvane::app
