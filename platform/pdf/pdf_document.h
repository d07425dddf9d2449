#pragma once

#include <qcorotask.h>
#include <QByteArray>
#include <QMarginsF>
#include <QPageSize>
#include <QString>
#include <functional>
#include <vector>

class QThreadPool;

#include "platform/pdf/pdf_style.h"
#include "platform/pdf/pdf_widget.h"

namespace dorvane::platform::pdf {

// The document information dictionary. The writer adds its own producer
// entry and the creation time.
struct PdfInfo {
    QString title;
    QString author;
    QString creator;
};

// Which page a header, footer or background is built for. The count is
// known when the pages are written; while they are laid out it is 0.
struct PageContext {
    int pageNumber = 1;  // from 1
    int pageCount = 0;
};

using PageBuilder = std::function<WidgetPtr(const PageContext& page)>;

// A flow of blocks over as many pages as they need: every page gets the
// background (the whole sheet, margins included), the header at the top and
// the footer at the bottom of the frame inside the margins.
struct MultiPage {
    QPageSize pageSize = QPageSize(QPageSize::A4);
    QMarginsF margins;  // points
    PdfTheme theme;
    PageBuilder background;
    PageBuilder header;
    PageBuilder footer;
    std::vector<WidgetPtr> content;
};

// The room a page of the flow gives its content: the width inside the
// margins, and the height left there by the header and footer built for that
// page. Builders measure a text against it when its block must fit a page.
double contentWidth(const MultiPage& flow);
double contentHeight(const MultiPage& flow, LayoutContext& context, int pageNumber);

// One PDF document: flows added in order, then laid out and written in one
// go. The builders of headers, footers and backgrounds are called on the
// writer's thread and must only read what they captured.
class PdfDocument {
public:
    explicit PdfDocument(PdfInfo info);

    void addMultiPage(MultiPage flow);

    // Lays out the pages (failing with PdfLayoutError) and writes them
    // (failing with PdfWriteError), on the calling thread.
    QByteArray build() const;

    // build() on the writer's own thread; the caller's thread stays free.
    QCoro::Task<QByteArray> save() const;

    // The threads that save() writes documents on (two at most), shared by
    // every document of the process.
    static QThreadPool* writerPool();

private:
    PdfInfo m_info;
    std::vector<MultiPage> m_flows;
};

}  // namespace dorvane::platform::pdf
